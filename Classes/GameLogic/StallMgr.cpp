#include "GameLogic/StallMgr.h"

#include "Base/NeighbourCalls.h"

StallMgr* StallMgr::getInstance() {
  static StallMgr instance;
  return &instance;
}

void StallMgr::update(float) { noteNeighbourCall("StallMgr::update"); }

void StallMgr::Init() { noteNeighbourCall("StallMgr::Init"); }

void StallMgr::Destroy() { noteNeighbourCall("StallMgr::Destroy"); }

void StallMgr::Reset() { noteNeighbourCall("StallMgr::Reset"); }

void StallMgr::SetPlayerStallTitle(const std::string& name) {
  noteNeighbourCall("StallMgr::SetPlayerStallTitle " + name);
}

void StallMgr::GetAllGoodsFromSeller(uint32_t roleId) {
  noteNeighbourCall("StallMgr::GetAllGoodsFromSeller " + std::to_string(roleId));
}

void StallMgr::getStallName(unsigned roleId) {
  noteNeighbourCall("StallMgr::getStallName " + std::to_string(roleId));
}
