// The team's messages: invitations, applications and their answers, the
// leader's question about a member's invitation, kicks, leader changes,
// leaving, each member's state (32-bit or _ex values) and the teams on the
// map. Names are 16 UTF-16 units, zero-ended within the field unless they
// fill it. Ids of all bits set mean none. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/RoleDisplayMsg.h"
#include "Proto/RoleManagerMsg.h"
#include "Proto/WorldMsg.h"

#pragma pack(push, 1)

inline constexpr int kTeamNameUnits = 16;
inline constexpr int kTeamMembers = 12;

// Requests.

struct NET_SIC_invite_join_team : s_net_cmd {
  uint32_t dwDestRoleID;  // all bits set: by name
  WCHAR szRoleName[kTeamNameUnits];
  WCHAR szSelfRoleName[kTeamNameUnits];
};
static_assert(sizeof(NET_SIC_invite_join_team) == 76);

struct NET_SIC_invite_reply : s_net_cmd {
  uint32_t dwLeaderID;
  int32_t bAgree;
};
static_assert(sizeof(NET_SIC_invite_reply) == 16);

struct NET_SIC_member_invite_join_team_replay : s_net_cmd {
  uint32_t dwTeamMemID;
  uint32_t dwDestRoleID;
  uint32_t bAgree;
};
static_assert(sizeof(NET_SIC_member_invite_join_team_replay) == 20);

struct NET_SIC_apply_join_team : s_net_cmd {
  uint32_t dwApplyeeID;
  WCHAR szSelfRoleName[kTeamNameUnits];
};
static_assert(sizeof(NET_SIC_apply_join_team) == 44);

struct NET_SIC_apply_join_team_reply : s_net_cmd {
  uint32_t dwDestRoleID;
  int32_t bApply;
};
static_assert(sizeof(NET_SIC_apply_join_team_reply) == 16);

struct NET_SIC_kick_member : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIC_kick_member) == 16);

struct NET_SIC_change_leader : s_net_cmd {
  uint32_t dwNewLeader;
};
static_assert(sizeof(NET_SIC_change_leader) == 12);

struct NET_SIC_leave_team : s_net_cmd {};
static_assert(sizeof(NET_SIC_leave_team) == 8);

struct NET_SIC_get_map_team_info : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_map_team_info) == 8);

// Answers and news.

struct NET_SIS_invite_join_team : s_net_cmd {
  uint32_t dwLeaderID;  // the inviter
  uint32_t dwDestRoleID;
  WCHAR szSelfRoleName[kTeamNameUnits];  // the inviter's name
};
static_assert(sizeof(NET_SIS_invite_join_team) == 48);

struct NET_SIS_invite_to_leader : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_invite_to_leader) == 12);

struct NET_SIS_invite_reply : s_net_cmd {
  uint32_t dwTeamMemID[kTeamMembers];  // all bits set ends the list
  int32_t bAgree;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_invite_reply) == 64);

struct NET_SIS_member_invite_join_team_to_leader : s_net_cmd {
  uint32_t dwDestRoleID;  // the invitee
  uint32_t dwTeamMemID;   // the inviting member
};
static_assert(sizeof(NET_SIS_member_invite_join_team_to_leader) == 16);

struct NET_SIS_member_invite_join_team_reply : s_net_cmd {
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIS_member_invite_join_team_reply) == 12);

struct NET_SIS_member_invite_join_team : s_net_cmd {
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_member_invite_join_team) == 12);

struct tagApplyRoleData {
  uint32_t dw_role_id;
  int32_t eClassEx;
  uint8_t bySex;
  int32_t nLevel;
  uint32_t dwEquipTypeID[9];
  tagAvatarAtt AvatarAtt;
  tagEquipTeamInfo stEquipTeamInfo;
};
static_assert(sizeof(tagApplyRoleData) == 74);

struct NET_SIS_apply_data : s_net_cmd {
  tagApplyRoleData st_ApplyRoleData;
  tagEquipTeamInfo st_EquipTeamInfo;
  WCHAR szSelfRoleName[kTeamNameUnits];  // the applicant's name
};
static_assert(sizeof(NET_SIS_apply_data) == 126);

struct NET_SIS_apply_join_team : s_net_cmd {
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_apply_join_team) == 12);

struct NET_SIS_apply_join_team_reply : s_net_cmd {
  uint32_t dwApplyRoleID;
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_apply_join_team_reply) == 16);

struct NET_SIS_team_leader_set : s_net_cmd {
  uint32_t dwRoleID;
  uint32_t dwTeamID;
  int32_t bLeader;
};
static_assert(sizeof(NET_SIS_team_leader_set) == 20);

struct NET_SIS_get_team_id : s_net_cmd {
  uint32_t dwTeamID;
  int32_t ePickMode;  // 0 free, 1 dice, 2 leader
  char szTeamPlacard[20];
};
static_assert(sizeof(NET_SIS_get_team_id) == 36);

// A member's state; V is the width of HP and MP.
template <class V>
struct NET_SIS_role_state_to_team_of : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwMapID;
  int32_t eClassEx;
  uint8_t bySex;
  int32_t nLevel;
  V nMaxHP;
  V nHP;
  V nMaxMP;
  V nMP;
  float fX;
  float fZ;
  uint32_t dwEquipTypeID[9];
  tagAvatarAtt AvatarAtt;
  tagEquipTeamInfo st_EquipTeamInfo;
  int32_t b_online;
  int32_t b_leader;
};
using NET_SIS_role_state_to_team = NET_SIS_role_state_to_team_of<int32_t>;
using NET_SIS_role_state_to_team_ex = NET_SIS_role_state_to_team_of<int64_t>;
static_assert(sizeof(NET_SIS_role_state_to_team) == 118);
static_assert(sizeof(NET_SIS_role_state_to_team_ex) == 134);

struct NET_SIS_member_online : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIS_member_online) == 12);

// "NET_SIS_single_remote_att_change" and "NET_SIS_change_role_level" (in
// whose layout "NET_SIS_guild_update_member_pos" is read too) are the
// world's (Proto/WorldMsg.h).

struct NET_SIS_role_position_to_team : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwMapID;
  float fX;
  float fZ;
};
static_assert(sizeof(NET_SIS_role_position_to_team) == 24);

struct NET_SIS_change_leader : s_net_cmd {
  uint32_t dwLeaderID;  // the old leader
  uint32_t dwNewLeaderID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_change_leader) == 20);

struct NET_SIS_kick_member : s_net_cmd {
  uint32_t dwDestRoleID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_kick_member) == 16);

struct NET_SIS_leave_team : s_net_cmd {
  int32_t bLeaveLine;
  uint32_t dw_role_id;
  uint32_t dwLeaderID;  // the leader after the departure
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_leave_team) == 24);

// One team on the map, kept as received; a LeaderID of 0 is an empty entry.
struct tagMapTeamInfo {
  uint32_t LeaderID;
  int32_t nLevel;
  int32_t eClassEx;
  int32_t nTeamMemberNum;
  WCHAR szTeamPlacard[20];
  WCHAR TeamLeaderName[32];
};
static_assert(sizeof(tagMapTeamInfo) == 120);

// `nTeamNum` records follow the head.
struct NET_SIS_send_map_team_info : s_net_cmd {
  int32_t nTeamNum;
  tagMapTeamInfo byData[1];
};
static_assert(sizeof(NET_SIS_send_map_team_info) == 12 + 120);

#pragma pack(pop)
