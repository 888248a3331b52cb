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
  // The settings changed: noted only, no pick-up list or label is rebuilt yet.
  void updateGroundItemAutoPick();
  void updateShowName();

  // The drops the roles place.
  void PickUpCurrentLand();
  // The item prepared for a drop serial, or null.
  GroundItem* getFromCache(int64_t serial);
  void addItemToBox(GroundItem* item);
  void addMyItem(GroundItem* item);
  std::map<int64_t, std::unique_ptr<GroundItem>> m_cache;
  std::vector<GroundItem*> m_box;
  std::vector<GroundItem*> m_myItems;

  // The automatic pick-up list of the local player's own items, kept as a
  // test sets it (m_pickItems, serial to item); the refreshes are counted.
  // The nearest item is the one m_nearestPick names while it is listed,
  // else the listed one of the smallest serial.
  GroundItem* GetFirstMyPickItem();
  int64_t m_nearestPick = 0;
  void UpdateMyPickItems() { ++m_pickRefreshes; }
  void removeMyPickItem(int64_t serial) { m_pickItems.erase(serial); }
  GroundItem* searchMyItem(int64_t serial);
  GroundItem* searchPickItem(int64_t serial);
  bool IsAutoPickItem(int64_t serial) const { return m_pickItems.contains(serial); }
  bool IsToPickItem(int64_t serial) const { return m_pickItems.contains(serial); }
  void clearMyItems();
  void clearMyPickItems() { m_pickItems.clear(); }
  std::map<int64_t, GroundItem*> m_pickItems;
  int m_pickRefreshes = 0;
};
