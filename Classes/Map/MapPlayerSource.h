// The map manager as the local player's map face (Role/PlayerMapSource.h):
// each query goes to the manager of the moment, and a path answer of the
// search thread is handed over as its tiles. The manager registers it when
// it is made and takes it off when it goes. Main thread only.
#pragma once

#include "Role/PlayerMapSource.h"

class MapPlayerSource : public PlayerMapSource {
 public:
  bool isBlock(int x, int y, bool roles) const override;
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override;
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override;
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const override;
  unsigned getSoundUnit(const engine::Vec2& point) const override;
  void reloadAstarFinder() override;
  PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint& start, const CCMapPoint& end) override;
  void StopMove(int n) override;
  void SetAutoFindMap(bool on) override;
  unsigned getCurMapId() const override;
  void resetCrossMapping() override;
  engine::Vec2 findNoBlockPoint(const engine::Vec2& point) const override;
  int ThreadCompareTilePath(const CCMapPoint& start, const CCMapPoint& end1, const CCMapPoint& end2,
                            unsigned long beginId, unsigned long endId1,
                            unsigned long endId2) override;
  bool getRoundFree(CCMapPoint& tile) const override;
  engine::Vec2 randMapPoint() const override;
  bool GetGridCrossPoints(int x1, int y1, int x2, int y2,
                          std::vector<CCMapPoint>& out) const override;
  bool isFlyBlockOnly(const CCMapPoint& tile) const override;
  bool isBlockOnly(const CCMapPoint& tile) const override;
  bool isFreeRun(const CCMapPoint& tile) const override;
  engine::Vec2 getMousePointForMap() const override;
  unsigned CheckTriggerID(const engine::Vec2& point) const override;
  bool AutoFindMap(const std::string& map, const CCMapPoint& tile,
                   std::function<void(int, int)> callback, int data) override;
  bool findRelationNpc(const std::string& map, int npcId, std::string& mapOut,
                       CCMapPoint& tile) const override;
};
