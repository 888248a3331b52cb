#include "GameLogic/MallMgr.h"

#include "Base/NeighbourCalls.h"

MallMgr* MallMgr::getInstance() {
  static MallMgr instance;
  return &instance;
}

void MallMgr::Init() { noteNeighbourCall("MallMgr::Init"); }

void MallMgr::Destroy() { noteNeighbourCall("MallMgr::Destroy"); }
