// Joints between two bodies. The distance-limit joint keeps the distance
// between an anchor on each body (in the body's own space, from its
// centre) between a least and a greatest value. A joint holds a reference
// on both bodies.
#pragma once

#include "platform/engine/base/Vec2.h"

namespace engine {

class PhysicsBody;

class PhysicsJoint {
 public:
  virtual ~PhysicsJoint();
  PhysicsBody* getBodyA() const { return m_bodyA; }
  PhysicsBody* getBodyB() const { return m_bodyB; }

  PhysicsJoint(const PhysicsJoint&) = delete;
  PhysicsJoint& operator=(const PhysicsJoint&) = delete;

 protected:
  PhysicsJoint(PhysicsBody* a, PhysicsBody* b);

 private:
  PhysicsBody* m_bodyA;  // held
  PhysicsBody* m_bodyB;  // held
};

class PhysicsJointLimit : public PhysicsJoint {
 public:
  // Null unless both bodies are given; the world that it is added to owns it.
  static PhysicsJointLimit* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                      const Vec2& anchorB, float min, float max);

  const Vec2& getAnchr1() const { return m_anchorA; }
  const Vec2& getAnchr2() const { return m_anchorB; }
  float getMin() const { return m_min; }
  float getMax() const { return m_max; }

 private:
  PhysicsJointLimit(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB,
                    float min, float max);

  Vec2 m_anchorA;
  Vec2 m_anchorB;
  float m_min;
  float m_max;
};

}  // namespace engine
