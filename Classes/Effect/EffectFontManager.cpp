#include "Effect/EffectFontManager.h"

#include "Base/NeighbourCalls.h"

EffectFontManager* EffectFontManager::getInstance() {
  static EffectFontManager instance;
  return &instance;
}

void EffectFontManager::initLabelCache() { noteNeighbourCall("EffectFontManager::initLabelCache"); }
