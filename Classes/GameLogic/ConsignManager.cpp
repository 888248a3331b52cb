#include "GameLogic/ConsignManager.h"

#include "Base/NeighbourCalls.h"

ConsignManager* ConsignManager::getInstance() {
  static ConsignManager instance;
  return &instance;
}

void ConsignManager::Init() { noteNeighbourCall("ConsignManager::Init"); }

void ConsignManager::Destroy() { noteNeighbourCall("ConsignManager::Destroy"); }

void ConsignManager::Reset() { noteNeighbourCall("ConsignManager::Reset"); }
