// What the roles need of the map, as one narrow interface that the map
// manager implements and registers when it is made. Until one is
// registered no tile is blocked, as on a map that is not there. Main
// thread only.
#pragma once

#include "Base/CCMapPoint.h"

class RoleMap {
 public:
  virtual ~RoleMap() = default;
  // Blocked by the map data or a closed door; roles are not looked at.
  virtual bool isBlockOnly(const CCMapPoint& tile) const = 0;
};

// Registration; null unregisters. The map must outlive its registration.
void setRoleMap(const RoleMap* map);
// Never none: without a registration, a map without blocks answers.
const RoleMap& roleMap();
