// The mall window's globals, registered by RegistLuaData: the six sheets
// of MallMgr, their shown lists and the purchase.
#pragma once

#include <lua.hpp>

int cc_LuaMallOpen(lua_State* L);
int cc_LuaArrangeMallItemData(lua_State* L);
int cc_LuaGetMallItemCount(lua_State* L);
int cc_LuaGetMailItemID(lua_State* L);
int cc_LuaGetMailItemTypeID(lua_State* L);
int cc_LuaGetMailItemCostType(lua_State* L);
int cc_LuaGetMailItemPrice(lua_State* L);
int cc_LuaGetMailItemDecideBuy(lua_State* L);
