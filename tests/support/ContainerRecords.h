// Records put straight into the inventory's containers, for tests of what
// reads them, and the containers emptied again.
#pragma once

#include <cstdint>

#include "GameLogic/PackageManager.h"

namespace testitems {

inline tagStallGoodsInfo containerRecord(EItemConType con, int16_t slot, int64_t serial,
                                         unsigned typeId, int count = 1, bool bind = false) {
  tagStallGoodsInfo item;
  item.iContainerType = con;
  item.byIndex = slot;
  item.n64_Serial = serial;
  item.typeID = typeId;
  item.goodsNum = count;
  item.m_bBind = bind;
  return item;
}

// Every container, capacity and per-type table of the manager empty, and
// no bag event pending.
inline void emptyContainers(PackageManager* items) {
  for (PackageManager::ItemMap* map :
       {&items->_pocket, &items->_Task, &items->_equipment, &items->_storage, &items->_MyHorse,
        &items->_HorseBag, &items->_EX_equipment})
    map->clear();
  for (int32_t& size : items->_conSize) size = 0;
  items->_mapItemOrder.clear();
  items->_mapPutdownItem.clear();
  PackageManager::gGatherItemId.clear();
  items->m_bBagChanged = false;
  items->m_NewItemDataID = 0;
  items->m_NewItemSerId = 0;
  items->m_strBagChangedEvent.clear();
}

}  // namespace testitems
