// The registered map of the numbers and doors, or one that has no layer.
#include "Effect/NumberDoorMap.h"

#include "Base/MissingSource.h"

namespace {

class NoMap : public NumberDoorMap {
 public:
  void addBloodChild(engine::Node*) override {}
  engine::Vec2 getMapForTitle(const CCMapPoint&) const override { return {}; }
};

NoMap g_noMap;
NumberDoorMap* g_map = nullptr;

MissingSource g_missing("NumberDoorMap", "no map: numbers are added to no layer");

}  // namespace

void setNumberDoorMap(NumberDoorMap* map) {
  g_map = map;
  g_missing.rearm();
}

NumberDoorMap& numberDoorMap() {
  if (g_map) return *g_map;
  g_missing.note();
  return g_noMap;
}
