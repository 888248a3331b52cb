// The registered sources, with empty stand-ins until the managers exist.
#include "GameLogic/ItemRuleSources.h"

#include <atomic>

#include "Base/MissingSource.h"

namespace {

class NoItemPrototypes : public ItemPrototypeSource {
 public:
  ItemTypeFacts getItemTypeData(unsigned) const override { return {}; }
  EquipTypeFacts getEquipTypeData(unsigned) const override { return {}; }
  int GetLevelDataCount() const override { return 0; }
  int GetLevelDataIncrease(int) const override { return 0; }
};

// Borrowed, not owned. Being atomic, the pointer itself can be replaced while another thread reads
// it.
std::atomic<const ItemPrototypeSource*> g_itemSource{nullptr};

MissingSource g_missingItems("ItemPrototypeSource", "every item id is unknown");

}  // namespace

void setItemPrototypeSource(const ItemPrototypeSource* source) {
  g_itemSource = source;
  g_missingItems.rearm();
}

const ItemPrototypeSource& itemPrototypeSource() {
  static const NoItemPrototypes none;
  // The pointer is loaded once into a local, so the null test and the dereference use the same
  // source even if another is registered in between.
  if (const ItemPrototypeSource* source = g_itemSource) return *source;
  g_missingItems.note();
  return none;
}
