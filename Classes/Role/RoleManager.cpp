#include "Role/RoleManager.h"

namespace {

RoleManager* gRegistered = nullptr;

}  // namespace

RoleManager* RoleManager::getInstance() {
  static RoleManager none;
  return gRegistered ? gRegistered : &none;
}

void RoleManager::setInstance(RoleManager* manager) { gRegistered = manager; }

Role* RoleManager::findRoleOny(uint32_t) const { return nullptr; }
