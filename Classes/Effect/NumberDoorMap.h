// What the floating numbers and the doors need of the current map, as a
// narrow interface the map manager registers when it is made (the map
// stands above the effects): the head-bar layer the numbers rise in, and
// the world position of a door's tile. Until one is registered a number
// is added to no layer and every tile lies at (0, 0).
#pragma once

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}

class NumberDoorMap {
 public:
  virtual ~NumberDoorMap() = default;
  // Adds the node to the map's head-bar layer, which then holds it.
  virtual void addBloodChild(engine::Node* node) = 0;
  // The world position of a tile.
  virtual engine::Vec2 getMapForTitle(const CCMapPoint& tile) const = 0;
};

// Main thread only; the map must outlive its registration. Null takes it
// off.
void setNumberDoorMap(NumberDoorMap* map);
NumberDoorMap& numberDoorMap();
