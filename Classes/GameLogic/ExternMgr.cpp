#include "GameLogic/ExternMgr.h"

#include "Base/NeighbourCalls.h"

ExternMgr* ExternMgr::getInstance() {
  static ExternMgr instance;
  return &instance;
}

void ExternMgr::Init() { noteNeighbourCall("ExternMgr::Init"); }

void ExternMgr::Destroy() { noteNeighbourCall("ExternMgr::Destroy"); }

void ExternMgr::initData() { noteNeighbourCall("ExternMgr::initData"); }
