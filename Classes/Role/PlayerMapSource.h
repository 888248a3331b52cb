// What the local player needs of the current map beyond the roles' map
// face (RoleSources.h): blocking, tile centres, the neighbour in a
// direction, footstep sound units, the path search of its automatic run,
// and the few switches of the map manager that its steps and states reset.
// The map manager implements it and registers it; until then there is no
// map: every tile is blocked, no path is found and nothing sounds.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Vec2.h"

// The answer of a tile-path search: 0 still pending, 1 found, -1 none; a
// found path runs from the start tile to the end tile, both included.
struct PlayerPathAnswer {
  int iResult = 0;
  std::vector<CCMapPoint> tiles;
};

class PlayerMapSource {
 public:
  virtual ~PlayerMapSource() = default;
  // Blocked by the map or, with roles set, by a standing role.
  virtual bool isBlock(int x, int y, bool roles) const = 0;
  virtual CCMapPoint getTitleForMap(const engine::Vec2& point) const = 0;
  // The centre of the tile.
  virtual engine::Vec2 getMapForTitle(const CCMapPoint& tile) const = 0;
  // The centre of the neighbouring tile in the direction.
  virtual engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const = 0;
  // The base key of the footsteps on the point; 0 for none.
  virtual unsigned getSoundUnit(const engine::Vec2& point) const = 0;
  virtual void reloadAstarFinder() = 0;
  // The search thread's answer for exactly start to end; a pending answer
  // while it works, and a new search when the pending one was another.
  virtual PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint& start, const CCMapPoint& end) = 0;
  virtual void StopMove(int) = 0;
  virtual void SetAutoFindMap(bool on) = 0;
  virtual unsigned getCurMapId() const = 0;
  virtual void resetCrossMapping() = 0;
  // The nearest point whose tile is free.
  virtual engine::Vec2 findNoBlockPoint(const engine::Vec2& point) const = 0;

  // What the player's actions ask of the map; without a map there are no
  // free tiles, comparisons or triggers, and no travel starts.
  // The search thread's comparison of two ends from one start: -1 while
  // it works, -2 neither reachable, 2 the second only or shorter, else
  // another result that keeps the first.
  virtual int ThreadCompareTilePath(const CCMapPoint&, const CCMapPoint&, const CCMapPoint&,
                                    unsigned long, unsigned long, unsigned long) {
    return -1;
  }
  // A free neighbour of the tile, written into it; false when none.
  virtual bool getRoundFree(CCMapPoint&) const { return false; }
  virtual engine::Vec2 randMapPoint() const { return {}; }
  // The tiles a straight line between two tiles crosses.
  virtual bool GetGridCrossPoints(int, int, int, int, std::vector<CCMapPoint>&) const {
    return false;
  }
  virtual bool isFlyBlockOnly(const CCMapPoint&) const { return false; }
  // The map blocks the tile (roles are not looked at).
  virtual bool isBlockOnly(const CCMapPoint& tile) const {
    return isBlock(tile._X, tile._Y, false);
  }
  // Roles may stand on one another on the tile.
  virtual bool isFreeRun(const CCMapPoint&) const { return false; }
  // The map point under the pointer.
  virtual engine::Vec2 getMousePointForMap() const { return {}; }
  // The map trigger at the point; 0 for none.
  virtual unsigned CheckTriggerID(const engine::Vec2&) const { return 0; }
  // Travel across maps to the map's tile; the callback gets the result
  // code and the data when it ends. True when it started.
  virtual bool AutoFindMap(const std::string&, const CCMapPoint&, std::function<void(int, int)>,
                           int) {
    return false;
  }
  // The NPC of the relation graph, by id, else by map and id: its map and
  // tile; false when the graph does not know it.
  virtual bool findRelationNpc(const std::string&, int, std::string&, CCMapPoint&) const {
    return false;
  }
};

// Registration; null unregisters. The map must outlive its registration.
void setPlayerMap(PlayerMapSource* map);
PlayerMapSource& playerMap();
