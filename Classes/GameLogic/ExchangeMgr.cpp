#include "GameLogic/ExchangeMgr.h"

#include "Base/NeighbourCalls.h"

ExchangeMgr* ExchangeMgr::getInstance() {
  static ExchangeMgr instance;
  return &instance;
}

void ExchangeMgr::Init() { noteNeighbourCall("ExchangeMgr::Init"); }

void ExchangeMgr::Destroy() { noteNeighbourCall("ExchangeMgr::Destroy"); }
