// The registered map and roles of the effects, or stand-ins with no map
// and no role.
#include "Effect/EffectSources.h"

#include "Base/MissingSource.h"

namespace {

class NoMap : public EffectMapSource {
 public:
  void addWorldChild(engine::Node*, int, int) override {}
  void addBloodChild(engine::Node*, int, int) override {}
  float getMaxZOrderAtPoint(const engine::Vec2&) const override { return 0; }
  engine::Vec2 getMapForTitle(const CCMapPoint&) const override { return {}; }
  std::optional<int> getBufferEffectID(int) override { return std::nullopt; }
};

// Answers as if each role were gone, so callers need only the one path they already have for a
// vanished role.
class NoRoles : public EffectRoleSource {
 public:
  uint32_t roleID(const Role*) const override { return 0; }
  std::optional<EffectRole> findRole(uint32_t) const override { return std::nullopt; }
  std::optional<engine::Vec2> localPlayerPosition() const override { return std::nullopt; }
  void keepEffect(uint32_t, CEffectItem*) override {}
  void addEffectNode(uint32_t, engine::Node*) override {}
  void removeBufferID(uint32_t, int) override {}
};

NoMap g_noMap;
NoRoles g_noRoles;
EffectMapSource* g_map = nullptr;
EffectRoleSource* g_roles = nullptr;

MissingSource g_missingMap("EffectMapSource", "effects join no map");
MissingSource g_missingRoles("EffectRoleSource", "effects find no role");

}  // namespace

void setEffectMap(EffectMapSource* map) {
  g_map = map;
  g_missingMap.rearm();
}

void setEffectRoles(EffectRoleSource* roles) {
  g_roles = roles;
  g_missingRoles.rearm();
}

// The choice is made anew at each call, so a registration counts from the next call on. A caller
// that keeps the reference would go on using the old source.
EffectMapSource& effectMap() {
  if (g_map) return *g_map;
  g_missingMap.note();
  return g_noMap;
}

// Works as effectMap does, with a registration of its own: either source can be set while the
// other is still absent.
EffectRoleSource& effectRoles() {
  if (g_roles) return *g_roles;
  g_missingRoles.note();
  return g_noRoles;
}
