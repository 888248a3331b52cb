/*
 * Lets a script create a progress bar inside an open window. The binding resolves window and
 * parent first, then builds the bar, attaches it, records it with the host and returns its handle;
 * each failure returns 0 before anything is attached.
 */
#include "Script/LuaWidgets.h"

#include <algorithm>
#include <string>

#include "Base/TextEncoding.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/LuaProgressFrameUI.h"

int cc_UI_ProgressCreate(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  const std::string window = GBKToUTF8(LuaGetString(L, 1));
  if (!host->GetUsedLayer(window)) {
    lua_pushnumber(L, 0);
    return 1;
  }
  const std::string name = GBKToUTF8(LuaGetString(L, 2));
  auto* parent = lua_get_objcet_as<engine::Node>(L, 3);
  if (!parent) {
    lua_pushnumber(L, 0);
    return 1;
  }
  const std::string picture = GBKToUTF8(LuaGetString(L, 4));
  const int style = LuaGetInt(L, 5);
  // Sizes have a floor of 20 by 5: a width of 12 becomes 20, and missing or non-numeric sizes,
  // read as 0, give the smallest bar.
  const float width = static_cast<float>(std::max(20, LuaGetInt(L, 6)));
  const float height = static_cast<float>(std::max(5, LuaGetInt(L, 7)));
  LuaProgressNormalUI* bar = LuaProgressNormalUI::create(picture, "", width, height, style);
  if (!bar) {
    lua_pushnumber(L, 0);
    return 1;
  }
  parent->addChild(bar, 0);
  host->AddNodeInfo(window, name, bar);
  lua_push_objcet(L, bar);
  return 1;
}

void RegisterLuaWidgets() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_ProgressCreate", cc_UI_ProgressCreate);
}
