/*
 * Holds both bodies by reference count from a joint's construction to its destruction, so its body
 * pointers stay valid throughout.
 */
#include "platform/engine/physics/PhysicsJoint.h"

#include <new>

#include "platform/engine/physics/PhysicsBody.h"

namespace engine {

// Neither pointer is checked here; `construct` refuses null bodies beforehand.
PhysicsJoint::PhysicsJoint(PhysicsBody* a, PhysicsBody* b) : m_bodyA(a), m_bodyB(b) {
  m_bodyA->retain();
  m_bodyB->retain();
}

PhysicsJoint::~PhysicsJoint() {
  m_bodyA->release();
  m_bodyB->release();
}

PhysicsJointLimit::PhysicsJointLimit(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                     const Vec2& anchorB, float min, float max)
    : PhysicsJoint(a, b), m_anchorA(anchorA), m_anchorB(anchorB), m_min(min), m_max(max) {}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                                const Vec2& anchorB, float min, float max) {
  if (!a || !b) return nullptr;
  // Also null when allocation fails. Joints are not reference counted: the result is a plain
  // owning pointer.
  return new (std::nothrow) PhysicsJointLimit(a, b, anchorA, anchorB, min, max);
}

}  // namespace engine
