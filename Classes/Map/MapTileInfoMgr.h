// The tile graph of one terrain and the local player's path searches on it:
// a search between two tiles, and a comparison of which of two destinations
// is nearer by path. Both honour the blocked tiles of the graph and the
// temporary blocks sent with the request (the tiles where roles stand).
//
// The tile array is written while the terrain loads, before the graph is
// registered with the path-search thread, and only read after. The graph
// holds one search slot and one comparison slot: the main thread stores a
// request, the path-search thread answers it on a copy and writes the copy
// back, and the main thread collects it on a later frame. Each slot has its
// mutex; neither is held during a search. Every search keeps its own begin
// and end, so a main-thread search may run beside the thread's.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Map/MapTileInfo.h"

double ManhattanH(int x1, int y1, int x2, int y2);
double EuclideanH(int x1, int y1, int x2, int y2);

class MapTileInfoMgr {
 public:
  MapTileInfoMgr() = default;
  virtual ~MapTileInfoMgr() = default;
  MapTileInfoMgr(const MapTileInfoMgr&) = delete;
  MapTileInfoMgr& operator=(const MapTileInfoMgr&) = delete;

  // Graph building and tile queries.
  void setMapID(const std::string& mapId) { m_strMapID = mapId; }
  const std::string& getMapID() const { return m_strMapID; }
  // width * height free tiles {x + y * width + 1, x, y, 0}.
  void setTileMap(int width, int height);
  // setTileMap, then type 2 on every tile for which isBlocked(x, y) is true.
  void setTileMap(int width, int height, const std::function<bool(int x, int y)>& isBlocked);
  // Type 5 records the end tile and type 1 the begin tile (a previously
  // recorded other one returns to 0); type 0 on a recorded one forgets it.
  // Off-grid tiles and unknown ids are ignored.
  void setTileType(int x, int y, int type);
  void setTileType(int id, int type);
  void setTileType(TileInfo* tile, int type);
  TileInfo* getTileInfo(int id);
  TileInfo* getTileInfo(int x, int y);
  int getTileType(int id) const;
  int getTileType(int x, int y) const;
  int getTileID(int x, int y) const;
  void getTileXY(int id, int& x, int& y) const;
  bool haveTileBegin() const { return m_iBeginID != 0; }
  bool haveTileEnd() const { return m_iEndID != 0; }
  int getTileBegin() const { return m_iBeginID; }
  int getTileEnd() const { return m_iEndID; }
  bool isWalkableAt(int x, int y) const;
  bool isWalkableAt(const TileInfo* tile) const;
  void setXYType(int type) { m_iXYType = type; }
  void setSearchTilePathTypeLimit(int limit) { m_iSearchTypeLimit = limit; }
  int getSearchTilePathTypeLimit() const { return m_iSearchTypeLimit; }
  void setDiagonalMovement(DiagonalMovement mode) { m_enDiagonalMove = mode; }
  double Heuristic(int x1, int y1, int x2, int y2) const { return EuclideanH(x1, y1, x2, y2); }

  // Searches, from any thread; they read only the tile array and the given
  // blocks. The path runs from the begin tile to the end tile, both
  // included; it is empty when the end cannot be reached, when begin equals
  // end, or when either lies off the grid. The end tile is admitted even
  // when it is blocked.
  TilePath AStarSearch(const TileBlockMap& blocks, int bx, int by, int ex, int ey) const;
  TilePath SearchTilePath(const TileBlockMap& blocks, int bx, int by, int ex, int ey) const;
  // -2 neither end reachable, 1 the first (only or shorter), 2 the second,
  // 0 paths of equal length. With `out` its two path lists get the paths.
  int CompareTilePath(const TileBlockMap& blocks, int bx, int by, int ex1, int ey1, int ex2,
                      int ey2, ComparePathInfo* out) const;

  // The search slot, from the main thread.
  void clearThreadSearchTilePath();
  void clearSearchBlockTile();
  // Blocks take the tiles' iX and iY; tiles off the grid are ignored.
  void setSearchBlockTile(const std::vector<TileInfo>& tiles);
  void setSearchBlockTile(int key);  // a 0-based tile index
  void setSearchBlockTile(int x, int y);
  TileBlockMap getSearchBlockTile();
  // Stores the request and wakes the path-search thread.
  void setSearchTileInfo(int bx, int by, int ex, int ey);
  bool isSearch(int bx, int by, int ex, int ey);
  bool isInThreadSearchEnd();
  SearchPathInfo getThreadSearchTilePath();

  // The comparison slot, from the main thread.
  void clearThreadCompareTilePath();
  void clearCompareBlockTile();
  void setCompareBlockTile(const std::vector<TileInfo>& tiles);
  void setCompareBlockTile(int key);
  void setCompareBlockTile(int x, int y);
  TileBlockMap getCompareBlockTile();
  void setCompareTileInfo(int bx, int by, int ex1, int ey1, int ex2, int ey2,
                          unsigned long ulBeginID, unsigned long ulEndID1, unsigned long ulEndID2);
  bool isCompare(int bx, int by, int ex1, int ey1, int ex2, int ey2, unsigned long ulBeginID,
                 unsigned long ulEndID1, unsigned long ulEndID2);
  bool isInThreadCompareEnd();
  ComparePathInfo getThreadCompareTilePath();

  // The path-search thread's side: answers a pending request of the slot.
  // True when the slot holds a request, answered or not.
  bool ThreadSearchTilePath();
  bool ThreadCompareTilePath();

 protected:
  // Called on the path-search thread between taking its copy of the search
  // slot and writing the answer back; tests hold the thread here.
  virtual void onThreadSearchCopied() {}

 private:
  struct Search;

  int tileCount() const { return m_iTileMaxX * m_iTileMaxY; }
  bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < m_iTileMaxX && y < m_iTileMaxY; }
  void addBlock(TileBlockMap& blocks, int x, int y) const;
  void addBlockKey(TileBlockMap& blocks, int key) const;

  std::string m_strMapID;
  int m_iTileMaxX = 0;
  int m_iTileMaxY = 0;
  int m_iXYType = 2;
  std::vector<TileInfo> m_pTileMap;
  int m_iBeginID = 0;
  int m_iEndID = 0;
  DiagonalMovement m_enDiagonalMove = DiagonalMovement::Always;
  int m_iSearchTypeLimit = 0;
  std::mutex m_mutexSearch;
  std::mutex m_mutexCompare;
  SearchPathInfo m_searchPathInfo;
  ComparePathInfo m_comparePathInfo;
};
