#include "ZrExtend/UIScrollFrame.h"

#include <string>

#include "Base/NeighbourCalls.h"

CCScrollFrame* CCScrollFrame::create() { return engine::create<CCScrollFrame>(); }

bool CCScrollFrame::IsInFrame(const engine::Vec2& point) const {
  const engine::Vec2 local = convertToNodeSpace(point);
  const engine::Size& size = getContentSize();
  const bool inside =
      local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
  noteNeighbourCall("CCScrollFrame::IsInFrame " + std::to_string(static_cast<int>(point.x)) + " " +
                    std::to_string(static_cast<int>(point.y)));
  return inside;
}

void CCScrollFrame::AddNodeItemNode(engine::Node* item, ItemNode* slot) {
  noteNeighbourCall(std::string("CCScrollFrame::AddNodeItemNode ") + (item ? "item" : "none") +
                    " " + (slot ? "slot" : "none"));
}
