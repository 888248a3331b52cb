/*
 * Lets a script create a rising notice board: the binding checks the window and parent, builds the
 * board, attaches it to the parent, binds it to the world and records it under its window and
 * name. The script gets back a handle, or 0 on failure.
 */
#include "Script/LuaMsgBoard.h"

#include <string>

#include "Base/TextEncoding.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/WidgetSources.h"

namespace {

constexpr int kBoardZ = 10;

}  // namespace

// The script's width and height are the board's band height and line count,
// in that order.
int cc_UI_ChatCreateVerticalMsgBoardUI(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  const std::string window = GBKToUTF8(LuaGetString(L, 1));
  auto* parent = lua_get_objcet_as<engine::Node>(L, 3);
  // Both checks come before the board is created, so a refused call leaves nothing behind.
  if (!host->GetUsedLayer(window) || !parent) {
    lua_pushnumber(L, 0);
    return 1;
  }
  const std::string name = GBKToUTF8(LuaGetString(L, 2));
  VerticalMsgBoardUI* board = VerticalMsgBoardUI::create(LuaGetInt(L, 4), LuaGetInt(L, 5));
  if (!board) {
    lua_pushnumber(L, 0);
    return 1;
  }
  parent->addChild(board, kBoardZ);
  worldWindows().BindVerticalZoetrope(board);
  host->AddNodeInfo(window, name, board);
  lua_push_objcet(L, board);
  return 1;
}

void RegisterLuaMsgBoard() {
  LuaControl::GetInstance()->RegFunc("UI_ChatCreateVerticalMsgBoardUI",
                                     cc_UI_ChatCreateVerticalMsgBoardUI);
}
