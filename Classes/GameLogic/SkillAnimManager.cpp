#include "GameLogic/SkillAnimManager.h"

#include "Base/NeighbourCalls.h"

SkillAnimManager* SkillAnimManager::getInstance() {
  static SkillAnimManager instance;
  return &instance;
}

void SkillAnimManager::clearAll() { noteNeighbourCall("SkillAnimManager::clearAll"); }
