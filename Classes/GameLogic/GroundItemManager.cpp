#include "GameLogic/GroundItemManager.h"

#include "Base/NeighbourCalls.h"

GroundItemManager* GroundItemManager::getInstance() {
  static GroundItemManager instance;
  return &instance;
}

void GroundItemManager::destroy() { noteNeighbourCall("GroundItemManager::destroy"); }

void GroundItemManager::update(float) { noteNeighbourCall("GroundItemManager::update"); }

void GroundItemManager::releaseAllItem() { noteNeighbourCall("GroundItemManager::releaseAllItem"); }
