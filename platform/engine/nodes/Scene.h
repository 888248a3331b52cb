// The root of a node tree that the director runs. A scene covers the
// window: it takes the window size and keeps its lower-left corner at its
// position whatever its anchor.
#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
