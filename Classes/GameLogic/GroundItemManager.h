#pragma once

class GroundItemManager {
 public:
  static GroundItemManager* getInstance();

  // Life-cycle calls of the world, noted until this manager's own Part.
  void init();
  void switchMap();
  void ShowDorpInfo();

  void destroy();
  void update(float dt);
  void releaseAllItem();
};
