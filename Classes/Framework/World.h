#pragma once

namespace engine {
class Scene;
}

class World {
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

  bool _gotoNewMap = false;
};
