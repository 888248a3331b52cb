// The rich-text node (kind NT_MultiText), as far as a window routes clicks
// to it: offered a click, it answers whether one of its links took it (and
// ran the link's action).
#pragma once

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Touch;
}

class MultiText : public engine::Node {
 public:
  MultiText() { Node::SetNodeType(NT_MultiText); }
  virtual bool onClicked(engine::Touch* touch) = 0;
};
