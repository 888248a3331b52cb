#pragma once

class GroundItemManager {
 public:
  static GroundItemManager* getInstance();

  void destroy();
  void update(float dt);
  void releaseAllItem();
};
