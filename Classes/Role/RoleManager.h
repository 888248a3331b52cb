// The roles in view, found by id. The role manager of the role subsystem
// derives from this and registers itself when it is built; until then (and
// in the lower subsystems' tests, which register fakes) the manager that
// answers knows no role.
#pragma once

#include <cstdint>

class Role;

class RoleManager {
 public:
  // The registered manager, or one that knows no role. Never null.
  static RoleManager* getInstance();
  // Registration; null unregisters. The manager must outlive its use.
  // Main thread only, as every lookup is.
  static void setInstance(RoleManager* manager);

  virtual ~RoleManager() = default;
  // The role with that id (the local player first, then the roles in
  // view), or null; id 0 gives null.
  virtual Role* findRoleOny(uint32_t roleId) const;
};
