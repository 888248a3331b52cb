// The login stage: its screen comes from "Script/SceneLogin.lua", or from the native
// login window when the script cannot run.
#pragma once

#include "platform/engine/nodes/Scene.h"

class SceneLogin : public engine::Scene {
 public:
  SceneLogin();
  ~SceneLogin() override = default;
  void onEnter() override;
  void onExit() override;
  bool init() override;
};
