#include "GameLogic/RewardMgr.h"

#include "Base/NeighbourCalls.h"

RewardMgr* RewardMgr::getInstance() {
  static RewardMgr instance;
  return &instance;
}

void RewardMgr::init() { noteNeighbourCall("RewardMgr::init"); }

void RewardMgr::sendServerActivityNotice() {
  noteNeighbourCall("RewardMgr::sendServerActivityNotice");
}
