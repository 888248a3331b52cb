// The settings globals: the frame rate (stored), the frame-rate display
// and the joystick's ranges and mode.
#include <lua.hpp>

#include "Base/ClientCfg.h"
#include "Role/GameSettings.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "platform/engine/director/Director.h"

namespace {

// A rate below 1 would make the frame interval infinite or negative.
int toLua_Settings_FPS(lua_State* L) {
  // The rate is read once and used for both the running interval and the stored setting, so the
  // two cannot differ. A rate below 1 returns before either is touched.
  const int fps = LuaGetInt(L, 1);
  if (fps < 1) return 0;
  // The 1.0 makes this a floating division: 60 gives about 0.0167 seconds a frame, while an
  // integer 1 / 60 would give 0.
  engine::Director::getInstance()->setAnimationInterval(1.0 / fps);
  ClientCfg* cfg = ClientCfg::getInstance();
  cfg->setInt("Game_Data_Set", "Fps", fps);
  cfg->flush();
  return 0;
}

int toLua_Settings_DisplayFPS(lua_State* L) {
  engine::Director::getInstance()->setDisplayStats(LuaGetTruth(L, 1));
  return 0;
}

int toLua_Settings_SetJoystickRange(lua_State* L) {
  GameSettings* settings = GameSettings::getInstance();
  settings->SetJoystickRangeX(LuaGetInt(L, 1));
  settings->SetJoystickRangeY(LuaGetInt(L, 2));
  return 0;
}

int toLua_Settings_GetJoystickRange(lua_State* L) {
  const GameSettings* settings = GameSettings::getInstance();
  // Lua receives results in push order, so a script reads X first, then Y. The returned 2 must
  // match the number of pushes.
  lua_pushinteger(L, settings->GetJoystickRangeX());
  lua_pushinteger(L, settings->GetJoystickRangeY());
  return 2;
}

int toLua_Settings_SetJoystickMode(lua_State* L) {
  // The mode goes through as the integer the script gave; no range is checked here.
  GameSettings::getInstance()->SetJoystickMode(LuaGetInt(L, 1));
  return 0;
}

int toLua_Settings_GetJoystickMode(lua_State* L) {
  lua_pushinteger(L, GameSettings::getInstance()->GetJoystickMode());
  return 1;
}

int toLua_Settings_GetQuickSDK(lua_State* L) {
  // A constant answer. In Lua the number 0 counts as true, so a script has to compare it with 0.
  lua_pushinteger(L, 0);
  return 1;
}

}  // namespace

void RegisterLuaSettings() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("Settings_FPS", toLua_Settings_FPS);
  lua->RegFunc("Settings_DisplayFPS", toLua_Settings_DisplayFPS);
  lua->RegFunc("Settings_SetJoystickRange", toLua_Settings_SetJoystickRange);
  lua->RegFunc("Settings_GetJoystickRange", toLua_Settings_GetJoystickRange);
  lua->RegFunc("Settings_SetJoystickMode", toLua_Settings_SetJoystickMode);
  lua->RegFunc("Settings_GetJoystickMode", toLua_Settings_GetJoystickMode);
  lua->RegFunc("Settings_GetQuickSDK", toLua_Settings_GetQuickSDK);
}
