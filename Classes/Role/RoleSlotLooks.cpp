/*
 * Looks up the local player or a role afresh at every question and keeps no copy, so the answers
 * follow the roles' current attributes. A player or role that is not found gives an empty
 * optional.
 */
#include "Role/RoleSlotLooks.h"

#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

std::optional<SlotPlayerLooks> RoleSlotLooks::localPlayer() const {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return std::nullopt;
  return SlotPlayerLooks{static_cast<int>(player->getAttribute(ERA_SEX)),
                         static_cast<int>(player->getAttribute(ERA_Hair))};
}

std::optional<int> RoleSlotLooks::roleHair(uint32_t roleId) const {
  Role* role = RoleManager::getInstance()->findRoleOny(roleId);
  if (!role) return std::nullopt;
  return static_cast<int>(role->getAttribute(ERA_Hair));
}

std::string RoleSlotLooks::nudeModel(int sex) const {
  // Any sex value other than 1 gets the W picture.
  return sex == 1 ? Role::gStrRoleNudeModelM : Role::gStrRoleNudeModelW;
}

const SlotRoleSource& roleSlotLooks() {
  static const RoleSlotLooks looks;
  return looks;
}
