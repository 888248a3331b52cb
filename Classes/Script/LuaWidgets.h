// The Lua globals through which scripts make progress bars in their
// windows and bind them and labels to the player's HP. Only these three so
// far; the other widget bindings come with the script-binding screens.
#pragma once

#include <lua.hpp>

void RegisterLuaWidgets();

// (window, name, parent, bar picture, style, width, height, ignored) ->
// the bar's handle; 0 when the window is not open or the parent is bad.
int cc_UI_ProgressCreate(lua_State* L);
// (window, bar): the bar follows the player's HP.
int cc_UI_BindHPNode(lua_State* L);
// (window, label, show type): the label shows the player's HP.
int cc_UI_BindHPText(lua_State* L);
