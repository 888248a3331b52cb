// The ground item manager, as far as the world and the local player call
// it so far: each call is noted for the tests; it shows no item yet.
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
