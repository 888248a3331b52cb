// The stall messages: the own stall's set-up, goods, title, opening and
// closing, another player's stall goods and its sold-out goods, buying,
// the sale news of the own stall and the batched title queries.
// Byte-packed, little-endian; offsets count from the header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIC_stall_start : s_net_cmd {
  uint32_t dw_safe_code;  // always 0
};
static_assert(sizeof(NET_SIC_stall_start) == 12);

struct NET_SIC_stall_set_goods : s_net_cmd {
  int64_t n64_serial;
  int64_t n64UnitPrice;
  uint8_t byIndex;  // the stall slot
  uint8_t nMoneyType;
};
static_assert(sizeof(NET_SIC_stall_set_goods) == 26);

struct NET_SIC_stall_unset_goods : s_net_cmd {
  uint8_t byIndex;
};
static_assert(sizeof(NET_SIC_stall_unset_goods) == 9);

// The title's units and one zero unit; the message is as long as they are.
struct NET_SIC_stall_set_title : s_net_cmd {
  WCHAR szData[1];
};
static_assert(sizeof(NET_SIC_stall_set_title) == 10);

struct NET_SIC_stall_set_finish : s_net_cmd {};
static_assert(sizeof(NET_SIC_stall_set_finish) == 8);

struct NET_SIC_stall_close : s_net_cmd {};
static_assert(sizeof(NET_SIC_stall_close) == 8);

// A seller's goods, and the goods of his already sold out.
struct NET_SIC_stall_get : s_net_cmd {
  uint32_t dwStallRoleID;
};
static_assert(sizeof(NET_SIC_stall_get) == 12);
struct NET_SIC_stall_sell_log_get : s_net_cmd {
  uint32_t dwStallRoleID;
};
static_assert(sizeof(NET_SIC_stall_sell_log_get) == 12);

struct NET_SIC_stall_buy : s_net_cmd {
  int64_t n64_serial;
  int64_t n64UnitPrice;
  uint32_t dwStallRoleID;
  int16_t n16Num;
  uint8_t byIndex;
  uint32_t dw_safe_code;  // always 0
};
static_assert(sizeof(NET_SIC_stall_buy) == 35);

// At most kMostTitleIds ids.
struct NET_SIC_stall_get_title : s_net_cmd {
  static constexpr int kMostTitleIds = 50;
  int32_t nNumber;
  uint32_t dwStallRoleID[1];
};
static_assert(sizeof(NET_SIC_stall_get_title) == 16);

struct NET_SIS_stall_start : s_net_cmd {
  uint32_t dw_error_code;
  uint8_t byMaxIndex;    // not read
  uint8_t byStallLevel;  // not read
};
static_assert(sizeof(NET_SIS_stall_start) == 14);

// The answers of put-on-sale, take-off, title and buying.
struct NET_SIS_stall_code : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_stall_code) == 12);

struct NET_SIS_stall_set_finish : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
  uint8_t byStallLevel;  // not read
};
static_assert(sizeof(NET_SIS_stall_set_finish) == 17);

struct NET_SIS_stall_close : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwStallRoleID;
};
static_assert(sizeof(NET_SIS_stall_close) == 16);

// A goods list (and the sold-out list, and their _ex twins): byNum
// entries from offset 17, each the head below and a wire item record
// (an item, or equipment when byItem is 0) in the layout of the name.
struct NET_SIS_stall_get : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwStallRoleID;
  uint8_t byNum;
  uint8_t byData[1];
};
static_assert(sizeof(NET_SIS_stall_get) == 18);

struct tagMsgStallGoodsHead {
  int64_t n64UnitPrice;
  uint8_t byIndex;
  uint8_t byItem;  // non-zero for a plain item, 0 for equipment
  uint8_t nMoneyType;
};
static_assert(sizeof(tagMsgStallGoodsHead) == 11);

// A sale from the own stall.
struct NET_SIS_stall_buy_message : s_net_cmd {
  uint32_t dw_role_id;  // the buyer
  uint32_t dw_time;     // packed date-time
  uint32_t dw_data_id;  // the item type
  int16_t n16Number;
  int64_t n64_price;
  uint8_t nMoneyType;
};
static_assert(sizeof(NET_SIS_stall_buy_message) == 31);

struct NET_SIS_stall_buy_refresh : s_net_cmd {
  uint32_t dwStallRoleID;
  int16_t n16Num;  // the count left
  uint8_t byIndex;
};
static_assert(sizeof(NET_SIS_stall_buy_refresh) == 15);

struct NET_SIS_stall_get_title : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwStallRoleID;
  WCHAR szTitle[20];
};
static_assert(sizeof(NET_SIS_stall_get_title) == 56);

#pragma pack(pop)
