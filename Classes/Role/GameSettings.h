// The joystick settings: where a drag may start (a share of the layer's
// width and height, in percent) and the classic joystick's mode, kept in
// section "Game_joystick" of the client's settings file. Main thread only.
#pragma once

#include "Base/CfgStore.h"

class GameSettings {
 public:
  // Made on first use over the client's settings.
  static GameSettings* getInstance();
  static void destroyInstance();

  // Reads the three values of the store, which must outlive this.
  explicit GameSettings(CfgStore& store);

  int GetJoystickRangeX() const { return m_iJoystickRangeX; }
  int GetJoystickRangeY() const { return m_iJoystickRangeY; }
  int GetJoystickMode() const { return m_iJoystickMode; }
  // Each stores the value and its key in the store, which writes the file
  // when it is flushed.
  void SetJoystickRangeX(int value);
  void SetJoystickRangeY(int value);
  void SetJoystickMode(int value);

 private:
  static GameSettings* m_pObject;

  CfgStore& m_store;
  int m_iJoystickRangeX;
  int m_iJoystickRangeY;
  int m_iJoystickMode;
};
