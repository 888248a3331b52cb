#include "Role/PlayerMapSource.h"

namespace {

class NoMap : public PlayerMapSource {
 public:
  bool isBlock(int, int, bool) const override { return true; }
  CCMapPoint getTitleForMap(const engine::Vec2&) const override { return {}; }
  engine::Vec2 getMapForTitle(const CCMapPoint&) const override { return {}; }
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int) const override { return point; }
  unsigned getSoundUnit(const engine::Vec2&) const override { return 0; }
  void reloadAstarFinder() override {}
  PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint&, const CCMapPoint&) override {
    return {-1, {}};
  }
  void StopMove(int) override {}
  void SetAutoFindMap(bool) override {}
  unsigned getCurMapId() const override { return 0; }
  void resetCrossMapping() override {}
  engine::Vec2 findNoBlockPoint(const engine::Vec2& point) const override { return point; }
};

PlayerMapSource* g_map = nullptr;

}  // namespace

void setPlayerMap(PlayerMapSource* map) { g_map = map; }

PlayerMapSource& playerMap() {
  static NoMap none;
  return g_map ? *g_map : none;
}
