#include "GameLogic/PackageManager.h"

#include "Base/NeighbourCalls.h"

int32_t PackageManager::MsgCostId = 0;
std::vector<int32_t> PackageManager::gGatherItemId;

PackageManager* PackageManager::getInstance() {
  static PackageManager instance;
  return &instance;
}

const ItemTypeData* PackageManager::getPackateForTypeid(uint32_t) const { return nullptr; }

void PackageManager::destroy() { noteNeighbourCall("PackageManager::destroy"); }
