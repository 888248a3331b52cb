#include "GameLogic/TitleMgr.h"

#include "Base/NeighbourCalls.h"

TitleMgr* TitleMgr::getInstance() {
  static TitleMgr instance;
  return &instance;
}

void TitleMgr::Init() { noteNeighbourCall("TitleMgr::Init"); }

void TitleMgr::initDB() { noteNeighbourCall("TitleMgr::initDB"); }

void TitleMgr::Destroy() { noteNeighbourCall("TitleMgr::Destroy"); }

const tagTitleProto* TitleMgr::getTitleProto(unsigned id) const {
  auto it = m_protos.find(id);
  return it == m_protos.end() ? nullptr : &it->second;
}
