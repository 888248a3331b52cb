// The roles' answer to the item slots' paper dolls
// (ZrExtend/SlotSources.h): the role manager's local player and roles of
// the moment, and the unclad body pictures. The role manager registers it
// when it makes the local player. Main thread only.
#pragma once

#include "ZrExtend/SlotSources.h"

class RoleSlotLooks : public SlotRoleSource {
 public:
  std::optional<SlotPlayerLooks> localPlayer() const override;
  std::optional<int> roleHair(uint32_t roleId) const override;
  std::string nudeModel(int sex) const override;
};

// The one object the role manager registers.
const SlotRoleSource& roleSlotLooks();
