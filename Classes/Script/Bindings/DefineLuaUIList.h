// The list and tree globals of RegistLuaUI (DefineLuaUIList.cpp): scrolling
// lists of keyed items that scripts fill with pictures, labels, rich texts,
// buttons, check boxes and item slots, and two-level trees of menu entries
// with keyed sub-items.
#pragma once

#include <lua.hpp>

int cc_LuaListCreate(lua_State* L);
int cc_LuaListSetSingleClickEvent(lua_State* L);
int cc_LuaListSetDoubleClickEvent(lua_State* L);
int cc_LuaListSetRightClickEvent(lua_State* L);
int cc_LuaListGetCount(lua_State* L);
int cc_LuaListGetCurSelIndex(lua_State* L);
int cc_LuaListGetCurSelKey(lua_State* L);
int cc_LuaListSetCurSel(lua_State* L);
int cc_LuaListDeleteItem(lua_State* L);
int cc_LuaListClearAllItem(lua_State* L);
int cc_LuaListUpdateItem(lua_State* L);
int cc_LuaListAddNewItem(lua_State* L);
int cc_LuaListAddItemPic(lua_State* L);
int cc_LuaListAddItemText(lua_State* L);
int cc_LuaListAddItemMulti(lua_State* L);
int cc_LuaListAddItemNode(lua_State* L);
int cc_LuaListAddItemBtn(lua_State* L);
int cc_LuaListAddItemCheck(lua_State* L);
int cc_LuaListResetFloatBox(lua_State* L);
int cc_LuaListResetSelBox(lua_State* L);
int cc_LuaListResetFrameSize(lua_State* L);
int cc_LuaListSetSelWithIndex(lua_State* L);
int cc_LuaListSetCanSel(lua_State* L);
int cc_LuaListMoveToDown(lua_State* L);
int cc_LuaListSetWhiteBarPic(lua_State* L);
int cc_LuaListMove(lua_State* L);
int cc_LuaListSetLayoutType(lua_State* L);

int cc_LuaTreeCreate(lua_State* L);
int cc_LuaTreeSetSingleClickEvent(lua_State* L);
int cc_LuaTreeSetDoubleClickEvent(lua_State* L);
int cc_LuaTreeSetRightClickEvent(lua_State* L);
int cc_LuaTreeGetCount(lua_State* L);
int cc_LuaTreeGetCurSelKey(lua_State* L);
int cc_LuaTreeSetCurSel(lua_State* L);
int cc_LuaTreeDeleteItem(lua_State* L);
int cc_LuaTreeDeleteMenu(lua_State* L);
int cc_LuaTreeClearAllItem(lua_State* L);
int cc_LuaTreeUpdateItem(lua_State* L);
int cc_LuaTreeAddNewMenu(lua_State* L);
int cc_LuaTreeAddNewItem(lua_State* L);
int cc_LuaTreeAddItemBtn(lua_State* L);
