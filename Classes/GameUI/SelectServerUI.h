#pragma once

#include "platform/engine/nodes/Layer.h"

class SelectServerUI : public engine::Layer {
 public:
  static SelectServerUI* create();
  bool init() override;
  void SetFirstSelect();
};
