// The title manager's messages: the role's title list, a title gained or
// deleted, the answers to wearing, taking off and showing a title, another
// player's title change, and buying a title with its answer. The local
// player's own title requests are in TitleActiveMsg.h. Byte-packed,
// little-endian; offsets count from the header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// One title of the role: state 0 owned, 1 worn and shown, any other worn
// and hidden.
struct tagTitleWire {
  uint32_t dwTitleID;
  uint32_t dwTime;
  uint32_t dwState;
};
static_assert(sizeof(tagTitleWire) == 12);

struct NET_SIS_get_role_titles : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
  int32_t u16TitleNum;  // the count, 32 bits whatever the name says
  tagTitleWire byData[1];
};
static_assert(sizeof(NET_SIS_get_role_titles) == 32);

struct NET_SIS_net_titles : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dw_title_id;
  uint32_t dw_time;
};
static_assert(sizeof(NET_SIS_net_titles) == 20);

struct NET_SIS_use_role_title : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
  uint32_t u16TitleID;
  int32_t nIndex;
};
static_assert(sizeof(NET_SIS_use_role_title) == 24);

struct NET_SIS_stop_role_title : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t u16TitleID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_stop_role_title) == 20);

struct NET_SIS_delete_title : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dw_title_id;
};
static_assert(sizeof(NET_SIS_delete_title) == 16);

struct NET_SIS_role_title_change_broad : s_net_cmd {
  uint32_t dw_role_id;
  int32_t nIndex;  // non-zero: shown
  uint32_t dwTitleID;
};
static_assert(sizeof(NET_SIS_role_title_change_broad) == 20);

struct NET_SIS_show_active_title : s_net_cmd {
  uint32_t dwTitleID;
  uint8_t bShow;
  uint32_t dwErrorCode;  // unaligned
};
static_assert(sizeof(NET_SIS_show_active_title) == 17);

struct NET_SIC_role_title_buy : s_net_cmd {
  uint32_t dw_title_id;
};
static_assert(sizeof(NET_SIC_role_title_buy) == 12);

struct NET_SIS_role_title_buy : s_net_cmd {
  uint32_t dwErrorCode;
};
static_assert(sizeof(NET_SIS_role_title_buy) == 12);

#pragma pack(pop)
