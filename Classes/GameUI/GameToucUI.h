// The touch HUD layer over the world scene. Hands no touch point on and
// shows no name yet; its making and each name are noted.
#pragma once

#include <string>

#include "platform/engine/nodes/Layer.h"

class GameToucUI : public engine::Layer {
 public:
  static GameToucUI* create();

  void SetName(const std::string& name);
};
