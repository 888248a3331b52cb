// The grid finder as it was first written: std::map node sets, a new node
// per generated tile and a sorted linked open list. Kept only to hold the
// product's finder to the very same paths, tile by tile; it searches the
// same way and answers the same, slowly.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "AI/AStarPathFinder.h"

class ReferenceAStarPathFinder {
 public:
  ReferenceAStarPathFinder() = default;
  ~ReferenceAStarPathFinder();
  ReferenceAStarPathFinder(const ReferenceAStarPathFinder&) = delete;
  ReferenceAStarPathFinder& operator=(const ReferenceAStarPathFinder&) = delete;

  void initMap(int width, int height, const std::function<bool(int x, int y)>& isBlocked);
  void setTmpBlock(int x, int y);
  void clearTmpBlock();
  bool findEx(const MapPoint& start, const MapPoint& end, std::vector<MapPoint*>& path,
              bool useTmpBlock);

 private:
  int tileId(int x, int y) const { return x + y * _mapWidth; }
  bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < _mapWidth && y < _mapHeight; }
  bool isWalkable(const MapPoint& point) const;

  void addOpenSteps(MapPoint* node);
  MapPoint* openMapMin();
  void updateOpenSteps(MapPoint* node);
  void unlinkOpen(MapPoint* node);
  void roundMapPoint(const MapPoint* parent, std::vector<MapPoint*>& out, bool useTmpBlock);
  MapPoint* findOpenPoint(int x, int y) const;
  void clearFree();
  void insertBack(MapPoint* pos, MapPoint* cur);
  void insertPop(MapPoint* pos, MapPoint* cur);
  void askFrontMin(MapPoint* from, MapPoint* cur);

  std::map<int, MapPoint*> _closedMapSteps;
  std::map<int, MapPoint*> _openedMapSteps;
  std::map<int, int> _tmpBlock;
  MapPoint* _openMapPoint = nullptr;
  MapPoint* _openMapPointEnd = nullptr;
  int _mapWidth = 0;
  int _mapHeight = 0;
  std::vector<int> _map;
  MapPoint _arrayDirMap[8];
};
