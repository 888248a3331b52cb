// The better-equipment prompt and the suit lists (DefineLuaDataEquip.cpp),
// with the comparison and the suit list they share with other windows.
#pragma once

#include <lua.hpp>
#include <string>
#include <vector>

struct tagStallGoodsInfo;

// One row of a comparison: the attribute's name, the new piece's value or
// range, and its difference against the worn piece.
struct NewEquipAttriInfo {
  std::string strName;
  std::string strValue;
  int iUp = 0;
};

// Appends one row per shown attribute of the new piece, in ascending
// attribute id; the worn piece may be none.
void CompairEquipArr(std::vector<NewEquipAttriInfo>& rows, const tagStallGoodsInfo& newItem,
                     const tagStallGoodsInfo* worn);

// Pushes the suit's pieces with whether the player (self) or the inspected
// player wears each; returns 1.
int luaGetSuitListBySuitID(lua_State* L, int suitId, bool self);

int cc_LuaNewEquipGetData(lua_State* L);
int cc_LuaNewEquipChange(lua_State* L);
int cc_LuaNewEquipClearAll(lua_State* L);
int cc_LuaNewEquipSetNoTip(lua_State* L);
int cc_LuaGetSuitListByEquipID(lua_State* L);
int cc_LuaGetSuitListBySuitID(lua_State* L);
