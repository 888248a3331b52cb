#include "Effect/CEffectManager.h"

#include "Effect/CEffectSkill.h"

CEffectManager* CEffectManager::getInsatance() {
  static CEffectManager instance;
  return &instance;
}

CEffectSkill* CEffectManager::createEffect(int id) { return CEffectSkill::create(id); }
