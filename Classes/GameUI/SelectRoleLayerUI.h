// The role selection screen, as far as its scene makes it so far: its
// start is noted for the tests; it draws nothing yet.
#pragma once

#include "platform/engine/nodes/Layer.h"

class SelectRoleLayerUI : public engine::Layer {
 public:
  static SelectRoleLayerUI* create();
  bool init() override;
};
