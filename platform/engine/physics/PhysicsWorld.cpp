/*
 * Owns the joints of one scene and corrects them once per step. A step first drops joints with a
 * detached body, then passes over those outside this scene, and hands each remaining distance
 * limit to `keepWithinLimits`, which moves at most one body through its node.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/PhysicsJoint.h"

namespace engine {

namespace {

bool orphaned(const PhysicsJoint& joint) {
  return !joint.getBodyA()->getNode() || !joint.getBodyB()->getNode();
}

// Moves `moved` so that its anchor lies `distance` from the other anchor,
// on the line the two anchors are on now (to the right when they meet).
void pull(PhysicsBody* moved, const Vec2& movedAnchor, const Vec2& otherAnchor, const Vec2& offset,
          float distance) {
  // With anchors at x = 0 (moved) and x = 10 and a distance of 4, the direction is (-1, 0) and the
  // moved anchor lands at x = 6. The offset is then subtracted because setPosition takes the
  // body's centre.
  Vec2 direction = (movedAnchor - otherAnchor).getNormalized();
  if (direction == Vec2::ZERO) direction = Vec2(1, 0);
  moved->setPosition(otherAnchor + direction * distance - offset);
}

void keepWithinLimits(const PhysicsJointLimit& joint) {
  PhysicsBody* a = joint.getBodyA();
  PhysicsBody* b = joint.getBodyB();
  const Vec2 anchorA = a->getPosition() + joint.getAnchr1();
  const Vec2 anchorB = b->getPosition() + joint.getAnchr2();
  const float distance = anchorA.getDistance(anchorB);
  // std::clamp needs its upper bound to be no less than its lower, so a maximum below the minimum
  // is raised to it: limits 5 and 3 always give 5.
  const float kept = std::clamp(distance, joint.getMin(), std::max(joint.getMin(), joint.getMax()));
  if (kept == distance) return;
  if (a->isDynamic())
    pull(a, anchorA, anchorB, joint.getAnchr1(), kept);
  else if (b->isDynamic())
    pull(b, anchorB, anchorA, joint.getAnchr2(), kept);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : m_scene(scene) {}

// Defined here, where PhysicsJoint is a complete type, as deleting through the unique_ptr
// requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::addJoint(PhysicsJoint* joint) {
  if (joint) m_joints.emplace_back(joint);
}

void PhysicsWorld::removeAllJoints() { m_joints.clear(); }

std::vector<PhysicsJoint*> PhysicsWorld::getJoints() const {
  std::vector<PhysicsJoint*> joints;
  for (const auto& joint : m_joints) joints.push_back(joint.get());
  return joints;
}

void PhysicsWorld::step(float) {
  // Must come before the loop, which dereferences both bodies' nodes unchecked.
  std::erase_if(m_joints, [](const auto& joint) { return orphaned(*joint); });
  for (const auto& joint : m_joints) {
    if (joint->getBodyA()->getNode()->getScene() != m_scene ||
        joint->getBodyB()->getNode()->getScene() != m_scene)
      continue;
    if (const auto* limit = dynamic_cast<const PhysicsJointLimit*>(joint.get()))
      keepWithinLimits(*limit);
  }
}

}  // namespace engine
