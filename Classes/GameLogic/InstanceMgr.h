// The instance manager, as far as the world scene steps it so far: the
// step is noted for the tests; it runs no instance yet.
#pragma once

class InstanceMgr {
 public:
  static InstanceMgr* getInstance();

  void update(float dt);
};
