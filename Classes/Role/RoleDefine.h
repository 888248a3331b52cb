// The enumerations that the role classes, the role manager, the world and
// the features share. The values are fixed: they travel in messages, key
// tables and index arrays.
#pragma once

enum eCreatureType { CT_PLAYER = 0, CT_MONSTER = 1, CT_Gather = 2, CT_NPC = 3, CT_Proxy = 4 };

// The creature kind of the server's creature records.
enum ECreatureType { ECT_NULL = 0, ECT_Monster = 1, ECT_Gather = 2, ECT_NPC = 3, ECT_Pet = 4 };

// Class and sex in one value; eRT_End is no valid role type.
enum eRoleType {
  RT_MWARRIOR = 0,
  RT_WWARRIOR = 1,
  RT_MMAGE = 2,
  RT_WMAGE = 3,
  RT_MTAOIST = 4,
  RT_WTAOIST = 5,
  eRT_End = 6,
};

enum RoleType {
  RT_Begin = -1,
  RT_Null = 0,
  RT_Warrior = 1,
  RT_Mage = 2,
  RT_Taoist = 3,
  RT_End = 4
};

enum EClassType {
  EV_Begin = -1,
  EV_Null = 0,
  EV_Warrior = 1,
  EV_Mage = 2,
  EV_Taoist = 3,
  EV_Blader = 4,
  EV_Astrologer = 5,
  EV_End = 6,
};

// The eight facings and tile steps; up is y + 1.
enum eOctDir {
  OD_UP = 0,
  OD_UL = 1,
  OD_LEFT = 2,
  OD_DL = 3,
  OD_DOWN = 4,
  OD_DR = 5,
  OD_RIGHT = 6,
  OD_UR = 7,
  OD_Num = 8,
};

enum eRoleAct {
  RA_STAND = 0,
  RA_RUN = 1,
  RA_WALK = 2,
  RA_ATTACK = 3,
  RA_MAGIC = 4,
  RA_ATTACKED = 5,
  RA_DEATH = 6,
  RA_PERATTACK = 7,
  RA_MEDITATION = 8,
  RA_COLLECT = 9,
  RA_TRANSBODY = 10,
  RA_BORN = 11,
  RA_MAX = 12,
};

// Bit n of a role's state set is state n.
enum EState {
  ES_Dead = 0,
  ES_Dizzy = 1,
  ES_Tie = 2,
  ES_Spor = 3,
  ES_Invincible = 4,
  ES_Lurk = 5,
  ES_DisArm = 6,
  ES_NoSkill = 7,
  ES_Special = 8,
  ES_Feat = 9,
  ES_Combat = 10,
  ES_Occupied = 11,
  ES_Collided = 12,
  ES_Repeled = 13,
  ES_Insane = 14,
  ES_InvincibleAWhile = 15,
  ES_End = 16,
};

// Drawing orders of the parts on a role's node.
enum eRoleZorderNum {
  RZN_SHADOW = 0,
  RZN_SELECT = 1,
  RZN_WEAPONFRONT = 2,
  RZN_Ride = 3,
  RZN_WingFront = 4,
  RZN_CloakFront = 5,
  RZN_BODY = 6,
  RZN_Head = 7,
  RZN_WEAPONBACK = 8,
  RZN_CloakBack = 9,
  RZN_WingBack = 10,
  RZN_MagicShield = 11,
  RZN_Title = 12,
  RZN_BLOOD = 13,
  RZN_SKILLCONTROL = 14,
  RZN_HPEFFECT = 15,
  RZN_EFFECT = 16,
  RZN_StallName = 17,
  RZN_State = 18,
};

// The display slots of a role's look.
enum ePlayerDisplayAttr {
  PDA_Body = 0,
  PDA_Wing = 1,
  PDA_Weapon = 2,
  PDA_Head = 3,
  PDA_Cloak = 4,
  PDA_BambooHat = 5,
  PDA_Shield = 6,
  PDA_Ride = 7,
  PDA_End = 8,
};
