#pragma once

#include <memory>

#include "Role/LocalPlayer.h"

class RoleManager {
 public:
  static RoleManager* getInstance();

  void init();
  void destory();
  void update(float dt);
  void clearAllRemote(bool deleteNewMapRole);
  LocalPlayer* getLocalPlayer() const { return _localPlayer.get(); }

 private:
  std::unique_ptr<LocalPlayer> _localPlayer;
};
