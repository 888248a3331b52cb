#include "GameLogic/ExchangeBusinessMgr.h"

#include "Base/NeighbourCalls.h"

ExchangeBusinessMgr* ExchangeBusinessMgr::getInstance() {
  static ExchangeBusinessMgr instance;
  return &instance;
}

void ExchangeBusinessMgr::Init() { noteNeighbourCall("ExchangeBusinessMgr::Init"); }

void ExchangeBusinessMgr::Destroy() { noteNeighbourCall("ExchangeBusinessMgr::Destroy"); }

void ExchangeBusinessMgr::Reset() { noteNeighbourCall("ExchangeBusinessMgr::Reset"); }

void ExchangeBusinessMgr::CancleExchange() {
  noteNeighbourCall("ExchangeBusinessMgr::CancleExchange");
}
