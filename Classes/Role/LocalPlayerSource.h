// The local player as the item rules and the script host read it
// (GameLogic/ItemRuleSources.h): each answer is taken from the role
// manager's local player of the moment, none while there is none. The
// role manager registers it when it makes the local player. Main thread
// only.
#pragma once

#include "GameLogic/ItemRuleSources.h"

class RoleManagerLocalPlayer : public LocalPlayerSource {
 public:
  std::optional<LocalPlayerFacts> localPlayer() const override;
};

// The one object the role manager registers.
const LocalPlayerSource& roleManagerLocalPlayer();
