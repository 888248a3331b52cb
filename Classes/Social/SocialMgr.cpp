#include "Social/SocialMgr.h"

#include "Base/NeighbourCalls.h"

SocialMgr* SocialMgr::getInstance() {
  static SocialMgr manager;
  return &manager;
}

void SocialMgr::CancelCompractice() { noteNeighbourCall("SocialMgr::CancelCompractice"); }

void SocialMgr::Init() { noteNeighbourCall("SocialMgr::Init"); }

void SocialMgr::Destroy() { noteNeighbourCall("SocialMgr::Destroy"); }

void SocialMgr::InitData() { noteNeighbourCall("SocialMgr::InitData"); }
