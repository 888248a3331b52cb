#include "Social/SocialMgr.h"

#include "Base/NeighbourCalls.h"

SocialMgr* SocialMgr::getInstance() {
  static SocialMgr instance;
  return &instance;
}

void SocialMgr::CancelCompractice() { noteNeighbourCall("SocialMgr::CancelCompractice"); }
