#include "GameLogic/SkillManager.h"

#include "Base/NeighbourCalls.h"

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

const SkillTypeData* SkillManager::GetSkillTypeData(int) const { return nullptr; }

void SkillManager::update(float) { noteNeighbourCall("SkillManager::update"); }

void SkillManager::init() { noteNeighbourCall("SkillManager::init"); }

void SkillManager::destroy() { noteNeighbourCall("SkillManager::destroy"); }

void SkillManager::initData() { noteNeighbourCall("SkillManager::initData"); }

const SkillData* SkillManager::getSkillDataByType(int type) const {
  auto found = m_skills.find(type);
  return found == m_skills.end() ? nullptr : &found->second;
}
