// The Lua globals through which scripts bind progress bars and labels to
// the player's HP. Only these two so far; the other bound values come with
// their family.
#pragma once

#include <lua.hpp>

void RegisterLuaWidgets();

// (window, bar): the bar follows the player's HP.
int cc_UI_BindHPNode(lua_State* L);
// (window, label, show type): the label shows the player's HP.
int cc_UI_BindHPText(lua_State* L);
