#include "Role/RoleManager.h"

#include "Base/NeighbourCalls.h"

RoleManager* RoleManager::getInstance() {
  static RoleManager instance;
  return &instance;
}

void RoleManager::init() { _localPlayer = std::make_unique<LocalPlayer>(); }

void RoleManager::destory() {
  noteNeighbourCall("RoleManager::destory");
  _localPlayer.reset();
}

void RoleManager::update(float) { noteNeighbourCall("RoleManager::update"); }

void RoleManager::clearAllRemote(bool) { noteNeighbourCall("RoleManager::clearAllRemote"); }
