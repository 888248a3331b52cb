/*
 * Answers skill questions from values put in place beforehand instead of working out a choice. The
 * queues m_answers and m_autoSkills give one entry per call, the maps answer by id or type, and
 * the thrust, half-moon and slaying results are plain members. The life-cycle methods, update and
 * useSkill only pass their name to noteNeighbourCall and change nothing here. The warrior kind
 * alone can come from the database, read through DB_CMD.
 */
#include "GameLogic/SkillManager.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "DB/DB_CMD.h"

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

const SkillTypeData* SkillManager::GetSkillTypeData(int skillId) const {
  const auto row = m_types.find(skillId);
  return row == m_types.end() ? nullptr : &row->second;
}

// The loaded row wins, then the remembered answer, then one query. A missing row is remembered
// too, as ESWT_Null, so an unknown id is queried once and not on each call.
int SkillManager::getWarriorType(int skillId) {
  if (const SkillTypeData* row = GetSkillTypeData(skillId)) return row->_warriorType;
  auto known = m_warriorTypes.find(skillId);
  if (known != m_warriorTypes.end()) return known->second;
  DB_CMD cmd("SkillData", "SELECT WarriorType FROM SkillData WHERE ID = ?1", skillId, true);
  const int kind = cmd.retrieve_row() ? cmd.get_integer32("WarriorType") : ESWT_Null;
  m_warriorTypes[skillId] = kind;
  return kind;
}

void SkillManager::update(float) { noteNeighbourCall("SkillManager::update"); }

int SkillManager::querySkill(eSkillQueryState& state, int, int, int, bool, int) {
  noteNeighbourCall("SkillManager::querySkill");
  // An empty queue repeats the last answer: with A and B queued, four calls give A, B, B, B.
  if (!m_answers.empty()) {
    m_lastAnswer = m_answers.front();
    m_answers.pop_front();
  }
  state = m_lastAnswer.state;
  return m_lastAnswer.skillId;
}

SkillData* SkillManager::getSkillDataByType(int type) {
  auto found = m_skills.find(type);
  return found == m_skills.end() ? nullptr : &found->second;
}

void SkillManager::init() { noteNeighbourCall("SkillManager::init"); }

void SkillManager::initDB() { noteNeighbourCall("SkillManager::initDB"); }

void SkillManager::destroy() { noteNeighbourCall("SkillManager::destroy"); }

void SkillManager::initData() { noteNeighbourCall("SkillManager::initData"); }

const SkillData* SkillManager::getSkillDataByType(int type) const {
  auto found = m_skills.find(type);
  return found == m_skills.end() ? nullptr : &found->second;
}

bool SkillManager::queryAndUseSkill(int skillId, bool) {
  noteNeighbourCall("SkillManager::queryAndUseSkill " + std::to_string(skillId));
  return m_usable.contains(skillId);
}

int SkillManager::queryAutoSkill(Role*, ESkillWarriorType& kind) {
  noteNeighbourCall("SkillManager::queryAutoSkill");
  if (!m_autoSkills.empty()) {
    m_lastAutoSkill = m_autoSkills.front();
    m_autoSkills.pop_front();
  }
  // An id of 0 or below is not looked up, yet kind is still written, as ESWT_Null.
  const SkillData* skill = m_lastAutoSkill > 0 ? getSkillData(m_lastAutoSkill) : nullptr;
  kind = static_cast<ESkillWarriorType>(skill ? skill->warriorType : ESWT_Null);
  return m_lastAutoSkill;
}

eSkillQueryState SkillManager::userSkillHand(int skillId, float, float, bool) {
  noteNeighbourCall("SkillManager::userSkillHand " + std::to_string(skillId));
  auto found = m_hand.find(skillId);
  // An id without an entry succeeds, so m_hand needs entries just for refusals; queryAndUseSkill
  // is the reverse and refuses an id that m_usable lacks.
  return found == m_hand.end() ? SQS_SUCCESS : found->second;
}

void SkillManager::useSkill(int skillId, bool) {
  noteNeighbourCall("SkillManager::useSkill " + std::to_string(skillId));
}

int SkillManager::UseThrust(Role*, eSkillQueryState& state) {
  state = m_thrustState;
  return m_thrustSkill;
}

int SkillManager::GetNumToHalfMoon(const CCMapPoint&, int) const { return m_halfMoon; }
int SkillManager::GetThrustForDir(const CCMapPoint&, int) const { return m_thrusts; }
int SkillManager::GetSlayingForDir(const CCMapPoint&, int) const { return m_slayings; }
