// What the in-world overlays need of the roles, as a narrow interface the
// role manager registers (it stands above them): the local player's id and
// the height of the chat-bubble node over a role. Until one is registered
// there is no local player (id 0) and the bubbles stand at y 0.
#pragma once

#include <cstdint>

class OverlayRoles {
 public:
  virtual ~OverlayRoles() = default;
  // The local player's role id; 0 while there is none.
  virtual uint32_t localPlayerId() const = 0;
  // The y of the chat-bubble node in a head bar's space.
  virtual int sayOffY() const = 0;
};

// Main thread only; the source must outlive its registration. Null takes
// it off.
void setOverlayRoles(const OverlayRoles* roles);
// Never none: without a registration, the stand-in above answers.
const OverlayRoles& overlayRoles();
