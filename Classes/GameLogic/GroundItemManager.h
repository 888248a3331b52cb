// The ground item manager, as far as the world and the roles call it so
// far: each call is noted for the tests; it shows no item yet. Its cache
// of prepared items is filled by the tests: no drop message is read yet.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Base/CCMapPoint.h"
#include "GameLogic/GroundItem.h"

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

  // The drops the roles place.
  void PickUpCurrentLand();
  // The item prepared for a drop serial, or null.
  GroundItem* getFromCache(int64_t serial);
  void addItemToBox(GroundItem* item);
  void addMyItem(GroundItem* item);
  std::map<int64_t, std::unique_ptr<GroundItem>> m_cache;
  std::vector<GroundItem*> m_box;
  std::vector<GroundItem*> m_myItems;
};
