// The registered sources, with empty stand-ins until the managers exist.
#include "GameLogic/ItemRuleSources.h"

#include <atomic>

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

}  // namespace

void setItemPrototypeSource(const ItemPrototypeSource* source) { g_itemSource = source; }

void setLocalPlayerSource(const LocalPlayerSource* source) { g_playerSource = source; }

const ItemPrototypeSource& itemPrototypeSource() {
  static const NoItemPrototypes none;
  const ItemPrototypeSource* source = g_itemSource;
  return source ? *source : none;
}

const LocalPlayerSource& localPlayerSource() {
  static const NoLocalPlayer none;
  const LocalPlayerSource* source = g_playerSource;
  return source ? *source : none;
}
