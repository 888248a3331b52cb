// The map of the role benchmarks: 100 x 100 tiles of 48 x 32 pixels whose
// layers are nodes of the running scene; and the crowd the world
// benchmarks stand on it.
#pragma once

#include <functional>

#include "Framework/World.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace bench {

class BenchMap : public RoleMapSource {
 public:
  explicit BenchMap(engine::Node* scene)
      : m_world(engine::Node::create()), m_blood(engine::Node::create()) {
    scene->addChild(m_world, 1);
    scene->addChild(m_blood, 2);
  }
  engine::Size getTileSize() const override { return {48, 32}; }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return {static_cast<int>(p.x / 48), static_cast<int>(p.y / 32)};
  }
  float getZOrderAtPoint(const engine::Vec2& p) const override { return 3200 - p.y; }
  bool isAlpha(const engine::Vec2&) const override { return false; }
  void addWorldChild(engine::Node* node, int depth, int tag) override {
    m_world->addChild(node, depth, tag);
  }
  void addBloodChild(engine::Node* node, int depth, int tag) override {
    m_blood->addChild(node, depth, tag);
  }

 private:
  engine::Node* m_world;
  engine::Node* m_blood;
};

// A fresh director with a running scene, this map as the roles' map and a
// fresh role manager whose local player (id 1) stands at `centre`; all
// gone with it.
class RoleBench {
 public:
  explicit RoleBench(const engine::Vec2& centre) : m_map(startTestDirector()) {
    setRoleMap(&m_map);
    RoleManager::destroyInstance();
    RoleManager* roles = RoleManager::getInstance();
    roles->init();
    roles->getLocalPlayer()->_id = 1;
    roles->getLocalPlayer()->addToMap();
    roles->getLocalPlayer()->setPosition(centre);
  }
  ~RoleBench() {
    RoleManager::destroyInstance();
    setRoleMap(nullptr);
    engine::Director::getInstance()->reset();
  }
  RoleBench(const RoleBench&) = delete;
  RoleBench& operator=(const RoleBench&) = delete;

 private:
  BenchMap m_map;
};

// A fresh role manager with its local player (id 1) at `centre`, the world
// open on the scene, and `count` players standing in view, ids from 100,
// the k-th at spot(k). Answers the role manager.
inline RoleManager* startCrowd(engine::Scene* scene, const engine::Vec2& centre, int count,
                               const std::function<engine::Vec2(int)>& spot) {
  RoleManager::destroyInstance();
  RoleManager* roles = RoleManager::getInstance();
  roles->init();
  LocalPlayer* local = roles->getLocalPlayer();
  local->_id = 1;
  local->addToMap();
  local->setPosition(centre);
  World::SetScene(scene);
  World::getInstance()->open();
  for (int k = 0; k < count; ++k) {
    Player* player = roles->newPlayer();
    player->initBloodUi();
    player->_id = 100 + static_cast<uint32_t>(k);
    player->initFsm();
    player->addToMap();
    player->setAttribute(ERA_Speed, 96);
    player->loadAnimate(0);
    player->setPosition(spot(k));
    roles->AddRole(player);
  }
  return roles;
}

}  // namespace bench
