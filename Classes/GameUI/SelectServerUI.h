// The server list screen, as far as the login scene makes it so far: its
// start and first selection are noted for the tests; it draws nothing yet.
#pragma once

#include "platform/engine/nodes/Layer.h"

class SelectServerUI : public engine::Layer {
 public:
  static SelectServerUI* create();
  bool init() override;
  void SetFirstSelect();
};
