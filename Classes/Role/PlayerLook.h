// A role drawn as a player: other players and avatar monsters share the
// eight picture layers with a player's drawing orders and the look put
// together from the display ids, the sex, the hair and the mount.
#pragma once

class Role;

namespace PlayerLook {

// The missing layer nodes under the role's node, in the order body,
// simplified body, head, weapon, shield, wing, cloak, mount.
void makeLayers(Role& role);
// Loads the layers' actors from the role's display ids, sex and mount: a
// body without a file falls back to the rider's or the unclothed body,
// then to display row 100 (101 for a woman); the hat wins over the head,
// the hair record is used only without either, and a fashion look shows
// no head; the mount shows only while riding.
void assemble(Role& role);

}  // namespace PlayerLook
