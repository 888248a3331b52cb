// The floating-number effects, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class EffectFontManager {
 public:
  static EffectFontManager* getInstance();

  void initLabelCache();

  EffectFontManager(const EffectFontManager&) = delete;
  EffectFontManager& operator=(const EffectFontManager&) = delete;

 private:
  EffectFontManager() = default;
};
