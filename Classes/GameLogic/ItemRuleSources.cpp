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

class NoLocalPlayer : public LocalPlayerSource {
 public:
  std::optional<LocalPlayerFacts> localPlayer() const override { return std::nullopt; }
};

std::atomic<const ItemPrototypeSource*> g_itemSource{nullptr};
std::atomic<const LocalPlayerSource*> g_playerSource{nullptr};

MissingSource g_missingItems("ItemPrototypeSource", "every item id is unknown");
MissingSource g_missingPlayer("LocalPlayerSource", "there is no local player");

}  // namespace

void setItemPrototypeSource(const ItemPrototypeSource* source) {
  g_itemSource = source;
  g_missingItems.rearm();
}

void setLocalPlayerSource(const LocalPlayerSource* source) {
  g_playerSource = source;
  g_missingPlayer.rearm();
}

const ItemPrototypeSource& itemPrototypeSource() {
  static const NoItemPrototypes none;
  if (const ItemPrototypeSource* source = g_itemSource) return *source;
  g_missingItems.note();
  return none;
}

const LocalPlayerSource& localPlayerSource() {
  static const NoLocalPlayer none;
  if (const LocalPlayerSource* source = g_playerSource) return *source;
  g_missingPlayer.note();
  return none;
}
