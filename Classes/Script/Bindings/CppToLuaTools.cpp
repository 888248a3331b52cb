// The tools' globals: the text conversion the data registrar registers
// again, the channel platform's name, the application version and the
// quick-payment tool.
#include <lua.hpp>
#include <string>

#include "Base/TextEncoding.h"
#include "Script/Bindings/QuickTool.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Utils/Uitls.h"

namespace {

void pushText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
}

int toLua_UTF8ToGBK(lua_State* L) {
  pushText(L, UTF8ToGBK(LuaGetString(L, 1)));
  return 1;
}

int toLua_GetGamePlatform(lua_State* L) {
  const std::string& platform = Uitls::shareHinstance()->getPlatform();
  pushText(L, platform.empty() ? "official" : platform);
  return 1;
}

int toLua_GetClientVersion(lua_State* L) {
  pushText(L, Uitls::shareHinstance()->getVersionPhone());
  return 1;
}

int toLua_QuickPay(lua_State*) {
  QuickTool::hInstance();
  return 0;
}

}  // namespace

void RegisterLuaTools() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UTF8ToGBK", toLua_UTF8ToGBK);
  lua->RegFunc("UI_LuaGetGamePlatform", toLua_GetGamePlatform);
  lua->RegFunc("UI_LuaGetClientVersion", toLua_GetClientVersion);
  lua->RegFunc("QuickPay", toLua_QuickPay);
}
