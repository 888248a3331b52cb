// The floating-number effects, as far as the world manager calls it so
// far: its life-cycle calls and the numbers and misses it is asked to
// show, each noted for the tests; it draws nothing yet.
#pragma once

#include <cstdint>

#include "platform/engine/base/Vec2.h"

class EffectFontManager {
 public:
  static EffectFontManager* getInstance();

  void initLabelCache();
  // A floating damage or healing number at a point of depth z: kind -1
  // damage, 0 healing, 1 critical, or a kind the server gives; dir points
  // from the source to the target.
  void hpChangeEffect(int64_t value, int16_t kind, const engine::Vec2& pos, float z,
                      const engine::Vec2& dir);
  void missEffect(const engine::Vec2& pos, float z, uint32_t roleId);

  EffectFontManager(const EffectFontManager&) = delete;
  EffectFontManager& operator=(const EffectFontManager&) = delete;

 private:
  EffectFontManager() = default;
};
