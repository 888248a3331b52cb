// The picture number (kind NT_PicNumber): a number drawn with picture
// digits, as far as the script host sets it.
#pragma once

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

class ZrPicNumber : public engine::Node {
 public:
  ZrPicNumber() { Node::SetNodeType(NT_PicNumber); }
  virtual void setNumber(int number) = 0;
};
