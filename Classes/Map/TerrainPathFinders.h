// The two path finders of one terrain, built from its tile grid of block
// flags: the grid A* of the landmark routes and the tile graph of the
// local player's searches. The terrain's cached data owns both.
#pragma once

#include <functional>
#include <string>

class AStarPathFinder;
class MapTileInfoMgr;

struct TerrainPathFinders {
  AStarPathFinder* aStar = nullptr;
  MapTileInfoMgr* tileGraph = nullptr;
};

// Both finders for width x height tiles, blocked where isBlocked(x, y) is
// true. The tile graph is named mapId and registered with the path-search
// thread only once its blocked tiles are written.
TerrainPathFinders buildTerrainPathFinders(const std::string& mapId, int width, int height,
                                           const std::function<bool(int x, int y)>& isBlocked);

// Unregisters the tile graph and deletes both finders. A path-search
// manager already destroyed (at exit) is not created again.
void destroyTerrainPathFinders(TerrainPathFinders& finders);
