// The item manager, as far as the roles use it so far: the item prototype
// lookup and the two values the tuning table sets. The item tables are read
// with the item manager's own Part; until then no type id has a prototype.
#pragma once

#include <cstdint>
#include <vector>

#include "Base/ItemDefine.h"

class PackageManager {
 public:
  static PackageManager* getInstance();

  // The prototype of the item type, or null.
  const ItemTypeData* getPackateForTypeid(uint32_t typeId) const;

  // From the tuning table: the item that a paid message costs, and the
  // items that gathering gives.
  static int32_t MsgCostId;
  static std::vector<int32_t> gGatherItemId;

  PackageManager(const PackageManager&) = delete;
  PackageManager& operator=(const PackageManager&) = delete;

 private:
  PackageManager() = default;
};
