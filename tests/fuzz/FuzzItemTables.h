// Item tables for the bindings' fuzz target: the full form of the empty
// record with some of its keys, or keys of no item, set to values drawn
// from the input, so that the item bindings meet every shape a script can
// hand them.
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <string>

#include "Script/Bindings/LuaItemData.h"

namespace fuzz {

// Reads from `next` (a byte source): a count (low 3 bits), then per entry
// a key byte and a value kind with its bytes. Keys pick one of the item
// keys or a sub-table entry; values are numbers, texts, nil, tables or
// booleans.
template <class Next>
void pushItemTable(lua_State* L, Next next) {
  static const char* const kKeys[] = {
      "SerialHigh",    "SerialLow",   "ItemType",       "eGoodsType",      "Index",
      "Num",           "Bind",        "Lock",           "PriceHigh",       "PriceLow",
      "LeftTimeHigh",  "LeftTimeLow", "OwnerID",        "MoneyType",       "ContainerType",
      "_Addresses",    "HoleGemID",   "EquipAttriType", "EquipAttriValue", "ExterndValue",
      "ExterndString", "strServerID", "dwFromID",       "dwMapID"};
  constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
  MakeItemDataToLua(L, &m_gNullData, 1);
  const int entries = next() % 8;
  for (int i = 0; i < entries; ++i) {
    const uint8_t key = next();
    const uint8_t kind = next();
    // The value.
    switch (kind % 6) {
      case 0:
        lua_pushnil(L);
        break;
      case 1: {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= uint32_t{next()} << (8 * b);
        lua_pushnumber(L, static_cast<int32_t>(v));
        break;
      }
      case 2:
        lua_pushnumber(L, kind & 0x40 ? 1e300 : -9007199254740993.0);
        break;
      case 3: {
        std::string text;
        for (uint8_t n = next() % 40; n > 0; --n) text.push_back(static_cast<char>(next()));
        lua_pushlstring(L, text.data(), text.size());
        break;
      }
      case 4:
        lua_newtable(L);
        break;
      default:
        lua_pushboolean(L, kind & 1);
        break;
    }
    if (key & 0x80) {
      // An entry of a sub-table, in and out of its range.
      lua_getfield(L, -2, kKeys[16 + key % 5]);
      if (lua_istable(L, -1)) {
        lua_pushvalue(L, -2);
        lua_rawseti(L, -2, static_cast<int>(key % 110) - 5);
      }
      lua_pop(L, 2);
    } else {
      lua_setfield(L, -2, kKeys[key % kKeyCount]);
    }
  }
}

}  // namespace fuzz
