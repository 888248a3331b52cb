// The instance manager, as far as the world scene steps it so far: the
// step is noted for the tests; it runs no instance yet.
#pragma once

class InstanceMgr {
 public:
  static InstanceMgr* getInstance();

  void update(float dt);

  // The mount requests' test; the current map counts as an instance map
  // while m_inInstanceMap is set, as no instance is run yet.
  bool IsPlayerInInstanceMap() const { return m_inInstanceMap; }
  bool m_inInstanceMap = false;
};
