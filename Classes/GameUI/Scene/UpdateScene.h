// The resource update scene: its first entry goes on to the server list, a
// later one loads the tables the world reads and goes on to the login. Its
// entries are noted for the tests; it downloads no update yet.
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
