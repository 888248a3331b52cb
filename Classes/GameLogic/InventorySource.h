// What the script host's bound slots and space texts need from the item
// manager, as a narrow interface the manager implements and registers when
// it is built. Until one is registered every container is empty with no
// open slots.
#pragma once

#include <cstdint>
#include <optional>

#include "Base/ItemDefine.h"

class InventorySource {
 public:
  virtual ~InventorySource() = default;
  // Open slots of the container.
  virtual int openSize(EItemConType container) const = 0;
  // Empty slots within the open size.
  virtual int blankCount(EItemConType container) const = 0;
  // The record at a slot, or null.
  virtual tagStallGoodsInfo* item(EItemConType container, int16_t index) const = 0;
  // The record with that serial in any container, or null.
  virtual tagStallGoodsInfo* itemBySerial(int64_t serial) const = 0;
  // The cooldown length of an item type; none for a type without a row.
  virtual std::optional<int> cooldownLength(uint32_t typeId) const = 0;
  // The equipment position of the record's equipment row; none when the
  // item has no such row.
  virtual std::optional<int> equipPosition(const tagStallGoodsInfo& item) const = 0;
};

// Registration; none unregisters. The registered object must outlive its use.
void setInventorySource(const InventorySource* source);
// Never none: without a registered source, an empty inventory answers.
const InventorySource& inventorySource();
