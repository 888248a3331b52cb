#include "Effect/CEffectManager.h"

#include "Base/NeighbourCalls.h"

CEffectManager* CEffectManager::getInsatance() {
  static CEffectManager instance;
  return &instance;
}

void CEffectManager::update(float) { noteNeighbourCall("CEffectManager::update"); }
