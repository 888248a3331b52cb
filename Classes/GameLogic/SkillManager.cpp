#include "GameLogic/SkillManager.h"

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

const SkillTypeData* SkillManager::GetSkillTypeData(int) const { return nullptr; }
