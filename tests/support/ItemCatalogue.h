// Item prototypes for tests that need a few without building the item
// tables: entered as the loader enters its rows, and all forgotten again.
#pragma once

#include <memory>

#include "GameLogic/PackageManager.h"

namespace testitems {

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

}  // namespace testitems
