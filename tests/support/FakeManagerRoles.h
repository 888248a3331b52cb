// The roles as the managers read them, answered by the test: a local
// player's facts and attributes, the roles in view and the quick keys, all
// "none" until a test sets them; the calls that change something are
// counted. Register with setManagerRoles(&fake), take it off with nullptr.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "GameLogic/ManagerSources.h"

// A local player known by its id alone.
inline LocalPlayerFacts playerWithId(uint32_t id) {
  LocalPlayerFacts facts;
  facts.id = id;
  return facts;
}

class FakeManagerRoles : public ManagerRoles {
 public:
  std::optional<LocalPlayerFacts> localPlayer() const override { return facts; }
  std::optional<uint32_t> localPlayerId() const override {
    if (!facts) return std::nullopt;
    return facts->id;
  }
  std::optional<int64_t> localAttribute(int attribute) const override {
    if (!facts) return std::nullopt;
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? 0 : found->second;
  }
  void setLocalAttribute(int attribute, int value) override {
    if (facts) attributes[attribute] = value;
  }
  void StopGather() override { ++gatherStops; }
  void CancelClickAim() override { ++aimCancels; }
  bool isRoleVisible(uint32_t roleId) const override { return visible.count(roleId) > 0; }
  void syncRideData() override { ++rideSyncs; }
  void GetQuickKey(int key, int& id, int& kind) const override {
    const auto found = keys.find(key);
    id = found == keys.end() ? 0 : found->second.first;
    kind = found == keys.end() ? 0 : found->second.second;
  }

  std::optional<LocalPlayerFacts> facts;  // none: no local player
  std::map<int, int64_t> attributes;
  std::set<uint32_t> visible;
  std::map<int, std::pair<int, int>> keys;  // key to (id, kind)
  int gatherStops = 0, aimCancels = 0, rideSyncs = 0;
};
