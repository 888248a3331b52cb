// The item sharing and bag move globals of RegistLuaOtherUI
// (DefineLuaOtherUIShare.cpp): an item shown in chat as an equipment link,
// and the bag's order, splits and swaps.
#pragma once

#include <lua.hpp>
#include <string>

struct tagStallGoodsInfo;

// The equipment link every client reads: "<*E", each field of the record
// followed by "|", then ">".
std::string ShareLinkText(const tagStallGoodsInfo& item);

int cc_LuaBagSetItemOrder(lua_State* L);
int cc_LuaBagGetEquipsByPosIndex(lua_State* L);
int cc_LuaBagSendSplitItem(lua_State* L);
int cc_LuaSendSwitchItem(lua_State* L);
int cc_LuaShareEquipItem(lua_State* L);
