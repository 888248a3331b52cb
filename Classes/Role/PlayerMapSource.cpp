/*
 * Keeps the one registered map pointer and answers with a stand-still map while none is set.
 */
#include "Role/PlayerMapSource.h"

#include "Base/MissingSource.h"

namespace {

class NoMap : public PlayerMapSource {
 public:
  bool isBlock(int, int, bool) const override { return true; }
  CCMapPoint getTitleForMap(const engine::Vec2&) const override { return {}; }
  engine::Vec2 getMapForTitle(const CCMapPoint&) const override { return {}; }
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int) const override { return point; }
  unsigned getSoundUnit(const engine::Vec2&) const override { return 0; }
  void reloadAstarFinder() override {}
  // Answers -1 at once rather than 0, so a caller that polls for a path does not wait for a search
  // that never runs.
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

MissingSource g_missing("PlayerMapSource", "no map: every tile blocks and no path is found");

}  // namespace

void setPlayerMap(PlayerMapSource* map) {
  g_map = map;
  g_missing.rearm();
}

// Ask again for each use instead of keeping the reference: one taken before registration stays
// bound to the empty map.
PlayerMapSource& playerMap() {
  static NoMap none;
  if (g_map) return *g_map;
  g_missing.note();
  return none;
}
