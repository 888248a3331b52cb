#pragma once

#include <cstdint>
#include <memory>

#include "Role/LocalPlayer.h"

class RoleManager {
 public:
  // The registered manager, else the process's own.
  static RoleManager* getInstance();
  // A manager that stands in for the process's own until it is taken off
  // with null, as the lower subsystems' tests register fakes. Main thread
  // only; the manager must outlive its registration.
  static void setInstance(RoleManager* manager);

  virtual ~RoleManager() = default;

  void init();
  void destory();
  void update(float dt);
  void clearAllRemote(bool deleteNewMapRole);
  LocalPlayer* getLocalPlayer() const { return _localPlayer.get(); }

  // The role with that id: the local player first, then the roles in view;
  // null for id 0 or an id no role has.
  virtual Role* findRoleOny(uint32_t roleId) const;

 private:
  std::unique_ptr<LocalPlayer> _localPlayer;
};
