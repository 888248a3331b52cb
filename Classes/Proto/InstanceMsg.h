// The instance messages: the posthouse request and the entry answer, the
// sweep's start, data and end, the instance data, the map change's
// crossing rules and the leave request (the map change's message is
// role selection's NET_SIS_goto_new_map). Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIS_get_saodang_data : s_net_cmd {
  int32_t nIndex;
  uint32_t dwBeginTime;  // a tagDWORDTime
};
static_assert(sizeof(NET_SIS_get_saodang_data) == 16);

struct NET_SIS_instance_saodang : s_net_cmd {
  int32_t nIndex;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_instance_saodang) == 16);

struct NET_SIS_saodang_over : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_saodang_over) == 12);

struct NET_SIS_set_instance_data : s_net_cmd {
  uint32_t dw_role_id;
  int32_t nInstanceData;
};
static_assert(sizeof(NET_SIS_set_instance_data) == 16);

struct NET_SIS_enter_instance : s_net_cmd {
  uint32_t dwTimeLimit;
  uint32_t dw_error_code;
  int32_t nCrossPeople;
  int32_t nCrossMonster;
};
static_assert(sizeof(NET_SIS_enter_instance) == 24);

struct NET_SIC_posthouse : s_net_cmd {
  uint32_t dwNPCID;
  int32_t nIndex;
  uint32_t dwPosID;
  uint8_t by_type;
  uint32_t dwMapID;
};
static_assert(sizeof(NET_SIC_posthouse) == 25);

struct NET_SIC_instance_saodang : s_net_cmd {
  int32_t nIndex;
};
static_assert(sizeof(NET_SIC_instance_saodang) == 12);

struct NET_SIC_saodang_over : s_net_cmd {};
static_assert(sizeof(NET_SIC_saodang_over) == 8);

// Sent by the client under this name.
struct NET_SIS_initiative_leave_map : s_net_cmd {
  uint32_t dwRoleId;
};
static_assert(sizeof(NET_SIS_initiative_leave_map) == 12);

#pragma pack(pop)
