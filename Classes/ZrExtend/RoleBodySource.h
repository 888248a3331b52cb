// What a frame-animation node that follows a role's body needs of the
// roles, as a narrow interface the role subsystem registers (it stands
// above the widget library). Until one is registered no role is found, so
// a following node ends as it does when its role is gone.
#pragma once

#include <cstdint>

class RoleBodySource {
 public:
  virtual ~RoleBodySource() = default;
  // The body animation's frame counter of the role with that id (1 for its
  // first frame); -1 when no role has the id, or it is hidden or dead, or
  // it shows no body.
  virtual int bodyFrame(uint32_t roleId) const = 0;
};

// Main thread only; the source must outlive its registration. Null takes
// it off.
void setRoleBodySource(RoleBodySource* source);
const RoleBodySource& roleBodySource();
