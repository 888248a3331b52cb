#include "GameLogic/SkillAnimManager.h"

#include <string>

#include "Base/NeighbourCalls.h"

SkillAnimManager* SkillAnimManager::getInstance() {
  static SkillAnimManager instance;
  return &instance;
}

void SkillAnimManager::useAnims(uint32_t skillId, uint32_t casterId, uint32_t targetId, float x,
                                float y, bool, float time, bool) {
  m_casts.push_back({skillId, casterId, targetId, x, y, time});
}

void SkillAnimManager::stopAnims(uint32_t, uint32_t) {}

void SkillAnimManager::removeAllRemoteRoleSkill() {}

void SkillAnimManager::stopBuffer(uint32_t roleId, uint32_t buffId) {
  noteNeighbourCall("SkillAnimManager::stopBuffer " + std::to_string(roleId) + " " +
                    std::to_string(buffId));
}

void SkillAnimManager::clearAll() { noteNeighbourCall("SkillAnimManager::clearAll"); }

SkillAnimManager::SkillInfo SkillAnimManager::getSkillInfoFromDB(unsigned skillId) {
  noteNeighbourCall("SkillAnimManager::getSkillInfoFromDB " + std::to_string(skillId));
  auto found = m_infos.find(skillId);
  return found == m_infos.end() ? SkillInfo{} : found->second;
}
