// The NPC shop's and the repair's requests and answers: buying an item or
// a piece of equipment, selling bag records (one or many serials in one
// message), repairing the worn equipment, and the two result codes. None
// has a 64-bit twin. Byte-packed, little-endian, after the message header,
// with no padding.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIC_buy_shop_item : s_net_cmd {
  uint32_t dwNPCID;
  uint8_t byShelf;  // 0
  uint8_t byDummy;  // 0
  int16_t n16ItemNum;
  uint32_t dw_data_id;  // the item type
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_buy_shop_item) == 24);

struct NET_SIC_buy_shop_equip : s_net_cmd {
  uint32_t dwNPCID;
  int64_t n64_serial;  // 0
  uint32_t dw_data_id;
  uint8_t byShelf;  // 0
  uint32_t dw_safe_code;
  int16_t n16ItemNum;
};
static_assert(sizeof(NET_SIC_buy_shop_equip) == 31);

// Sent as 16 + 8 n bytes, the serials back to back.
struct NET_SIC_sell_to_shop : s_net_cmd {
  uint32_t dwNPCID;
  int32_t nNumber;
  int64_t n64_serial[1];
};
static_assert(sizeof(NET_SIC_sell_to_shop) == 24);
constexpr size_t kSellToShopHead = 16;

struct NET_SIC_equip_repair : s_net_cmd {
  uint32_t dwNPCID;
};
static_assert(sizeof(NET_SIC_equip_repair) == 12);

struct NET_SIS_feedback_from_shop : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwNPCID;
};
static_assert(sizeof(NET_SIS_feedback_from_shop) == 16);

struct NET_SIS_equip_repair : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_equip_repair) == 12);

#pragma pack(pop)
