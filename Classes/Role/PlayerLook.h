// A role drawn as a player: other players and avatar monsters share the
// eight picture layers with a player's drawing orders and the look put
// together from the display ids. Nothing is made or loaded yet: each call
// is noted.
#pragma once

class Role;

namespace PlayerLook {

// The eight plain layer nodes under the role's node.
void makeLayers(Role& role);
// Loads the layers' actors from the role's display ids, sex and mount.
void assemble(Role& role);

}  // namespace PlayerLook
