#pragma once

#include "platform/engine/nodes/Layer.h"

class SelectRoleLayerUI : public engine::Layer {
 public:
  static SelectRoleLayerUI* create();
  bool init() override;
};
