// The server list stage: its screen comes from "Script/SceneServerList.lua", or from the native
// server list window when the script cannot run.
#pragma once

#include "platform/engine/nodes/Scene.h"

class SceneServerList : public engine::Scene {
 public:
  SceneServerList();
  ~SceneServerList() override = default;
  void onExit() override;
  bool init() override;
};
