// The screen globals of the display and joystick settings: the grey scene,
// the joystick's run/walk and control modes.
#pragma once

#include <lua.hpp>

int cc_LuaSetSceneGray(lua_State* L);
int cc_LuaSetDeadSceneGray(lua_State* L);
int cc_LuaSwitchRunWalk(lua_State* L);
int cc_LuaSwitchJoyMode(lua_State* L);
int cc_LuaGetRunWalk(lua_State* L);
int cc_LuaGetJoyMode(lua_State* L);
