// The pool of floating labels: 30 made when the world first opens, taken
// for each number shown and given back at the end of its action or, all
// at once, when the world opens again. A number needed while every label
// is on screen first takes back the labels a map change cut off (they
// lost their parent and their actions with it), and only then makes one
// more label; the pool never shrinks. Main thread only.
#pragma once

#include <list>

#include "platform/engine/base/Ref.h"

class CEffectFont;

class EffectFontCache : public engine::Ref {
 public:
  static constexpr int kLabels = 30;

  static EffectFontCache* getInstance();

  // Fills the pool the first time; every time takes back every label on
  // screen.
  void initLabelCache();
  // A label shown in the map's head-bar layer; null, taking nothing, while
  // the player's damage-number switch is off.
  CEffectFont* getLabelFromCache();
  // Back to the pool, when the label is on screen.
  void pushBackToLabelCache(CEffectFont* label);

  const std::list<CEffectFont*>& freeLabels() const { return _hpEffectLabel; }
  const std::list<CEffectFont*>& usedLabels() const { return _usedLabel; }

  EffectFontCache(const EffectFontCache&) = delete;
  EffectFontCache& operator=(const EffectFontCache&) = delete;

 private:
  EffectFontCache() = default;
  ~EffectFontCache() override;
  static void takeOff(CEffectFont* label);
  // Free labels made by the pool; false when none could be made.
  bool addLabel();
  void takeBackCutLabels();

  std::list<CEffectFont*> _hpEffectLabel;  // free, each held
  std::list<CEffectFont*> _usedLabel;      // on screen, each held
  bool labelCacheInit = false;
};
