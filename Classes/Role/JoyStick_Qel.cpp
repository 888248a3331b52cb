// The second joystick: a run knob and a walk knob, each over its own base.
// In one-knob mode one of them is offered at (170, 177); in two-knob mode
// the run knob sits at (225, 230) and the walk knob at (114, 122). The knob
// the finger takes decides walking or running; its reach is half of what
// its base is wider than the knob. A released knob slides home.
#include <cmath>

#include "Role/JoyBase.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/nodes/Camera.h"

namespace {

constexpr float kCountedMove = 3;
constexpr float kSlideSeconds = 0.25f;
constexpr float kArrowGap = 10;
constexpr double kPi = 3.14159265358979323846;
const engine::Vec2 kHome{170, 177};
const engine::Vec2 kRunHome{225, 230};
const engine::Vec2 kWalkHome{114, 122};

CLuaNode* picture(engine::Node* parent, const char* id, int z, bool visible) {
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(id);
  node->setVisible(visible);
  parent->addChild(node, z);
  return node;
}

// The back easing carries the node a little past its target before it settles there.
void slide(engine::Node* node, const engine::Vec2& to) {
  node->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, to)));
}

}  // namespace

JoyStick_Qel* JoyStick_Qel::create() { return engine::create<JoyStick_Qel>(); }

bool JoyStick_Qel::init() {
  if (!engine::Layer::init()) return false;
  _pRunBase = picture(this, "200200170008095", 0, false);
  _pWalkBase = picture(this, "200200170008090", 0, false);
  _pDirNode = picture(this, "200200180007005", 2, false);
  _pRunContorl = picture(this, "200200170008096", 0, true);
  _pWalkContorl = picture(this, "200200170008091", 0, false);
  // Runs last because it places and shows the knobs and bases, which must all exist by now.
  switchJoyMode(_bJoyMode);
  return true;
}

// Any knob other than the run knob counts as the walk knob, null included, so callers check
// _curContorl first.
CLuaNode* JoyStick_Qel::baseOf(const CLuaNode* knob) const {
  return knob == _pRunContorl ? _pRunBase : _pWalkBase;
}

engine::Vec2 JoyStick_Qel::homeOf(const CLuaNode* knob) const {
  if (!_bJoyMode) return kHome;
  return knob == _pRunContorl ? kRunHome : kWalkHome;
}

void JoyStick_Qel::switchRunWalk(bool run) {
  _bIsRunMode = run;
  _pRunContorl->setVisible(run);
  _pWalkContorl->setVisible(!run);
  // In the running scene the chosen knob flies in from the corner (0, 0) to the shared home.
  if (isRunning()) {
    CLuaNode* shown = run ? _pRunContorl : _pWalkContorl;
    shown->setPosition(0, 0);
    slide(shown, kHome);
    return;
  }
  // Outside the running scene nothing is animated: both knobs and both bases go straight to the
  // shared home.
  for (CLuaNode* node : {_pRunContorl, _pWalkContorl, _pRunBase, _pWalkBase})
    node->setPosition(kHome);
}

void JoyStick_Qel::switchJoyMode(bool dual) {
  _bJoyMode = dual;
  if (dual) {
    _pRunContorl->setVisible(true);
    _pWalkContorl->setVisible(true);
    _pRunBase->setPosition(kRunHome);
    _pWalkBase->setPosition(kWalkHome);
    if (isRunning()) {
      // Both knobs start from the one-knob home and slide apart, while their bases already stand
      // at the new places.
      _pRunContorl->setPosition(kHome);
      _pWalkContorl->setPosition(kHome);
      slide(_pRunContorl, kRunHome);
      slide(_pWalkContorl, kWalkHome);
    } else {
      _pRunContorl->setPosition(kRunHome);
      _pWalkContorl->setPosition(kWalkHome);
    }
  } else {
    switchRunWalk(_bIsRunMode);
  }
  // Both modes hide the bases; a base shows only while an engaged drag uses it.
  _pRunBase->setVisible(false);
  _pWalkBase->setVisible(false);
}

bool JoyStick_Qel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 at = touch->getLocation();
  if (!inStartArea(at, true)) return false;
  // Cleared before the tests, so a touch that hits neither base is refused instead of keeping the
  // former knob.
  _curContorl = nullptr;
  _centerPoint = at;
  if (_bJoyMode) {
    // The run base is asked first, so a point on both bases takes the run knob.
    if (_pRunBase->isTouchTest(_pRunBase->convertToNodeSpace(at)))
      _curContorl = _pRunContorl;
    else if (_pWalkBase->isTouchTest(_pWalkBase->convertToNodeSpace(at)))
      _curContorl = _pWalkContorl;
  } else if (_bIsRunMode) {
    if (engine::isScreenPointInNode(at, _pRunBase)) _curContorl = _pRunContorl;
  } else if (engine::isScreenPointInNode(at, _pWalkBase)) {
    _curContorl = _pWalkContorl;
  }
  if (!_curContorl) return false;
  _curIsRun = _curContorl == _pRunContorl;
  // At this reach the knob's edge just meets the base's rim: a base 200 wide and a knob 80 wide
  // give 60, and 60 + 40 is half the base.
  _radius = (baseOf(_curContorl)->getContentSize().width - _curContorl->getContentSize().width) / 2;
  return true;
}

void JoyStick_Qel::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!_curContorl) return;
  // Small trembling does not start a drag; once it is engaged, every move counts, however short.
  if (!_bShow && touch->getDelta().getLength() < kCountedMove) return;
  _currentPoint = touch->getLocation();
  const engine::Vec2 offset = _currentPoint - _centerPoint;
  const float d = offset.getLength();
  const engine::Vec2 unit = offset.getNormalized();
  const double degrees = std::atan2(offset.y, offset.x) * 180.0 / kPi;
  // Turns the angle from the x axis into a rotation from straight up: a finger to the right gives
  // 90, up gives 0, left gives -90 and down 180.
  _pDirNode->setRotation(static_cast<float>(90.0 - degrees));
  // The knob stops at the rim, but the direction still follows the finger, since unit was taken
  // before the cut.
  if (d > _radius) _currentPoint = _centerPoint + unit * _radius;
  // The arrow stays at a fixed distance outside the knob's furthest place: a radius of 60 and a
  // knob 80 wide put it at 60 + 10 + 40 = 110.
  const float reach = _radius + kArrowGap + _curContorl->getContentSize().width / 2;
  _pDirNode->setPosition(_centerPoint + unit * reach);
  _curContorl->setPosition(_currentPoint);
  // A finger exactly on the centre has no direction, so the drag waits for a later move; an
  // engaged drag has its pictures set up already.
  if (d <= 0 || _bShow) return;
  engage();
  CLuaNode* base = baseOf(_curContorl);
  base->setVisible(true);
  base->setPosition(_centerPoint);
  // The order is base 1, arrow 2, knob 3, which lifts the grabbed set above the other knob and
  // base at 0.
  base->setLocalZOrder(1);
  _curContorl->setLocalZOrder(3);
  _pDirNode->setVisible(true);
}

void JoyStick_Qel::onTouchEnded(engine::Touch*, engine::Event*) {
  if (_curContorl) {
    // The home is looked up at release, so a mode switched during the drag already counts.
    const engine::Vec2 home = homeOf(_curContorl);
    slide(_curContorl, home);
    CLuaNode* base = baseOf(_curContorl);
    base->setPosition(home);
    base->setVisible(false);
    base->setLocalZOrder(0);
    _pDirNode->setVisible(false);
    _curContorl->setLocalZOrder(0);
  }
  _curContorl = nullptr;
  // No stop is sent here: with _bShow cleared, the next update steers by the keys or sends no
  // direction.
  dragEnded();
}

void JoyStick_Qel::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  onTouchEnded(touch, event);
}

void JoyStick_Qel::update(float dt) {
  if (!isRunning()) return;
  frameStart(dt);
  if (_bShow)
    steer(knobDir(), _curIsRun);
  else
    steerByKeys();
}
