// The roles' answer to the effects: the role manager's role by id, its
// position, riding and visibility, and the role operations the effects
// ask for. The role manager registers it for its lifetime.
#pragma once

#include "Effect/EffectSources.h"

class RoleEffects : public EffectRoleSource {
 public:
  uint32_t roleID(const Role* role) const override;
  std::optional<EffectRole> findRole(uint32_t roleId) const override;
  std::optional<engine::Vec2> localPlayerPosition() const override;
  void keepEffect(uint32_t roleId, CEffectItem* item) override;
  void addEffectNode(uint32_t roleId, engine::Node* node) override;
  void removeBufferID(uint32_t roleId, int bufferId) override;
};
