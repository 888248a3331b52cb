// The display and pick-up flags per item type, the filtered listings the
// settings window shows, and the fight-pick keys.
#include <string>

#include "Base/AutoGameCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"

namespace {

// Serves per-type item flags from two maps filled by ReadItemData: one finds a record by type id,
// the other groups ids by kind for the listings. Flag setters change the record and the settings
// store together, then raise members that updateProtect acts on later, while fight-pick setters
// flush at once. The role's section name must be in m_strPlayerTitle before ReadItemData runs,
// because each stored flag is looked up under it.
constexpr int kAllKinds = -1;
constexpr int kLowestBandLevel = 10;
constexpr int kHighestBandLevel = 100;
constexpr int kFirstLevelKey = 6;
constexpr int kSpecialEquipKey = 11;
constexpr int kMaterialKey = 12;
constexpr int kGemKey = 13;
constexpr int kSpecialGemKey = 14;

// The id is appended in decimal, so type 1001 gives "Item_AutoShow_1001". ReadItemData and the
// setters must build the same key, or a saved flag reads back as its default.
std::string typeKey(const char* key, unsigned typeId) { return key + std::to_string(typeId); }

// The fight-pick key of a level band; levels 10 to 100 only.
int levelKey(int level) {
  // Levels 10 to 20 share key 6; after that each band is 20 levels wide and ends on a multiple of
  // 20. Level 40 gives 6 + 39 / 20 = 7, level 41 gives 8 and level 100 gives 10, the last key
  // before kSpecialEquipKey.
  if (level <= 20) return kFirstLevelKey;
  return kFirstLevelKey + (level - 1) / 20;
}

}  // namespace

void AutoGameSetMgr::ReadItemData() {
  m_mapAutoItemData.clear();
  m_mapAutoItemType.clear();
  // The catalogue is ordered by type id, so every kind's list is too.
  for (const auto& [typeId, item] : PackageManager::getInstance()->_itemData) {
    // An item left out here gets no record, so its three flag queries answer false and its setters
    // store nothing.
    if (!item || !item->IsShowIn) continue;
    AutoItemData data;
    data.uItemTypeID = typeId;
    data.iItemType = item->type;
    data.strName = item->name;
    data.iAutoShow = data.iAutoTake = data.iShowBest = 0;
    m_mapAutoItemData.emplace(typeId, data);
    m_mapAutoItemType[item->type].vecTypeID.push_back(typeId);
  }
  const AutoGameCfg& store = cfg();
  for (auto& [typeId, data] : m_mapAutoItemData) {
    data.iAutoShow = store.getInt(m_strPlayerTitle, typeKey("Item_AutoShow_", typeId), 1);
    data.iAutoTake = store.getInt(m_strPlayerTitle, typeKey("Item_AutoTake_", typeId), 1);
    data.iShowBest = store.getInt(m_strPlayerTitle, typeKey("Item_ShowBest_", typeId), 0);
  }
}

// The pointer goes into the map node and stays good until ReadItemData clears the map, so callers
// should not keep it across a reload.
AutoItemData* AutoGameSetMgr::GetAutoItemData(unsigned int uTypeID) {
  const auto found = m_mapAutoItemData.find(uTypeID);
  return found == m_mapAutoItemData.end() ? nullptr : &found->second;
}

bool AutoGameSetMgr::IsAutoItemShowName(unsigned int uTypeID) {
  const AutoItemData* data = GetAutoItemData(uTypeID);
  // Only exactly 1 counts as on; a setter may store another number, and that reads as off.
  return data && data->iAutoShow == 1;
}

bool AutoGameSetMgr::IsAutoItemTakeUp(unsigned int uTypeID) {
  const AutoItemData* data = GetAutoItemData(uTypeID);
  return data && data->iAutoTake == 1;
}

bool AutoGameSetMgr::IsAutoItemShowBest(unsigned int uTypeID) {
  const AutoItemData* data = GetAutoItemData(uTypeID);
  return data && data->iShowBest == 1;
}

// The flag setters leave the file write to the next updateProtect, once
// for however many flags changed in between.
void AutoGameSetMgr::SetAutoItemShowName(unsigned int uTypeID, int iShow, bool save) {
  if (AutoItemData* data = GetAutoItemData(uTypeID)) {
    data->iAutoShow = iShow;
    saveInt(typeKey("Item_AutoShow_", uTypeID), iShow);
  }
  m_nNeedSvaeCfg = save;
  // Raised even for an unknown type id; updateProtect then refreshes the ground names once,
  // however many flags changed in that frame.
  m_nNeedUpdateName = true;
}

void AutoGameSetMgr::SetAutoItemTakeUp(unsigned int uTypeID, int iTake, bool save) {
  if (AutoItemData* data = GetAutoItemData(uTypeID)) {
    data->iAutoTake = iTake;
    saveInt(typeKey("Item_AutoTake_", uTypeID), iTake);
  }
  m_nNeedSvaeCfg = save;
  // The items on the ground are updated at once, after the record has changed, and do not wait for
  // updateProtect as the names do.
  GroundItemManager::getInstance()->updateGroundItemAutoPick();
}

void AutoGameSetMgr::SetAutoItemShowBest(unsigned int uTypeID, int iBest) {
  if (AutoItemData* data = GetAutoItemData(uTypeID)) {
    data->iShowBest = iBest;
    saveInt(typeKey("Item_ShowBest_", uTypeID), iBest);
  }
  m_nNeedSvaeCfg = true;
}

// The returned reference is to the shared member, so the next call with arguments replaces what an
// earlier caller still holds. An unknown kind gives an empty list.
const std::vector<uint32_t>& AutoGameSetMgr::GetAutoItemList(int iType,
                                                             const std::string& strFildWord) {
  m_AutoItemShowList.clear();
  if (iType == kAllKinds) {
    for (const auto& [typeId, data] : m_mapAutoItemData) m_AutoItemShowList.push_back(typeId);
  } else if (const auto kind = m_mapAutoItemType.find(iType); kind != m_mapAutoItemType.end()) {
    m_AutoItemShowList = kind->second.vecTypeID;
  }
  if (!strFildWord.empty()) {
    std::vector<uint32_t> kept;
    for (uint32_t typeId : m_AutoItemShowList) {
      const AutoItemData* data = GetAutoItemData(typeId);
      // A plain byte search: it is case-sensitive, and the filter must be in the same encoding as
      // the item names.
      if (data && data->strName.find(strFildWord) != std::string::npos) kept.push_back(typeId);
    }
    m_AutoItemShowList = std::move(kept);
  }
  return m_AutoItemShowList;
}

void AutoGameSetMgr::SetAutoFightPick(int key, int value) {
  m_mapAutoFightAutoPick[key] = value;
  saveInt("m_iAutoPick_" + std::to_string(key), value);
  cfg().flush();
}

// Indexing the map inserts a 0 for a key not seen before, which is why this getter cannot be
// const.
int AutoGameSetMgr::GetAutoFightPick(int key) { return m_mapAutoFightAutoPick[key]; }

bool AutoGameSetMgr::isFightPickChosen(int key) { return GetAutoFightPick(key) == 1; }

bool AutoGameSetMgr::IsAutoFightPickQualityEquip(int iEquipQuality) {
  // The quality is itself the key. The upper bound matters because key 6 already belongs to the
  // first level band, so quality 6 would otherwise answer for levels 10 to 20.
  return iEquipQuality >= 1 && iEquipQuality <= 5 && isFightPickChosen(iEquipQuality);
}

bool AutoGameSetMgr::isAutoFightPickLevelEquip(int iEquipLevel) {
  if (iEquipLevel < kLowestBandLevel || iEquipLevel > kHighestBandLevel) return false;
  return isFightPickChosen(levelKey(iEquipLevel));
}

bool AutoGameSetMgr::isAutoFightPickSpecialEquip() { return isFightPickChosen(kSpecialEquipKey); }
bool AutoGameSetMgr::isAutoFightPickMaterial() { return isFightPickChosen(kMaterialKey); }
bool AutoGameSetMgr::isAutoFightPickGem() { return isFightPickChosen(kGemKey); }
bool AutoGameSetMgr::isAutoFightPickSpecialGem() { return isFightPickChosen(kSpecialGemKey); }
