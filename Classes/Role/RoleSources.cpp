/*
 * Holds one registered map and one registered world, and falls back to a do-nothing object while
 * either is null. Callers can thus use the reference they get without a null test. Each
 * registration, a null one included, rearms the notice that the getter gives on falling back.
 */
#include "Role/RoleSources.h"

#include "Base/MissingSource.h"

namespace {

class NoMap : public RoleMapSource {
 public:
  engine::Size getTileSize() const override { return {}; }
  CCMapPoint getTitleForMap(const engine::Vec2&) const override { return {}; }
  float getZOrderAtPoint(const engine::Vec2&) const override { return 0; }
  bool isAlpha(const engine::Vec2&) const override { return false; }
  void addWorldChild(engine::Node*, int, int) override {}
  void addBloodChild(engine::Node*, int, int) override {}
};

class NoWorld : public RoleWorldSource {
 public:
  int getServerVersion() const override { return 0; }
  bool isGotoNewMap() const override { return false; }
  void deleteLayer(int) override {}
  int64_t getClientTime() const override { return 0; }
};

NoMap g_noMap;
NoWorld g_noWorld;
RoleMapSource* g_map = nullptr;
RoleWorldSource* g_world = nullptr;

MissingSource g_missingMap("RoleMapSource", "no map: roles are added to no layer");
MissingSource g_missingWorld("RoleWorldSource", "no world: version 0 and the clock at 0");

}  // namespace

void setRoleMap(RoleMapSource* map) {
  g_map = map;
  g_missingMap.rearm();
}
void setRoleWorld(RoleWorldSource* world) {
  g_world = world;
  g_missingWorld.rearm();
}

// A reference kept across setRoleMap still points at the earlier object, so fetch it anew for each
// use.
RoleMapSource& roleMap() {
  if (g_map) return *g_map;
  g_missingMap.note();
  return g_noMap;
}

RoleWorldSource& roleWorld() {
  if (g_world) return *g_world;
  g_missingWorld.note();
  return g_noWorld;
}
