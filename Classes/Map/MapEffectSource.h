// The map manager as the effects' map face (Effect/EffectSources.h): its
// world and head-bar layers, the z-order above everything, tile positions
// and the buffer table's effect groups, each asked of the manager of the
// moment. The manager registers it when it is made and takes it off when
// it goes. Main thread only.
#pragma once

#include "Effect/EffectSources.h"

class MapEffectSource : public EffectMapSource {
 public:
  void addWorldChild(engine::Node* node, int zOrder, int tag) override;
  void addBloodChild(engine::Node* node, int zOrder, int tag) override;
  float getMaxZOrderAtPoint(const engine::Vec2& point) const override;
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override;
  std::optional<int> getBufferEffectID(int bufferId) override;
};
