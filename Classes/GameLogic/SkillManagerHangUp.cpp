// Hang-up, as far as the roles and the book call it so far: the switch and
// the run point. The four skill slots are only cleared; filling them from
// learned skills and the automatic-play window is not built yet, so the
// slot updates after a learned skill are noted and do nothing.
#include <string>

#include "Base/NeighbourCalls.h"
#include "GameLogic/SkillManager.h"

void SkillManager::setHangUp(bool on, int roleTypeId) { setHangUp(on, roleTypeId, {-1, -1}, 0); }

void SkillManager::setHangUp(bool on, int, engine::Vec2, int) { _bHangUp = on; }

void SkillManager::AutoAddHangUpSkill(int type) {
  noteNeighbourCall("SkillManager::AutoAddHangUpSkill " + std::to_string(type));
}

void SkillManager::UpdateHangUpSkillToSet() {
  noteNeighbourCall("SkillManager::UpdateHangUpSkillToSet");
}

void SkillManager::UpdateHangUpSkillToQueue() {
  noteNeighbourCall("SkillManager::UpdateHangUpSkillToQueue");
}

void SkillManager::ClearHangUpSkill() {
  for (int& slot : _hangUpSkill) slot = 0;
}
