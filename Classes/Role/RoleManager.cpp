#include "Role/RoleManager.h"

#include "Base/NeighbourCalls.h"

namespace {

RoleManager* gRegistered = nullptr;

}  // namespace

RoleManager* RoleManager::getInstance() {
  static RoleManager instance;
  return gRegistered ? gRegistered : &instance;
}

void RoleManager::setInstance(RoleManager* manager) { gRegistered = manager; }

void RoleManager::init() { _localPlayer = std::make_unique<LocalPlayer>(); }

void RoleManager::destory() {
  noteNeighbourCall("RoleManager::destory");
  _localPlayer.reset();
}

void RoleManager::update(float) { noteNeighbourCall("RoleManager::update"); }

void RoleManager::clearAllRemote(bool) { noteNeighbourCall("RoleManager::clearAllRemote"); }

// No roles are in view until the role manager keeps them.
Role* RoleManager::findRoleOny(uint32_t roleId) const {
  if (roleId == 0 || !_localPlayer || _localPlayer->_id != roleId) return nullptr;
  return _localPlayer.get();
}
