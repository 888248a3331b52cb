// Sharing an item and moving items in the bag. The link's layout is what
// every receiving client parses, field by field, so it is kept exactly:
// 64-bit attribute and extension values go as their low 32 bits, signed.
#include "Script/Bindings/DefineLuaOtherUIShare.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Base/ChatInfo.h"
#include "Base/ItemDefine.h"
#include "GameLogic/PackageManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/SocialArgs.h"
#include "Social/ChatMgr.h"

using namespace bindings;

namespace {

// Handed to Send_Chat as its last argument by every share, since the script picks a channel and
// has no way to name a single receiver.
constexpr uint32_t kNoTarget = 0xFFFFFFFF;

// The step through uint32_t keeps the value modulo 2^32, and the signed cast then turns the upper
// half negative: 4294967301 gives 5, and 3000000000 gives -1294967296.
int32_t low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The bar closes a field rather than separating two, so an empty text still takes up its place and
// the fields after it keep their positions.
void field(std::string& out, const std::string& value) {
  out += value;
  out += '|';
}
// Byte-sized values are promoted to int by std::to_string, so they come out as digits and not as a
// character.
template <class T>
void number(std::string& out, T value) {
  field(out, std::to_string(value));
}

// The type test is strict: a channel passed as the text "2" is not a number to lua_type and goes
// to the near channel, as does a number outside 2 to 5.
int shareChannel(lua_State* L) {
  if (lua_type(L, 2) != LUA_TNUMBER) return ESCC_Near;
  switch (LuaGetInt(L, 2)) {
    case 2:
      return ESCC_Guild;
    case 3:
      return ESCC_Team;
    case 4:
      return ESCC_Map;
    case 5:
      return ESCC_Qianli;
    default:
      return ESCC_Near;
  }
}

}  // namespace

// The fixed fields come first, then the gems, then two counted lists. Receivers go by position, so
// adding, dropping or swapping a line here shifts everything after it.
std::string ShareLinkText(const tagStallGoodsInfo& item) {
  std::string out = "<*E";
  number(out, item.typeID);
  number(out, item.n64_Serial);
  number(out, static_cast<uint32_t>(item.eGoodsType));
  number(out, item.byIndex);
  number(out, item.goodsNum);
  number(out, item.m_bBind ? 1 : 0);
  number(out, item.m_bLock ? 1 : 0);
  number(out, item.m_iUseTimes);
  number(out, item.byConsolidateLevel);
  number(out, item.byQuality);
  number(out, item.Power);
  number(out, item.byLuck);
  number(out, item.dwGainTime);
  number(out, item.tLeftTime);
  number(out, item.unOwnerID);
  number(out, static_cast<unsigned>(item.iMoneyType));
  number(out, item.iContainerType);
  number(out, item.dwFromID);
  number(out, item.dwCreateTime2);
  number(out, item.dwMapID);
  number(out, item.dwRoleID);
  number(out, item.iCreateMode);
  // Empty holes are written too. No count precedes the gems, so their number has to stay constant.
  for (uint32_t gem : item.dwHoleGemID) number(out, gem);
  // The count must stand before the entries but is known only after the loop, so the entries
  // gather in a string of their own.
  std::string entries;
  int count = 0;
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i) {
    const tagRoleAttEffect64& att = item.equipAtt[static_cast<size_t>(i)];
    // The test sees the full 64-bit value, before low32 cuts it. If only slot 2 holds attribute 7
    // with value 150, the list reads "1|2|7|150|"; the slot number is written because skipped
    // slots leave gaps.
    if (att.eRoleAtt == -1 || att.nValue < 1) continue;
    number(entries, i);
    number(entries, att.eRoleAtt);
    number(entries, low32(att.nValue));
    ++count;
  }
  number(out, count);
  out += entries;
  entries.clear();
  count = 0;
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i) {
    const auto at = static_cast<size_t>(i);
    // Either half is enough to keep a slot, and both are then written: slot 1 with 25 and "ab"
    // alone gives "1|1|25|ab|".
    if (item.m_iExterndData[at] == 0 && item.m_strExterndData[at].empty()) continue;
    number(entries, i);
    number(entries, low32(item.m_iExterndData[at]));
    field(entries, item.m_strExterndData[at]);
    ++count;
  }
  number(out, count);
  out += entries;
  out += '>';
  return out;
}

int cc_LuaShareEquipItem(lua_State* L) {
  // The serial arrives as text, because a Lua number held as a double is exact only up to 2^53.
  // Text without leading digits becomes 0, and a serial the bag does not find sends nothing.
  const int64_t serial = std::atoll(LuaGetString(L, 1).c_str());
  const tagStallGoodsInfo* item = PackageManager::getInstance()->getItem(serial);
  if (!item) return 0;
  ChatMgr::getInstance()->Send_Chat(ShareLinkText(*item), shareChannel(L), kNoTarget);
  return 0;
}

int cc_LuaBagSetItemOrder(lua_State* L) {
  const int64_t serial = int64Arg(L, 1);
  const int order = lua_isnoneornil(L, 2) ? 1 : LuaGetInt(L, 2);
  // The order is cut to one byte, so 256 would arrive as 0.
  PackageManager::getInstance()->SetItemOrder(serial, static_cast<uint8_t>(order));
  return 0;
}

// Returns an array of serials as text, numbered from 1 in the map's own order. The table is made
// before the bag is looked up, so a script gets an empty table, not nil, when nothing matches.
int cc_LuaBagGetEquipsByPosIndex(lua_State* L) {
  const int position = LuaGetInt(L, 1);
  PackageManager* bag = PackageManager::getInstance();
  lua_newtable(L);
  int n = 0;
  if (PackageManager::ItemMap* items = bag->getItemMap(EICT_Bag)) {
    for (const auto& [slot, item] : *items) {
      // isEquip is tested first, so the equipment data is looked up only for items that are
      // equipment.
      if (!item.isEquip() || bag->getEquipTypeData(item.typeID).posIndex != position) continue;
      // The longest 64-bit value, with its sign, takes 20 characters, so 24 leaves room for the
      // closing zero.
      char text[24];
      std::snprintf(text, sizeof text, "%" PRId64, item.n64_Serial);
      lua_pushstring(L, text);
      // rawseti takes the text off the stack, which leaves the table on top for the next round and
      // for the return.
      lua_rawseti(L, -2, ++n);
    }
  }
  return 1;
}

// Shares changeItemPosition with cc_LuaSendSwitchItem. Here the script's third argument is the
// last value passed, while the switch passes 0 there and uses its own third argument for the
// container. Positions are narrowed to 16 bits in both.
int cc_LuaBagSendSplitItem(lua_State* L) {
  PackageManager::getInstance()->changeItemPosition(EICT_Bag, static_cast<int16_t>(LuaGetInt(L, 1)),
                                                    static_cast<int16_t>(LuaGetInt(L, 2)),
                                                    LuaGetInt(L, 3));
  return 0;
}

int cc_LuaSendSwitchItem(lua_State* L) {
  const int container = lua_isnoneornil(L, 3) ? EICT_Bag : LuaGetInt(L, 3);
  PackageManager::getInstance()->changeItemPosition(static_cast<EItemConType>(container),
                                                    static_cast<int16_t>(LuaGetInt(L, 1)),
                                                    static_cast<int16_t>(LuaGetInt(L, 2)), 0);
  return 0;
}
