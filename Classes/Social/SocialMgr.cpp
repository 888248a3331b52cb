#include "Social/SocialMgr.h"

#include "Base/NeighbourCalls.h"

SocialMgr* SocialMgr::getInstance() {
  static SocialMgr manager;
  return &manager;
}

void SocialMgr::CancelCompractice() { noteNeighbourCall("SocialMgr::CancelCompractice"); }
