// The map's face as the ground items use it, for the tests and benchmarks
// of the ground-item manager: a 100 x 100 map of 48 x 32 pixel tiles, a
// ground-item layer and a world layer for the scene, the depth at a point
// the map's height in pixels minus y. What the items draw with (frame
// nodes, labels, slag heaps) is the user's to give.
#pragma once

#include "GameLogic/ManagerSources.h"
#include "platform/engine/nodes/Node.h"

namespace testground {

class GroundItemMap : public ManagerMap {
 public:
  GroundItemMap() {
    ground = engine::Node::create();
    ground->retain();
    world = engine::Node::create();
    world->retain();
  }
  ~GroundItemMap() override {
    ground->removeFromParent();
    world->removeFromParent();
    ground->release();
    world->release();
  }
  GroundItemMap(const GroundItemMap&) = delete;
  GroundItemMap& operator=(const GroundItemMap&) = delete;

  // Puts both layers on the scene, the world layer above.
  void attach(engine::Node* scene) {
    ground->removeFromParent();
    world->removeFromParent();
    scene->addChild(ground, 1);
    scene->addChild(world, 2);
  }

  static engine::Vec2 centreOf(const CCMapPoint& tile) {
    return {static_cast<float>(tile._X * 48 + 24), static_cast<float>(tile._Y * 32 + 16)};
  }

  void SetAutoFindMap(bool) override {}
  void addGroundItem(engine::Node* node) override { ground->addChild(node); }
  void addWorldChild(engine::Node* node, int zOrder, int tag) override {
    world->addChild(node, zOrder, tag);
  }
  float getZOrderAtPoint(const engine::Vec2& p) const override { return 3200 - p.y; }
  float getMaxZOrderAtPoint(const engine::Vec2&) const override { return 5000; }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return {static_cast<int>(p.x / 48), static_cast<int>(p.y / 32)};
  }
  CCMapPoint mapTiles() const override { return {100, 100}; }

  engine::Node* ground = nullptr;
  engine::Node* world = nullptr;
};

}  // namespace testground
