// What the local player needs of the current map beyond the roles' map
// face (RoleSources.h): blocking, tile centres, the neighbour in a
// direction, footstep sound units, the path search of its automatic run,
// and the few switches of the map manager that its steps and states reset.
// The map manager implements it and registers it; until then there is no
// map: every tile is blocked, no path is found and nothing sounds.
// Main thread only.
#pragma once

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
};

// Registration; null unregisters. The map must outlive its registration.
void setPlayerMap(PlayerMapSource* map);
PlayerMapSource& playerMap();
