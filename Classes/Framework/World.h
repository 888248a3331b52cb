#pragma once

#include "Map/MapWorld.h"

namespace engine {
class Scene;
}

// The world manager, as far as the shell and the map manager call it so
// far; it is the map manager's world (Map/MapWorld.h).
class World : public MapWorld {
 public:
  static World* getInstance();
  static void SetScene(engine::Scene* scene);

  void open();
  void close(bool);
  void update(float dt);
  void gotoNewMapUpdate(float dt);
  void CloseReviveTips();
  void InitData();
  void roleInitState();

  engine::Node* getScene() const override;
  bool isAttached() const override { return _attached; }
  void setAttached(bool attached) override { _attached = attached; }
  bool isGotoNewMap() const override { return _gotoNewMap; }
  void closeMap() override;

  bool _attached = false;
  bool _gotoNewMap = false;

 private:
  engine::Scene* m_scene = nullptr;  // not held; the scene stack holds it
};
