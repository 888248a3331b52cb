// The root of a node tree that the director runs. A scene covers the
// window: it takes the window size and keeps its lower-left corner at its
// position whatever its anchor. A scene made with initWithPhysics owns a
// physics world for its life.
#pragma once

#include <memory>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  bool initWithPhysics();
  // Null unless the scene was made with its physics world.
  PhysicsWorld* getPhysicsWorld() const { return m_physicsWorld.get(); }

 private:
  std::unique_ptr<PhysicsWorld> m_physicsWorld;
};

}  // namespace engine
