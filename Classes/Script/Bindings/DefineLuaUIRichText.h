// The rich text and link globals of RegistLuaUI (DefineLuaUIRichText.cpp):
// multi-line text with inline markup, and stand-alone links that call a
// Lua function with their value when tapped.
#pragma once

#include <lua.hpp>

int cc_LuaMultiTextCreate(lua_State* L);
int cc_LuaMultiTextChangeSet(lua_State* L);
int cc_LuaMultiTextSetString(lua_State* L);
int cc_LuaMultiTextGetString(lua_State* L);
int cc_LuaMultiTextAddString(lua_State* L);
int cc_LuaMultiTextAddPic(lua_State* L);
int cc_LuaMultiTextAddLineWord(lua_State* L);
int cc_LuaMultiTextChageLineDis(lua_State* L);
int cc_LuaMultiTextLimitLenth(lua_State* L);
int cc_LuaMultiTextDrawBack(lua_State* L);
int cc_LuaMultiTextGetSize(lua_State* L);
int cc_LuaMultiTextSetWordColour(lua_State* L);
int cc_LuaMultiTextShowItem(lua_State* L);
int cc_LuaMultiTextSetStroke(lua_State* L);

int cc_LuaLineWordCreate(lua_State* L);
int cc_LuaLineWordChangeInfo(lua_State* L);
int cc_LuaLineWordChangeEventValue(lua_State* L);
int cc_LuaLineWordGetText(lua_State* L);
