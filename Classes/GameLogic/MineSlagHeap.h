// A heap of mining slag as the ground-item manager drives it: a frame
// animation whose picture shows the heap's size, 1 to 5. The node is made
// above this folder (the map's art face creates it); the manager holds a
// reference on it while the heap is shown.
#pragma once

#include <cstdint>

#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}

class MineSlagHeap {
 public:
  virtual ~MineSlagHeap() = default;
  virtual engine::Node* node() = 0;
  virtual short getCount() const = 0;
  // Clamps to 1..5; a changed count plays that count's picture.
  virtual void setCount(short count) = 0;
  virtual int64_t getSeriallID() const = 0;
  virtual void setSeriallID(int64_t id) = 0;
  // Onto the map's ground-item layer, drawn by the z-order at pos.
  virtual void addToMap(const engine::Vec2& pos) = 0;
};
