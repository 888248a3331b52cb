// The icon scaling of the item and skill slots.
#pragma once

#include "platform/engine/base/Size.h"
#include "platform/engine/nodes/Node.h"

// Scales the node showing an icon of `size` to `width` x `height`. An icon
// the index lacks has no size to scale from and keeps scale 1.
inline void scaleIconTo(engine::Node* node, const engine::Size& size, float width, float height) {
  if (size.width <= 0 || size.height <= 0) {
    node->setScale(1);
    return;
  }
  node->setScaleX(width / size.width);
  node->setScaleY(height / size.height);
}
