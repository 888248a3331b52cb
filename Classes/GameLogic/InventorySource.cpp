// The registered inventory, with an empty stand-in until the manager exists.
#include "GameLogic/InventorySource.h"

#include <atomic>

#include "Base/MissingSource.h"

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

// Not owned: the registered object is never deleted here.
std::atomic<const InventorySource*> g_inventory{nullptr};

MissingSource g_missing("InventorySource", "every container is empty");

}  // namespace

void setInventorySource(const InventorySource* source) {
  g_inventory = source;
  g_missing.rearm();
}

const InventorySource& inventorySource() {
  // A static, so the reference handed out stays valid after the call returns.
  static const NoInventory none;
  // The pointer is loaded once into a local, so the test and the return use the same value even if
  // setInventorySource runs in between.
  if (const InventorySource* source = g_inventory) return *source;
  g_missing.note();
  return none;
}
