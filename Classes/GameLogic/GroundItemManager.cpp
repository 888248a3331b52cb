#include "GameLogic/GroundItemManager.h"

#include <string>

#include "Base/NeighbourCalls.h"

GroundItemManager* GroundItemManager::getInstance() {
  static GroundItemManager instance;
  return &instance;
}

void GroundItemManager::destroy() { noteNeighbourCall("GroundItemManager::destroy"); }

void GroundItemManager::update(float) { noteNeighbourCall("GroundItemManager::update"); }

void GroundItemManager::releaseAllItem() { noteNeighbourCall("GroundItemManager::releaseAllItem"); }

void GroundItemManager::updateLand(const CCMapPoint& tile) {
  noteNeighbourCall("GroundItemManager::updateLand " + std::to_string(tile._X) + "," +
                    std::to_string(tile._Y));
}

void GroundItemManager::clearPickPickItemList() {
  noteNeighbourCall("GroundItemManager::clearPickPickItemList");
}

void GroundItemManager::updateGroundItemAutoPick() {
  noteNeighbourCall("GroundItemManager::updateGroundItemAutoPick");
}

void GroundItemManager::updateShowName() { noteNeighbourCall("GroundItemManager::updateShowName"); }

void GroundItemManager::init() { noteNeighbourCall("GroundItemManager::init"); }

void GroundItemManager::switchMap() { noteNeighbourCall("GroundItemManager::switchMap"); }

void GroundItemManager::ShowDorpInfo() { noteNeighbourCall("GroundItemManager::ShowDorpInfo"); }

void GroundItemManager::PickUpCurrentLand() {
  noteNeighbourCall("GroundItemManager::PickUpCurrentLand");
}

GroundItem* GroundItemManager::getFromCache(int64_t serial) {
  auto found = m_cache.find(serial);
  return found == m_cache.end() ? nullptr : found->second.get();
}

void GroundItemManager::addItemToBox(GroundItem* item) { m_box.push_back(item); }

void GroundItemManager::addMyItem(GroundItem* item) { m_myItems.push_back(item); }

GroundItem* GroundItemManager::GetFirstMyPickItem() {
  if (m_pickItems.empty()) return nullptr;
  auto named = m_pickItems.find(m_nearestPick);
  return named != m_pickItems.end() ? named->second : m_pickItems.begin()->second;
}

GroundItem* GroundItemManager::searchMyItem(int64_t serial) {
  for (GroundItem* item : m_myItems)
    if (item && item->_nSerialID == serial) return item;
  return nullptr;
}

GroundItem* GroundItemManager::searchPickItem(int64_t serial) {
  auto found = m_pickItems.find(serial);
  return found == m_pickItems.end() ? nullptr : found->second;
}

void GroundItemManager::clearMyItems() {
  noteNeighbourCall("GroundItemManager::clearMyItems");
  m_myItems.clear();
}
