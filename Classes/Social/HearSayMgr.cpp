#include "Social/HearSayMgr.h"

#include "Base/NeighbourCalls.h"

HearSayMgr* HearSayMgr::getInstance() {
  static HearSayMgr instance;
  return &instance;
}

void HearSayMgr::Init() { noteNeighbourCall("HearSayMgr::Init"); }

void HearSayMgr::Destroy() { noteNeighbourCall("HearSayMgr::Destroy"); }
