// The screen globals that reach past the widgets, registered by
// RegistLuaUI: script messages to the server, the word filter and pasting
// into an edit box.
#pragma once

#include <lua.hpp>

int cc_LuaSndNpcMessage(lua_State* L);
int cc_LuaSndLuaMessage(lua_State* L);
int cc_LuaTestDoStringPasting(lua_State* L);
int cc_LuaFilterText(lua_State* L);
