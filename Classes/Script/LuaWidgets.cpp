#include "Script/LuaWidgets.h"

#include <string>

#include "Base/TextEncoding.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"

namespace {

// A widget of the expected kind, or null.
template <class T>
T* widgetOf(lua_State* L, int index, unsigned char kind) {
  auto* node = lua_get_objcet_as<engine::Node>(L, index);
  return node && node->GetNodeType() == kind ? dynamic_cast<T*>(node) : nullptr;
}

}  // namespace

int cc_UI_BindHPNode(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(GBKToUTF8(LuaGetString(L, 1)));
  auto* bar = widgetOf<LuaProgressFrameUI>(L, 2, NT_Progress);
  if (window && bar) host->AddBindProgressHP(window, bar);
  return 0;
}

int cc_UI_BindHPText(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(GBKToUTF8(LuaGetString(L, 1)));
  auto* label = widgetOf<ZrLabel>(L, 2, NT_Text);
  if (window && label) host->AddBindHpText(window, label, LuaGetInt(L, 3));
  return 0;
}

void RegisterLuaWidgets() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_BindHPNode", cc_UI_BindHPNode);
  lua->RegFunc("UI_BindHPText", cc_UI_BindHPText);
}
