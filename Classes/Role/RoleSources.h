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
#include <string>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}

class Role;
struct stuDBBuffer;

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
  // Buffs, remains and touch; without a map: no buff record, no remains
  // and screen points taken as they are.
  virtual stuDBBuffer* getBufferForDB(int) { return nullptr; }
  virtual void addSkeletionToMap(const engine::Vec2&, const std::string&) {}
  virtual engine::Vec2 convertToWoldPos(const engine::Vec2& point) const { return point; }
  // The area kind of the role's place, as the map manager answers it (true
  // taken as 1, the normal kind: no spot is the safe kind 2).
  virtual bool checkRoleArea(const Role*) const { return true; }
  // The tile lies in the current map's siege area.
  virtual bool is_in_attack_city_area(float, float) const { return false; }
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
  // The world scene, which holds the progress bars; none without a world.
  virtual engine::Node* getScene() const { return nullptr; }
  // Refreshes the display of one attribute of the local player.
  virtual void UpDataRoleAttType(int16_t) {}
  // The siege state (1 while a siege runs); none without a world.
  virtual uint32_t GetAttackCityState() const { return 0; }
};

// Registration; none unregisters. The registered object must outlive its
// use. Main thread only.
void setRoleMap(RoleMapSource* map);
void setRoleWorld(RoleWorldSource* world);
// Never none: without a registration the stand-ins above answer.
RoleMapSource& roleMap();
RoleWorldSource& roleWorld();
