// The cached data of one terrain, read once per process by the first load
// of a map on that terrain and shared by every map node of it: the sizes,
// the attribute grid, the walkable tiles, the sound areas, the effect
// positions and the two path finders. The zone owns the grid and both
// finders.
//
// A load of the terrain writes the zone on a loader thread while holding
// loadMutex(); the main thread reads it only once a map node of the
// terrain reports ready, which happens after that load has ended.
#pragma once

#include <mutex>
#include <vector>

#include "Map/MapRecords.h"
#include "platform/engine/base/Size.h"

class AStarPathFinder;
class MapTileInfoMgr;

class ZMPAreaZone {
 public:
  ZMPAreaZone() = default;
  // Unregisters the tile graph from the path-search thread, then deletes
  // both finders.
  ~ZMPAreaZone();
  ZMPAreaZone(const ZMPAreaZone&) = delete;
  ZMPAreaZone& operator=(const ZMPAreaZone&) = delete;

  // The all-free grid of nMapWidth x nMapHeight tiles, unless there is one
  // or a size is below 1.
  void newMapItem();
  // The tile's record; null off the grid or without one.
  stuMapObject* mapIndex(int x, int y);
  const stuMapObject* mapIndex(int x, int y) const;
  bool hasGrid() const { return !_pArrayMap.empty(); }
  // _vecWalkable: the ids x + y * width of every unblocked tile, ascending.
  void doWalkable();

  // Held through a whole load of the terrain, so two maps of one terrain
  // never load it at once.
  std::mutex& loadMutex() { return _loadMutex; }

  int nHideMonster = 0;
  int nTitleWidth = 0;  // tile size in pixels
  int nTitleHeight = 0;
  int nMapWidth = 0;  // map size in tiles
  int nMapHeight = 0;
  int nMiniMapWidth = 0;
  int nMiniMapHeight = 0;
  float fMiniMapScale = 0;
  // The terrain's chunk size, when its base data gives one; zero otherwise.
  engine::Size mapSizeNode;
  bool _bIsReadover = false;  // the base data has been read in this process
  std::vector<int> _vecWalkable;
  std::vector<stuDBSaveEffect> _vecEffectF;
  std::vector<stuDBSaveEffect> _vecEffectB;
  std::vector<stuDBSaveRect> _vecUnitSound;
  std::vector<stuMapObject> _pArrayMap;  // row-major; empty without a grid
  AStarPathFinder* _pAStarFinder = nullptr;
  MapTileInfoMgr* _pMapTileInfoMgr = nullptr;

 private:
  std::mutex _loadMutex;
};
