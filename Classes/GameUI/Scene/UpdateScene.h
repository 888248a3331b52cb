#pragma once

#include "platform/engine/nodes/Scene.h"

class UpdateScene : public engine::Scene {
 public:
  ~UpdateScene() override = default;
  void onEnter() override;
  void onExit() override;
  bool init() override;

 private:
  int m_entries = 0;
};
