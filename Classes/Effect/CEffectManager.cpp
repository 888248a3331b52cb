#include "Effect/CEffectManager.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "Effect/CEffectSkill.h"

CEffectManager* CEffectManager::getInsatance() {
  static CEffectManager instance;
  return &instance;
}

CEffectSkill* CEffectManager::createEffect(int id) { return CEffectSkill::create(id); }

const EffectTableItem* CEffectManager::getSkillEffectItem(const std::string& effectName, int kind) {
  noteNeighbourCall("CEffectManager::getSkillEffectItem " + effectName + " " +
                    std::to_string(kind));
  return nullptr;
}

void CEffectManager::update(float) { noteNeighbourCall("CEffectManager::update"); }
