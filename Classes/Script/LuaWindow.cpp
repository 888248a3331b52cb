// Window names come from scripts in GBK; the registry keeps UTF-8 names.
#include "Script/LuaWindow.h"

#include <string>

#include "Base/TextEncoding.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"

int cc_LuaWndCreate(lua_State* L) {
  const std::string name = GBKToUTF8(LuaGetString(L, 1));
  const int z = LuaGetInt(L, 2);
  const int constant = LuaGetInt(L, 3);
  CppLua* host = CppLua::getInstance();
  // An open window of the same name is deleted first, so the new one replaces it.
  if (ZrLayer* old = host->GetUsedLayer(name)) worldWindows().DoDeleteLayer(old, true);
  ZrLayer* window = ZrLayer::create(false);
  if (!window) {
    lua_push_objcet(L, nullptr);
    return 1;
  }
  window->SetConstLayer(constant);
  const int id = host->GetUsedID(name);
  window->SetOpenStyle(0);
  window->SetLayerNameAndID(name, id);
  // Only a constant of exactly 1 passes true here, whereas SetConstLayer receives the number as
  // given.
  worldWindows().AddLuaLayer(window, id, z, constant == 1);
  // The window starts hidden; UI_WndShow opens it later by name.
  window->setVisible(false);
  host->AddLayerData(name, window);
  lua_push_objcet(L, window);
  return 1;
}

int cc_LuaWndShow(lua_State* L) {
  const std::string name = GBKToUTF8(LuaGetString(L, 1));
  const bool flash = LuaGetInt(L, 2) != 0;
  CppLua* host = CppLua::getInstance();
  host->CloseLayerExceptGuide(name);
  // Looked up after the closing call, so the pointer reflects the registry as that call left it.
  ZrLayer* window = host->GetUsedLayer(name);
  if (!window) return 0;
  // A nonzero GetConstLayer overrides the script's flash argument with false.
  window->FlashOpen(window->GetConstLayer() != 0 ? false : flash);
  return 0;
}

void RegisterLuaWindow() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_WndCreate", cc_LuaWndCreate);
  lua->RegFunc("UI_WndShow", cc_LuaWndShow);
}
