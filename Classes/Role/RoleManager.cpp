#include "Role/RoleManager.h"

#include "Base/NeighbourCalls.h"

namespace {

RoleManager* g_registered = nullptr;

}  // namespace

RoleManager* RoleManager::getInstance() {
  static RoleManager instance;
  return g_registered ? g_registered : &instance;
}

void RoleManager::setInstance(RoleManager* manager) { g_registered = manager; }

void RoleManager::init() { _localPlayer = std::make_unique<LocalPlayer>(); }

void RoleManager::destory() {
  noteNeighbourCall("RoleManager::destory");
  _localPlayer.reset();
}

void RoleManager::update(float) { noteNeighbourCall("RoleManager::update"); }

void RoleManager::clearAllRemote(bool) { noteNeighbourCall("RoleManager::clearAllRemote"); }

// No roles are in view until the role manager keeps them.
Role* RoleManager::findRoleOny(uint32_t roleId) const {
  LocalPlayer* player = getLocalPlayer();
  return roleId != 0 && player && player->_id == roleId ? player : nullptr;
}

Role* RoleManager::findRole(uint32_t roleId, bool, bool) { return findRoleOny(roleId); }

uint32_t RoleManager::isRoleStand(const CCMapPoint&, int, int) const { return 0; }

uint32_t RoleManager::clickRole(const engine::Vec2&, bool, bool, bool) { return 0; }

uint32_t RoleManager::PointRoleForMap(const CCMapPoint&, int&) const { return 0; }

RoleManager::CreatureInfo RoleManager::getCreatureInfo(uint32_t) { return {}; }
