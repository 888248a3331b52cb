#include "Role/RoleSources.h"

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

}  // namespace

void setRoleMap(RoleMapSource* map) { g_map = map; }
void setRoleWorld(RoleWorldSource* world) { g_world = world; }
RoleMapSource& roleMap() { return g_map ? *g_map : g_noMap; }
RoleWorldSource& roleWorld() { return g_world ? *g_world : g_noWorld; }
