/*
 * Turns a layer of buttons with the finger and snaps it to a page on release. The touch listener
 * set up in init drives three handlers: the began handler records the start angle and the
 * rotations of the layer and buttons, and the other two work out the turn from that record through
 * diffRotation, so they rely on a began touch that was accepted. The release picks the page,
 * starts the snap and passes the touch on to the pressed button. The visibility flag decides when
 * updateBtnVisible has work to do.
 */
#include "ZrExtend/ZrTurntable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace {

constexpr float kDegrees = 57.29578f;
// The snap time counts from a quarter turn whatever the page angle.
constexpr float kSnapFrom = 90;

// The result runs from -180 to 180, counter-clockwise positive, and jumps at the negative x axis;
// diffRotation allows for that jump.
float angleOf(const engine::Vec2& p) { return std::atan2(p.y, p.x) * kDegrees; }

}  // namespace

ZrTurntable* ZrTurntable::create() { return engine::create<ZrTurntable>(); }

ZrTurntable::ZrTurntable() { Node::SetNodeType(NT_Turntable); }

// A snap under way calls back into the dial: it ends with the dial.
ZrTurntable::~ZrTurntable() {
  if (_nodeBase) _nodeBase->stopAllActions();
  if (_listener) {
    getEventDispatcher()->removeEventListener(_listener);
    engine::safeRelease(_listener);
  }
  for (engine::ui::Widget* button : _btnList) button->release();
}

bool ZrTurntable::init() {
  if (!ProtectedNode::init()) return false;
  _nodeBase = engine::Layer::create();
  if (!_nodeBase) return false;
  addChild(_nodeBase);
  // Set once the base layer exists, so that the override hands the anchor on and both nodes turn
  // about the same point.
  setAnchorPoint(engine::Vec2(1, 0));
  // The buttons' handlers run Lua, which may take the dial away: it stays
  // alive until its own handling has ended.
  _listener = engine::EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    retain();
    const bool taken = onTouchBegan(t, e);
    release();
    return taken;
  };
  _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
    retain();
    onTouchMoved(t, e);
    release();
  };
  _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
    retain();
    onTouchEnded(t, e);
    release();
  };
  // Copies the handler, so it must come after onTouchEnded has been assigned.
  _listener->onTouchCancelled = _listener->onTouchEnded;
  // This own reference keeps the pointer good until the destructor removes the listener.
  _listener->retain();
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
  return true;
}

void ZrTurntable::setAnchorPoint(const engine::Vec2& anchor) {
  ProtectedNode::setAnchorPoint(anchor);
  if (_nodeBase) _nodeBase->setAnchorPoint(anchor);
}

void ZrTurntable::setContentSize(const engine::Size& size) {
  ProtectedNode::setContentSize(size);
  if (_nodeBase) _nodeBase->setContentSize(size);
}

void ZrTurntable::addTurntableChild(engine::Node* node) {
  if (!node) return;
  const unsigned char kind = node->GetNodeType();
  if (kind == NT_NorBtn || kind == NT_ExBtn) {
    auto* button = static_cast<engine::ui::Widget*>(node);
    // The search keeps a button that is added twice from being listed and retained twice, which
    // the single release for each entry would not balance.
    if (!button->isSwallowTouches() &&
        std::find(_btnList.begin(), _btnList.end(), button) == _btnList.end()) {
      button->setTouchEnabled(false);
      button->retain();
      _btnList.push_back(button);
    }
  }
  // Leaving the old parent may drop the last reference, so the node is held until the base layer
  // has taken it. Removal without cleanup leaves its running actions in place.
  node->retain();
  node->removeFromParentAndCleanup(false);
  _nodeBase->addChild(node);
  node->release();
}

void ZrTurntable::setEnabled(bool on) {
  if (_enabled == on) return;
  _enabled = on;
  _curPage = 0;
  _nodeBase->setRotation(0);
  for (engine::ui::Widget* button : _btnList) {
    button->setRotation(0);
    button->setTouchEnabled(!on);
  }
  // Forces the flag to differ from the argument; otherwise updateBtnVisible could return early and
  // leave children hidden by the former rotation.
  _showBtn = true;
  updateBtnVisible(false);
}

engine::Vec2 ZrTurntable::getTouchPos(engine::Touch* touch) const {
  return convertTouchToNodeSpaceAR(touch);
}

// Node rotation is clockwise positive and atan2 the reverse, hence start minus current. Crossing
// the 180 degree jump is unwrapped: from 170 to -170 gives 170 - 190 = -20, not 340. Page 0 can
// then turn only counter-clockwise and page 1 only clockwise, so a drag the wrong way gives
// exactly 0. The turn angle must not be negative, since std::clamp needs its bounds in order.
float ZrTurntable::diffRotation(engine::Touch* touch) const {
  const float a = angleOf(getTouchPos(touch));
  const float b = _beganRotation;
  float d = b - a;
  if (b > 90 && a < -90) d = b - (a + 360);
  if (b < -90 && a > 90) d = b + (360 - a);
  const float limit = static_cast<float>(_iRotation);
  if (_curPage == 0) return std::clamp(d, -limit, 0.0f);
  if (_curPage == 1) return std::clamp(d, 0.0f, limit);
  return d;
}

bool ZrTurntable::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!isVisible() || !_enabled) return false;
  for (engine::Node* n = getParent(); n; n = n->getParent())
    if (!n->isVisible()) return false;
  // Buttons a script took off the dial are let go.
  std::erase_if(_btnList, [this](engine::ui::Widget* button) {
    if (button->getParent() == _nodeBase) return false;
    button->release();
    return true;
  });
  _touchBtn = nullptr;
  // Filled again in step with _btnList, because onTouchMoved reads both by the same index.
  _btnRotation.clear();
  for (engine::ui::Widget* button : _btnList) {
    if (button->onTouchBegan(touch, event)) _touchBtn = button;
    _btnRotation.push_back(button->getRotation());
  }
  const engine::Vec2 p = getTouchPos(touch);
  if (p.getLength() >= getContentSize().width) return false;
  _beganPos = p;
  _beganRotation = angleOf(p);
  _oldRotation = _nodeBase->getRotation();
  if (_nodeBase) _nodeBase->stopAllActions();
  return true;
}

void ZrTurntable::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  if (_touchBtn) _touchBtn->onTouchMoved(touch, event);
  if (!_showBtn && getTouchPos(touch).getDistance(_beganPos) > kShowDistance)
    updateBtnVisible(true);
  // Each move is applied to the rotations stored at the start, so no error adds up. With d = -30
  // the layer turns to -30 and an upright button to 30, which cancel out.
  const float d = diffRotation(touch);
  _nodeBase->setRotation(_oldRotation + d);
  for (size_t i = 0; i < _btnList.size(); ++i) _btnList[i]->setRotation(_btnRotation[i] - d);
}

void ZrTurntable::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  const float d = diffRotation(touch);
  const bool turned = std::fabs(d) >= static_cast<float>(_iAccuracy);
  if (turned) _curPage = _curPage == 1 ? 0 : 1;
  if (d == 0) {
    updateBtnVisible(false);
  } else {
    // The further the finger has turned the dial, the shorter the snap: 60 degrees leaves 30 /
    // 180, about 0.17 s, while a 10 degree turn takes 80 / 180, about 0.44 s.
    const float seconds = std::fabs(kSnapFrom - std::fabs(d)) / 180;
    const float angle = static_cast<float>(_curPage * _iRotation);
    // For page 1 with a 90 degree turn the layer goes to -90 and the buttons to 90. Hiding waits
    // for the end of the sequence, as the children's screen positions are final only then.
    _nodeBase->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::RotateTo::create(seconds, -angle)),
        engine::CallFunc::create([this] { updateBtnVisible(false); })));
    for (engine::ui::Widget* button : _btnList)
      button->runAction(engine::RotateTo::create(seconds, angle));
  }
  // Cleared before the button's handler runs, so the dial no longer refers to a button that the
  // handler may remove.
  engine::ui::Widget* button = std::exchange(_touchBtn, nullptr);
  if (!button) return;
  // A drag that changed the page must not also click, so the button only loses its highlight.
  if (turned)
    button->setHighlighted(false);
  else
    button->onTouchEnded(touch, event);
}

void ZrTurntable::updateBtnVisible(bool show) {
  if (_showBtn == show) return;
  _showBtn = show;
  const engine::Rect screen(engine::Vec2::ZERO, engine::Director::getInstance()->getWinSize());
  // A child is judged by its position point alone: one that still reaches into the screen is
  // hidden when that point is outside.
  for (engine::Node* child : _nodeBase->getChildren())
    child->setVisible(show ||
                      screen.containsPoint(_nodeBase->convertToWorldSpace(child->getPosition())));
}
