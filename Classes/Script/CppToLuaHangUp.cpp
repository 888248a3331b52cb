/*
 * Keeps one Lua function name in a function-local static and calls that function with the hang-up
 * state it is given.
 */
#include "Script/CppToLuaHangUp.h"

#include "Script/LuaControl.h"

namespace {

std::string& statusFunc() {
  static std::string name;
  return name;
}

}  // namespace

void to_LuaHangUpStatus(int state) {
  LuaControl::GetInstance()->CallFunc(statusFunc(), "%i", state);
}

void SetHangUpStatusFunc(const std::string& name) { statusFunc() = name; }

const std::string& GetHangUpStatusFunc() { return statusFunc(); }
