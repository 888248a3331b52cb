// The map of the role benchmarks: 100 x 100 tiles of 48 x 32 pixels whose
// layers are nodes of the running scene.
#pragma once

#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"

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

}  // namespace bench
