// The physics world a scene can own. So far it only exists: bodies and
// joints come with the first node that asks for them.
#pragma once

namespace engine {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene* scene) : m_scene(scene) {}
  Scene* getScene() const { return m_scene; }

 private:
  Scene* m_scene;
};

}  // namespace engine
