// The map-view globals: the plain map picture, the world map of the
// current map, the mini map, and the landmark trail of the map manager.
#pragma once

#include <lua.hpp>

int cc_LuaMapNodeCreate(lua_State* L);
int cc_LuaSetMapNodeID(lua_State* L);
int cc_LuaBigMapCreate(lua_State* L);
int cc_LuaBigMapShowArea(lua_State* L);
int cc_LuaBigMapSetTouchLongFunc(lua_State* L);
int cc_LuaBigMapBindLabel(lua_State* L);
int cc_LuaAddMapLandMark(lua_State* L);
int cc_LuaDoMapLandMark(lua_State* L);
int cc_LuaClearMapLandMark(lua_State* L);
int cc_LuaMiniMapCreate(lua_State* L);
int cc_LuaMiniMapChangeNamePos(lua_State* L);
int cc_LuaMiniMapChangePostionPos(lua_State* L);
