// The splash, the first stage. It shows the channel's own splash when the
// application id is the channel's package id (a build setting the
// application's start-up hands in), else the game's; either moves on to the next stage by
// itself: after 1.5 s, or 2.6 s for the channel's fade. Entering it
// applies the stored audio settings and starts the theme music.
#pragma once

#include <string>

#include "platform/engine/nodes/Scene.h"

class HelloWorld : public engine::Scene {
 public:
  static void setChannelPackageId(const std::string& id);

  ~HelloWorld() override = default;
  void onEnter() override;
  bool init() override;

  void updateHide();

 private:
  bool showChannelSplash();
  void showGameSplash();
};
