// The on-screen joystick, as far as the map manager uses it so far: the
// full-screen layer named "__JoyStick__" in its two variants, whether a
// drag steers the player, whether the hold-off after a drag runs, and the
// touch end the map sends when it switches maps. Steering the player comes
// with the joystick's own Part; until then no drag engages.
#pragma once

#include "platform/engine/nodes/Layer.h"

class JoyBase : public engine::Layer {
 public:
  static constexpr const char* JOY_NAME = "__JoyStick__";

  JoyBase() { setName(JOY_NAME); }

  // A drag is steering the player.
  bool isActive() const { return _bShow; }
  // The hold-off after a drag is still running.
  bool isTouchMove() const { return _nTouchFrame > 0; }
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  bool _bShow = false;        // engaged
  float _nTouchFrame = 0.0f;  // seconds of hold-off left
};

// The classic joystick: one pad with a knob.
class Joystick : public JoyBase {
 public:
  static Joystick* create();
};

// The second variant: a run knob and a walk knob.
class JoyStick_Qel : public JoyBase {
 public:
  static JoyStick_Qel* create();
};
