// The touch-point layer over the world scene: every touch that begins and
// reaches it is handed to the script host as the last touch point, and
// none is claimed, so everything below still receives every touch. The
// static mock-up of the in-game HUD that the layer could also build has no
// caller and is left out (it needs a fragment program the platform's cache
// lacks), so its name label never exists and SetName changes nothing.
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/nodes/Layer.h"

class ZrLabel;

class GameToucUI : public engine::Layer {
 public:
  static GameToucUI* create();
  bool init() override;

  bool touchBegan(engine::Touch* touch, engine::Event* event);
  void touchMoved(engine::Touch* touch, engine::Event* event);
  void touchEnded(engine::Touch* touch, engine::Event* event);
  void touchCancelled(engine::Touch*, engine::Event*) {}

  // The mock-up's name label's text, when there is one.
  void SetName(const std::string& name);

 private:
  ZrLabel* m_NameLabel = nullptr;
};
