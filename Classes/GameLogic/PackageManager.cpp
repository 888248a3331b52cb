#include "GameLogic/PackageManager.h"

#include "Base/NeighbourCalls.h"

PackageManager* PackageManager::getInstance() {
  static PackageManager instance;
  return &instance;
}

void PackageManager::destroy() { noteNeighbourCall("PackageManager::destroy"); }
