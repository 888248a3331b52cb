// The bag and equipment item getters: the player's own items by slot,
// serial or type, all bag serials at once, the inspected player's
// equipment and the item behind a rich-text link. Each pushes exactly one
// result and changes nothing; no item gives the empty record's table.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIItems.h"
#include "Script/Bindings/LuaItemData.h"
#include "ZrExtend/TouchText.h"

using namespace bindings;

namespace {

PackageManager* items() { return PackageManager::getInstance(); }

// Worn equipment below slot 100, extra equipment from 100 on; the flag
// form picks the extra equipment for any flag but 0.
EItemConType equipContainer(int slot) { return slot < 100 ? EICT_Equip : EICT_EquipEx; }

// An argument as a whole 64-bit number, truncated and held within range.
int64_t wholeArg(lua_State* L, int index) {
  const double value = LuaGetNumber(L, index);
  if (value >= 9223372036854775808.0) return INT64_MAX;
  if (value < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(value);
}

// Signed decimal text; 0 for text that does not start with a number or
// whose number does not fit.
int64_t signedSerial(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str()) return 0;
  return value;
}

}  // namespace

int cc_LuaGetBagItemWithIndex(lua_State* L) {
  BagGetItemWithIndex(L, EICT_Bag);
  return 1;
}

int cc_LuaGetEquipItemWithIndex(lua_State* L) {
  BagGetItemWithIndex(L, LuaGetInt(L, 2) == 0 ? EICT_Equip : EICT_EquipEx);
  return 1;
}

int cc_LuaGetEquipDataWithIndex(lua_State* L) {
  BagGetItemWithIndex(L, equipContainer(LuaGetInt(L, 1)));
  return 1;
}

int cc_LuaGetEquipItemTypeWithIndex(lua_State* L) {
  int slot = LuaGetInt(L, 1);
  const EItemConType con = LuaGetInt(L, 2) == 0 ? EICT_Equip : EICT_EquipEx;
  if (con == EICT_EquipEx) slot -= 100;
  const tagStallGoodsInfo* item = slot >= 0 && slot < items()->_conSize[con]
                                      ? items()->getItem(con, static_cast<int16_t>(slot))
                                      : nullptr;
  lua_pushnumber(L, item ? static_cast<lua_Number>(item->typeID) : -1);
  return 1;
}

int cc_LuaGetBagItemWithServerID(lua_State* L) {
  BagGetItemWithServerID(L, itemdata::joinHalves(wholeArg(L, 1), wholeArg(L, 2)));
  return 1;
}

int cc_LuaGetBagItemWithServerID2(lua_State* L) {
  BagGetItemWithServerID(L, signedSerial(nameArg(L, 1)));
  return 1;
}

int cc_LuaGetBagItemWithTypeID(lua_State* L) {
  BagGetItemWithTypeID(L, EICT_Bag);
  return 1;
}

int cc_LuaGetOtherPlayerEquipDataWithIndex(lua_State* L) {
  MakeItemDataPartToLua(L, RemoteRoleStateMgr::getInstance()->GetEquipDataWithPos(LuaGetInt(L, 1)));
  return 1;
}

int cc_LuaGetBagAllItem(lua_State* L) {
  std::vector<int64_t> serials;
  items()->GetBagItemID(serials, LuaGetInt(L, 1), LuaGetInt(L, 2));
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "ItemCount", static_cast<int64_t>(serials.size()));
  if (serials.empty()) return 1;
  LUA_PUSH_TABLE_BEGIN(L, "ItemID");
  for (size_t i = 0; i < serials.size(); ++i)
    LUA_PUSH_N_NUMBER(L, static_cast<int>(i + 1), serials[i]);
  LUA_PUSH_TABLE_END(L);
  return 1;
}

int cc_LuaGetTouchTextData(lua_State* L) {
  auto* text = lua_get_objcet_as<TouchText>(L, 1);
  MakeItemDataToLua(L, text ? text->GetTipData() : nullptr, 1);
  return 1;
}
