// The records of the tile-graph search: one tile (also the element of every
// path), the search request and the comparison request with their answers,
// and the neighbour modes.
#pragma once

#include <atomic>
#include <list>
#include <map>

// iID is 1-based: x + y * width + 1. A tile never filled reads {0, -1, -1, 0}.
struct TileInfo {
  int iID = 0;
  int iX = -1;
  int iY = -1;
  int iType = 0;  // 0 free, 1 begin, 2 blocked, 5 end

  bool operator==(const TileInfo&) const = default;
};

enum class DiagonalMovement {
  Never = 0,
  Always = 1,
  IfAtMostOneObstacle = 2,
  OnlyWhenNoObstacles = 3
};

// Temporary blocks by the 0-based tile index x + y * width.
using TileBlockMap = std::map<int, TileInfo>;
using TilePath = std::list<TileInfo>;

struct SearchPathInfo {
  int id = 0;
  int iDo = 0;
  int iResult = 0;  // 0 pending, 1 found, -1 not found
  int iBeginX = 0;
  int iBeginY = 0;
  int iEndX = 0;
  int iEndY = 0;
  TileBlockMap mapBlockTileInfo;
  TilePath listPath;
};

struct ComparePathInfo {
  // The id of the last record made: each new record takes the next one,
  // 1 again after the largest int.
  static std::atomic<int> index;

  ComparePathInfo();
  void clearInfo();

  int id = 0;
  int iDo = 0;
  int iResult = -1;  // -1 pending, else the comparison's result
  unsigned long ulBeginID = 0;
  unsigned long ulEndID1 = 0;
  unsigned long ulEndID2 = 0;
  int iBeginX = 0;
  int iBeginY = 0;
  int iEndX1 = 0;
  int iEndY1 = 0;
  int iEndX2 = 0;
  int iEndY2 = 0;
  TileBlockMap mapBlockTileInfo;
  TilePath listTileInfoPath1;
  TilePath listTileInfoPath2;
};
