#include "GameLogic/InstanceMgr.h"

#include "Base/NeighbourCalls.h"

InstanceMgr* InstanceMgr::getInstance() {
  static InstanceMgr instance;
  return &instance;
}

void InstanceMgr::update(float) { noteNeighbourCall("InstanceMgr::update"); }
