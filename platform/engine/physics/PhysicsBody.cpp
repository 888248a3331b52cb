/*
 * Makes circular bodies and places them through their node, converting between world space and the
 * space of the node's parent.
 */
#include "platform/engine/physics/PhysicsBody.h"

#include <new>

#include "platform/engine/nodes/Node.h"

namespace engine {

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > 0)) return nullptr;
  auto* body = new (std::nothrow) PhysicsBody();
  if (!body) return nullptr;
  body->m_radius = radius;
  body->m_material = material;
  body->m_offset = offset;
  // The autorelease pool takes over the creating reference; a caller keeping the body must retain
  // it.
  body->autorelease();
  return body;
}

Vec2 PhysicsBody::getPosition() const {
  if (!m_node) return Vec2::ZERO;
  Node* parent = m_node->getParent();
  return parent ? parent->convertToWorldSpace(m_node->getPosition()) : m_node->getPosition();
}

void PhysicsBody::setPosition(const Vec2& world) {
  if (!m_node) return;
  Node* parent = m_node->getParent();
  m_node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}

}  // namespace engine
