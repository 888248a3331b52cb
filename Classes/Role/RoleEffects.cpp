/*
 * Answers the effects' questions about roles by looking each id up in the role manager at the
 * moment of the call, so no role pointer is kept between calls. The lookup finds full roles and
 * the local player, not placeholders, and sends no request. For an unknown id the queries return
 * an empty optional and the operations do nothing.
 */
#include "Role/RoleEffects.h"

#include "Role/LocalPlayer.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"

namespace {

Role* roleOf(uint32_t id) { return RoleManager::getInstance()->findRoleOny(id); }

}  // namespace

uint32_t RoleEffects::roleID(const Role* role) const { return role ? role->_id : 0; }

std::optional<EffectRole> RoleEffects::findRole(uint32_t roleId) const {
  const Role* role = roleOf(roleId);
  if (!role) return std::nullopt;
  EffectRole seen;
  seen.position = role->getPosition();
  seen.rider = role->isRider();
  seen.visible = role->isVisible();
  const LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer();
  // The local player is in view by definition; others are measured against its position, and
  // without a local player no role is in view.
  seen.inView =
      role == local || (local && !Role::isOutsideView(seen.position, local->getPosition()));
  return seen;
}

std::optional<engine::Vec2> RoleEffects::localPlayerPosition() const {
  const LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer();
  if (!local) return std::nullopt;
  return local->getPosition();
}

void RoleEffects::keepEffect(uint32_t roleId, CEffectItem* item) {
  if (Role* role = roleOf(roleId)) role->addEffect(item);
}

void RoleEffects::addEffectNode(uint32_t roleId, engine::Node* node) {
  if (Role* role = roleOf(roleId)) role->addEffectNode(node);
}

void RoleEffects::removeBufferID(uint32_t roleId, int bufferId) {
  if (Role* role = roleOf(roleId)) role->removeBufferID(bufferId, true);
}
