// Item records as the scripts see them: the three table forms a binding
// pushes for a client record (part, full, simplified), the reading of a
// table back into a record, the JSON item text a script may hand to an
// item box, and the look-ups of the player's own items that answer with
// the part form. Scripts never hold a record, only these copies.
//
// 64-bit values cross as a High/Low pair of signed 32-bit halves, as
// decimal text ("strServerID") or whole (exact up to 2^53). The numbered
// sub-tables of the full form start at 0.
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string_view>

#include "Base/ItemDefine.h"

// The empty record that stands for no item: a getter that finds nothing
// pushes its table, so a script sees "ItemType" 0. Never written.
extern const tagStallGoodsInfo m_gNullData;

namespace itemdata {

// The halves of a 64-bit value and their join (which never overflows).
int32_t highHalf(int64_t value);
int32_t lowHalf(int64_t value);
int64_t joinHalves(int64_t high, int64_t low);

// The number a record travels as under "_Addresses": its address, as an
// object handle is made, but the record is not entered in the live set.
double recordHandle(const tagStallGoodsInfo* record);

// The player's record that the part-form table at `index` names by its
// "_Addresses": found again in its container by the table's serial, and
// only when that is the very record the number names. Null for a table
// without a handle, a record gone or moved, or a number that never came
// from a record. The number is never followed.
const tagStallGoodsInfo* heldRecord(lua_State* L, int index);

}  // namespace itemdata

// Pushes a new table with the part form of the record (never null).
void MakeItemDataPartToLua(lua_State* L, const tagStallGoodsInfo* pItemData);
// The part form; with `full` 1 also the five numbered sub-tables.
void MakeItemDataToLua(lua_State* L, const tagStallGoodsInfo* pItemData, int full);
// Pushes "strServerID", "eGoodsType", "Num" and the prototype's "iQuickUse".
void MakeItemDataSimplifyToLua(lua_State* L, const tagStallGoodsInfo* pItemData);
// Reads the table on top of the stack into the record; the stack is left as
// it was. Without one of the five sub-tables (or without a table on top) it
// raises a Lua error naming what is missing before the record is touched.
void MakeItemLuaToData(lua_State* L, tagStallGoodsInfo& GoodsInfoData);
// The JSON item text as a wire equipment record, every field not named 0;
// sets `isEquip` when the text marks it as equipment. Text that does not
// parse, or a root that is not an object, gives the empty record.
std::unique_ptr<tagEquip64> DecodeJsonToItem(std::string_view jsonStr, bool& isEquip);

// The part form of the player's item in the slot that argument 1 of the
// running binding names (extra equipment counts its slots from 100), or of
// m_gNullData.
void BagGetItemWithIndex(lua_State* L, int iContainerType);
// The part form of the player's item of that serial (bag, equipment, extra
// equipment, storage), or of m_gNullData.
void BagGetItemWithServerID(lua_State* L, int64_t serial);
// Arguments 1 and 2 of the running binding are a type id and a bind mode
// (0 any, 1 unbound first, other bound first): the part form of the
// smallest such stack in the container, or of m_gNullData.
void BagGetItemWithTypeID(lua_State* L, int iContainerType);
