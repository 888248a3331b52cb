// The roles' answer to the frame-animation nodes that follow a body: the
// role manager's role by id, while it is visible and alive.
#pragma once

#include "ZrExtend/RoleBodySource.h"

class RoleBodyFrames : public RoleBodySource {
 public:
  int bodyFrame(uint32_t roleId) const override;
};
