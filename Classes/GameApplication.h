// The application object, one per process. Built when the library is
// loaded, before the engine's view exists, it hands in the build's keys,
// registers the narrow sources the product's managers answer, and brings
// up what runs beside every scene: the network client, the per-frame pump,
// the loader threads and the path-search thread. When the engine reports the launch it sets
// up the view, reads the launch files and settings, opens the script host
// and shows the first scene. Background and foreground change nothing:
// the frame loop, the pump and the music go on as they were.
#pragma once

#include "platform/engine/director/Application.h"

class GameApplication : public engine::Application {
 public:
  GameApplication();
  ~GameApplication() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;
};

class ClientCfg;

// The frame rate of "Fps" in section "Game_Data_Set" of the settings; 60
// when it is missing, 0 or less.
int frameRateSetting(const ClientCfg& cfg);
