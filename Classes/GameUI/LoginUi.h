// The login screen, as far as the login scene makes it so far: its start
// is noted for the tests; it draws nothing yet.
#pragma once

#include "platform/engine/nodes/Layer.h"

class LoginUi : public engine::Layer {
 public:
  static LoginUi* create();
  bool init() override;
};
