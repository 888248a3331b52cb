// The classic joystick: one pad whose knob follows the finger up to 100
// points from the centre. Within 4 points nothing steers; up to 60 points
// the player walks, beyond it runs. Mode 1 keeps the pad fixed at (200,
// 200) and takes only touches on its base; mode 3 drags the pad along when
// the finger goes past its rim; any other mode centres it where the touch
// began.
#include <cmath>

#include "Role/GameSettings.h"
#include "Role/JoyBase.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/nodes/Camera.h"

namespace {

constexpr float kRadius = 100;
constexpr float kDeadZone = 4;
constexpr float kWalkReach = 60;
constexpr float kCountedMove = 3;
const engine::Vec2 kFixedCentre{200, 200};

CLuaNode* picture(engine::Node* parent, const char* id, int z) {
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(id);
  parent->addChild(node, z);
  return node;
}

}  // namespace

Joystick* Joystick::create() { return engine::create<Joystick>(); }

bool Joystick::init() {
  if (!engine::Layer::init()) return false;
  _bActive = false;
  _radius = kRadius;
  _pNodeBase = picture(this, "200200030005012", 0);
  _pNodeContorl = picture(this, "200200030005013", 10);
  _pNodeRun = picture(this, "200200030005015", 9);
  _pNodeWalk = picture(this, "200200030005014", 8);
  _nJoyModeType = GameSettings::getInstance()->GetJoystickMode();
  _pNodeBase->setPosition(kFixedCentre);
  // Only the fixed pad is visible at rest; in the other modes the base appears when a drag
  // engages.
  _pNodeBase->setVisible(_nJoyModeType == 1);
  _pNodeContorl->setVisible(false);
  hideMarks();
  return true;
}

void Joystick::hideMarks() {
  _pNodeRun->setVisible(false);
  _pNodeWalk->setVisible(false);
}

void Joystick::showBaseForMode() { _pNodeBase->setVisible(_nJoyModeType == 1); }

// Moves the base and both marks together, since the marks are drawn around the same centre; the
// knob is placed by the move itself.
void Joystick::setCenterPoint(const engine::Vec2& point) {
  _centerPoint = point;
  _pNodeBase->setPosition(point);
  _pNodeBase->setVisible(true);
  _pNodeRun->setPosition(point);
  _pNodeWalk->setPosition(point);
}

bool Joystick::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 at = touch->getLocation();
  if (_nJoyModeType == 1) {
    if (!engine::isScreenPointInNode(at, _pNodeBase)) return false;
    // The centre is the pad's, not the finger's, so a touch near the pad's edge steers at its
    // first counted move.
    _centerPoint = kFixedCentre;
    return true;
  }
  if (!inStartArea(at, false)) return false;
  _centerPoint = at;
  return true;
}

void Joystick::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!_bShow && touch->getDelta().getLength() < kCountedMove) return;
  _currentPoint = touch->getLocation();
  const engine::Vec2 offset = _currentPoint - _centerPoint;
  const float d = offset.getLength();
  if (d > _radius) {
    const engine::Vec2 unit = offset.getNormalized();
    // The centre moves by just the excess: centre (200, 200) and finger (350, 200) give d = 150,
    // the centre goes to (250, 200) and the knob to (350, 200), under the finger.
    if (_nJoyModeType == 3) setCenterPoint(_centerPoint + unit * (d - _radius));
    // Without mode 3 the centre stays, and the same finger leaves the knob on the rim at (300,
    // 200).
    _currentPoint = _centerPoint + unit * _radius;
  } else if (d > 0 && !_bShow) {
    engage();
    setCenterPoint(_centerPoint);
  }
  if (!_bShow) return;
  _pNodeContorl->setPosition(_currentPoint);
  _pNodeContorl->setVisible(true);
}

void Joystick::onTouchEnded(engine::Touch*, engine::Event*) {
  showBaseForMode();
  _pNodeContorl->setVisible(false);
  hideMarks();
  // Stops the player at once instead of waiting for the next update, where a held key may steer
  // again.
  steer(OD_Num, false);
  dragEnded();
}

void Joystick::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  onTouchEnded(touch, event);
}

void Joystick::update(float dt) {
  frameStart(dt);
  if (_bShow) {
    // Measured to the knob after the cut at the rim, so a finger 150 points away counts as about
    // 100 and runs.
    const float d = _centerPoint.getDistance(_currentPoint);
    if (d > kDeadZone) {
      const bool run = d > kWalkReach;
      _pNodeWalk->setVisible(!run);
      _pNodeRun->setVisible(run);
      steer(knobDir(), run);
    } else {
      hideMarks();
      // The drag stays engaged in the dead zone, so the stop must be sent here; held keys do not
      // take over.
      steer(OD_Num, false);
    }
  } else {
    steerByKeys();
  }
  // The setting is polled each frame, so a change made while the layer is open takes effect
  // without building it again.
  const int mode = GameSettings::getInstance()->GetJoystickMode();
  if (mode == _nJoyModeType) return;
  _nJoyModeType = mode;
  // Other modes leave the base where the last drag was, and mode 1 tests touches against the base,
  // so it must return to its fixed place.
  if (mode == 1) _pNodeBase->setPosition(kFixedCentre);
  showBaseForMode();
}

void Joystick::Inactive() {
  // The base method does nothing when already inactive; the pictures below are reset either way.
  JoyBase::Inactive();
  showBaseForMode();
  _pNodeContorl->setVisible(false);
  hideMarks();
}
