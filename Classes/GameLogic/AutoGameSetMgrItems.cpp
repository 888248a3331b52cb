// The display and pick-up flags per item type, and the fight-pick keys.
// Not yet done: the item tables are not built from the item prototypes, so
// every type is unknown; the take-up flag reads m_takeUp as a test sets it.
#include <string>

#include "Base/AutoGameCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"

void AutoGameSetMgr::ReadItemData() {}

AutoItemData* AutoGameSetMgr::GetAutoItemData(unsigned int uTypeID) {
  const auto found = m_mapAutoItemData.find(uTypeID);
  return found == m_mapAutoItemData.end() ? nullptr : &found->second;
}

bool AutoGameSetMgr::IsAutoItemShowName(unsigned int uTypeID) {
  const AutoItemData* data = GetAutoItemData(uTypeID);
  return data && data->iAutoShow == 1;
}

bool AutoGameSetMgr::IsAutoItemTakeUp(unsigned int typeId) { return m_takeUp.contains(typeId); }

bool AutoGameSetMgr::IsAutoItemShowBest(unsigned int uTypeID) {
  const AutoItemData* data = GetAutoItemData(uTypeID);
  return data && data->iShowBest == 1;
}

// The flag setters leave the file write to the next updateProtect, once
// for however many flags changed in between.
void AutoGameSetMgr::SetAutoItemShowName(unsigned int uTypeID, int iShow, bool save) {
  if (AutoItemData* data = GetAutoItemData(uTypeID)) {
    data->iAutoShow = iShow;
    saveInt("Item_AutoShow_" + std::to_string(uTypeID), iShow);
  }
  m_nNeedSvaeCfg = save;
  m_nNeedUpdateName = true;
}

void AutoGameSetMgr::SetAutoItemTakeUp(unsigned int uTypeID, int iTake, bool save) {
  if (AutoItemData* data = GetAutoItemData(uTypeID)) {
    data->iAutoTake = iTake;
    saveInt("Item_AutoTake_" + std::to_string(uTypeID), iTake);
  }
  m_nNeedSvaeCfg = save;
  GroundItemManager::getInstance()->updateGroundItemAutoPick();
}

void AutoGameSetMgr::SetAutoItemShowBest(unsigned int uTypeID, int iBest) {
  if (AutoItemData* data = GetAutoItemData(uTypeID)) {
    data->iShowBest = iBest;
    saveInt("Item_ShowBest_" + std::to_string(uTypeID), iBest);
  }
  m_nNeedSvaeCfg = true;
}

void AutoGameSetMgr::SetAutoFightPick(int key, int value) {
  m_mapAutoFightAutoPick[key] = value;
  saveInt("m_iAutoPick_" + std::to_string(key), value);
  cfg().flush();
}

int AutoGameSetMgr::GetAutoFightPick(int key) { return m_mapAutoFightAutoPick[key]; }
