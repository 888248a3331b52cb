// The edit box globals of RegistLuaUI (DefineLuaUIEdit.cpp): one-line
// input boxes with their looks, their text and the shown words that stand
// for hidden codes when the text is sent.
#pragma once

#include <lua.hpp>

int cc_LuaEditCreate(lua_State* L);
int cc_LuaEditFontSize(lua_State* L);
int cc_LuaEditSetCode(lua_State* L);
int cc_LuaEditMaxChar(lua_State* L);
int cc_LuaEditSetEnterCallBack(lua_State* L);
int cc_LuaEditInputType(lua_State* L);
int cc_LuaEditSetInfo(lua_State* L);
int cc_LuaEditSetSpecialInfo(lua_State* L);
int cc_LuaEditAddtSpecialInfo(lua_State* L);
int cc_LuaEditGetInfo(lua_State* L);
int cc_LuaEditSetWordColour(lua_State* L);
int cc_LuaEditActivate(lua_State* L);
