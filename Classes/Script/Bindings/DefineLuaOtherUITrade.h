// The trade invitations' globals, registered by RegistLuaOtherUI: the
// queue of invitations received, their answers, and inviting a player.
#pragma once

#include <lua.hpp>

int cc_LuaGetBusinessAskData(lua_State* L);
int cc_LuaBusinessAskDesideData(lua_State* L);
int cc_LuaWantTrad(lua_State* L);
int cc_LuaInvitePlayerExchange(lua_State* L);
