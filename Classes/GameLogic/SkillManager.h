// The skill manager, as far as the roles and the shell call it so far: the
// skill table lookup, the cooldowns' frame, the automatic-battle switch and
// its run point, and the local player's skill questions. The tables and the
// learned skills are not read yet: no skill id has a row, none is learned,
// and the answers to the local player's questions are the ones a test
// scripts here; the calls that book or start something are noted.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

#include "Base/CCMapPoint.h"
#include "Base/SkillDefine.h"
#include "platform/engine/base/Vec2.h"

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

enum ESkillTarget {
  TARGET_None = 0,
  TARGET_Point = 1,
  TARGET_Self = 2,
  TARGET_PointOrSelf = 3,
  TARGET_Unknown = 4,
  TARGET_FacePath = 5,
  TARGET_FaceDash = 6,
  TARGET_Buffer = 7,
};

class Role;

// A skill the local player has learned; `id` is the skill id.
struct SkillData {
  int id = 0;
  int replaceId = -1;  // -1: not replaced
  int type = 0;
  int iPassive = 0;  // 1: passive
  int mp = 0;
  int range = 0;  // pixels; a tile counts as 40
  int targetType = TARGET_None;
  int effectType = 0;
  int warriorType = 0;   // ESkillWarriorType
  bool activity = true;  // active
  bool canUse = true;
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
  // The skill's name; "" until the skill book is read.
  std::string getSkillNameByID(unsigned) const { return {}; }
  // The warrior kind (ESkillWarriorType) of a skill or buff id: its row's
  // when it has one, else the column "WarriorType" of its row in the skill
  // table "SkillData", read once per id; 0 without either.
  int getWarriorType(int skillId);
  void update(float dt);
  bool getHangUp() const { return m_hangUp; }
  void setHangUp(bool on, int) { m_hangUp = on; }
  bool isSetHangUpRunPoint() const { return m_runPoint.x >= 0 && m_runPoint.y >= 0; }
  engine::Vec2 getHangUpRunPoint() const { return m_runPoint; }
  void clearHangUpRunPoint() { m_runPoint = {-1, -1}; }
  // The skill for the local player's attack: the next scripted answer, or
  // the last one when none is left (no target before any).
  int querySkill(eSkillQueryState& state, int powerHits, int sweeps, int thrusts, bool, int);
  // The learned skill of a skill type (a skill id divided by 100), or null.
  SkillData* getSkillDataByType(int type);
  const SkillData* getSkillDataByType(int type) const;
  bool isManaualSkill(int skillId) const { return m_manual.contains(skillId); }
  // True when the skill may be used; it is booked then.
  bool queryAndUseSkill(int skillId, bool);
  // The learned skill of the id (its type's), or null.
  SkillData* getSkillData(int skillId) { return getSkillDataByType(skillId / 100); }
  // The automatic choice against the target: the scripted answer, -1 with
  // none; kind is the chosen skill's warrior kind.
  int queryAutoSkill(Role* target, ESkillWarriorType& kind);
  // A cast at a point: the skill's scripted answer, SQS_SUCCESS without
  // one; noted.
  eSkillQueryState userSkillHand(int skillId, float x, float y, bool);
  // Starts the skill's cooldown: noted.
  void useSkill(int skillId, bool);
  int UseThrust(Role* target, eSkillQueryState& state);
  int GetNumToHalfMoon(const CCMapPoint& tile, int dir) const;
  int GetThrustForDir(const CCMapPoint& tile, int dir) const;
  int GetSlayingForDir(const CCMapPoint& tile, int dir) const;
  bool isDuringCommonCd() const { return m_commonCd; }
  bool IsSkillInCD(unsigned skillId) const { return m_inCd.contains(static_cast<int>(skillId)); }
  bool IsReadySkill(int type) const { return !m_notReady.contains(type); }
  // The skill id belongs to the skill type.
  static bool isSkill(int type, int skillId) { return skillId / 100 == type; }

  // The scripted side.
  std::map<int, SkillTypeData> m_types;  // rows of the skill table by skill id
  std::deque<Answer> m_answers;
  Answer m_lastAnswer;
  // The learned skills by type, as the server teaches them.
  std::map<int, SkillData> m_skills;
  std::set<int> m_manual;
  std::set<int> m_usable;
  std::deque<int> m_autoSkills;  // queryAutoSkill's answers, the last repeated
  int m_lastAutoSkill = -1;
  std::map<int, eSkillQueryState> m_hand;  // userSkillHand's answers by id
  int m_thrustSkill = -1;
  eSkillQueryState m_thrustState = SQS_NOTARGET;
  int m_halfMoon = 0;  // the target counts of the sweep, thrust and power hit
  int m_thrusts = 0;
  int m_slayings = 0;
  bool m_commonCd = false;
  std::set<int> m_inCd;
  std::set<int> m_notReady;  // skill types not ready
  engine::Vec2 m_runPoint{-1, -1};

  SkillManager(const SkillManager&) = delete;
  SkillManager& operator=(const SkillManager&) = delete;

 private:
  SkillManager() = default;

  bool m_hangUp = false;
  std::map<int, int> m_warriorTypes;  // read from the table, by id
};
