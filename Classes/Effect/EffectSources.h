// What the effects need of the map and of the roles, which stand above
// them, as two narrow interfaces those managers register: the map manager
// (its world and head-bar layers, the z-order above everything at a point,
// tile positions and the buffer table's effect groups) and the role
// manager (a role found by id with its position, riding and visibility;
// keeping an item, adding a node to its body, dropping a buffer).
//
// Effects never keep a role's pointer: they keep its id and find the role
// again before each use, so a role gone, or pooled again under another id,
// is simply not found. Until a source is registered there is no map (nodes
// join no layer, every z-order and position is 0, no buffer has an effect)
// and no role is found.
#pragma once

#include <cstdint>
#include <optional>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}

class CEffectItem;
class Role;

class EffectMapSource {
 public:
  virtual ~EffectMapSource() = default;
  // The map's world layer (roles and effects) and head-bar layer.
  virtual void addWorldChild(engine::Node* node, int zOrder, int tag) = 0;
  virtual void addBloodChild(engine::Node* node, int zOrder, int tag) = 0;
  // The z-order above everything on the current map.
  virtual float getMaxZOrderAtPoint(const engine::Vec2& point) const = 0;
  // World position of a tile.
  virtual engine::Vec2 getMapForTitle(const CCMapPoint& tile) const = 0;
  // The buffer effect group (`effectid`) of the buffer table's row; none
  // when the table has no row for the buffer id.
  virtual std::optional<int> getBufferEffectID(int bufferId) = 0;
};

// A role as the effects see it at one moment.
struct EffectRole {
  engine::Vec2 position;
  bool rider = false;
  bool visible = false;  // its display node is shown
  bool inView = false;   // the local player, or within its view
};

class EffectRoleSource {
 public:
  virtual ~EffectRoleSource() = default;
  // The id of a role the caller holds; 0 for none.
  virtual uint32_t roleID(const Role* role) const = 0;
  // The role with that id now; none for id 0 or when no role has it.
  virtual std::optional<EffectRole> findRole(uint32_t roleId) const = 0;
  // The local player's position; none before there is one.
  virtual std::optional<engine::Vec2> localPlayerPosition() const = 0;
  // The role keeps the item (one reference) and reports its position to it
  // every frame.
  virtual void keepEffect(uint32_t roleId, CEffectItem* item) = 0;
  // Adds a node without a parent to the role's body node.
  virtual void addEffectNode(uint32_t roleId, engine::Node* node) = 0;
  // The role drops its buffer, stopping and releasing its effect.
  virtual void removeBufferID(uint32_t roleId, int bufferId) = 0;
};

// Registration; none unregisters. The registered object must outlive its
// use. Main thread only.
void setEffectMap(EffectMapSource* map);
void setEffectRoles(EffectRoleSource* roles);
// Never none: without a registration the stand-ins above answer.
EffectMapSource& effectMap();
EffectRoleSource& effectRoles();
