// The grid path finder of a terrain: a best-first search over free tiles
// with eight neighbours (steps cost 10 straight, 14 diagonal; the estimate
// is 10 times the Manhattan distance). It stops as soon as the goal tile is
// generated, so the path is not always a shortest one. Temporary blocks (the
// tiles where roles stand) count only when a search asks for them.
//
// A search touches only the tiles it reaches: its nodes come from blocks
// reused across searches and its per-tile marks carry the search's number,
// so nothing is cleared or allocated per search once the blocks have grown.
//
// A finder is not thread-safe: one search at a time, and no change to its
// temporary blocks while a search runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
  virtual ~AStarPathFinder() = default;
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
  // What the current search knows of a tile: a node of this search, open or
  // closed, or nothing (a mark of an earlier search).
  struct TileMark {
    uint32_t search = 0;
    bool closed = false;
    MapPoint* node = nullptr;
  };

  int tileId(int x, int y) const { return x + y * _mapWidth; }
  bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < _mapWidth && y < _mapHeight; }
  size_t tiles() const { return static_cast<size_t>(_mapWidth) * _mapHeight; }

  void beginSearch();
  MapPoint* newNode(int x, int y);
  void expand(MapPoint* current, const MapPoint& end, bool useTmpBlock, MapPoint*& reached);
  void addOpenSteps(MapPoint* node);
  MapPoint* openMapMin();
  void updateOpenSteps(MapPoint* node, int oldF);
  void unlinkOpen(MapPoint* node, int f);
  void clearFree();
  void refreshTmpTiles();

  std::map<int, int> _tmpBlock;
  int _mapWidth = 0;
  int _mapHeight = 0;
  std::vector<uint8_t> _map;      // row-major, 0 free, 1 blocked; empty when there is no grid
  std::vector<uint8_t> _tmpTile;  // row-major, 1 where _tmpBlock holds the tile
  std::vector<TileMark> _marks;   // row-major once searched; valid where search is _search
  uint32_t _search = 0;

  // The open list: one list per f, the node linked last at its front, so
  // the next node expanded is the most recently linked of the cheapest.
  // _openMin is at or below the cheapest open f.
  std::vector<MapPoint*> _openByF;
  size_t _openCount = 0;
  int _openMin = 0;
  int _openMax = 0;

  // Nodes of every search come from these blocks, reused from search to
  // search; _nodesUsed of them belong to the current one.
  std::vector<std::unique_ptr<MapPoint[]>> _nodeBlocks;
  size_t _nodesUsed = 0;
};
