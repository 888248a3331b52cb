// The skill book's messages: the learned skills as the server states them,
// a cast the server saw, its cooldown, and the one level-up request. The
// cast request itself is NET_SIC_skill (LocalPlayerMsg.h). Byte-packed,
// little-endian; offsets count from the header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// One learned skill: its type and level.
struct tagSkillMsgInfo {
  uint32_t dwID;  // skill type
  int32_t nLevel;
  int32_t nCoolDown;  // not read
  int32_t nProficiency;
  float fOpDist;  // not read
};
static_assert(sizeof(tagSkillMsgInfo) == 20);

struct tagSkillMsgInfoEx {
  uint32_t dwID;
  int32_t nLevel;
  int32_t nCoolDown;     // not read
  int64_t nProficiency;  // the low 32 bits are used
  float fOpDist;         // not read
};
static_assert(sizeof(tagSkillMsgInfoEx) == 24);

template <class Info>
struct NET_SIS_get_role_init_state_skill_of : s_net_cmd {
  int32_t n_num;
  Info Skill[1];
};
using NET_SIS_get_role_init_state_skill = NET_SIS_get_role_init_state_skill_of<tagSkillMsgInfo>;
using NET_SIS_get_role_init_state_skill_ex =
    NET_SIS_get_role_init_state_skill_of<tagSkillMsgInfoEx>;
static_assert(sizeof(NET_SIS_get_role_init_state_skill) == 32);
static_assert(sizeof(NET_SIS_get_role_init_state_skill_ex) == 36);

// NET_SIS_add_skill and NET_SIS_update_skill, and their _ex twins.
template <class Info>
struct NET_SIS_skill_record_of : s_net_cmd {
  Info Skill;
};
using NET_SIS_add_skill = NET_SIS_skill_record_of<tagSkillMsgInfo>;
using NET_SIS_add_skill_ex = NET_SIS_skill_record_of<tagSkillMsgInfoEx>;
using NET_SIS_update_skill = NET_SIS_add_skill;
using NET_SIS_update_skill_ex = NET_SIS_add_skill_ex;
static_assert(sizeof(NET_SIS_add_skill) == 28);
static_assert(sizeof(NET_SIS_add_skill_ex) == 32);

struct NET_SIS_remove_skill : s_net_cmd {
  uint32_t ulSkillId;
};
static_assert(sizeof(NET_SIS_remove_skill) == 12);

struct NET_SIS_level_up_skill : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSkillID;
};
static_assert(sizeof(NET_SIS_level_up_skill) == 16);

struct NET_SIS_follow_creature_change : s_net_cmd {
  uint32_t n64ID;  // 0xFFFFFFFF: none
};
static_assert(sizeof(NET_SIS_follow_creature_change) == 12);

struct NET_SIS_stop_pet_move : s_net_cmd {
  int32_t istate;  // 0: fighting
};
static_assert(sizeof(NET_SIS_stop_pet_move) == 12);

// A cast the server saw, of any role.
struct NET_SIS_skill : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwTarRoleID;
  uint32_t dwSkillID;
  uint32_t dwSerial;
  int32_t nSpellTime;      // not read
  uint32_t dw_error_code;  // 0: success
  float vSrcPos[3];        // x, a flag (>= 0: aimed at a role), y
  float vDstPos[3];        // x, unused, y
};
static_assert(sizeof(NET_SIS_skill) == 56);

struct NET_SIS_start_skill_cooldwon : s_net_cmd {
  uint32_t skill_id;
  uint32_t cool_down_tiem;  // ms
};
static_assert(sizeof(NET_SIS_start_skill_cooldwon) == 16);

struct NET_SIC_level_up_skill : s_net_cmd {
  uint32_t dwSkillID;  // the skill type
  uint32_t dwNPCID;
  int64_t n64ItemID;
};
static_assert(sizeof(NET_SIC_level_up_skill) == 24);

#pragma pack(pop)
