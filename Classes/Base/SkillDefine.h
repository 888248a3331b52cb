// The skill records: a row of the skill table, read once per process, and
// a skill the local player has learned. A skill id is its type times 100
// plus its level (0 to 99); 101 is the basic attack. The enums are ints
// underneath, so any number a table row holds stays a valid value.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Where a cast's effect plays.
enum ESkillEffect : int {
  ST_SELF = 0,
  ST_TARGET = 1,
  ST_SELFLOOP = 2,
  ST_TARGETLOOP = 3,
  ST_SPECIAL = 4,
};

// What a cast aims at.
enum ESkillTarget : int {
  TARGET_None = 0,
  TARGET_Point = 1,
  TARGET_Self = 2,
  TARGET_PointOrSelf = 3,
  TARGET_Unknown = 4,
  TARGET_FacePath = 5,
  TARGET_FaceDash = 6,
  TARGET_Buffer = 7,
};

// The warrior kind of a skill.
enum ESkillWarriorType : int {
  ESWT_Null = 0,
  ESWT_Normal = 1,
  ESWT_HalfMoon = 2,
  ESWT_Thrust = 3,
  ESWT_Slaying = 4,
  ESWT_Blaze = 5,
  ESWT_Charge = 6,
};

// A tile offset hit by a group attack.
struct stuGroupItem {
  int x = 0;
  int y = 0;
};

// One row of the table "SkillData".
struct SkillTypeData {
  int iID = 0;  // type * 100 + level
  int iType = 0;
  int iPassive = 0;  // 1: never cast
  std::string strEffectName;
  std::string strRideEffectFile;
  std::string strIcon;
  int iCD = 0;  // ms
  int iMP = 0;
  int AttackRange = 0;
  int iPriority = 0;    // automatic choice order, lower first
  int iEffectType = 0;  // ESkillEffect
  int iDirType = 0;
  std::string strDesc;
  std::string strSkillName;
  int iSkillTarget = 0;  // ESkillTarget
  int iReplace = 0;      // -1: ordinary; else a toggle, above 0 the type it switches off
  int iProficiency = 0;
  std::string strMusicEffect;
  int iLevel = 0;
  int iModelType = 0;
  int iReadyTime = 0;  // ms
  std::string strShake;
  int nEffectTime = 0;
  int nSoundStart = 0;
  int nSoundBullet = 0;
  int nSoundHit = 0;
  int iIndex = 0;     // position in the skill window
  int stiffTime = 0;  // ms the caster may not move after the cast
  int _shakeX = 0;
  int _shakeY = 0;
  int _skillkind = 0;    // 1: the effect plays with the fixed time 1.0
  int _warriorType = 0;  // ESkillWarriorType
  int nIdx = 0;
  int _nGroupAttack = 0;
  std::vector<stuGroupItem> _vecGroupArea;
  std::unordered_map<int, int> _mapCostItemId;  // item type to itself
};

// A skill the local player has learned.
struct SkillData {
  int id = 0;
  int replaceId = -1;  // the toggle partner's type; -1: an ordinary skill
  int type = 0;
  int iPassive = 0;
  int mp = 0;
  int range = 0;
  int priority = 0;
  int proficiency = 0;
  int maxProficienty = 0;
  int level = 0;
  int nextLevel = 0;
  int num = 1;
  float readyTime = 0;
  float cd = 0;      // s
  float cdTime = 0;  // s left; 999999 while locked until the server answers
  bool activity = false;
  bool canUse = true;
  std::string iconFrameName;
  std::string skillName;
  std::string desc;
  ESkillEffect effectType = ST_SELF;
  ESkillTarget targetType = TARGET_None;
  ESkillWarriorType warriorType = ESWT_Null;
};
