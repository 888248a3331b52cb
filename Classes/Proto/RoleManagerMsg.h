// The role manager's messages: the states of roles the client does not
// know yet, the looks, state bits, PK values and modes, buffs, speech,
// progress bars and weight of roles in view, and the mounts.
// Byte-packed, little-endian, after the message header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/ProgressBarMsg.h"
#include "Proto/RoleDisplayMsg.h"
#include "Proto/RoleInitStateMsg.h"

// The PK modes of a player.
enum ERolePKState {
  ERolePK_Peace = 0,
  ERolePK_Guild = 1,
  ERolePK_All = 2,
  ERolePK_Team = 3,
  ERolePK_Justice = 4,
  ERolePK_Camp = 5,
  ERolePK_ManAndWife = 6,
  ERolePK_Alliance = 7,
  ERPKS_End = 8,
};

#pragma pack(push, 1)

// 12 + 4 * nRoleNum bytes; the ids ascending, at most 200 of them.
struct NET_SIC_get_remote_role_state : s_net_cmd {
  int32_t nRoleNum;
  uint32_t dw_role_id[1];
};
static_assert(sizeof(NET_SIC_get_remote_role_state) == 16);

constexpr uint32_t kRemoteRoleStateHead = 12;  // bytes before dw_role_id

// The header alone.
struct NET_SIC_get_raid_att : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_raid_att) == 8);

// Server to client.

struct NET_SIS_avatar_equip_change : s_net_cmd {
  uint32_t dw_role_id;
  tagEquipDisplay EquipDisplay;
};
static_assert(sizeof(NET_SIS_avatar_equip_change) == 20);

// eState: bit n is role state n.
struct NET_SIS_set_role_state : s_net_cmd {
  uint32_t dw_role_id;
  uint64_t eState;
};
static_assert(sizeof(NET_SIS_set_role_state) == 20);
struct NET_SIS_unset_role_state : NET_SIS_set_role_state {};

struct NET_SIS_practice_to_all : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwDesRoleID;
};
static_assert(sizeof(NET_SIS_practice_to_all) == 16);

struct NET_SIS_get_diaoxiang_name : s_net_cmd {
  WCHAR szDiaoName[6][32];
};
static_assert(sizeof(NET_SIS_get_diaoxiang_name) == 392);

struct NET_SIS_change_pk_value : s_net_cmd {
  uint32_t dw_role_id;
  int32_t iPKValue;
};
static_assert(sizeof(NET_SIS_change_pk_value) == 16);

struct tagEquipTeamInfo {
  int32_t n32_ConsolidateNum;
  int32_t n32_InlayNum;
  int32_t n32_Rating;
};

struct NET_SIS_Team_Equip_Info : s_net_cmd {
  uint32_t dw_RoleID;
  tagEquipTeamInfo st_EquipTeamInfo;
};
static_assert(sizeof(NET_SIS_Team_Equip_Info) == 24);

struct NET_SIS_avatar_equip : s_net_cmd {
  uint32_t dw_role_id;
  tagAvatarEquip sAvatarEquip;
  int32_t bFashion;
  int32_t bFashionWeapon;
};
static_assert(sizeof(NET_SIS_avatar_equip) == 88);

// The 32-bit and the 64-bit buff layouts; an update has the same layout.
template <class B>
struct RoleBuffer : s_net_cmd {
  uint32_t dw_role_id;
  B Buff;
};
struct NET_SIS_add_role_buffer : RoleBuffer<tagBuffMsgInfo> {};
struct NET_SIS_add_role_buffer_ex : RoleBuffer<tagBuffMsgInfoEx> {};
struct NET_SIS_update_role_buffer : RoleBuffer<tagBuffMsgInfo> {};
struct NET_SIS_update_role_buffer_ex : RoleBuffer<tagBuffMsgInfoEx> {};
static_assert(sizeof(NET_SIS_add_role_buffer) == 28);
static_assert(sizeof(NET_SIS_add_role_buffer_ex) == 36);

struct NET_SIS_remove_role_buffer : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwBuffTypeID;
};
static_assert(sizeof(NET_SIS_remove_role_buffer) == 16);

// eState: an EState.
struct NET_SIS_set_state : s_net_cmd {
  uint32_t dw_role_id;
  int32_t eState;
};
static_assert(sizeof(NET_SIS_set_state) == 16);
struct NET_SIS_unset_state : NET_SIS_set_state {};

struct NET_SIS_tog_ride : s_net_cmd {
  int32_t nCritNum;
  int32_t nExp;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_tog_ride) == 20);

// ePKState: an ERolePKState; dwError 0 is success.
struct NET_SIS_change_pk_state : s_net_cmd {
  uint32_t dw_role_id;
  int32_t ePKState;
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_change_pk_state) == 20);

constexpr int kRoleSayUnits = 256;

struct NET_SIS_monster_say : s_net_cmd {
  uint32_t dw_role_id;
  WCHAR msg[kRoleSayUnits];
};
static_assert(sizeof(NET_SIS_monster_say) == 524);

struct NET_SIS_move_loading : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t load;
  uint32_t itemsWeight;
};
static_assert(sizeof(NET_SIS_move_loading) == 20);

struct NET_SIS_Up_ride : s_net_cmd {
  uint32_t dwRoleID;
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_Up_ride) == 16);
struct NET_SIS_Down_ride : NET_SIS_Up_ride {};

struct NET_SIS_get_raid_att : s_net_cmd {
  int32_t nLevel;
  int32_t nCurExp;
  uint32_t dwType;  // the mount id
};
static_assert(sizeof(NET_SIS_get_raid_att) == 20);

// Client to server.

struct NET_SIC_change_pk_value : s_net_cmd {
  int32_t eState;  // an ERolePKState
};
static_assert(sizeof(NET_SIC_change_pk_value) == 12);

struct NET_SIC_fashion : s_net_cmd {
  int32_t bFashion;
  int32_t bFashionWeapon;
};
static_assert(sizeof(NET_SIC_fashion) == 16);

struct NET_SIC_Up_Mount : s_net_cmd {};
struct NET_SIC_Down_Mount : s_net_cmd {};
static_assert(sizeof(NET_SIC_Up_Mount) == 8 && sizeof(NET_SIC_Down_Mount) == 8);

struct NET_SIC_tog_ride : s_net_cmd {
  uint8_t byType;
};
static_assert(sizeof(NET_SIC_tog_ride) == 9);

#pragma pack(pop)
