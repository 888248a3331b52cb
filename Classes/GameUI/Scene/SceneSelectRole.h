// The role selection stage: its screen comes from "Script/SceneSelectRole.lua", or from the native
// role selection window when the script cannot run.
#pragma once

#include "platform/engine/nodes/Scene.h"

class SceneSelectRole : public engine::Scene {
 public:
  SceneSelectRole();
  ~SceneSelectRole() override = default;
  void onEnter() override;
  void onExit() override;
  bool init() override;
};
