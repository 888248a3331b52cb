// The physics world a scene can own: the joints added to it, kept in
// order, and a step the director runs each frame after the actions. The
// step simulates no forces: for each distance-limit joint it moves the
// dynamic body (the first one, when both are) along the line between the
// two anchors until their distance lies within the limits; two bodies that
// are not dynamic stay where they are. A joint whose body has lost its
// node (the node died) is dropped at the next step; one whose node is in
// another scene, or in none, is passed over.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class PhysicsJoint;
class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene* scene);
  ~PhysicsWorld();
  Scene* getScene() const { return m_scene; }

  // Takes the joint; null adds nothing.
  void addJoint(PhysicsJoint* joint);
  void removeAllJoints();
  std::vector<PhysicsJoint*> getJoints() const;

  void step(float dt);

  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

 private:
  Scene* m_scene;
  std::vector<std::unique_ptr<PhysicsJoint>> m_joints;
};

}  // namespace engine
