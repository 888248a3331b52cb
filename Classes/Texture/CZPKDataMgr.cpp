#include "Texture/CZPKDataMgr.h"

#include "Base/NeighbourCalls.h"

CZPKDataMgr* CZPKDataMgr::hInstance() {
  static CZPKDataMgr instance;
  return &instance;
}

void CZPKDataMgr::update(float) { noteNeighbourCall("CZPKDataMgr::update"); }
