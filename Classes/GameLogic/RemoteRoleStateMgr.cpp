#include "GameLogic/RemoteRoleStateMgr.h"

#include "Base/NeighbourCalls.h"

RemoteRoleStateMgr* RemoteRoleStateMgr::getInstance() {
  static RemoteRoleStateMgr instance;
  return &instance;
}

void RemoteRoleStateMgr::init() { noteNeighbourCall("RemoteRoleStateMgr::init"); }

void RemoteRoleStateMgr::Destroy() { noteNeighbourCall("RemoteRoleStateMgr::Destroy"); }
