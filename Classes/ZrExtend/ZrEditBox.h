// The edit box (kind NT_Edit), as far as the script host knows it: every
// box registers with the host for the translate entries scripts attach to
// it, from its construction to its destruction.
#pragma once

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

class ZrEditBox : public engine::Node {
 public:
  static ZrEditBox* create();
  ZrEditBox();
  ~ZrEditBox() override;
};
