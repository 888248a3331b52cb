// The Lua global through which scripts make progress bars in their
// windows; the other widget bindings come with the script-binding screens.
#pragma once

#include <lua.hpp>

void RegisterLuaWidgets();

// (window, name, parent, bar picture, style, width, height, ignored) ->
// the bar's handle; 0 when the window is not open or the parent is bad.
int cc_UI_ProgressCreate(lua_State* L);
