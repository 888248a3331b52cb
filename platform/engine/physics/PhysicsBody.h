// A physics body attached to a node: one circle with its material and
// offset, and the settings the engine's physics reads (dynamic, gravity,
// rotation, damping, group, category and collision bitmasks), all kept as
// given. The stand-in simulates no motion of its own; the world's step only
// keeps jointed bodies within their joints' limits (PhysicsWorld.h).
//
// The node holds one reference on its body; the body knows its node until
// the node dies.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

class Node;

struct PhysicsMaterial {
  float density = 0;
  float restitution = 0;
  float friction = 0;
};

class PhysicsBody : public Ref {
 public:
  // Null for a radius of 0 or less.
  static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {},
                                   const Vec2& offset = Vec2::ZERO);

  float getRadius() const { return m_radius; }
  const PhysicsMaterial& getMaterial() const { return m_material; }
  const Vec2& getOffset() const { return m_offset; }

  void setDynamic(bool dynamic) { m_dynamic = dynamic; }
  bool isDynamic() const { return m_dynamic; }
  void setGravityEnable(bool enable) { m_gravity = enable; }
  bool isGravityEnabled() const { return m_gravity; }
  void setRotationEnable(bool enable) { m_rotation = enable; }
  bool isRotationEnabled() const { return m_rotation; }
  void setLinearDamping(float damping) { m_linearDamping = damping; }
  float getLinearDamping() const { return m_linearDamping; }
  // Bodies of the same negative group never collide, of the same positive
  // group always do.
  void setGroup(int group) { m_group = group; }
  int getGroup() const { return m_group; }
  void setCategoryBitmask(int mask) { m_category = mask; }
  int getCategoryBitmask() const { return m_category; }
  void setCollisionBitmask(int mask) { m_collision = mask; }
  int getCollisionBitmask() const { return m_collision; }

  // The node the body is attached to; null before and after.
  Node* getNode() const { return m_node; }
  // The body's centre (its node's position) in world space.
  Vec2 getPosition() const;
  // Moves the node so that the body's centre is at the world point.
  void setPosition(const Vec2& world);

 private:
  friend class Node;

  float m_radius = 0;
  PhysicsMaterial m_material;
  Vec2 m_offset;
  bool m_dynamic = true;
  bool m_gravity = true;
  bool m_rotation = true;
  float m_linearDamping = 0;
  int m_group = 0;
  int m_category = -1;
  int m_collision = -1;
  Node* m_node = nullptr;  // not held
};

}  // namespace engine
