#include "GameLogic/TitleMgr.h"

#include "Base/NeighbourCalls.h"

TitleMgr* TitleMgr::getInstance() {
  static TitleMgr instance;
  return &instance;
}

void TitleMgr::Init() { noteNeighbourCall("TitleMgr::Init"); }

void TitleMgr::initDB() { noteNeighbourCall("TitleMgr::initDB"); }

void TitleMgr::Destroy() { noteNeighbourCall("TitleMgr::Destroy"); }
