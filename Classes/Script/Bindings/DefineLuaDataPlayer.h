// The player and role data globals (DefineLuaDataPlayer.cpp): the local
// player, the selected role, the inspected player and any role in view.
#pragma once

#include <lua.hpp>

int cc_LuaGetSelfPlayerInfo(lua_State* L);
int cc_LuaGetPlayerInfoByID(lua_State* L);
int cc_LuaGetOtherPlayerInfo(lua_State* L);
int cc_LuaGetSelfPlayerAttr(lua_State* L);
int cc_LuaGetOtherPlayerAttr(lua_State* L);
int cc_LuaGetSelfPlayerOneAttr(lua_State* L);
int cc_LuaGetOtherPlayerOneAttr(lua_State* L);
int cc_LuaGetSelfChangeAttr(lua_State* L);
int cc_LuaGetSelfCoinInfo(lua_State* L);
int cc_LuaGetLocalPlayerPos(lua_State* L);
int cc_LuaGetRoleIDPos(lua_State* L);
int cc_LuaGetSelectRoleInfo(lua_State* L);
int cc_LuaGetSelectRoleHP(lua_State* L);
int cc_LuaSetSelectRoleCB(lua_State* L);
int cc_LuaLookRoleAllInfo(lua_State* L);
int cc_LuaGetLookRoleName(lua_State* L);
int cc_LuaGetUserName(lua_State* L);
int cc_LuaGetPlayerName(lua_State* L);
int cc_LuaSetBattleMode(lua_State* L);
int cc_LuaBingBattleModeCB(lua_State* L);
int cc_LuaGetAutoPlayState(lua_State* L);
int cc_LuaSetAutoPlayState(lua_State* L);
int cc_LuaSetCustomHPChange(lua_State* L);
int cc_LuaSetCustomHPWord(lua_State* L);
