// The one instance of the Lua host. Every part of the system reaches the
// Lua state through LuaControl::GetInstance(); the first call opens it.
#pragma once

#include "Script/script_luac.h"

class LuaControl : public script_luac {
 public:
  static LuaControl* GetInstance();
  // Closes the state; the next GetInstance opens a fresh one.
  static void DestroyInstance();

 private:
  LuaControl();
  static LuaControl* m_pObject;
};
