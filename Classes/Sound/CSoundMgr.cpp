#include "Sound/CSoundMgr.h"

#include "Base/NeighbourCalls.h"

CSoundMgr* CSoundMgr::getHinstance() {
  static CSoundMgr instance;
  return &instance;
}

void CSoundMgr::endRound() { noteNeighbourCall("CSoundMgr::endRound"); }
