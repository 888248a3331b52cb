#pragma once

#include "platform/engine/nodes/Layer.h"

class LoginUi : public engine::Layer {
 public:
  static LoginUi* create();
  bool init() override;
};
