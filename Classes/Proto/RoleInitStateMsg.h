// The local player's initial state, in the 32-bit layout and in the _ex
// layout whose attributes, experience and recharge total are 64-bit. Both
// end in nBuffNum buff records. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/SelectRoleMsg.h"

#pragma pack(push, 1)

constexpr int kRoleInitAttributes = 150;

struct tagBuffMsgInfo {
  uint32_t dwBuffTypeID;
  int32_t nPersistTimeLeft;
  int32_t nMaxPersistTime;
  int32_t nWarpTimes;
};
static_assert(sizeof(tagBuffMsgInfo) == 16);

struct tagBuffMsgInfoEx {
  uint32_t dwBuffTypeID;
  int64_t nPersistTimeLeft;
  int64_t nMaxPersistTime;
  int32_t nWarpTimes;
};
static_assert(sizeof(tagBuffMsgInfoEx) == 24);

// The two layouts differ in the width V of the values and the buff record B only.
template <class V, class B>
struct RoleInitStateAtt : s_net_cmd {
  tagAvatarAtt Avatar;
  tagAvatarEquip AvatarEquip;
  tagDisplaySet DisplaySet;
  V nAtt[kRoleInitAttributes];
  int32_t nLevel;
  V nCurLevelExp;
  int32_t nVIPPoint;
  uint32_t dwState;
  int64_t n64RoleState;
  uint32_t dwRoleStateEx;
  uint32_t ePKState;
  int32_t iPKValue;
  uint32_t dwGuildID;
  uint16_t u16ActTitleID[3];
  int32_t nBuffNum;
  uint32_t eClassType;
  int32_t nKillNum;
  uint32_t e_role_camp;
  uint8_t byRoleHelp[255];
  V n_total_recharge;
  int32_t n32CurExploits;
  int32_t nEquipRating;
  int32_t nVIPLevel;
  uint32_t dwVIPDeadline;
  int32_t n_sign_level;
  uint32_t dwSpouseID;
  uint32_t nMeiLi;
  int32_t nInstanceData;
  uint32_t dwRedZuiFlag;
  WCHAR sz_role_name[32];
  B Buff[1];
};

struct NET_SIS_get_role_init_state_att : RoleInitStateAtt<int32_t, tagBuffMsgInfo> {};
static_assert(sizeof(NET_SIS_get_role_init_state_att) == 1111 + 16);

struct NET_SIS_get_role_init_state_att_ex : RoleInitStateAtt<int64_t, tagBuffMsgInfoEx> {};
static_assert(sizeof(NET_SIS_get_role_init_state_att_ex) == 1719 + 24);

#pragma pack(pop)
