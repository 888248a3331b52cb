// The messages of role selection on the game server: the account's role
// list, the creation, deletion and choice of a role, the first map entry,
// the request of the role's initial state, and what the server reports
// before the world exists (bodies, the siege, readiness), with the role
// record they carry. Byte-packed, little-endian, after the message header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/RoleDisplayMsg.h"

#pragma pack(push, 1)

// A camp as the wire carries it.
using ECamp = uint32_t;

struct tagSimRole {
  tagAvatarAtt Avatar;
  tagAvatarEquip AvatarEquip;
  WCHAR szRoleName[32];
  uint32_t dw_role_id;
  uint32_t dwMapID;
  int32_t byLevel;
  uint32_t eClassType;
  tagDisplaySet sDisplaySet;
  // Three times as tagDWORDTime words, kept plain: the time type has a
  // constructor, which must not run on a member of a packed struct.
  uint32_t dwLoginTime;
  uint32_t dwDelGuardTime;
  uint32_t dwChangeNameTime;
  uint8_t byReserved[2];
  uint32_t e_role_camp;
  uint8_t b_forbid;
};
static_assert(sizeof(tagSimRole) == 181);

// Header only.
struct NET_SIC_enum_role : s_net_cmd {};
static_assert(sizeof(NET_SIC_enum_role) == 8);

// 44 + 181 * n_num bytes.
struct NET_SIS_enum_role : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSafeCodeCrc;
  uint32_t dwTimeReset;  // tagDWORDTime words
  uint32_t dwTimeLastLogin;
  uint32_t dwIPLast;
  uint32_t dw_ip;
  int32_t n_num;
  int32_t b_need_verify;
  int32_t dwYuanBao;
  tagSimRole bySimpleInfo[1];
};
static_assert(sizeof(NET_SIS_enum_role) == 44 + 181);

struct NET_SIC_select_role : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dw_verification_code_crc;
};
static_assert(sizeof(NET_SIC_select_role) == 16);

struct NET_SIS_select_role : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIS_select_role) == 16);

struct NET_SIC_create_role : s_net_cmd {
  WCHAR szRoleName[32];
  uint32_t eStatus;
  tagAvatarAtt AvatarAtt;
  uint32_t eClassType;
  ECamp eCamp;
};
static_assert(sizeof(NET_SIC_create_role) == 97);

// The record is there in full only for code 0.
struct NET_SIS_create_role : s_net_cmd {
  uint32_t dw_error_code;
  tagSimRole bySimRoleInfo[1];
};
static_assert(sizeof(NET_SIS_create_role) == 12 + 181);

struct NET_SIC_delete_role : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwSafeCodeCrc;
};
static_assert(sizeof(NET_SIC_delete_role) == 16);

struct NET_SIS_delete_role : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIS_delete_role) == 16);

struct NET_SIS_goto_new_map : s_net_cmd {
  uint32_t dwMapID;
  float nPos[3];  // x, height, z
  float nDir[3];
  int32_t nCrossPeople;
  int32_t nCrossMonster;
};
static_assert(sizeof(NET_SIS_goto_new_map) == 44);

enum ERoleInitType : uint32_t { ERIT_Att = 0 };

struct NET_SIC_get_role_init_state : s_net_cmd {
  uint32_t eType;
};
static_assert(sizeof(NET_SIC_get_role_init_state) == 12);

struct NET_SIS_Creature_Boby : s_net_cmd {
  uint32_t dwID;
  uint32_t dwTypeID;
  uint32_t dwTime;
  uint32_t dwCount;
  float vtPos[3];
};
static_assert(sizeof(NET_SIS_Creature_Boby) == 36);

struct NET_SIS_Creature_Boby_Disappear : s_net_cmd {
  uint32_t dwID;
};
static_assert(sizeof(NET_SIS_Creature_Boby_Disappear) == 12);

struct NET_SIS_Attack_City_Activity : s_net_cmd {
  uint32_t uiActivity;
};
static_assert(sizeof(NET_SIS_Attack_City_Activity) == 12);

// Header only.
struct NET_SIS_client_ready : s_net_cmd {};
static_assert(sizeof(NET_SIS_client_ready) == 8);

#pragma pack(pop)
