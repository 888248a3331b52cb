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
};
