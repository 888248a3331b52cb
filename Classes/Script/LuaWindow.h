// The Lua globals through which scripts make their windows and show them:
// ZrLayer windows kept in the script host's registry under their names and
// put into the scene by the world.
#pragma once

#include <lua.hpp>

void RegisterLuaWindow();

// (name, z-order, constant flag) -> the new window's handle. A window of
// that name made before is taken down first; the new one is hidden.
int cc_LuaWndCreate(lua_State* L);
// (name, flash flag): opens the registered window of that name.
int cc_LuaWndShow(lua_State* L);
