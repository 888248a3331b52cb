#include "GameLogic/GoodsNameManager.h"

#include "Base/NeighbourCalls.h"

GoodsNameManager* GoodsNameManager::getInstance() {
  static GoodsNameManager instance;
  return &instance;
}

void GoodsNameManager::Init() { noteNeighbourCall("GoodsNameManager::Init"); }

void GoodsNameManager::Reset() { noteNeighbourCall("GoodsNameManager::Reset"); }
