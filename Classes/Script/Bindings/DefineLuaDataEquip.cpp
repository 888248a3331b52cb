// The better-equipment prompt (the newest recommended piece against the
// one worn in its slot, and putting it on) and the suit lists of the
// equipment tips, for the player or the player last inspected.
#include "Script/Bindings/DefineLuaDataEquip.h"

#include <cinttypes>
#include <cstdio>
#include <map>

#include "Base/ItemDefine.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "GameLogic/TitleMgr.h"
#include "Script/LuaDefine.h"

namespace {

// Builds the tables behind two equipment windows from PackageManager's data. The prompt takes the
// last serial of m_deqBestEquip, finds its slot in m_mapBestEquipRecommend, and compares the bag
// item with the one worn there through CompairEquipArr; the change handler repeats the first two
// steps before it puts the piece on. The suit lists resolve a suit id and ask an EquipSource for
// each piece, which hides whether the player or the inspected player is meant.
constexpr int kExtraSlots = 100;  // slots above address the extra equipment

// The first id of each minimum-maximum pair.
bool startsRange(int32_t id) { return id == 12 || id == 14 || id == 33 || id == 35 || id == 37; }

// The longest 64-bit value takes 20 characters with its sign, so 32 bytes hold it and the
// terminator.
std::string number(int64_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, v);
  return text;
}

// Wrist and finger slots swap within their pair; any other slot is returned unchanged.
int16_t partnerSlot(int16_t slot) {
  switch (slot) {
    case EEP_Wrist1:
      return EEP_Wrist2;
    case EEP_Wrist2:
      return EEP_Wrist1;
    case EEP_Finger1:
      return EEP_Finger2;
    case EEP_Finger2:
      return EEP_Finger1;
    default:
      return slot;
  }
}

// Where the suit list looks: the player's two containers, or the copy of
// the inspected player's equipment taken when the list began.
class EquipSource {
 public:
  explicit EquipSource(bool self) : m_self(self) {
    // The copy keeps the pointers handed out by this object valid for as long as it lives,
    // whatever happens to the manager's map.
    if (!self) m_other = RemoteRoleStateMgr::getInstance()->m_map_remote_role_equip;
  }
  // The type of the second argument picks the look-up: unsigned for a type id, int16_t for a slot,
  // int64_t for a serial. Casts at the calls therefore matter. The main container is tried before
  // the extra one.
  const tagStallGoodsInfo* byType(unsigned typeId) const {
    if (!m_self) return PackageManager::getItem(m_other, typeId);
    PackageManager* bag = PackageManager::getInstance();
    if (const tagStallGoodsInfo* item = bag->getItem(EICT_Equip, typeId)) return item;
    return bag->getItem(EICT_EquipEx, typeId);
  }
  const tagStallGoodsInfo* bySlot(int16_t slot) const {
    if (!m_self) {
      const auto found = m_other.find(slot);
      return found == m_other.end() ? nullptr : &found->second;
    }
    PackageManager* bag = PackageManager::getInstance();
    if (const tagStallGoodsInfo* item = bag->getItem(EICT_Equip, slot)) return item;
    return bag->getItem(EICT_EquipEx, slot);
  }

 private:
  bool m_self;
  mutable PackageManager::ItemMap m_other;  // the look-up takes it as it is
};

// Expects the list table on top of the stack and leaves it there, since lua_rawseti pops the new
// entry.
void pushSuitEntry(lua_State* L, int index, const std::string& name, bool have) {
  lua_createtable(L, 0, 2);
  LUA_PUSH_S_STRGBK(L, "name", name);
  LUA_PUSH_S_BOOLEAN(L, "have", have);
  lua_rawseti(L, -2, index);
}

// A missing or nil argument means the player. Lua counts the number 0 as true, so only false picks
// the inspected player.
bool selfArg(lua_State* L, int index) {
  return lua_isnoneornil(L, index) || lua_toboolean(L, index);
}

}  // namespace

void CompairEquipArr(std::vector<NewEquipAttriInfo>& rows, const tagStallGoodsInfo& newItem,
                     const tagStallGoodsInfo* worn) {
  std::map<int32_t, int64_t> N;
  std::map<int32_t, int64_t> W;
  for (size_t i = 0; i < newItem.equipAtt.size(); ++i) {
    N[newItem.equipAtt[i].eRoleAtt] = newItem.equipAtt[i].nValue;
    W[newItem.equipAtt[i].eRoleAtt] = 0;
    if (worn) W[worn->equipAtt[i].eRoleAtt] = worn->equipAtt[i].nValue;
  }
  const TitleMgr* titles = TitleMgr::getInstance();
  // Differences are taken in 64 bits, then cut to the row's 32.
  for (auto it = N.begin(); it != N.end(); ++it) {
    const int32_t a = it->first;
    const int64_t v = it->second;
    // Skips attributes without a positive value and the maximums already used by a range row.
    if (v < 1) continue;
    NewEquipAttriInfo row;
    row.strName = titles->getAttrName(a);
    // For example, a new 12 = 10 and 13 = 20 against a worn 8 and 15 give the text "10-20" and iUp
    // 5, from the maximums. With a worn maximum of 20 as well, the minimums decide and iUp is 2.
    if (startsRange(a)) {
      const int64_t m = N[a + 1];
      const int64_t d = W[a];
      const int64_t w = W[a + 1];
      row.strValue = number(v) + "-" + number(m);
      row.iUp = static_cast<int32_t>(m == w ? v - d : m - w);
      // Marks the maximum as used, so that the walk, which reaches a + 1 next, adds no second row
      // for it. Writing through N[a + 1] may insert an entry, which leaves a std::map's iterators
      // valid.
      N[a + 1] = -1;
    } else {
      row.strValue = number(v);
      row.iUp = static_cast<int32_t>(v - W[a]);
    }
    rows.push_back(std::move(row));
  }
}

int luaGetSuitListBySuitID(lua_State* L, int suitId, bool self) {
  PackageManager* bag = PackageManager::getInstance();
  const sSuitData* suit = bag->FindOutSuitData(suitId);
  lua_newtable(L);
  // An unknown suit gives hadcount 0 and no suitlist key, so scripts must allow for its absence.
  if (!suit) {
    LUA_PUSH_S_NUMBER(L, "hadcount", 0);
    return 1;
  }
  const EquipSource source(self);
  const sEquipSuitAttriData* bonuses = bag->GetSuitAttri(suitId);
  // A suit of one ring or wrist type worn twice lists the piece twice.
  const bool paired = suit->vEquips.size() == 1 && bonuses && !bonuses->suitArrData.empty() &&
                      bonuses->suitArrData.begin()->first >= 2;
  int count = 0;
  int index = 0;
  lua_pushstring(L, "suitlist");
  lua_newtable(L);
  for (const EquipTypeData* piece : suit->vEquips) {
    // A null piece uses up no index, so the list keeps no gap.
    if (!piece) continue;
    const tagStallGoodsInfo* item = source.byType(static_cast<unsigned>(piece->_typeid));
    pushSuitEntry(L, ++index, piece->name, item != nullptr);
    if (item) ++count;
    if (paired) {
      // A worn piece tells its own slot; otherwise the type's position is used. With the piece in
      // EEP_Finger1, the second entry counts only if EEP_Finger2 holds the same type.
      const int16_t slot = item ? item->byIndex : static_cast<int16_t>(piece->posIndex);
      const tagStallGoodsInfo* other = source.bySlot(partnerSlot(slot));
      const bool have = other && other->typeID == static_cast<uint32_t>(piece->_typeid);
      pushSuitEntry(L, ++index, piece->name, have);
      if (have) ++count;
    }
  }
  lua_settable(L, -3);
  LUA_PUSH_S_NUMBER(L, "hadcount", count);
  return 1;
}

int cc_LuaNewEquipGetData(lua_State* L) {
  PackageManager* bag = PackageManager::getInstance();
  if (bag->m_deqBestEquip.empty() || bag->m_mapBestEquipRecommend.empty()) return 0;
  const int64_t serial = bag->m_deqBestEquip.back();
  int16_t slot = 0;
  bool found = false;
  // The map is keyed by slot, so the serial has to be searched for. There is no break: if several
  // slots recommend it, the last one counts.
  for (const auto& [s, recommended] : bag->m_mapBestEquipRecommend)
    if (recommended == serial) {
      slot = s;
      found = true;
    }
  if (!found) return 0;
  const tagStallGoodsInfo* newItem = bag->getItem(EICT_Bag, serial);
  if (!newItem) return 0;
  // Slot 103 reads slot 3 of the extra equipment, while 100 and below read the main container. A
  // null result means an empty slot, and the comparison then runs against zeros.
  const tagStallGoodsInfo* worn =
      slot > kExtraSlots ? bag->getItem(EICT_EquipEx, static_cast<int16_t>(slot - kExtraSlots))
                         : bag->getItem(EICT_Equip, slot);
  std::vector<NewEquipAttriInfo> rows;
  CompairEquipArr(rows, *newItem, worn);
  lua_createtable(L, 0, 3);
  // Sent as text, so a 64-bit serial keeps all its digits however Lua stores numbers.
  LUA_PUSH_S_STRING(L, "ID", number(serial));
  LUA_PUSH_S_STRGBK(L, "Name", bag->getEquipTypeData(newItem->typeID).name);
  lua_pushstring(L, "Attri");
  lua_createtable(L, static_cast<int>(rows.size()), 0);
  int index = 0;
  for (const NewEquipAttriInfo& row : rows) {
    lua_createtable(L, 0, 3);
    LUA_PUSH_S_STRGBK(L, "Name", row.strName);
    LUA_PUSH_S_STRGBK(L, "Value", row.strValue);
    LUA_PUSH_S_NUMBER(L, "IsUp", row.iUp);
    lua_rawseti(L, -2, ++index);
  }
  lua_settable(L, -3);
  return 1;
}

// Entries are zeroed, never removed, while the slot map is walked.
int cc_LuaNewEquipChange(lua_State*) {
  PackageManager* bag = PackageManager::getInstance();
  if (bag->m_deqBestEquip.empty() || bag->m_mapBestEquipRecommend.empty()) return 0;
  // Held by value, so the comparisons and both calls below use the same serial even if the deque
  // changes meanwhile.
  const int64_t serial = bag->m_deqBestEquip.back();
  for (auto& [slot, recommended] : bag->m_mapBestEquipRecommend) {
    if (recommended != serial) continue;
    bag->changEquip(serial);
    bag->DelBestEquipRecommend(serial);
  }
  return 0;
}

int cc_LuaNewEquipClearAll(lua_State*) {
  PackageManager::getInstance()->ClearAllEquipRecommend();
  return 0;
}

int cc_LuaNewEquipSetNoTip(lua_State* L) {
  PackageManager::getInstance()->SetNoNewEquipTip(LuaGetInt(L, 1) == 1);
  return 0;
}

int cc_LuaGetSuitListByEquipID(lua_State* L) {
  const EquipTypeData& piece = PackageManager::getInstance()->getEquipTypeData(LuaGetUInt(L, 1));
  // A negative id means that the piece belongs to no suit; 0 still goes on to the look-up.
  if (piece.iSuitID < 0) {
    lua_createtable(L, 0, 1);
    LUA_PUSH_S_NUMBER(L, "hadcount", 0);
    return 1;
  }
  return luaGetSuitListBySuitID(L, piece.iSuitID, selfArg(L, 2));
}

int cc_LuaGetSuitListBySuitID(lua_State* L) {
  return luaGetSuitListBySuitID(L, LuaGetInt(L, 1), selfArg(L, 2));
}
