// The face-to-face trade between two players: the invitation and its
// answer, the offers of items and money, the lock, the confirmation and
// the cancel, and the server's reports of each. Byte-packed, little-endian,
// after the message header, with no padding. The partner's item comes as a
// whole wire record, in the 32-bit or the _ex layout.
#pragma once

#include <cstdint>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// ---- Requests.

struct NET_SIC_exchange_request : s_net_cmd {
  uint32_t dwDstID;  // the invited role
};
static_assert(sizeof(NET_SIC_exchange_request) == 12);

struct NET_SIC_exchange_request_result : s_net_cmd {
  uint32_t dw_error_code;  // 0 agree, 1 refuse
  uint32_t dwDstID;        // the inviter
};
static_assert(sizeof(NET_SIC_exchange_request_result) == 16);

struct NET_SIC_add_exchange : s_net_cmd {
  int64_t n64_serial;  // a bag item
  uint32_t dwNum;
};
static_assert(sizeof(NET_SIC_add_exchange) == 20);

struct NET_SIC_cancel_exchange_item : s_net_cmd {
  int64_t n64_serial;
};
static_assert(sizeof(NET_SIC_cancel_exchange_item) == 16);

struct NET_SIC_exchange_money : s_net_cmd {
  int64_t n64Money;
};
static_assert(sizeof(NET_SIC_exchange_money) == 16);

struct NET_SIC_exchange_item_lock : s_net_cmd {};
static_assert(sizeof(NET_SIC_exchange_item_lock) == 8);

struct NET_SIC_exchange_cancel : s_net_cmd {};
static_assert(sizeof(NET_SIC_exchange_cancel) == 8);

struct NET_SIC_exchange_verify : s_net_cmd {
  uint32_t dw_safe_code;  // always 0
};
static_assert(sizeof(NET_SIC_exchange_verify) == 12);

// ---- Reports.

struct NET_SIS_exchange_request : s_net_cmd {
  uint32_t dwSrcID;  // the inviter
};
static_assert(sizeof(NET_SIS_exchange_request) == 12);

struct NET_SIS_exchange_request_result : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSrcID;  // the inviter
  uint32_t dwDstID;  // the invited
};
static_assert(sizeof(NET_SIS_exchange_request_result) == 20);

struct NET_SIS_add_exchange_to_src : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwDstID;
  int64_t n64_serial;
  int32_t nIndex;  // the trade slot
  uint32_t dwCount;
};
static_assert(sizeof(NET_SIS_add_exchange_to_src) == 32);

template <class Equip>
struct NET_SIS_add_exchange_to_dest_of : s_net_cmd {
  uint32_t dwSrcID;  // the partner
  int32_t nIndex;
  uint32_t dwCount;
  Equip byData;  // an item record, or a piece of equipment with its properties
};
using NET_SIS_add_exchange_to_dest = NET_SIS_add_exchange_to_dest_of<tagEquip>;
using NET_SIS_add_exchange_to_dest_ex = NET_SIS_add_exchange_to_dest_of<tagEquip64>;
static_assert(sizeof(NET_SIS_add_exchange_to_dest) == 8169);
static_assert(sizeof(NET_SIS_add_exchange_to_dest_ex) == 9069);

struct NET_SIS_cancel_exchange_item : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSrcID;
  uint32_t dwDstID;
  int64_t n64_serial;
};
static_assert(sizeof(NET_SIS_cancel_exchange_item) == 28);

struct NET_SIS_exchange_item_lock : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSrcID;  // who locked
};
static_assert(sizeof(NET_SIS_exchange_item_lock) == 16);

struct NET_SIS_exchange_cancel : s_net_cmd {
  uint32_t dwSrcID;
};
static_assert(sizeof(NET_SIS_exchange_cancel) == 12);

struct NET_SIS_exchange_finish : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwFailedRoleID;
};
static_assert(sizeof(NET_SIS_exchange_finish) == 16);

struct NET_SIS_exchange_money : s_net_cmd {
  uint32_t dw_error_code;
  int64_t n64Money;
  uint32_t dwSrcID;  // who set it
};
static_assert(sizeof(NET_SIS_exchange_money) == 24);

#pragma pack(pop)
