// The registered local player, with an empty stand-in until the roles exist.
#include "GameLogic/ItemRuleSources.h"

#include <atomic>

#include "Base/MissingSource.h"

namespace {

class NoLocalPlayer : public LocalPlayerSource {
 public:
  std::optional<LocalPlayerFacts> localPlayer() const override { return std::nullopt; }
};

std::atomic<const LocalPlayerSource*> g_playerSource{nullptr};

MissingSource g_missingPlayer("LocalPlayerSource", "there is no local player");

}  // namespace

void setLocalPlayerSource(const LocalPlayerSource* source) {
  g_playerSource = source;
  g_missingPlayer.rearm();
}

const LocalPlayerSource& localPlayerSource() {
  static const NoLocalPlayer none;
  if (const LocalPlayerSource* source = g_playerSource) return *source;
  g_missingPlayer.note();
  return none;
}
