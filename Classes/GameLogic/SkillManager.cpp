#include "GameLogic/SkillManager.h"

#include "Base/NeighbourCalls.h"

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

void SkillManager::update(float) { noteNeighbourCall("SkillManager::update"); }
