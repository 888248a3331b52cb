// What the inventory shows: slot and label refreshes, the equipment
// windows, the durability list, quick keys, bag events, icons and sounds.
#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

#include "Base/TextEncoding.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"

namespace {

// Pushes the state of the inventory to the script host, which shows it. Refreshes of a container,
// a slot or the money call the host directly, and updateUiWithConType chooses among them by
// container for the locking code. Bag changes and new items are only noted in fields, and
// DoBagChangeEvent later turns them into events and resets the marks. The remaining methods answer
// lookups from the catalogue, such as icon names and sounds, and fall back to a default when
// nothing is found.
constexpr const char* kBagEvent = "UPDATE_BAG_ITEM";
constexpr const char* kNewItemEvent = "UPDATE_NEW_ITEM";
constexpr const char* kQuickItemEvent = "UPDATE_QUICK_ITEM";
constexpr const char* kNoIcon = "UICONST041";
// The first extra-equipment box number of the equipment windows.
constexpr int kExtraBoxes = 100;
// Keys are numbered from 1, so UpdateQuickItem asks for 1 to 10 and not for 0.
constexpr int kQuickItemKeys = 10;
constexpr int kQuickKeyItem = 1;
// Must equal the fallback in onNewessChanged, or the low durability notice and the list would
// count different points for the same piece.
constexpr int kDefaultUsesPerPoint = 450;
// A slot inside _EX_equipment, not a window number; the equipment window reaches the same record
// as box 115.
constexpr int16_t kPoisonExtraSlot = 15;

// Covers an item that is in the catalogue but has no picture; the callers handle an unknown type
// themselves.
std::string pictureOr(const std::string& picture) { return picture.empty() ? kNoIcon : picture; }

}  // namespace

void PackageManager::UpdateLuaPackage() {
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateBagNode(0);
  host.UpdateBagSpace();
  host.UpdateListenItemNode();
}

// Differs from UpdateLuaPackage only in passing 1 instead of 0 to UpdateBagNode.
void PackageManager::UpdateLuaPackageBlank() {
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateBagNode(1);
  host.UpdateBagSpace();
  host.UpdateListenItemNode();
}

void PackageManager::UpdateLuaPackageOneBox2(int16_t slot) {
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateBagOneItem(slot);
  host.UpdateBagSpace();
  host.UpdateListenItemNode();
}

void PackageManager::UpdateLuaStorage() {
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateListenItemNode();
  host.UpdateStoneNode(0);
  host.UpdateStorageSpace();
}

void PackageManager::UpdateLuaStorageOneBox2(int16_t slot) {
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateStoneOneItem(slot);
  host.UpdateStorageSpace();
  host.UpdateListenItemNode();
}

void PackageManager::UpdateLuaPackageOneBox1(int64_t) {}

// Gives the host a lookup instead of a list, and the host asks it box by box. Box 11 is worn slot
// 11, box 100 is extra slot 0 and box 101 is extra slot 1; an empty box gives null.
void PackageManager::UpdateLuaEquip() {
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateListenItemNode();
  host.showEquipSlots([this](int box) -> const tagStallGoodsInfo* {
    if (box < kExtraBoxes) return getItem(_equipment, static_cast<int16_t>(box));
    return getItem(_EX_equipment, static_cast<int16_t>(box - kExtraBoxes));
  });
}

// Called by setLock with the index of the record, which may be negative. The bag then redraws as a
// whole, the storage does nothing, and the equipment ignores the slot in any case. Containers not
// listed have no window to refresh here.
void PackageManager::updateUiWithConType(EItemConType con, int16_t slot) {
  ManagerScriptHost& host = managerScriptHost();
  switch (con) {
    case EICT_Bag:
    case EICT_Task:
      if (slot < 0)
        host.UpdateBagNode(1);
      else
        host.UpdateBagOneItem(slot);
      host.UpdateBagSpace();
      host.UpdateListenItemNode();
      break;
    case EICT_RoleWare:
      if (slot < 0) break;
      host.UpdateStoneOneItem(slot);
      host.UpdateStorageSpace();
      host.UpdateListenItemNode();
      break;
    case EICT_Equip:
    case EICT_EquipEx:
      // The equipment has no path for a single slot, so every box is asked for again.
      UpdateLuaEquip();
      host.callFunction("Package.UpDataRoleAtt", {});
      break;
    default:
      break;
  }
}

void PackageManager::UpdatePlayerCapital() {
  ManagerScriptHost& host = managerScriptHost();
  host.initBingLabel();
  host.UpdateGold(_jinBi);
  host.UpdateYuanbao(_yuanBao);
  host.UpdateBindGold(_BangjinBi);
  host.UpdateBindYuanbao(_bangDingYuanBao);
}

// Builds the list of worn pieces below a fifth of their durability from scratch on each call. It
// is sent even when nothing qualifies, so that an earlier list doesn't stay on show.
void PackageManager::UpdateEquipDurable() {
  std::string list;
  for (ItemMap* worn : {&_equipment, &_EX_equipment}) {
    // The slots are walked by number, which lists the pieces in slot order, worn ones before extra
    // ones.
    const int capacity = _conSize[worn == &_equipment ? EICT_Equip : EICT_EquipEx];
    for (int slot = 0; slot < capacity; ++slot) {
      const tagStallGoodsInfo* item = getItem(*worn, static_cast<int16_t>(slot));
      if (!item || item->eGoodsType != GoodsType_Equip) continue;
      const EquipTypeData& equip = getEquipTypeData(item->typeID);
      const int max = equip.durability;
      const int per = equip.iNewnessUseTimes < 1 ? kDefaultUsesPerPoint : equip.iNewnessUseTimes;
      // onNewessChanged stores the count as the server sent it, so a negative one is read as
      // unused here.
      const int used = item->m_iUseTimes < 0 ? 0 : item->m_iUseTimes;
      const int cur = std::max(0, max - used / per);
      // Both limits are strict. Of 50 points, 10 left is not listed, 9 is listed in yellow and 4
      // in red. A piece whose maximum is 0 never gets in, as 0 is not below 0.
      if (!(cur < 0.2 * max)) continue;
      const char* colour = cur < 0.1 * max ? "<*WordColour;255,0,0;>" : "<*WordColour;255,255,0;>";
      list += colour + equip.name + " " + std::to_string(cur) + "/" + std::to_string(max) + "</n>";
    }
  }
  // The text is put together in UTF-8 and converted once, as the script function is handed GBK.
  managerScriptHost().callFunction("RoleHead.UpdateEquipDurable", {UTF8ToGBK(list)});
}

// Type id 0 sends the event with -1 alone and reads no key. Otherwise the search ends at the first
// key that holds this item type; if no key does, no event is sent.
void PackageManager::UpdateQuickItem(unsigned typeId) {
  ManagerScriptHost& host = managerScriptHost();
  if (typeId == 0) {
    host.dispatchEvent(kQuickItemEvent, {int32_t{-1}});
    return;
  }
  for (int key = 1; key <= kQuickItemKeys; ++key) {
    int id = 0;
    int kind = 0;
    managerRoles().GetQuickKey(key, id, kind);
    if (kind != kQuickKeyItem || static_cast<unsigned>(id) != typeId) continue;
    // The unsigned argument selects the lookup by type id, not by slot or serial. When the bag has
    // none left, the key is sent with 0 in place of the type.
    const int32_t shown = getItem(EICT_Bag, typeId) ? static_cast<int32_t>(typeId) : 0;
    host.dispatchEvent(kQuickItemEvent, {int32_t{key}, shown});
    return;
  }
}

void PackageManager::SetBagChangeEvent(const std::string& name) { m_strBagChangedEvent = name; }

// Several changes between two calls end in a single bag event. A new item is pending while
// m_NewItemDataID is not 0, and it is announced after the bag event.
void PackageManager::DoBagChangeEvent() {
  ManagerScriptHost& host = managerScriptHost();
  if (m_bBagChanged) {
    // Cleared before the calls, so that a change made while they run raises the flag again and is
    // reported next time.
    m_bBagChanged = false;
    if (!m_strBagChangedEvent.empty()) host.callFunction(m_strBagChangedEvent, {});
    host.dispatchEvent(kBagEvent, {});
  }
  if (m_NewItemDataID != 0) {
    host.dispatchEvent(kNewItemEvent, {m_NewItemDataID, m_NewItemSerId});
    m_NewItemDataID = 0;
  }
}

std::string PackageManager::getIconFrameName(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item ? pictureOr(item->icon) : kNoIcon;
}

std::string PackageManager::getDropIconForID(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item ? pictureOr(item->DropIcon) : kNoIcon;
}

std::string PackageManager::getTipIconForID(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item ? pictureOr(item->TipIcon) : kNoIcon;
}

engine::Color3B PackageManager::GetQualityColor(int quality) {
  static constexpr engine::Color3B kQualities[] = {
      {0, 253, 22}, {65, 119, 255}, {255, 228, 0}, {236, 44, 228}, {234, 107, 61}};
  // Qualities 1 to 5 map to entries 0 to 4, and anything else is white. The upper bound has to
  // grow with the table.
  if (quality < 1 || quality > 5) return {255, 255, 255};
  return kQualities[quality - 1];
}

// An unknown type id gives a null prototype, which the overload below ignores.
void PackageManager::playSoundEffect(int typeId, ItemSound kind) {
  playSoundEffect(getPackateForTypeid(static_cast<unsigned>(typeId)), kind);
}

void PackageManager::playSoundEffect(const ItemTypeData* item, ItemSound kind) {
  // The sound column of each kind, in the order of ItemSound.
  static constexpr int ItemTypeData::*kSounds[] = {
      &ItemTypeData::pickUpSound, &ItemTypeData::pickSound,   &ItemTypeData::placeSound,
      &ItemTypeData::useSound,    &ItemTypeData::attackSound, &ItemTypeData::hitSound,
      &ItemTypeData::dropSound};
  // No prototype means no call at all, whereas a kind outside the table still reaches the world,
  // with sound 0.
  if (!item) return;
  const int index = static_cast<int>(kind);
  const bool known = index >= 0 && index < static_cast<int>(std::size(kSounds));
  managerWorld().playSoundEffect(known ? item->*kSounds[index] : 0);
}

// Only the keys of the map count. Type ids of the other parity are skipped; for the rest, one
// piece in the bag or in the poison slot is enough, so the order of the map doesn't matter.
bool PackageManager::HaveItemSkillDu(const std::unordered_map<int, int>& items, int parity) {
  for (const auto& [typeId, unused] : items) {
    if (typeId % 2 != parity) continue;
    // The cast matters: as unsigned the number is looked up as a type id, the other overloads
    // taking slots and serials.
    if (getItem(EICT_Bag, static_cast<unsigned>(typeId))) return true;
    const tagStallGoodsInfo* extra = getItem(_EX_equipment, kPoisonExtraSlot);
    if (extra && extra->typeID == static_cast<unsigned>(typeId)) return true;
  }
  return false;
}
