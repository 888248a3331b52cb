// The on-screen joystick: a full-screen layer of the world scene, named
// "__JoyStick__", that turns a one-finger drag into one of the eight tile
// directions and a walk-or-run choice and hands them to the local player
// once per frame (LocalPlayer::runWithDir, always recording only). Two
// variants share the base: the classic Joystick, one pad whose knob walks
// within 60 points of the centre and runs beyond, and JoyStick_Qel, with a
// run knob and a walk knob, where the knob the finger grabbed decides.
//
// A drag is idle, then taken (the touch began where a drag may start),
// then engaged (the first counted move; steering the player), and idle
// again at its end, with a hold-off of 0.2 s during which a tap on the map
// is ignored. The layer is active (touch on, frame update on) while it is
// in the running scene; leaving it stops the player.
//
// The player steered is the role manager's local player of the moment,
// looked up at each use: the joystick lives across map changes and may
// outlive a local player that the role manager replaces. Main thread only.
#pragma once

#include "Role/RoleDefine.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Layer.h"

class CLuaNode;
class LocalPlayer;

class JoyBase : public engine::Layer {
 public:
  static constexpr const char* JOY_NAME = "__JoyStick__";

  JoyBase();

  void onEnter() override;
  void onExit() override;

  virtual void Active();
  virtual void Inactive();
  virtual void switchRunWalk(bool run) { _bIsRunMode = run; }
  virtual void switchJoyMode(bool dual) { _bJoyMode = dual; }

  // A drag is steering the player.
  bool isActive() const { return _bShow; }
  // The hold-off after a drag still runs.
  bool isTouchMove() const { return _nTouchFrame > 0; }
  void setKeyOcrDir(int direction) { _keyOcrDir = direction; }
  void setKeyDown(bool down, bool run) {
    _keyDown = down;
    _keyRun = run;
  }

  int _keyOcrDir = OD_Num;
  bool _keyRun = false;
  bool _keyDown = false;
  engine::Vec2 _centerPoint;
  engine::Vec2 _currentPoint;
  float _nTouchFrame = 0;  // seconds of hold-off left
  float _radius = 0;
  bool _bActive = false;
  bool _bShow = false;  // engaged
  bool _bJoyMode = false;
  bool _bIsRunMode = true;

 protected:
  // None outside the world.
  static LocalPlayer* player();
  void steer(eOctDir dir, bool run);
  // The hold-off runs down; an engaged drag leaves the attack mode.
  void frameStart(float dt);
  // No drag: a held direction key, or no direction.
  void steerByKeys();
  // The direction of the knob from the centre.
  eOctDir knobDir() const;
  // The drag ends: the hold-off starts when it was engaged.
  void dragEnded();
  void engage();
  // The start area of the settings, inclusive or not.
  bool inStartArea(const engine::Vec2& point, bool inclusive) const;
};

class Joystick : public JoyBase {
 public:
  static Joystick* create();

  bool init() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void Inactive() override;
  void setCenterPoint(const engine::Vec2& point);

  CLuaNode* _pNodeBase = nullptr;
  CLuaNode* _pNodeContorl = nullptr;
  CLuaNode* _pNodeRun = nullptr;
  CLuaNode* _pNodeWalk = nullptr;
  int _nJoyModeType = 2;

 private:
  void hideMarks();
  void showBaseForMode();
};

class JoyStick_Qel : public JoyBase {
 public:
  static JoyStick_Qel* create();

  bool init() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void switchRunWalk(bool run) override;
  void switchJoyMode(bool dual) override;

  CLuaNode* _pRunBase = nullptr;
  CLuaNode* _pWalkBase = nullptr;
  CLuaNode* _pRunContorl = nullptr;
  CLuaNode* _pWalkContorl = nullptr;
  CLuaNode* _pDirNode = nullptr;
  CLuaNode* _curContorl = nullptr;
  bool _curIsRun = false;

 private:
  CLuaNode* baseOf(const CLuaNode* knob) const;
  engine::Vec2 homeOf(const CLuaNode* knob) const;
};
