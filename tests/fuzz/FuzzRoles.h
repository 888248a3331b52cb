// The roles' world and map for the fuzz targets over role handlers: a world
// of server version 0 whose scene the target sets, never changing map, and
// a flat map of 48 x 32 pixel tiles that shows nothing; and a new role
// manager over them for each input.
#pragma once

#include "FreshStart.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"

namespace fuzz {

class RoleScene : public RoleWorldSource {
 public:
  int getServerVersion() const override { return 0; }
  bool isGotoNewMap() const override { return false; }
  void deleteLayer(int) override {}
  int64_t getClientTime() const override { return 0; }
  engine::Node* getScene() const override { return scene; }
  engine::Node* scene = nullptr;
};

class FlatRoleMap : public RoleMapSource {
 public:
  engine::Size getTileSize() const override { return {48, 32}; }
  CCMapPoint getTitleForMap(const engine::Vec2&) const override { return {}; }
  float getZOrderAtPoint(const engine::Vec2&) const override { return 0; }
  bool isAlpha(const engine::Vec2&) const override { return false; }
  void addWorldChild(engine::Node*, int, int) override {}
  void addBloodChild(engine::Node*, int, int) override {}
};

// A new engine, Lua state and role manager over the world and the map,
// with a warrior as the local player of the id.
inline RoleManager* freshRoles(RoleScene& world, RoleMapSource& map, uint32_t localId) {
  world.scene = freshEngine();
  freshLua();
  setRoleWorld(&world);
  setRoleMap(&map);
  RoleManager::destroyInstance();
  RoleManager* roles = RoleManager::getInstance();
  roles->init();
  LocalPlayer* local = roles->getLocalPlayer();
  local->_id = localId;
  local->setAttribute(ERA_ROLETYPE, 1);
  return roles;
}

inline void endRoles() {
  RoleManager::getInstance()->destory();
  RoleManager::destroyInstance();
  setRoleMap(nullptr);
  setRoleWorld(nullptr);
}

}  // namespace fuzz
