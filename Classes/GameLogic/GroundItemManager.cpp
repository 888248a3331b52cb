#include "GameLogic/GroundItemManager.h"

#include "Base/NeighbourCalls.h"

GroundItemManager* GroundItemManager::getInstance() {
  static GroundItemManager instance;
  return &instance;
}

void GroundItemManager::destroy() { noteNeighbourCall("GroundItemManager::destroy"); }

void GroundItemManager::update(float) { noteNeighbourCall("GroundItemManager::update"); }

void GroundItemManager::releaseAllItem() { noteNeighbourCall("GroundItemManager::releaseAllItem"); }

void GroundItemManager::init() { noteNeighbourCall("GroundItemManager::init"); }

void GroundItemManager::switchMap() { noteNeighbourCall("GroundItemManager::switchMap"); }

void GroundItemManager::ShowDorpInfo() { noteNeighbourCall("GroundItemManager::ShowDorpInfo"); }
