// The skill manager, as far as the roles and the shell call it so far: the
// skill table lookup, the cooldowns' frame, the automatic-battle switch and
// the local player's skill questions. The tables and the learned skills
// are not read yet: no skill id has a row,
// none is learned, and the answers to the local player's questions are the
// ones a test scripts here.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

#include "Base/SkillDefine.h"

enum eSkillQueryState {
  SQS_SUCCESS = 0,
  SQS_SUCCESS2 = 1,
  SQS_BUFFER = 2,
  SQS_OUTRANGE = 3,
  SQS_INCD = 4,
  SQS_EXIST = 5,
  SQS_LESSMP = 6,
  SQS_NOTARGET = 7,
};

enum ESkillTarget { TARGET_None = 0, TARGET_Point = 1, TARGET_Self = 2 };

// A skill the local player has learned; `id` is the skill id.
struct SkillData {
  int id = 0;
  int targetType = TARGET_None;
  int cd = 0;                   // the full cooldown
  int cdTime = 0;               // the cooldown left
  std::string iconFrameName{};  // the icon picture's path
};

class SkillManager {
 public:
  // One answer of querySkill.
  struct Answer {
    int skillId = 0;
    eSkillQueryState state = SQS_NOTARGET;
  };

  static SkillManager* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void init();
  void destroy();
  void initData();
  // Reads the skill range table: noted, not read yet.
  void initDB();

  // The row of the skill, or null.
  const SkillTypeData* GetSkillTypeData(int skillId) const;
  // The warrior kind (ESkillWarriorType) of a skill or buff id: its row's
  // when it has one, else the column "WarriorType" of its row in the skill
  // table "SkillData", read once per id; 0 without either.
  int getWarriorType(int skillId);
  void update(float dt);
  bool getHangUp() const { return m_hangUp; }
  void setHangUp(bool on, int) { m_hangUp = on; }
  // The skill for the local player's attack: the next scripted answer, or
  // the last one when none is left (no target before any).
  int querySkill(eSkillQueryState& state, int powerHits, int sweeps, int thrusts, bool, int);
  // The learned skill of a skill type (a skill id divided by 100), or null.
  SkillData* getSkillDataByType(int type);
  const SkillData* getSkillDataByType(int type) const;
  bool isManaualSkill(int skillId) const { return m_manual.contains(skillId); }
  // True when the skill may be used; it is booked then.
  bool queryAndUseSkill(int skillId, bool);

  // The scripted side.
  std::map<int, SkillTypeData> m_types;  // rows of the skill table by skill id
  std::deque<Answer> m_answers;
  Answer m_lastAnswer;
  // The learned skills by type, as the server teaches them.
  std::map<int, SkillData> m_skills;
  std::set<int> m_manual;
  std::set<int> m_usable;

  SkillManager(const SkillManager&) = delete;
  SkillManager& operator=(const SkillManager&) = delete;

 private:
  SkillManager() = default;

  bool m_hangUp = false;
  std::map<int, int> m_warriorTypes;  // read from the table, by id
};
