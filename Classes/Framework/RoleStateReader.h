// The one checked reader of the account's role list and of the local
// player's initial state, shared by role selection and the silent replay,
// and the one routine that applies an initial state to the local player:
// at the first entry into the world, or as the replay's restore in place.
//
// The initial state comes in the 32-bit layout or the _ex layout, whose
// attributes, experience and recharge total are 64-bit; a 64-bit value
// given to a 32-bit target keeps its low 32 bits. A message short of its
// layout, or of the buffs it counts, is refused with one line. Main thread
// only.
#pragma once

#include <cstdint>

#include "Proto/SelectRoleMsg.h"
#include "Socket/net_view.h"

class LocalPlayer;

// The records of a role list; none (with one line) when the message is
// short or counts more records than follow.
net_tail<NET_SIS_enum_role, tagSimRole> viewRoleList(const s_net_cmd* cmd);

enum class RoleInitApply {
  FirstEntry,  // also sets the spouse and empties the pending attribute changes
  Restore,     // also clears the stall: the role comes back in place
};

class RoleInitStateView {
 public:
  // Empty for a message of neither layout (silently) or a short or lying
  // one (one line).
  explicit RoleInitStateView(const s_net_cmd* cmd);

  explicit operator bool() const { return m_cmd != nullptr; }
  void applyTo(LocalPlayer& player, RoleInitApply how) const;

 private:
  const s_net_cmd* m_cmd = nullptr;
  bool m_ex = false;
  const unsigned char* m_buffs = nullptr;
};
