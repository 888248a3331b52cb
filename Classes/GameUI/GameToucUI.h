// The touch HUD layer, as far as the world uses it so far: it draws
// nothing yet; the name it is asked to show is noted for the tests.
#pragma once

#include <string>

#include "platform/engine/nodes/Layer.h"

class GameToucUI : public engine::Layer {
 public:
  // The tag and the depth of the layer in the world's scene.
  static constexpr int kTag = 99999;

  // Autoreleased.
  static GameToucUI* create();
  // The player's name on the HUD.
  void SetName(const std::string& name);
};
