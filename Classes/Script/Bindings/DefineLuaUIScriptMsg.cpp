// Script messages, the word filter and pasting. The texts of a script
// message go out as the script gave them; the script host cuts each name
// so that its field keeps a closing zero.
#include "Script/Bindings/DefineLuaUIScriptMsg.h"

#include <string>

#include "Framework/World.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/TradeArgs.h"
#include "Script/CppLua.h"
#include "Utils/UIHelper.h"
#include "ZrExtend/ZrEditBox.h"

int cc_LuaSndNpcMessage(lua_State* L) {
  CppLua::getInstance()->SndLuaNpcMsg(0, LuaGetUInt(L, 1), LuaGetUInt(L, 2));
  return 0;
}

int cc_LuaSndLuaMessage(lua_State* L) {
  CppLua::getInstance()->SndLuaMessage(0, LuaGetString(L, 1), LuaGetString(L, 2),
                                       LuaGetString(L, 3), LuaGetString(L, 4));
  return 0;
}

// Only an edit box takes the paste; any other node is left alone.
int cc_LuaTestDoStringPasting(lua_State* L) {
  auto* box = bindings::widgetArg<ZrEditBox>(L, 1, NT_Edit);
  if (!box) return 0;
  std::string text;
  if (!GetTextFromClipboard(text)) text.clear();
  box->setText(text);
  return 0;
}

int cc_LuaFilterText(lua_State* L) {
  std::string text = LuaGetString(L, 1);
  const bool masked = !text.empty() && World::getInstance()->FilterText(text);
  bindings::pushText(L, text);
  lua_pushinteger(L, masked ? 1 : 0);
  return 2;
}
