// The 22 Lua globals through which scripts build engine actions, combine
// them and run them on nodes. Every action built here reaches Lua as a
// handle and is auto-released: it survives only if a node runs it or a
// composite holds it before the frame ends. Invalid handles (0, dead
// objects, the wrong class) are ignored; builders then return nothing.
#pragma once

#include <lua.hpp>

// Registers the globals; the fifth of the registration functions.
void RegisterLuaAction();

int cc_LuaRunAction(lua_State* L);
int cc_LuaStopAction(lua_State* L);
int cc_LuaSequenceCreate(lua_State* L);
int cc_LuaSpawnCreate(lua_State* L);
int cc_LuaForeverCreate(lua_State* L);
int cc_LuaActShowCreate(lua_State* L);
int cc_LuaActHideCreate(lua_State* L);
int cc_LuaMoveToCreate(lua_State* L);
int cc_LuaMoveByCreate(lua_State* L);
int cc_LuaRotateToCreate(lua_State* L);
int cc_LuaRotateByCreate(lua_State* L);
int cc_LuaDelayTimeCreate(lua_State* L);
int cc_LuaFadeInCreate(lua_State* L);
int cc_LuaFadeOutCreate(lua_State* L);
int cc_LuaScaleToCreate(lua_State* L);
int cc_LuaOrbitCameraCreate(lua_State* L);
int cc_LuaRemoveCreate(lua_State* L);
int cc_LuaCallFuncCreate(lua_State* L);
int cc_LuaEaseSineInCreate(lua_State* L);
int cc_LuaEaseSineOutCreate(lua_State* L);
int cc_LuaEaseExponentialInCreate(lua_State* L);
int cc_LuaEaseExponentialOutCreate(lua_State* L);
