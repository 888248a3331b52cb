// The bag, equipment and storage window globals and the bound-value
// globals of RegistLuaOtherUI: the natives behind them (one family,
// DefineLuaOtherUIBag.cpp and DefineLuaOtherUIBound.cpp).
#pragma once

#include <lua.hpp>

// Binds the label of argument 2 in the window of argument 1 with the show
// type of argument 3: 0 bag space, 1 gold, 2 yuanbao, 3 bound gold, 4 bound
// yuanbao, 5 storage space; any other kind does nothing.
void BindLable(lua_State* L, int kind);

// The bag, equipment and storage windows (DefineLuaOtherUIBag.cpp).
int cc_LuaBagSignThisLayer(lua_State* L);
int cc_LuaBagSignSpace(lua_State* L);
int cc_LuaBagSignGold(lua_State* L);
int cc_LuaBagSignYuanBao(lua_State* L);
int cc_LuaBagSignBindGold(lua_State* L);
int cc_LuaBagSignBindYuanBao(lua_State* L);
int cc_LuaBagSignBindItem(lua_State* L);
int cc_LuaBagGetOpenCount(lua_State* L);
int cc_LuaBagUpdateItem(lua_State* L);
int cc_LuaBagUpdatePage(lua_State* L);
int cc_LuaBagUpdateSpace(lua_State* L);
int cc_LuaBagUpdateCapital(lua_State* L);
int cc_LuaBagSortOut(lua_State* L);
int cc_LuaBagStall(lua_State* L);
int cc_LuaBagSetChangeEvent(lua_State* L);
int cc_LuaBagUseItem(lua_State* L);
int cc_LuaBagUseItemByType(lua_State* L);
int cc_LuaBagPutInStorage(lua_State* L);
int cc_LuaPutDownBagItem(lua_State* L);
int cc_LuaEquipSignThisLayer(lua_State* L);
int cc_LuaEquipLayerUpdate(lua_State* L);
int cc_LuaEquipSignOnEvent(lua_State* L);
int cc_LuaEquipSignOffEvent(lua_State* L);
int cc_LuaEquipTakeOff(lua_State* L);
int cc_LuaStorageSignThisLayer(lua_State* L);
int cc_LuaStorageSignSpace(lua_State* L);
int cc_LuaStorageUpdatePage(lua_State* L);
int cc_LuaStorageSortOut(lua_State* L);
int cc_LuaStoragePutInBag(lua_State* L);

// The bound values, storage slots and timed events (DefineLuaOtherUIBound.cpp).
int cc_LuaBindHPNode(lua_State* L);
int cc_LuaBindMPNode(lua_State* L);
int cc_LuaBindExpNode(lua_State* L);
int cc_LuaBindHPText(lua_State* L);
int cc_LuaBindMPText(lua_State* L);
int cc_LuaBindExpText(lua_State* L);
int cc_LuaBindLevel(lua_State* L);
int cc_LuaBindName(lua_State* L);
int cc_LuaBindMyPower(lua_State* L);
int cc_LuaStorageSignBindItem(lua_State* L);
int cc_LuaStorageUpdateItem(lua_State* L);
int cc_LuaStorageUpdateSpace(lua_State* L);
int cc_LuaChatSignThisLayer(lua_State* L);
int cc_LuaRegistTimeEvent(lua_State* L);
int cc_LuaUnRegistTimeEvent(lua_State* L);
int cc_LuaHasTimeEvent(lua_State* L);
int cc_LuaSetHPTipsValue(lua_State* L);
