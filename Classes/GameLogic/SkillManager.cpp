#include "GameLogic/SkillManager.h"

#include "Base/NeighbourCalls.h"

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

const SkillTypeData* SkillManager::GetSkillTypeData(int) const { return nullptr; }

void SkillManager::update(float) { noteNeighbourCall("SkillManager::update"); }

const SkillData* SkillManager::getSkillDataByType(int type) const {
  auto found = m_skills.find(type);
  return found == m_skills.end() ? nullptr : &found->second;
}
