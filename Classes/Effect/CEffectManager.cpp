#include "Effect/CEffectManager.h"

#include "Base/NeighbourCalls.h"
#include "Effect/CEffectSkill.h"

CEffectManager* CEffectManager::getInsatance() {
  static CEffectManager instance;
  return &instance;
}

CEffectSkill* CEffectManager::createEffect(int id) { return CEffectSkill::create(id); }

void CEffectManager::update(float) { noteNeighbourCall("CEffectManager::update"); }
