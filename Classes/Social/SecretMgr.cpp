#include "Social/SecretMgr.h"

#include "Base/NeighbourCalls.h"

SecretMgr* SecretMgr::getInstance() {
  static SecretMgr instance;
  return &instance;
}

void SecretMgr::Init() { noteNeighbourCall("SecretMgr::Init"); }

void SecretMgr::Destroy() { noteNeighbourCall("SecretMgr::Destroy"); }

void SecretMgr::Reset() { noteNeighbourCall("SecretMgr::Reset"); }
