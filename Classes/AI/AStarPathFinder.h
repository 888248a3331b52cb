// The grid path finder of a terrain: a best-first search over free tiles
// with eight neighbours (steps cost 10 straight, 14 diagonal; the estimate
// is 10 times the Manhattan distance). It stops as soon as the goal tile is
// generated, so the path is not always a shortest one. Temporary blocks (the
// tiles where roles stand) count only when a search asks for them.
//
// A finder is not thread-safe: one search at a time, and no change to its
// temporary blocks while a search runs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

// A search node: a tile with its costs, its parent and its links in the
// open list.
class MapPoint : public engine::Ref {
 public:
  MapPoint() = default;
  MapPoint(int px, int py) : x(px), y(py) {}
  ~MapPoint() override = default;

  MapPoint* _parent = nullptr;
  MapPoint* _front = nullptr;
  MapPoint* _back = nullptr;
  int x = 0;
  int y = 0;
  int g = 0;
  int h = 0;
  int f = 0;
};

class AStarPathFinder {
 public:
  AStarPathFinder() = default;
  virtual ~AStarPathFinder();
  AStarPathFinder(const AStarPathFinder&) = delete;
  AStarPathFinder& operator=(const AStarPathFinder&) = delete;

  // A new all-free grid of the size; the old grid and all search nodes go.
  void initMap(int width, int height);
  // initMap, then every tile for which isBlocked(x, y) answers true blocked.
  void initMap(int width, int height, const std::function<bool(int x, int y)>& isBlocked);
  // Ignored outside the grid.
  void setBlock(int x, int y);
  // Drops the grid (the finder then has none) and all search nodes.
  void clearMap();

  // Ignored outside the grid: its id would name another tile.
  void setTmpBlock(int x, int y);
  void clearTmpBlock();
  bool isTmpBlock(int x, int y) const;

  bool isWalkable(const MapPoint& point) const;

  // Fills `path` from start to end, both included, and answers true when the
  // goal is reached. The goal must be a free grid tile (temporary blocks are
  // not looked at for it); a start equal to the goal gives false. The nodes
  // in `path` stay valid until the next search or clearFree.
  bool findEx(const MapPoint& start, const MapPoint& end, std::vector<MapPoint*>& path,
              bool useTmpBlock);

  // Writes the grid to the file: one line per row from y = 0 up, one digit
  // per tile (0 free, 1 blocked).
  bool log(const std::string& path) const;

 private:
  int tileId(int x, int y) const { return x + y * _mapWidth; }
  bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < _mapWidth && y < _mapHeight; }

  void addOpenSteps(MapPoint* node);
  MapPoint* openMapMin();
  void updateOpenSteps(MapPoint* node);
  void unlinkOpen(MapPoint* node);
  void removeOpenedMap(int id);
  void addCloseMap(MapPoint* node);
  void roundMapPoint(const MapPoint* parent, std::vector<MapPoint*>& out, bool useTmpBlock);
  MapPoint* findOpenPoint(int x, int y) const;
  bool closeedMap(int id) const;
  void clearOpen();
  void clearFree();
  void insertBack(MapPoint* pos, MapPoint* cur);
  void insertPop(MapPoint* pos, MapPoint* cur);
  void askFrontMin(MapPoint* from, MapPoint* cur);

  std::map<int, MapPoint*> _closedMapSteps;
  std::map<int, MapPoint*> _openedMapSteps;
  std::map<int, int> _tmpBlock;
  MapPoint* _openMapPoint = nullptr;     // head: the smallest f
  MapPoint* _openMapPointEnd = nullptr;  // tail; null while fewer than two nodes are open
  int _mapWidth = 0;
  int _mapHeight = 0;
  std::vector<int> _map;  // row-major, 0 free, 1 blocked; empty when there is no grid
  MapPoint _arrayDirMap[8];
};
