// The native functions behind the notice board and item tip globals of
// RegistLuaOtherUI (DefineLuaOtherUIBoards.cpp).
#pragma once

#include <lua.hpp>

// Registers the globals below, in the order scripts expect.
void RegistLuaOtherUIBoards();

int cc_LuaIsMyEquip(lua_State* L);
int cc_LuaShouTip(lua_State* L);
int cc_LuaChangeTipSize(lua_State* L);
int cc_LuaItemTipDoItemNodeLua(lua_State* L);
int cc_LuaCreateHoriMsgBoardUI(lua_State* L);
int cc_LuaBindHoriMsgBoardUI(lua_State* L);
int cc_LuaPlayMsgBoardUI(lua_State* L);
int cc_LuaChatCreateVerticalMsgBoardUI(lua_State* L);
int cc_LuaPlayVerticalMsgBoardUI(lua_State* L);
