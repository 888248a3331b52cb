// The scroll list, as far as a button bound to it asks it so far: whether
// a point lies inside its visible frame. It scrolls and lays out nothing
// yet; its frame is its own rectangle.
#pragma once

#include "platform/engine/nodes/Node.h"

class CCScrollFrame : public engine::Node {
 public:
  static CCScrollFrame* create();

  // `point` in world coordinates; the call is noted.
  bool IsInFrame(const engine::Vec2& point) const;
};
