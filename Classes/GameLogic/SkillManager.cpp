#include "GameLogic/SkillManager.h"

#include "Base/NeighbourCalls.h"

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

const SkillTypeData* SkillManager::GetSkillTypeData(int) const { return nullptr; }

void SkillManager::update(float) { noteNeighbourCall("SkillManager::update"); }
