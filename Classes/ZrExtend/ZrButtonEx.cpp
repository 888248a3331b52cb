/*
 * Routes a press through a menu item that shows the look, a touch callback that drags and reports
 * to Lua, and a timer sprite that sweeps during a cool-down. onTouchBegan accepts or refuses the
 * touch and sets the highlight, which switches the item's picture; the callback put in by
 * setLuaClickEvent then moves the button, calls the script and handles a drop. The cool-down needs
 * its calls in order: setCDTimeMask makes the sprite, setCDTime stores the total, and only then
 * can runCDTime start. Until there is a mask, both cool-down calls return without effect.
 */
#include "ZrExtend/ZrButtonEx.h"

#include <cstdlib>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace {

// The sum is source + destination * (1 - source), so the copy can only lighten what lies under it:
// 0.5 over 0.5 gives 0.75, and black adds nothing.
constexpr engine::BlendFunc kBrighten{engine::BlendFactor::ONE,
                                      engine::BlendFactor::ONE_MINUS_SRC_COLOR};

// The picture `offset` after `name`, both read as decimal numbers.
std::string pictureAfter(const std::string& name, long long offset) {
  // Picture ids run to 15 digits, past the range of 32 bits, hence long long. "200100010001023"
  // with offset 2 gives "200100010001025". Leading zeros would be lost, and a name that does not
  // start with a number counts as 0.
  return std::to_string(std::strtoll(name.c_str(), nullptr, 10) + offset);
}

float fillScale(float want, float have) { return have > 0 ? want / have : 1.0f; }

}  // namespace

ZrMenuItem* ZrMenuItem::create(const std::string& name, bool oneImage) {
  return engine::createWith<ZrMenuItem>(
      [&](ZrMenuItem* item) { return item->init() && item->initWithImage(name, oneImage); });
}

bool ZrMenuItem::initWithImage(const std::string& name, bool oneImage) {
  ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK(name);
  // Returning before any setter keeps the pictures and the mode flag of the last good call.
  if (!frame) return true;
  _isOneImge = oneImage;
  ZrSprite* normal = ZrSprite::createWithSpriteFrame(frame);
  ZrSprite* pressed = nullptr;
  ZrSprite* disabled = nullptr;
  if (oneImage) {
    pressed = ZrSprite::createWithSpriteFrame(frame);
    if (pressed) pressed->setBlendFunc(kBrighten);
    disabled = ZrSprite::createWithSpriteFrame(frame);
    if (disabled) disabled->setGray(true);
  } else {
    pressed = ZrSprite::create(pictureAfter(name, 2));
    disabled = ZrSprite::create(pictureAfter(name, 1));
  }
  setNormalImage(normal);
  setSelectedImage(pressed);
  setDisabledImage(disabled);
  return true;
}

void ZrMenuItem::selected() {
  if (!_isOneImge) {
    MenuItemSprite::selected();
    return;
  }
  // Calls the base class two levels up on purpose: MenuItemSprite's version hides the normal
  // picture, and the brightening copy needs it visible underneath.
  MenuItem::selected();
  if (Node* n = getNormalImage()) n->setVisible(true);
  if (Node* s = getSelectedImage()) s->setVisible(true);
  if (Node* d = getDisabledImage()) d->setVisible(false);
}

ZrButtonEx* ZrButtonEx::create(const std::string& name) {
  return engine::createWith<ZrButtonEx>([&](ZrButtonEx* b) {
    if (!b->init()) return false;
    b->initWithImage(name, true);
    return true;
  });
}

ZrButtonEx::~ZrButtonEx() {
  // Pairs with the retain in addLinkBtn, one release per entry, so a button linked twice is
  // released twice.
  for (ZrButton* button : _moveLinkBtn) button->release();
}

bool ZrButtonEx::init() {
  // Skips ZrClippingNode::init, which could create a stencil; with none, the inherited visit draws
  // like a plain widget.
  if (!engine::ui::Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

bool ZrButtonEx::initWithImage(const std::string& name, bool oneImage) {
  _menuItem = ZrMenuItem::create(name, oneImage);
  if (!_menuItem) return true;
  const engine::Size size = _menuItem->getContentSize();
  // The first picture decides the button's size; later ones are scaled to it by setImage.
  setContentSize(size);
  setEnabled(true);
  addProtectedChild(_menuItem);
  _menuItem->setPosition(size.width / 2, size.height / 2);
  _menuItem->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  _menuItem->setCascadeOpacityEnabled(true);
  return true;
}

void ZrButtonEx::setImage(const std::string& name, bool oneImage) {
  if (!_menuItem) {
    initWithImage(name, oneImage);
    return;
  }
  _menuItem->initWithImage(name, oneImage);
  fitItem();
}

void ZrButtonEx::fitItem() {
  const engine::Size& want = getContentSize();
  const engine::Size& have = _menuItem->getContentSize();
  // Each side is scaled on its own, so the picture may be stretched: an 80 x 60 button with a 40 x
  // 60 picture gets scales 2 and 1.
  _menuItem->setScaleX(fillScale(want.width, have.width));
  _menuItem->setScaleY(fillScale(want.height, have.height));
}

void ZrButtonEx::setEnabled(bool on) {
  Widget::setEnabled(on);
  // The widget's own flag decides whether touches are taken, the item's which picture shows, so
  // both must change together.
  if (_menuItem) _menuItem->setEnabled(on);
}

void ZrButtonEx::onPressStateChangedToNormal() {
  if (_menuItem) _menuItem->unselected();
}

void ZrButtonEx::onPressStateChangedToPressed() {
  if (_menuItem) _menuItem->selected();
}

void ZrButtonEx::setSize(const engine::Size& size) {
  engine::Node::setContentSize(size);
  if (_menuItem) fitItem();
}

void ZrButtonEx::setCDTimeMask(const std::string& name) {
  if (_progressTimer) _progressTimer->removeFromParent();
  // When no mask can be made the pointer becomes null, which turns the cool-down off instead of
  // leaving the removed sprite in use.
  _progressTimer = ZrProgressTimer::create(name);
  if (!_progressTimer) return;
  _progressTimer->setVisible(false);
  _progressTimer->setPosition(getContentSize().width / 2, getCustomSize().height / 2);
  addProtectedChild(_progressTimer);
}

void ZrButtonEx::setCDTime(float total, float remaining) {
  if (!_progressTimer) return;
  _cdTime = total;
  // The flag must be cleared before runCDTime, which refuses to start while it is set. Stopping
  // the actions also drops the old sweep's final callback, so it cannot end the new sweep early.
  _isRunCDTime = false;
  _progressTimer->setVisible(false);
  setEnabled(true);
  _progressTimer->stopAllActions();
  if (remaining > 0) runCDTime(remaining);
}

void ZrButtonEx::runCDTime(float remaining) {
  if (_isRunCDTime || _cdTime <= 0 || !_progressTimer) return;
  _isRunCDTime = true;
  // With a total of 10, a remaining 4 sweeps from 40 % to 0 in 4 seconds; a remaining 0 sweeps
  // from 100 % in the full 10.
  const float from = remaining > 0 ? remaining / _cdTime * 100 : 100;
  const float seconds = remaining > 0 ? remaining : _cdTime;
  setEnabled(false);
  _progressTimer->setVisible(true);
  _progressTimer->setType(engine::ProgressTimer::Type::RADIAL);
  _progressTimer->setReverseDirection(true);
  engine::Node* mask = _progressTimer;
  _progressTimer->runAction(
      engine::Sequence::create(engine::ProgressFromTo::create(seconds, from, 0),
                               engine::CallFunc::create([this, mask] { CoolDownCallBack(mask); })));
}

void ZrButtonEx::CoolDownCallBack(engine::Node*) {
  _isRunCDTime = false;
  if (_progressTimer) _progressTimer->setVisible(false);
  setEnabled(true);
}

void ZrButtonEx::setLuaClickEvent(const std::string& name) {
  _luaCallFunc = name;
  // The listener reads _luaCallFunc at call time, so a later name needs no new listener. A
  // listener already set by other code stays, and onTouchCallBack is then not installed.
  if (hasTouchEventListener()) return;
  addTouchEventListener(
      [this](engine::Ref* sender, TouchEventType type) { onTouchCallBack(sender, type); });
}

void ZrButtonEx::addLinkBtn(ZrButton* button) {
  if (!button) return;
  button->retain();
  _moveLinkBtn.push_back(button);
}

bool ZrButtonEx::onTouchBegan(engine::Touch* touch, engine::Event*) {
  m_hitted = false;
  if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
    m_touchBeganPosition = touch->getLocation();
    m_hittedByCamera = engine::Camera::getVisitingCamera();
    m_hitted = hitTest(m_touchBeganPosition, m_hittedByCamera, nullptr) &&
               isClippingParentContainsPoint(m_touchBeganPosition);
  }
  if (m_hitted && _bTouchAlpha && _menuItem) {
    // The rectangle test comes first; the outline test can only narrow it. A pressed picture that
    // is missing or no ZrSprite refuses the touch.
    auto* outline = dynamic_cast<ZrSprite*>(_menuItem->getSelectedImage());
    m_hitted = outline && outline->isTouchTest(convertToNodeSpace(m_touchBeganPosition));
  }
  if (!m_hitted) return false;
  setHighlighted(true);
  if (isPropagateTouchEvents()) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  pushDownEvent();
  return true;
}

void ZrButtonEx::onTouchCallBack(engine::Ref*, TouchEventType type) {
  switch (type) {
    case TouchEventType::BEGAN:
      if (_touchMove) {
        _beginPos = getPosition();
        setLocalZOrder(kDragZOrder);
      }
      break;
    case TouchEventType::MOVED:
      // Computed from the start of the drag, not added up per move, so no error builds up: a
      // button at (100, 50) with the finger gone from (10, 10) to (30, 15) lands at (120, 55).
      if (_touchMove) setPosition(_beginPos + (getTouchMovePosition() - getTouchBeganPosition()));
      return;
    case TouchEventType::ENDED:
      if (_touchMove) setLocalZOrder(0);
      break;
    case TouchEventType::CANCELED:
      break;
  }
  // The script may remove this button, and the drop below still reads its members.
  retain();
  if (!_luaCallFunc.empty()) scriptHost().CallFunc(_luaCallFunc, this, static_cast<int>(type));
  if (type == TouchEventType::CANCELED) dropOnLinkedButton();
  release();
}

void ZrButtonEx::dropOnLinkedButton() {
  if (_moveLinkBtn.empty()) return;
  const engine::Vec2 point = convertToNodeSpace(getTouchMovePosition());
  ZrButton* chosen = nullptr;
  float nearest = kDropDistance;
  for (ZrButton* button : _moveLinkBtn) {
    if (!button->isRunning()) continue;
    const float distance = button->getPosition().getDistance(point);
    // Strictly less, so a button exactly kDropDistance away is not chosen, and of two equally near
    // ones the first linked wins.
    if (distance < nearest) {
      nearest = distance;
      chosen = button;
    }
  }
  if (!chosen) return;
  engine::Node* picture = chosen->getRendererNormal();
  // A second drop during the pop would otherwise start from a half-grown picture and run two
  // scalings at once.
  picture->setScale(1);
  picture->stopAllActions();
  picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.2f),
                                              engine::ScaleTo::create(0.1f, 1.0f)));
  chosen->retain();
  chosen->onTouchCallBack(chosen, TouchEventType::ENDED);
  chosen->release();
}
