#pragma once

#include "Base/CCMapPoint.h"

class GroundItemManager {
 public:
  static GroundItemManager* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void init();
  void switchMap();
  void ShowDorpInfo();

  void destroy();
  void update(float dt);
  void releaseAllItem();
  // The local player stands on a new tile.
  void updateLand(const CCMapPoint& tile);
  void clearPickPickItemList();
};
