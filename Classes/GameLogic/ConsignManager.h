// The consignment shop manager, as far as the world manager and the
// inventory call it so far: its life-cycle calls and the consigned goods
// the inventory hands it, each noted for the tests; it keeps nothing yet.
#pragma once

#include <cstdint>

#include "Base/ItemDefine.h"

class ConsignManager {
 public:
  static ConsignManager* getInstance();

  void Init();
  void Destroy();
  void Reset();

  // A new item or piece of equipment in the consignment container.
  void AddItemMsg(const tagItem& item);
  void AddItemMsg(const tagItem64& item);
  void AddEquipMsg(const tagEquip& equip);
  void AddEquipMsg(const tagEquip64& equip);
  // An item left the consignment container.
  void DelGoods(int64_t serial, int leftCount, bool bUpdate);

  ConsignManager(const ConsignManager&) = delete;
  ConsignManager& operator=(const ConsignManager&) = delete;

 private:
  ConsignManager() = default;
};
