// The mall window's globals. Mall ids cross as plain Lua numbers both
// ways; an id read back that is not a whole number within the unsigned
// 64-bit range is taken as 0, which no good has.
#include "Script/Bindings/DefineLuaDataMall.h"

#include "GameLogic/MallMgr.h"
#include "Script/Bindings/TradeArgs.h"
#include "Script/LuaDefine.h"

namespace {

MallMgr* mall() { return MallMgr::getInstance(); }

}  // namespace

int cc_LuaMallOpen(lua_State*) {
  mall()->OpenMall();
  return 0;
}

int cc_LuaArrangeMallItemData(lua_State* L) {
  mall()->ArrangeMallItemData(LuaGetInt(L, 1), LuaGetInt(L, 2));
  return 0;
}

int cc_LuaGetMallItemCount(lua_State* L) {
  lua_pushinteger(L, mall()->GetMallItemCount(LuaGetInt(L, 1)));
  return 1;
}

int cc_LuaGetMailItemID(lua_State* L) {
  const int position = LuaGetInt(L, 2);
  const uint64_t id = position >= 1 ? mall()->GetMallItemID(LuaGetInt(L, 1), position - 1) : 0;
  lua_pushnumber(L, static_cast<lua_Number>(id));
  return 1;
}

int cc_LuaGetMailItemTypeID(lua_State* L) {
  lua_pushnumber(L, mall()->GetMallItemTypeID(LuaGetInt(L, 1), bindings::uint64IdArg(L, 2)));
  return 1;
}

int cc_LuaGetMailItemCostType(lua_State* L) {
  lua_pushinteger(L, mall()->GetMallItemCostType(LuaGetInt(L, 1), bindings::uint64IdArg(L, 2)));
  return 1;
}

int cc_LuaGetMailItemPrice(lua_State* L) {
  lua_pushinteger(
      L, mall()->GetMallItemPrice(LuaGetInt(L, 1), bindings::uint64IdArg(L, 2), LuaGetInt(L, 3)));
  return 1;
}

int cc_LuaGetMailItemDecideBuy(lua_State* L) {
  mall()->BuyProduct(static_cast<int8_t>(LuaGetInt(L, 1)), bindings::uint64IdArg(L, 2),
                     static_cast<int16_t>(LuaGetInt(L, 3)));
  return 0;
}
