// The world scene: it brings the map, the world manager and the local
// player up when it is made, runs the world loop every frame, and takes
// them down again when it is left.
//
// The loop, after the network pump (scheduled before any scene): while
// the map changes only the map and the world's map-change step run;
// otherwise the stand-animation clock, effects, the music fade, roles, the
// map, the world (HUD values and script timers), skill cooldowns, ground
// items, stall titles, name queries and instances, in that order.
#pragma once

#include "platform/engine/nodes/Scene.h"

class SceneWorld : public engine::Scene {
 public:
  SceneWorld();
  ~SceneWorld() override = default;
  void onExit() override;
  void update(float dt) override;
  bool init() override;
};
