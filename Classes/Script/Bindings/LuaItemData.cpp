// The item tables and the JSON item text. Reading never trusts the script:
// every number is held within its field, every index is checked before a
// slot is written, and a record handle is only compared, never followed.
#include "Script/Bindings/LuaItemData.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Base/TextEncoding.h"
#include "GameLogic/PackageManager.h"
#include "Map/MapManager.h"
#include "Role/RoleManager.h"
#include "Script/LuaDefine.h"

const tagStallGoodsInfo m_gNullData{};

namespace itemdata {

int32_t highHalf(int64_t value) { return static_cast<int32_t>(value >> 32); }
int32_t lowHalf(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
int64_t joinHalves(int64_t high, int64_t low) {
  const uint64_t joined =
      (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
  return static_cast<int64_t>(joined);
}

double recordHandle(const tagStallGoodsInfo* record) {
  return static_cast<double>(reinterpret_cast<uintptr_t>(record));
}

}  // namespace itemdata

namespace {

using itemdata::highHalf;
using itemdata::joinHalves;
using itemdata::lowHalf;

// A number held within int64, truncated toward zero; NaN is 0.
int64_t wholeOf(double value) {
  if (value != value) return 0;
  if (value >= 9223372036854775808.0) return INT64_MAX;
  if (value < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(value);
}

// The value on top as a whole number, popped: 0 unless a number or
// numeric text.
int64_t popWhole(lua_State* L) {
  int64_t out = 0;
  const int type = lua_type(L, -1);
  if (type == LUA_TNUMBER || (type == LUA_TSTRING && lua_isnumber(L, -1)))
    out = wholeOf(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return out;
}

// Raw reads, so that a table's metatable runs no script code here.
int64_t field(lua_State* L, int table, const char* key) {
  lua_pushstring(L, key);
  lua_rawget(L, table);
  return popWhole(L);
}

int64_t entry(lua_State* L, int table, int index) {
  lua_rawgeti(L, table, index);
  return popWhole(L);
}

uint32_t unsignedOf(int64_t value) { return static_cast<uint32_t>(static_cast<uint64_t>(value)); }
int32_t signedOf(int64_t value) { return static_cast<int32_t>(unsignedOf(value)); }

constexpr const char* kSubTables[] = {"HoleGemID", "EquipAttriType", "EquipAttriValue",
                                      "ExterndValue", "ExterndString"};

// Texts as GBK; ASCII (most names, every empty text) reads the same in
// both encodings and is stored without a conversion.
bool ascii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
void pushText(lua_State* L, const char* key, const std::string& utf8) {
  if (ascii(utf8))
    LUA_PUSH_S_STRING(L, key, utf8);
  else
    LUA_PUSH_S_STRGBK(L, key, utf8);
}
void pushText(lua_State* L, int index, const std::string& utf8) {
  if (ascii(utf8))
    LUA_PUSH_N_STRING(L, index, utf8);
  else
    LUA_PUSH_N_STRGBK(L, index, utf8);
}

void pushHalves(lua_State* L, const char* high, const char* low, int64_t value) {
  LUA_PUSH_S_NUMBER(L, high, highHalf(value));
  LUA_PUSH_S_NUMBER(L, low, lowHalf(value));
}

void pushNumbers(lua_State* L, const char* key, int count, auto valueAt) {
  LUA_PUSH_TABLE_BEGIN(L, key);
  for (int i = 0; i < count; ++i) LUA_PUSH_N_NUMBER(L, i, valueAt(i));
  LUA_PUSH_TABLE_END(L);
}

// ---- JSON.

using JsonValue = rapidjson::Value;

// A JSON integer that fits 64 bits, as its bit pattern; false for any
// other value (fractions, exponents, texts, booleans, null, containers).
bool integerOf(const JsonValue& value, int64_t& out) {
  if (value.IsInt64()) {
    out = value.GetInt64();
    return true;
  }
  if (value.IsUint64()) {
    out = static_cast<int64_t>(value.GetUint64());
    return true;
  }
  return false;
}

std::string_view nameOf(const JsonValue& name) {
  return std::string_view(name.GetString(), name.GetStringLength());
}

const JsonValue* member(const JsonValue& object, std::string_view name) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it)
    if (nameOf(it->name) == name) return &it->value;
  return nullptr;
}

bool memberInteger(const JsonValue& object, std::string_view name, int64_t& out) {
  const JsonValue* value = member(object, name);
  return value && integerOf(*value, out);
}

// Valid UTF-8 (as iconv makes it) into at most `room` UTF-16 units, cut
// only between whole characters.
size_t toUtf16(const std::string& utf8, uint16_t* out, size_t room) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > utf8.size()) break;
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (code >= 0x10000) {
      if (units + 2 > room) break;
      code -= 0x10000;
      out[units++] = static_cast<uint16_t>(0xD800 + (code >> 10));
      out[units++] = static_cast<uint16_t>(0xDC00 + (code & 0x3FF));
    } else {
      if (units + 1 > room) break;
      out[units++] = static_cast<uint16_t>(code);
    }
  }
  return units;
}

// The element's slot in an array of `slots`, or -1 to skip it.
int slotOf(const JsonValue& element, int slots) {
  if (!element.IsObject()) return -1;
  int64_t index = 0;
  if (!memberInteger(element, "index", index) || index < 0 || index >= slots) return -1;
  return static_cast<int>(index);
}

void decodeExtensions(const JsonValue& array, tagEquip64& out) {
  for (const JsonValue& element : array.GetArray()) {
    const int slot = slotOf(element, 100);
    if (slot < 0) continue;
    tagExtendDataEx& ext = out.m_strdwExterndData[slot];
    int64_t value = 0;
    if (memberInteger(element, "dw_value", value)) ext.dw_value = value;
    const JsonValue* text = member(element, "str_value");
    if (text && text->IsString()) {
      // 32 bytes of the 32-unit field: 16 units. The record is packed, so
      // the units are copied in rather than written in place.
      uint16_t units[32]{};
      toUtf16(GBKToUTF8(std::string(text->GetString(), text->GetStringLength())), units, 16);
      std::memcpy(ext.str_value, units, sizeof units);
    }
  }
}

void decodeAttributes(const JsonValue& array, tagEquip64& out) {
  for (const JsonValue& element : array.GetArray()) {
    const int slot = slotOf(element, 25);
    if (slot < 0) continue;
    tagRoleAttEffect64& att = out.equipSpec.EquipAttitionalAtt[slot];
    int64_t value = 0;
    if (memberInteger(element, "eRoleAtt", value)) att.eRoleAtt = signedOf(value);
    if (memberInteger(element, "nValue", value)) att.nValue = value;
  }
}

void decodeAttributesEx(const JsonValue& array, tagEquip64& out) {
  for (const JsonValue& element : array.GetArray()) {
    const int slot = slotOf(element, 100);
    if (slot < 0) continue;
    tagRoleAttEffectEx64& att = out.equipSpec.EquipAttitionalAttEX[slot];
    int64_t value = 0;
    if (memberInteger(element, "iAttrSource", value)) att.iAttrSource = static_cast<int16_t>(value);
    if (memberInteger(element, "eRoleAtt", value)) att.eRoleAtt = signedOf(value);
    if (memberInteger(element, "nValue", value)) att.nValue = value;
  }
}

// One scalar member into its field, cut to the field's width; false when
// the name is none of the scalars.
bool decodeScalar(std::string_view name, int64_t v, tagEquip64& out, bool& isEquip) {
  tagEquipSpec64& spec = out.equipSpec;
  const auto u32 = unsignedOf(v);
  const auto i32 = signedOf(v);
  auto bit = [&](uint8_t mask) {
    out.lockBits = static_cast<uint8_t>(v ? out.lockBits | mask : out.lockBits & ~mask);
  };
  if (name == "isEquip")
    isEquip = v != 0;
  else if (name == "n64_serial")
    out.n64_serial = v;
  else if (name == "dw_data_id")
    out.dw_data_id = u32;
  else if (name == "n16Num")
    out.n16Num = static_cast<int16_t>(v);
  else if (name == "bLock")
    bit(1);
  else if (name == "bUsing")
    bit(2);
  else if (name == "bCreateBind")
    out.bCreateBind = v != 0;
  else if (name == "byBind")
    out.byBind = static_cast<uint8_t>(v);
  else if (name == "nUseTimes")
    out.nUseTimes = i32;
  else if (name == "dw_account_id")
    out.dw_account_id = u32;
  else if (name == "dwOwnerID")
    out.dwOwnerID = u32;
  else if (name == "eConType")
    out.eConType = i32;
  else if (name == "n16Index")
    out.n16Index = static_cast<int16_t>(v);
  else if (name == "n16Dummy")
    out.n16Dummy = static_cast<int16_t>(v);
  else if (name == "eCreateMode")
    out.eCreateMode = i32;
  else if (name == "dwCreateID")
    out.dwCreateID = u32;
  else if (name == "dwCreatorID")
    out.dwCreatorID = u32;
  else if (name == "dwCreateTime")
    out.dwCreateTime = u32;
  else if (name == "dwNameID")
    out.dwNameID = u32;
  else if (name == "dw1stGainTime")
    out.dw1stGainTime = u32;
  else if (name == "dwBindTime")
    out.dwBindTime = u32;
  else if (name == "eStatus")
    out.eStatus = i32;
  else if (name == "dwFromID")
    out.dwFromID = u32;
  else if (name == "dwCreateTime2")
    out.dwCreateTime2 = u32;
  else if (name == "dwMapID")
    out.dwMapID = u32;
  else if (name == "dwRoleID")
    out.dwRoleID = u32;
  else if (name == "dw_script_data0")
    out.dw_script_data[0] = u32;
  else if (name == "dw_script_data1")
    out.dw_script_data[1] = u32;
  else if (name == "byLuck")
    spec.byLuck = static_cast<int8_t>(v);
  else if (name == "byQuality")
    spec.byQuality = static_cast<uint8_t>(v);
  else if (name == "nRating")
    spec.nRating = i32;
  else if (name == "byHoleNum")
    spec.byHoleNum = static_cast<uint8_t>(v);
  else if (name == "byConsolidateLevel")
    spec.byConsolidateLevel = static_cast<uint8_t>(v);
  else if (name.size() == 4 && name.substr(0, 3) == "EAR" && name[3] >= '0' && name[3] <= '4')
    spec.EquipAttitional[name[3] - '0'] = i32;
  else if (name.size() == 5 && name.substr(0, 4) == "Hole" && name[4] >= '0' && name[4] <= '4')
    spec.dwHoleGemID[name[4] - '0'] = u32;
  else
    return false;
  return true;
}

void pushPart(lua_State* L, const tagStallGoodsInfo& item) {
  lua_newtable(L);
  pushHalves(L, "SerialHigh", "SerialLow", item.n64_Serial);
  LUA_PUSH_S_STRING(L, "strServerID", std::to_string(item.n64_Serial));
  pushHalves(L, "PriceHigh", "PriceLow", item.nPrice);
  LUA_PUSH_S_NUMBER(L, "ItemType", item.typeID);
  LUA_PUSH_S_NUMBER(L, "eGoodsType", item.eGoodsType);
  LUA_PUSH_S_NUMBER(L, "Index", item.byIndex);
  LUA_PUSH_S_NUMBER(L, "Num", item.goodsNum);
  LUA_PUSH_S_NUMBER(L, "Bind", item.m_bBind ? 1 : 0);
  LUA_PUSH_S_NUMBER(L, "Lock", item.m_bLock ? 1 : 0);
  LUA_PUSH_S_NUMBER(L, "UseTimes", item.m_iUseTimes);
  LUA_PUSH_S_NUMBER(L, "CLevel", item.byConsolidateLevel);
  LUA_PUSH_S_NUMBER(L, "quality", item.byQuality);
  LUA_PUSH_S_NUMBER(L, "Power", item.Power);
  LUA_PUSH_S_NUMBER(L, "Luck", item.byLuck);
  LUA_PUSH_S_NUMBER(L, "ItemGetTime", item.dwGainTime);
  pushHalves(L, "LeftTimeHigh", "LeftTimeLow", item.tLeftTime);
  LUA_PUSH_S_NUMBER(L, "OwnerID", item.unOwnerID);
  LUA_PUSH_S_NUMBER(L, "MoneyType", item.iMoneyType);
  LUA_PUSH_S_NUMBER(L, "ContainerType", item.iContainerType);
  LUA_PUSH_S_NUMBER(L, "CreateMode", item.iCreateMode);
  LUA_PUSH_S_NUMBER(L, "dwFromID", item.dwFromID);
  pushText(L, "MonsterName",
           RoleManager::getInstance()->getCreatureInfo(item.dwFromID).creatureName);
  LUA_PUSH_S_NUMBER(L, "dwCreateTime2", item.dwCreateTime2);
  LUA_PUSH_S_NUMBER(L, "dwMapID", item.dwMapID);
  const stuMapInfoDB* map = MapManager::getInstance()->searchMapInfoForID(item.dwMapID);
  pushText(L, "MapName", map ? map->mapname : std::string());
  LUA_PUSH_S_NUMBER(L, "dwRoleID", item.dwRoleID);
  if (item.typeID != 0) {
    lua_pushnumber(L, itemdata::recordHandle(&item));
    lua_setfield(L, -2, "_Addresses");
  }
}

PackageManager* items() { return PackageManager::getInstance(); }

}  // namespace

const tagStallGoodsInfo* itemdata::heldRecord(lua_State* L, int index) {
  if (!lua_istable(L, index)) return nullptr;
  const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
  lua_pushstring(L, "_Addresses");
  lua_rawget(L, table);
  const bool has = lua_type(L, -1) == LUA_TNUMBER;
  const double handle = has ? lua_tonumber(L, -1) : 0;
  lua_pop(L, 1);
  if (!has || handle == 0) return nullptr;
  const int64_t serial = joinHalves(field(L, table, "SerialHigh"), field(L, table, "SerialLow"));
  const int64_t con = field(L, table, "ContainerType");
  if (serial == 0 || con < 0 || con >= EICT_End) return nullptr;
  const tagStallGoodsInfo* held = items()->getItem(static_cast<EItemConType>(con), serial);
  return held && recordHandle(held) == handle ? held : nullptr;
}

void MakeItemDataPartToLua(lua_State* L, const tagStallGoodsInfo* pItemData) {
  pushPart(L, pItemData ? *pItemData : m_gNullData);
}

void MakeItemDataToLua(lua_State* L, const tagStallGoodsInfo* pItemData, int full) {
  const tagStallGoodsInfo& item = pItemData ? *pItemData : m_gNullData;
  pushPart(L, item);
  if (full != 1) return;
  pushNumbers(L, "HoleGemID", tagStallGoodsInfo::kHoles,
              [&](int i) -> int64_t { return item.dwHoleGemID[i]; });
  pushNumbers(L, "EquipAttriType", tagStallGoodsInfo::kAttributes,
              [&](int i) -> int64_t { return item.equipAtt[i].eRoleAtt; });
  pushNumbers(L, "EquipAttriValue", tagStallGoodsInfo::kAttributes,
              [&](int i) -> int64_t { return item.equipAtt[i].nValue; });
  pushNumbers(L, "ExterndValue", tagStallGoodsInfo::kExtensions,
              [&](int i) -> int64_t { return item.m_iExterndData[i]; });
  LUA_PUSH_TABLE_BEGIN(L, "ExterndString");
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i) pushText(L, i, item.m_strExterndData[i]);
  LUA_PUSH_TABLE_END(L);
}

void MakeItemDataSimplifyToLua(lua_State* L, const tagStallGoodsInfo* pItemData) {
  const tagStallGoodsInfo& item = pItemData ? *pItemData : m_gNullData;
  lua_newtable(L);
  LUA_PUSH_S_STRING(L, "strServerID", std::to_string(item.n64_Serial));
  LUA_PUSH_S_NUMBER(L, "eGoodsType", item.eGoodsType);
  LUA_PUSH_S_NUMBER(L, "Num", item.goodsNum);
  LUA_PUSH_S_NUMBER(L, "iQuickUse", items()->getItemTypeData(item.typeID).iQuickUse);
}

void MakeItemLuaToData(lua_State* L, tagStallGoodsInfo& out) {
  const int t = lua_gettop(L);
  if (t == 0 || !lua_istable(L, t)) {
    luaL_error(L, "MakeItemLuaToData: the item is not a table");
    return;
  }
  // Every sub-table first, so that a table without one changes nothing.
  for (const char* name : kSubTables) {
    lua_pushstring(L, name);
    lua_rawget(L, t);
    const bool table = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!table) {
      luaL_error(L, "MakeItemLuaToData: the item has no table \"%s\"", name);
      return;
    }
  }
  auto sub = [&](const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, t);
    return lua_gettop(L);
  };

  out.n64_Serial = joinHalves(field(L, t, "SerialHigh"), field(L, t, "SerialLow"));
  out.nPrice = joinHalves(field(L, t, "PriceHigh"), field(L, t, "PriceLow"));
  const int64_t type = field(L, t, "ItemType");
  out.typeID = type < 0 ? 0 : unsignedOf(type);
  out.eGoodsType = static_cast<eGoodsInfoType>(signedOf(field(L, t, "eGoodsType")));
  out.byIndex = static_cast<int16_t>(field(L, t, "Index"));
  out.goodsNum = signedOf(field(L, t, "Num"));
  out.m_bBind = field(L, t, "Bind") == 1;
  out.m_bLock = field(L, t, "Lock") == 1;
  out.m_iUseTimes = signedOf(field(L, t, "UseTimes"));
  out.byConsolidateLevel = signedOf(field(L, t, "CLevel"));
  out.byQuality = signedOf(field(L, t, "quality"));
  out.Power = signedOf(field(L, t, "Power"));
  out.byLuck = signedOf(field(L, t, "Luck"));
  out.dwGainTime = unsignedOf(field(L, t, "ItemGetTime"));
  out.tLeftTime = joinHalves(field(L, t, "LeftTimeHigh"), field(L, t, "LeftTimeLow"));
  out.unOwnerID = unsignedOf(field(L, t, "OwnerID"));
  out.iMoneyType = static_cast<uint8_t>(field(L, t, "MoneyType"));
  out.iContainerType = signedOf(field(L, t, "ContainerType"));
  out.iCreateMode = signedOf(field(L, t, "CreateMode"));

  int s = sub("HoleGemID");
  for (int i = 0; i < tagStallGoodsInfo::kHoles; ++i)
    out.dwHoleGemID[i] = unsignedOf(entry(L, s, i));
  lua_settop(L, t);
  s = sub("EquipAttriType");
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i)
    out.equipAtt[i].eRoleAtt = signedOf(entry(L, s, i));
  lua_settop(L, t);
  s = sub("EquipAttriValue");
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i) out.equipAtt[i].nValue = entry(L, s, i);
  lua_settop(L, t);

  out.dwFromID = unsignedOf(field(L, t, "dwFromID"));
  out.dwCreateTime2 = unsignedOf(field(L, t, "dwCreateTime2"));
  out.dwMapID = unsignedOf(field(L, t, "dwMapID"));
  out.dwRoleID = unsignedOf(field(L, t, "dwRoleID"));

  s = sub("ExterndValue");
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i) out.m_iExterndData[i] = entry(L, s, i);
  lua_settop(L, t);
  s = sub("ExterndString");
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i) {
    lua_rawgeti(L, s, i);
    size_t length = 0;
    const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
    out.m_strExterndData[i] = text ? GBKToUTF8(std::string(text, length)) : std::string();
    lua_pop(L, 1);
  }
  lua_settop(L, t);
}

std::unique_ptr<tagEquip64> DecodeJsonToItem(std::string_view jsonStr, bool& isEquip) {
  auto out = std::make_unique<tagEquip64>();
  isEquip = false;
  rapidjson::Document doc;
  // Iterative, so that deep nesting costs heap and never the stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(jsonStr.data(), jsonStr.size());
  if (doc.HasParseError() || !doc.IsObject()) return out;
  for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
    const std::string_view name = nameOf(it->name);
    const JsonValue& value = it->value;
    if (name == "strdwExtendData" || name == "EquipAttitionalAtt" ||
        name == "EquipAttitionalAttEX") {
      if (!value.IsArray()) continue;
      if (name == "strdwExtendData")
        decodeExtensions(value, *out);
      else if (name == "EquipAttitionalAtt")
        decodeAttributes(value, *out);
      else
        decodeAttributesEx(value, *out);
      continue;
    }
    int64_t v = 0;
    if (integerOf(value, v)) decodeScalar(name, v, *out, isEquip);
  }
  return out;
}

void BagGetItemWithIndex(lua_State* L, int iContainerType) {
  const tagStallGoodsInfo* item = nullptr;
  int slot = LuaGetInt(L, 1);
  if (iContainerType == EICT_EquipEx) slot -= 100;
  if (iContainerType >= 0 && iContainerType < EICT_End && slot >= 0 &&
      slot < items()->_conSize[iContainerType])
    item = items()->getItem(static_cast<EItemConType>(iContainerType), static_cast<int16_t>(slot));
  MakeItemDataPartToLua(L, item ? item : &m_gNullData);
}

void BagGetItemWithServerID(lua_State* L, int64_t serial) {
  const tagStallGoodsInfo* item = serial != 0 ? items()->getItem(serial) : nullptr;
  MakeItemDataPartToLua(L, item ? item : &m_gNullData);
}

void BagGetItemWithTypeID(lua_State* L, int iContainerType) {
  const unsigned typeId = LuaGetUInt(L, 1);
  const int mode = LuaGetInt(L, 2);
  const tagStallGoodsInfo* item = nullptr;
  if (typeId != 0 && iContainerType >= 0 && iContainerType < EICT_End) {
    const auto con = static_cast<EItemConType>(iContainerType);
    if (mode == 0)
      item = items()->getItem(con, typeId);
    else
      item = items()->getItem(con, typeId, mode != 1);
  }
  MakeItemDataPartToLua(L, item ? item : &m_gNullData);
}
