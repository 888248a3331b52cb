// The registered inventory, with an empty stand-in until the manager exists.
#include "GameLogic/InventorySource.h"

#include <atomic>

namespace {

class NoInventory : public InventorySource {
 public:
  int openSize(EItemConType) const override { return 0; }
  int blankCount(EItemConType) const override { return 0; }
  tagStallGoodsInfo* item(EItemConType, int16_t) const override { return nullptr; }
  tagStallGoodsInfo* itemBySerial(int64_t) const override { return nullptr; }
  std::optional<int> cooldownLength(uint32_t) const override { return std::nullopt; }
  std::optional<int> equipPosition(const tagStallGoodsInfo&) const override { return std::nullopt; }
};

std::atomic<const InventorySource*> g_inventory{nullptr};

}  // namespace

void setInventorySource(const InventorySource* source) { g_inventory = source; }

const InventorySource& inventorySource() {
  static const NoInventory none;
  const InventorySource* source = g_inventory;
  return source ? *source : none;
}
