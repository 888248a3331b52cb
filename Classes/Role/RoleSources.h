// What the roles need of the current map and of the world, as two narrow
// interfaces that those higher managers implement and register: the map
// manager when it is made (tile size, the tile under a point, drawing
// depth, alpha marks, the tiles the map blocks and the two layers roles
// stand in), the world manager when it opens (the server's version,
// whether a map change is under way, the deletion of a script window by
// its tag and the NPCs' script distance listeners).
//
// Until one is registered there is no map: tiles are (0, 0), the tile size
// and every depth 0, nothing is alpha or blocked and nodes are added to no
// layer; and the world has version 0, changes no map, deletes nothing and
// its clock stands at 0.
#pragma once

#include <cstdint>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}

class Role;

class RoleMapSource {
 public:
  virtual ~RoleMapSource() = default;
  // Tile width and height in pixels.
  virtual engine::Size getTileSize() const = 0;
  // The tile under a map point.
  virtual CCMapPoint getTitleForMap(const engine::Vec2& point) const = 0;
  // The drawing depth of a node standing at a map point: lower points draw
  // in front.
  virtual float getZOrderAtPoint(const engine::Vec2& point) const = 0;
  // The tile under the point carries the alpha mark.
  virtual bool isAlpha(const engine::Vec2& point) const = 0;
  // The map data or a closed door blocks the tile; roles are not looked
  // at. A map that keeps no blocks answers with the default.
  virtual bool isBlockOnly(const CCMapPoint&) const { return false; }
  // The map's world layer (roles) and head-bar layer; each holds the node.
  virtual void addWorldChild(engine::Node* node, int depth, int tag) = 0;
  virtual void addBloodChild(engine::Node* node, int depth, int tag) = 0;
  // Shakes the map (wait and time in milliseconds, amplitudes in pixels);
  // a map that cannot shake ignores it.
  virtual void playShake(int, int, int, int) {}
};

class RoleWorldSource {
 public:
  virtual ~RoleWorldSource() = default;
  // The server's version number received at login.
  virtual int getServerVersion() const = 0;
  // A map change is in progress.
  virtual bool isGotoNewMap() const = 0;
  // Deletes the world scene's script window with this tag, when there is one.
  virtual void deleteLayer(int tag) = 0;
  // The client clock in milliseconds.
  virtual int64_t getClientTime() const = 0;
  // Gives an NPC its script listener's radius; without a world it keeps
  // none.
  virtual void SetNpcDistListener(Role*) {}
  // Tells the NPC's script listener whether the local player is within
  // its radius; without a world nobody listens.
  virtual void DoNpcDistListener(int, bool) {}
};

// Registration; none unregisters. The registered object must outlive its
// use. Main thread only.
void setRoleMap(RoleMapSource* map);
void setRoleWorld(RoleWorldSource* world);
// Never none: without a registration the stand-ins above answer.
RoleMapSource& roleMap();
RoleWorldSource& roleWorld();
