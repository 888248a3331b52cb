// What the world's handler files share about roles: the managers they ask,
// the map point of a wire position, the checked conversion of wire floats
// to integers, the hidden-player rule and the immediate telegram.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "GameLogic/MessageDispatcher.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "platform/engine/base/Vec2.h"

namespace world {

inline RoleManager* roles() { return RoleManager::getInstance(); }
inline LocalPlayer* localPlayer() { return roles()->getLocalPlayer(); }
inline bool isLocal(uint32_t id) {
  const LocalPlayer* local = localPlayer();
  return local && local->_id == id;
}

// A wire position (x, height, z) on the map plane, from its x and z taken
// by value: records inside a message lie at any byte, so no reference or
// pointer to their floats is ever made.
inline engine::Vec2 mapPoint(float x, float z) { return {x, z}; }

// A wire float as an integer, truncated: NaN gives 0, values past the
// range stop at its ends (a plain conversion is undefined for both).
template <class Int = int32_t, class F>
Int toInt(F value) {
  if (std::isnan(value)) return 0;
  constexpr auto lo = static_cast<F>(std::numeric_limits<Int>::min());
  constexpr auto hi = static_cast<F>(std::numeric_limits<Int>::max());
  if (value <= lo) return std::numeric_limits<Int>::min();
  if (value >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// Player ids while other players are hidden and the map does not force
// them visible.
inline bool hiddenPlayer(uint32_t id) {
  return roles()->isHideRemoteRole() && !roles()->isForceShowOther() && id >= 1 &&
         id <= 1000000000u;
}

inline void dispatch(Role* role, eMessage msg, void* extra = nullptr) {
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, role, msg, extra);
}

}  // namespace world
