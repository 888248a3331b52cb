// The abstract progress bar of the widget library (kind NT_Progress): the
// plain and the animated bar both show current over maximum.
#pragma once

#include <cstdint>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

class LuaProgressFrameUI : public engine::Node {
 public:
  LuaProgressFrameUI() { Node::SetNodeType(NT_Progress); }
  virtual void SetProgressPercent(int64_t current, int64_t maximum) = 0;
};
