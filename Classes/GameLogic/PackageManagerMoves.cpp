// The locks and the requests that move, split, equip, drop and sort items.
//
// Nothing here changes a container: the server's answers do. A request
// first locks the records it touches, so that no second request starts on
// them; the answer unlocks them. A request refused here is not sent and
// leaves no lock.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "Base/message_id.h"
#include "GameLogic/ItemRules.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StoreMgr.h"
#include "GameLogic/StringMgr.h"
#include "Proto/ItemMoveMsg.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"

namespace {

// Turns item actions into requests to the server. Moves go through the two forms of
// changeItemPosition: one works inside a container, the other picks equipping, taking off or a
// storage move from the pair of containers. changEquip first works out the target slot and then
// joins the same path, while mounts, drops and sorting have requests of their own. The lock
// methods all end in setLock, and an equip request also leaves its target in _tmpEquipData for the
// answer to find.
constexpr const char* kTag = "PackageManager";
constexpr int kSexAttribute = 10007;  // ERA_SEX of the roles
constexpr int kWrongSexText = 2019;
constexpr uint32_t kNoNpc = 0xFFFFFFFF;
constexpr uint32_t kStorageMoveNpc = 1002006;
// Window slots above this address the extra equipment at slot - 100.
constexpr int kLastWornWindowSlot = 99;
constexpr int kExtraSlotBase = 100;

void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// Sets or clears the mark; the window follows only a change.
void setLock(PackageManager& items, tagStallGoodsInfo* item, EItemConType con, bool lock,
             bool refresh) {
  // Null is accepted, so callers can pass the result of a lookup directly. A record already in the
  // wanted state returns here too, which spares the window a needless redraw.
  if (!item || item->m_bLock == lock) return;
  item->m_bLock = lock;
  if (refresh) items.updateUiWithConType(con, item->byIndex);
}

// With refresh set, each record that changes redraws its own slot; a container without a map is
// left alone.
void setLockAll(PackageManager& items, EItemConType con, bool lock, bool refresh) {
  PackageManager::ItemMap* map = items.getItemMap(con);
  if (!map) return;
  for (auto& [slot, item] : *map) setLock(items, &item, con, lock, refresh);
}

// The worn record a window slot names, with its container: slots up to
// `lastWorn` are worn slots, the others extra-equipment slots at - 100.
struct WornSlot {
  EItemConType con;
  int16_t slot;
};
// With lastWorn 99, window slot 100 becomes extra slot 0; with lastWorn 100, it stays worn slot
// 100 and 101 becomes extra slot 1.
WornSlot wornSlot(int windowSlot, int lastWorn) {
  if (windowSlot <= lastWorn) return {EICT_Equip, static_cast<int16_t>(windowSlot)};
  return {EICT_EquipEx, static_cast<int16_t>(windowSlot - kExtraSlotBase)};
}

// Puts the record of `srcCon` on at window slot `dst` and locks what the
// answer will change.
void sendEquip(PackageManager& items, tagStallGoodsInfo* item, EItemConType srcCon, int dst) {
  auto cmd = net_cmd_of<NET_SIC_equip>("NET_SIC_equip");
  cmd.ePosDst = dst;
  cmd.n64_serial = item->n64_Serial;
  send(cmd);
  items.LockItemEx(item, srcCon, true);
  // Window slot 100 counts as worn here, as the equip answer reads it.
  const WornSlot target = wornSlot(dst, kExtraSlotBase);
  // The piece being replaced is locked along with the new one. An empty slot gives null and needs
  // no lock.
  items.LockItemEx(items.getItem(target.con, target.slot), target.con, true);
  // The answer handler onEquipItem looks this up by serial to unlock the replaced piece, and
  // erases it. A further request for the same serial overwrites it.
  items._tmpEquipData[item->n64_Serial] = dst;
  android::log_print(android::LogPriority::Info, kTag,
                     "NET_SIC_equip cmd.n64_serial = %lld, cmd.ePosDst = %d",
                     static_cast<long long>(cmd.n64_serial), cmd.ePosDst);
}

// Takes off the piece at window slot `src` into slot `dst` of the bag or
// the mount bag.
void sendUnequip(PackageManager& items, EItemConType dstCon, int16_t src, int16_t dst) {
  // Any other destination ends here, before a sound, a message or a lock.
  if (dstCon != EICT_Bag && dstCon != EICT_HorseEquip) return;
  const WornSlot source = wornSlot(src, kLastWornWindowSlot);
  tagStallGoodsInfo* item = items.getItem(source.con, source.slot);
  // Taking off needs an empty destination slot; it never swaps with a record lying there.
  if (!item || items.getItem(dstCon, dst)) return;
  items.playSoundEffect(static_cast<int>(item->typeID), PackageManager::Place);
  auto cmd = net_cmd_of<NET_SIC_unequip>("NET_SIC_unequip");
  cmd.n16PosDst = dst;
  cmd.n64_serial = item->n64_Serial;
  // Carries the window number the caller gave, not the slot inside the container: for extra slot 1
  // it is 101.
  cmd.ePosDst = src;
  send(cmd);
  items.LockItemEx(item, source.con, true);
  android::log_print(android::LogPriority::Info, kTag,
                     "NET_SIC_unequip cmd.n64_serial = %lld, cmd.n16PosDst = %d, cmd.ePosDst= %d",
                     static_cast<long long>(cmd.n64_serial), cmd.n16PosDst, cmd.ePosDst);
}

// A move from or to the storage.
void sendStorageMove(PackageManager& items, EItemConType srcCon, EItemConType dstCon, int16_t src,
                     int16_t dst) {
  tagStallGoodsInfo* item = items.getItem(srcCon, src);
  if (!item) return;
  auto cmd = net_cmd_of<NET_SIC_item_position_change_extend>("NET_SIC_item_position_change_extend");
  cmd.eConTypeSrc = srcCon;
  cmd.n64Serial1 = item->n64_Serial;
  cmd.eConTypeDst = dstCon;
  cmd.n16PosDst = dst;
  cmd.dwNPCID = kStorageMoveNpc;
  send(cmd);
  items.LockItemEx(item, srcCon, true);
  // The destination may be occupied, and its record then waits for the same answer, so it is
  // locked too.
  items.LockItemEx(items.getItem(dstCon, dst), dstCon, true);
}

// Whether the bag record is equipment the local player's sex may not wear.
bool wrongSex(const PackageManager& items, const tagStallGoodsInfo* item) {
  if (!item || !isBeEquipItem(item->typeID)) return false;
  const std::optional<int64_t> sex = managerRoles().localAttribute(kSexAttribute);
  const int allowed = items.getEquipTypeData(item->typeID).bySex;
  // Refuses only on a certain mismatch: a sex that is not known yet lets the piece pass, and -1 in
  // the table fits both.
  return sex && allowed != -1 && allowed != *sex;
}

// The slot of a pair that a new piece goes to: an empty one, else over the
// lower level, else each side in turn.
int pairedSlot(PackageManager& items, int pos) {
  // Either position of a pair leads to the lower one. This relies on the second wrist and finger
  // being numbered right after the first.
  const int low = pos == EEP_Wrist2 || pos == EEP_Finger2 ? pos - 1 : pos;
  const int high = low + 1;
  const tagStallGoodsInfo* lowItem = items.getItem(EICT_Equip, static_cast<int16_t>(low));
  const tagStallGoodsInfo* highItem = items.getItem(EICT_Equip, static_cast<int16_t>(high));
  if (!lowItem) return low;
  if (!highItem) return high;
  const int lowLevel = items.getEquipTypeData(lowItem->typeID).level;
  const int highLevel = items.getEquipTypeData(highItem->typeID).level;
  // With level 40 on the low side and 60 on the high side, the new piece goes to the low side.
  if (lowLevel != highLevel) return lowLevel < highLevel ? low : high;
  const int slot = items.m_bLeftEquip ? low : high;
  // Flipped only on a tie, so that two pieces equipped in a row over equal levels go to different
  // sides.
  items.m_bLeftEquip = !items.m_bLeftEquip;
  return slot;
}

}  // namespace

// The type of the second argument decides the lookup in these overloads: int16_t is a slot,
// int64_t a serial. A lookup that finds nothing locks nothing.
void PackageManager::lockItem(EItemConType con, int16_t slot, bool refresh) {
  setLock(*this, getItem(con, slot), con, true, refresh);
}

void PackageManager::lockItem(EItemConType con, int64_t serial, bool refresh) {
  setLock(*this, getItem(con, serial), con, true, refresh);
}

void PackageManager::lockItem(EItemConType con, bool refresh) {
  setLockAll(*this, con, true, refresh);
}

// For callers that already hold the record. The container is needed for the redraw, and one
// without a map makes the call do nothing.
void PackageManager::LockItemEx(tagStallGoodsInfo* item, EItemConType con, bool refresh) {
  if (getItemMap(con)) setLock(*this, item, con, true, refresh);
}

void PackageManager::unLockItem(EItemConType con, int16_t slot, bool refresh) {
  setLock(*this, getItem(con, slot), con, false, refresh);
}

void PackageManager::unLockItem(EItemConType con, int64_t serial, bool refresh) {
  setLock(*this, getItem(con, serial), con, false, refresh);
}

void PackageManager::unLockItem(EItemConType con, bool refresh) {
  setLockAll(*this, con, false, refresh);
}

// Undoes LockItemEx; the answer handlers call it with fresh lookups, which may be null when the
// record is no longer there.
void PackageManager::unLockItemEx(tagStallGoodsInfo* item, EItemConType con, bool refresh) {
  if (getItemMap(con)) setLock(*this, item, con, false, refresh);
}

// Never redraws, whichever way the lock is set.
void PackageManager::LockAllItem(EItemConType con, bool lock) {
  setLockAll(*this, con, lock, false);
}

// A container without a map counts as having no lock.
bool PackageManager::hasLockItem(EItemConType con) {
  ItemMap* map = getItemMap(con);
  return map && std::any_of(map->begin(), map->end(),
                            [](const auto& entry) { return entry.second.m_bLock; });
}

void PackageManager::SetItemTrade(int64_t serial, bool on) {
  tagStallGoodsInfo* item = getItem(serial);
  if (!item) return;
  item->m_bTrade = on;
  // The mark is set wherever the record lies, but a redraw follows only if it is the bag's own
  // record and has a valid slot.
  if (getItem(_pocket, serial) != item || item->byIndex < 0) return;
  UpdateLuaPackageOneBox2(item->byIndex);
}

void PackageManager::changeItemPosition(EItemConType con, int16_t src, int16_t dst, int num) {
  // A move onto itself is treated like an empty source: nothing is locked or sent.
  tagStallGoodsInfo* item = src == dst ? nullptr : getItem(con, src);
  if (!item) return;
  tagStallGoodsInfo* target = getItem(con, dst);
  // A locked target in the bag still waits for another answer, so the move is refused before the
  // source is locked.
  if (con == EICT_Bag && target && target->m_bLock) return;
  // The sum is the same in both directions, so one comparison covers a move from the first side to
  // the second and back.
  const int pair = src + dst;
  if (con == EICT_Equip && pair != EEP_Wrist1 + EEP_Wrist2 && pair != EEP_Finger1 + EEP_Finger2)
    return;
  if (con == EICT_EquipEx && pair != EEP_MoneyWrist1 + EEP_MoneyWrist2 &&
      pair != EEP_MoneyFinger1 + EEP_MoneyFinger2)
    return;
  LockItemEx(item, con, false);
  LockItemEx(target, con, true);
  auto cmd = net_cmd_of<NET_SIC_item_position_change>("NET_SIC_item_position_change");
  cmd.eConType = con;
  cmd.n64_serial = item->n64_Serial;
  cmd.n16Num = static_cast<int16_t>(num);
  cmd.n16PosDst = dst;
  // A move inside the storage names the NPC held by StoreMgr; the other containers send kNoNpc.
  cmd.dwNPCID = con == EICT_RoleWare ? StoreMgr::getInstance()->_npcSID : kNoNpc;
  send(cmd);
}

// The order of the tests sets the meaning: a worn source is always a taking off, then a worn
// destination an equipping, and only then is the storage considered. Pairs that fit none of these
// send nothing. The count is not used.
void PackageManager::changeItemPosition(EItemConType srcCon, EItemConType dstCon, int16_t src,
                                        int16_t dst, int) {
  // Checked before anything is locked or sent, so the refusal leaves only the notice behind.
  if (srcCon == EICT_Bag && dstCon == EICT_Equip && wrongSex(*this, getItem(srcCon, src))) {
    managerWidgets().pushNotice(StringMgr::getInstance()->getString(kWrongSexText), 2);
    return;
  }
  GAME_ASSERT(srcCon != dstCon, "a move between containers inside one container");
  if (srcCon == EICT_Equip) {
    sendUnequip(*this, dstCon, src, dst);
  } else if (dstCon == EICT_Equip) {
    tagStallGoodsInfo* item = getItem(srcCon, src);
    // An empty source slot or an item that is no equipment is passed over silently.
    if (item && isBeEquipItem(item->typeID)) sendEquip(*this, item, srcCon, dst);
  } else if (srcCon == EICT_RoleWare || dstCon == EICT_RoleWare) {
    sendStorageMove(*this, srcCon, dstCon, src, dst);
  }
}

// True means that the piece was found in the bag, not that a request went out: the move may still
// be refused, for instance for the wrong sex. The sound plays before that is known.
bool PackageManager::changEquip(int64_t serial) {
  const tagStallGoodsInfo* item = getItem(EICT_Bag, serial);
  if (!item) return false;
  const int pos = getEquipTypeData(item->typeID).posIndex;
  playSoundEffect(static_cast<int>(item->typeID), Use);
  if (pos == EEP_Ride) {
    equipRide(serial);
    return true;
  }
  const bool paired =
      pos == EEP_Wrist1 || pos == EEP_Wrist2 || pos == EEP_Finger1 || pos == EEP_Finger2;
  // Only wrists and fingers have two places to choose from; any other piece goes to the position
  // its type names.
  const int slot = paired ? pairedSlot(*this, pos) : pos;
  changeItemPosition(EICT_Bag, EICT_Equip, item->byIndex, static_cast<int16_t>(slot), 1);
  return true;
}

// Takes the window slot as the caller gives it, without the choice between paired slots, and
// treats the record as one of the bag.
void PackageManager::roleGetEquip(tagStallGoodsInfo* item, int pos) {
  if (item && isBeEquipItem(item->typeID)) sendEquip(*this, item, EICT_Bag, pos);
}

bool PackageManager::canAutoEquip(unsigned typeId) {
  static constexpr unsigned kNever[] = {9130013, 9130035, 9131013, 9131035, 9230013, 9230035,
                                        9231013, 9231035, 9330013, 9330035, 9331013, 9331035};
  // Any type id outside the list is allowed, unknown ones and items that are no equipment
  // included.
  return std::find(std::begin(kNever), std::end(kNever), typeId) == std::end(kNever);
}

void PackageManager::equipRide(int64_t serial) {
  tagStallGoodsInfo* item = getItem(EICT_Horse, serial);
  // A locked mount already has a request under way, so a second tap sends nothing.
  if (!item || item->m_bLock) return;
  auto cmd = net_cmd_of<NET_SIC_Equip_ride>("NET_SIC_Equip_ride");
  cmd.n64RideSerial = serial;
  send(cmd);
  // Locked without a redraw; onEquipRide refreshes the worn slots when the answer comes and lifts
  // the lock on an error.
  LockItemEx(item, EICT_Horse, false);
}

void PackageManager::unEquipRide(int64_t serial) {
  // A worn mount is looked up among the worn equipment, not in the mount container that equipRide
  // searches.
  tagStallGoodsInfo* item = getItem(EICT_Equip, serial);
  if (!item || item->m_bLock) return;
  auto cmd = net_cmd_of<NET_SIC_UnEquip_ride>("NET_SIC_UnEquip_ride");
  cmd.n64RideSerial = serial;
  send(cmd);
  LockItemEx(item, EICT_Equip, true);
  // Runs as soon as the request is out, without waiting for the answer.
  managerRoles().syncRideData();
}

// Counts the drop under the type id, then sends the request. The count needs the record, but the
// request goes out even for a serial that is not found.
void PackageManager::putDownBagItem(int64_t serial) {
  if (const tagStallGoodsInfo* item = getItem(serial)) {
    // Stops at the top: a wrapped count would let the type be picked up
    // automatically again.
    uint8_t& drops = _mapPutdownItem[item->typeID];
    // The 256th drop of a type leaves the count at 255 instead of turning it into 0.
    if (drops < UINT8_MAX) ++drops;
  }
  auto cmd = net_cmd_of<NET_SIC_role_putdown_item>("NET_SIC_role_putdown_item");
  cmd.n64_serial = serial;
  send(cmd);
}

// Finds and locks the record, then leaves the counting and sending to the serial form. An empty
// slot sends nothing.
void PackageManager::putDownBagItem(int16_t slot, EItemConType con) {
  tagStallGoodsInfo* item = getItem(con, slot);
  if (!item) return;
  LockItemEx(item, con, true);
  putDownBagItem(item->n64_Serial);
}

// Sorting touches every record, so a single lock in the container refuses it. A container without
// a map has nothing to lock, and its request is sent at once.
void PackageManager::reorderPackage(EItemConType con) {
  if (getItemMap(con)) {
    // Has to come before LockAllItem, whose own locks would otherwise refuse the request. The same
    // test stops a second sort while the records are still locked from the first.
    if (hasLockItem(con)) return;
    LockAllItem(con, true);
  }
  auto cmd = net_cmd_of<NET_SIC_stack_item>("NET_SIC_stack_item");
  cmd.eConType = con;
  send(cmd);
}
