// The pop-up button group (kind NT_Menu), as far as its window uses it: a
// touch that begins outside the group's frame hides it.
#pragma once

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Touch;
}

class ZrGroupBtnUI : public engine::Node {
 public:
  ZrGroupBtnUI() { Node::SetNodeType(NT_Menu); }
  // The touch lies inside the frame's rectangle.
  virtual bool IsMouseInFrame(engine::Touch* touch) = 0;
};
