// Item prototypes for tests that need a few without building the item
// tables: entered as the loader enters its rows, and all forgotten again.
#pragma once

#include <memory>
#include <string>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/PackageManager.h"

namespace testitems {

// A prototype row of that id, kind and name, keyed by its id.
inline ItemTypeData typeRow(unsigned typeId, ePackageItemType kind, std::string name = "item") {
  ItemTypeData row;
  row._typeid = static_cast<int>(typeId);
  row.KeyName = std::to_string(typeId);
  row.type = kind;
  row.name = std::move(name);
  return row;
}

inline void addItemType(const ItemTypeData& item) {
  PackageManager::getInstance()->enterItemType(std::make_unique<ItemTypeData>(item));
}

inline void addEquipType(unsigned typeId, const EquipTypeData& equip) {
  PackageManager::getInstance()->_equipData[typeId] = equip;
}

inline void clearCatalogue() {
  PackageManager* items = PackageManager::getInstance();
  items->_itemData.clear();
  items->_ItemDataEx.clear();
  items->_itemDataType.clear();
  items->m_itemRows.clear();
  items->_equipData.clear();
  items->m_mapEquipSuitData.clear();
  items->m_vecEquipLevelUpData.clear();
  items->m_vecEquipSculptureData.clear();
  items->m_bInitDB = false;
}

// A prototype row offered to the pick-up filters (IsShowIn), loaded by the
// settings store and set to be picked up.
inline void offerForPickUp(unsigned typeId) {
  ItemTypeData row;
  row._typeid = static_cast<int>(typeId);
  row.IsShowIn = true;
  addItemType(row);
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  settings->ReadItemData();
  settings->SetAutoItemTakeUp(typeId, 1, false);
}

// Forgets the prototypes and the settings store's item tables built on them.
inline void forgetPickUpTypes() {
  clearCatalogue();
  AutoGameSetMgr::getInstance()->ReadItemData();
}

}  // namespace testitems
