// Building and tearing down a terrain's finders in the order the path-search
// thread needs: a graph is complete before the thread can see it, and gone
// from the registry before it is deleted.
#include "Map/TerrainPathFinders.h"

#include "AI/AStarPathFinder.h"
#include "Map/MapTileInfoMgr.h"
#include "Map/MapTileSearchPathMgr.h"

TerrainPathFinders buildTerrainPathFinders(const std::string& mapId, int width, int height,
                                           const std::function<bool(int x, int y)>& isBlocked) {
  TerrainPathFinders finders;
  finders.aStar = new AStarPathFinder();
  finders.aStar->initMap(width, height, isBlocked);
  finders.tileGraph = new MapTileInfoMgr();
  finders.tileGraph->setMapID(mapId);
  finders.tileGraph->setTileMap(width, height, isBlocked);
  MapTileSearchPathMgr::getInstance()->addMapTileInfo(finders.tileGraph);
  return finders;
}

void destroyTerrainPathFinders(TerrainPathFinders& finders) {
  if (finders.tileGraph) {
    if (MapTileSearchPathMgr* manager = MapTileSearchPathMgr::peekInstance()) {
      manager->removeMapTileInfo(finders.tileGraph->getMapID());
    }
  }
  delete finders.tileGraph;
  delete finders.aStar;
  finders = TerrainPathFinders{};
}
