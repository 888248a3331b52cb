#include "GameLogic/AutoActionMgr.h"

#include "Base/NeighbourCalls.h"

AutoActionMgr* AutoActionMgr::getInstance() {
  static AutoActionMgr instance;
  return &instance;
}

void AutoActionMgr::Init() { noteNeighbourCall("AutoActionMgr::Init"); }

void AutoActionMgr::Destroy() { noteNeighbourCall("AutoActionMgr::Destroy"); }
