// A terrain's cached data and its grid.
#include "Map/ZMPAreaZone.h"

#include "Map/TerrainPathFinders.h"

ZMPAreaZone::~ZMPAreaZone() {
  TerrainPathFinders finders{_pAStarFinder, _pMapTileInfoMgr};
  destroyTerrainPathFinders(finders);
}

void ZMPAreaZone::newMapItem() {
  // The sizes must be set before this call; an existing grid keeps its block flags.
  if (hasGrid() || nMapWidth < 1 || nMapHeight < 1) return;
  _pArrayMap.assign(static_cast<size_t>(nMapWidth) * static_cast<size_t>(nMapHeight),
                    stuMapObject{});
}

stuMapObject* ZMPAreaZone::mapIndex(int x, int y) {
  return const_cast<stuMapObject*>(static_cast<const ZMPAreaZone*>(this)->mapIndex(x, y));
}

const stuMapObject* ZMPAreaZone::mapIndex(int x, int y) const {
  // Both coordinates are checked, since on a map 10 tiles wide x = 10, y = 0 would otherwise land
  // on tile (0, 1).
  if (!hasGrid() || x < 0 || y < 0 || x >= nMapWidth || y >= nMapHeight) return nullptr;
  // At width 10, tile (3, 2) is record 23.
  return &_pArrayMap[static_cast<size_t>(x) + static_cast<size_t>(y) * nMapWidth];
}

void ZMPAreaZone::doWalkable() {
  _vecWalkable.clear();
  for (size_t id = 0; id < _pArrayMap.size(); ++id) {
    if (!_pArrayMap[id].bBlock) _vecWalkable.push_back(static_cast<int>(id));
  }
}
