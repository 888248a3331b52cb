#include "GameLogic/ExchangeBusinessMgr.h"

#include "Base/NeighbourCalls.h"

ExchangeBusinessMgr* ExchangeBusinessMgr::getInstance() {
  static ExchangeBusinessMgr instance;
  return &instance;
}

void ExchangeBusinessMgr::CancleExchange() {
  noteNeighbourCall("ExchangeBusinessMgr::CancleExchange");
}
