/*
 * Returns a role's current body frame, or -1 when it is missing, invisible or dead.
 */
#include "Role/RoleBodyFrames.h"

#include "Role/Role.h"
#include "Role/RoleManager.h"

int RoleBodyFrames::bodyFrame(uint32_t roleId) const {
  const Role* role = RoleManager::getInstance()->findRoleOny(roleId);
  if (!role || !role->isVisible() || role->isDead()) return -1;
  return role->getBodyFrame();
}
