// The floating combat numbers: a style per kind of HP change (colour set,
// glyph spacing, start offset, distance travelled) that code and scripts
// set, and the two effects the world shows with labels of the pool: a
// number that rises, grows, shrinks and fades over 1 s, and the miss word
// that waits and fades over 1.5 s. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/base/Vec2.h"

class EffectFontManager {
 public:
  struct HPChangeInfo {
    std::string fontKey;
    float spacing = 0;
    engine::Vec2 beginPos;
    engine::Vec2 endPos;
  };

  static EffectFontManager* getInstance();

  // Fills or recovers the label pool and sets the built-in styles of
  // damage (-1), healing (0) and critical hits (1) again.
  void initLabelCache();
  void SetCustomHPChange(int16_t type, const char* fontKey, float spacing,
                         const engine::Vec2& beginPos, const engine::Vec2& endPos);
  void SetCritWord(int16_t word) { _critWord = word; }
  void SetMissWord(int16_t word) { _missWord = word; }
  // A number of the style of `type` over a role at `pos` of depth z; dir
  // points from the attacker to the role. A type without a style shows
  // nothing.
  void hpChangeEffect(int64_t value, int16_t type, const engine::Vec2& pos, float z,
                      const engine::Vec2& dir);
  void missEffect(const engine::Vec2& pos, float z, uint32_t roleId);

  // Null for a type without a style.
  const HPChangeInfo* style(int16_t type) const;

  EffectFontManager(const EffectFontManager&) = delete;
  EffectFontManager& operator=(const EffectFontManager&) = delete;

 private:
  EffectFontManager() = default;

  int16_t _critWord = 1;
  int16_t _missWord = 2;
  std::map<int16_t, HPChangeInfo> _mapHpChange;
};
