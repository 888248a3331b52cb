// The skill records, as far as the roles and the local player read them so
// far: a row of the skill table with the kind of its cast, its shake, its
// times and costs. The other columns are not read yet.
#pragma once

#include <map>
#include <string>

// The warrior kind of a skill.
enum ESkillWarriorType {
  ESWT_Null = 0,
  ESWT_Normal = 1,
  ESWT_HalfMoon = 2,
  ESWT_Thrust = 3,
  ESWT_Slaying = 4,
  ESWT_Blaze = 5,
  ESWT_Charge = 6,
};

struct SkillTypeData {
  int _skillkind = 0;         // 1: the cast plays as magic
  int _warriorType = 0;       // ESkillWarriorType
  int nSoundHit = 0;          // the hit sound
  std::string strEffectName;  // the effect table's name of its effects
  int _shakeX = 0;            // the map's shake when the skill's creature appears
  int _shakeY = 0;
  int iReadyTime = 0;                 // ms: the cast's preparation
  int stiffTime = 0;                  // ms the caster may not move after the cast
  std::map<int, int> _mapCostItemId;  // the items a cast costs
};
