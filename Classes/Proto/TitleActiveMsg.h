// The local player's requests about its titles and its daily activity:
// wear, take off, show or hide a title, ask for the titles and for the
// activity record, claim an activity reward and finish an activity.
// Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIC_use_role_title : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t u16TitleID;  // 32 bits on the wire, whatever the name says
  int32_t nIndex;
};
static_assert(sizeof(NET_SIC_use_role_title) == 20);

struct NET_SIC_stop_role_title : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t u16TitleID;
};
static_assert(sizeof(NET_SIC_stop_role_title) == 16);

struct NET_SIC_show_active_title : s_net_cmd {
  uint32_t dwTitleID;
  bool bShow;
};
static_assert(sizeof(NET_SIC_show_active_title) == 13);

struct NET_SIC_get_role_titles : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIC_get_role_titles) == 12);

struct NET_SIC_get_active_info : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_active_info) == 8);

struct NET_SIC_role_active_receive : s_net_cmd {
  int32_t nIndex;
};
static_assert(sizeof(NET_SIC_role_active_receive) == 12);

struct NET_SIC_active_done : s_net_cmd {
  int32_t nIndex;
  int32_t nBeishu;  // the multiplier
};
static_assert(sizeof(NET_SIC_active_done) == 16);

#pragma pack(pop)
