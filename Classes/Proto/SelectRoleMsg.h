// The messages of role selection on the game server: the account's role
// list, the choice of a role and the request of its initial state, with
// the role record they carry. Byte-packed, little-endian, after the
// message header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/RoleDisplayMsg.h"

#pragma pack(push, 1)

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

enum ERoleInitType : uint32_t { ERIT_Att = 0 };

struct NET_SIC_get_role_init_state : s_net_cmd {
  uint32_t eType;
};
static_assert(sizeof(NET_SIC_get_role_init_state) == 12);

#pragma pack(pop)
