#include "Effect/EffectFontManager.h"

#include <string>

#include "Base/NeighbourCalls.h"

EffectFontManager* EffectFontManager::getInstance() {
  static EffectFontManager instance;
  return &instance;
}

void EffectFontManager::initLabelCache() { noteNeighbourCall("EffectFontManager::initLabelCache"); }

void EffectFontManager::hpChangeEffect(int64_t value, int16_t kind, const engine::Vec2&, float,
                                       const engine::Vec2& dir) {
  noteNeighbourCall("EffectFontManager::hpChangeEffect " + std::to_string(value) + " " +
                    std::to_string(kind) + " " + std::to_string(static_cast<int>(dir.x)) + "," +
                    std::to_string(static_cast<int>(dir.y)));
}

void EffectFontManager::missEffect(const engine::Vec2&, float, uint32_t roleId) {
  noteNeighbourCall("EffectFontManager::missEffect " + std::to_string(roleId));
}
