/*
 * Holds what both joysticks share: switching touch and frame updates on and off, the drag's state,
 * and handing a direction to the local player. A subclass calls engage at the first counted move
 * and dragEnded at the end; its update calls frameStart, then steers by the knob or, with no drag,
 * by the keys.
 */
#include "Role/JoyBase.h"

#include "Role/GameSettings.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "platform/engine/director/Director.h"

JoyBase::JoyBase() { setName(JOY_NAME); }

LocalPlayer* JoyBase::player() { return RoleManager::getInstance()->getLocalPlayer(); }

void JoyBase::onEnter() {
  engine::Layer::onEnter();
  Active();
}

void JoyBase::onExit() {
  engine::Layer::onExit();
  Inactive();
}

void JoyBase::Active() {
  // The flag makes repeated calls harmless, so touch and update are switched on once per
  // activation.
  if (_bActive) return;
  _bActive = true;
  setSwallowsTouches(false);
  setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
  setTouchEnabled(true);
  scheduleUpdate();
}

void JoyBase::Inactive() {
  if (!_bActive) return;
  _bActive = false;
  setTouchEnabled(false);
  unscheduleUpdate();
  // With the frame update gone nothing else would stop the player, so the stop is sent here.
  steer(OD_Num, false);
}

void JoyBase::steer(eOctDir dir, bool run) {
  if (LocalPlayer* local = player()) local->runWithDir(dir, false, run);
}

void JoyBase::frameStart(float dt) {
  if (_nTouchFrame > 0) _nTouchFrame -= dt;
  LocalPlayer* local = player();
  if (_bShow && local && local->_attackState) local->setExitAttackState();
}

void JoyBase::steerByKeys() {
  if (_keyDown)
    steer(static_cast<eOctDir>(_keyOcrDir), _keyRun);
  else
    steer(OD_Num, false);
}

eOctDir JoyBase::knobDir() const {
  return Role::getDirForPoint((_currentPoint - _centerPoint).getNormalized());
}

void JoyBase::dragEnded() {
  if (_bShow) _nTouchFrame = 0.2f;
  _bShow = false;
}

void JoyBase::engage() {
  _nTouchFrame = 0;
  _bShow = true;
  if (LocalPlayer* local = player()) local->resetAttact();
}

bool JoyBase::inStartArea(const engine::Vec2& point, bool inclusive) const {
  const GameSettings* settings = GameSettings::getInstance();
  const engine::Size size = getContentSize();
  // With the defaults 33 and 40, a layer of 1000 by 500 lets a drag start up to x 330 and y 200,
  // counted from the lower left.
  const float width = static_cast<float>(settings->GetJoystickRangeX()) / 100 * size.width;
  const float height = static_cast<float>(settings->GetJoystickRangeY()) / 100 * size.height;
  if (inclusive) return point.x <= width && point.y <= height;
  return point.x < width && point.y < height;
}
