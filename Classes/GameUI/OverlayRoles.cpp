// The registered roles of the overlays, or a stand-in with no local player.
#include "GameUI/OverlayRoles.h"

#include "Base/MissingSource.h"

namespace {

class NoRoles : public OverlayRoles {
 public:
  uint32_t localPlayerId() const override { return 0; }
  int sayOffY() const override { return 0; }
};

const NoRoles g_noRoles;
const OverlayRoles* g_roles = nullptr;

MissingSource g_missing("OverlayRoles", "no local player; chat bubbles at y 0");

}  // namespace

void setOverlayRoles(const OverlayRoles* roles) {
  g_roles = roles;
  g_missing.rearm();
}

const OverlayRoles& overlayRoles() {
  if (g_roles) return *g_roles;
  g_missing.note();
  return g_noRoles;
}
