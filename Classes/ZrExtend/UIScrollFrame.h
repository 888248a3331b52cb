// The scroll list, as far as a button bound to it and a rich text inside it
// ask it so far: whether a point lies inside its visible frame, and the
// item slots of its list items. It scrolls, lays out and routes nothing
// yet; its frame is its own rectangle, and each call is noted.
#pragma once

#include "platform/engine/nodes/Node.h"

class ItemNode;

class CCScrollFrame : public engine::Node {
 public:
  static CCScrollFrame* create();

  // `point` in world coordinates; the call is noted.
  bool IsInFrame(const engine::Vec2& point) const;
  // An item slot inside the list item `item`.
  void AddNodeItemNode(engine::Node* item, ItemNode* slot);
};
