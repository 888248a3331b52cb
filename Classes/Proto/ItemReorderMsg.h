// Item moves and sorting: the server's move answers within and across
// containers, its stack answer, the new order the client sends back in
// either form, and the server's answers applying it. Byte-packed,
// little-endian; a counted list is the struct's last member.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIS_item_position_change : s_net_cmd {
  int32_t eConType;
  int64_t n64Serial1;  // the item moved
  int64_t n64Serial2;  // -1: none
  int16_t n16PosDst1;
  int16_t n16PosDst2;
  int16_t n16Num1;  // 0: the first item is gone
  int16_t n16Num2;
  int32_t bCreateItem;  // non-zero: the second item is new (a split)
};
static_assert(sizeof(NET_SIS_item_position_change) == 40);

struct NET_SIS_item_position_change_extend : s_net_cmd {
  int32_t eConTypeSrc1;
  int32_t eConTypeSrc2;
  int32_t eConTypeDst1;
  int32_t eConTypeDst2;
  int16_t n16PosDst1;
  int16_t n16PosDst2;
  int64_t n64Serial1;  // -1: none
  int64_t n64Serial2;  // -1: none
  int16_t n16Num1;     // 0: the first item is gone
  int16_t n16Num2;
  uint32_t errorID;
};
static_assert(sizeof(NET_SIS_item_position_change_extend) == 52);

struct NET_SIS_stack_item : s_net_cmd {
  int32_t eConType;
};
static_assert(sizeof(NET_SIS_stack_item) == 12);

// One slot change of the extended order: the item in `oldSlot` goes to
// `newSlot`.
struct tagItemSlotMove {
  int16_t oldSlot;
  int16_t newSlot;
};
static_assert(sizeof(tagItemSlotMove) == 4);

// The new order as every new slot's old slot.
struct NET_SIC_item_reorder : s_net_cmd {
  uint32_t dwNPCID;
  uint8_t by_type;
  int16_t n16ItemNum;
  int16_t n16Index[1];
};
constexpr size_t kItemReorderHead = 15;
static_assert(sizeof(NET_SIC_item_reorder) == kItemReorderHead + 2);

// The new order as the slot changes only.
struct NET_SIC_item_reorder_extend : s_net_cmd {
  uint32_t dwNPCID;
  int16_t n16ItemNum;
  tagItemSlotMove byData[1];
};
constexpr size_t kItemReorderExtendHead = 14;
static_assert(sizeof(NET_SIC_item_reorder_extend) == kItemReorderExtendHead + 4);

struct NET_SIS_item_reorder : s_net_cmd {
  uint32_t dw_error_code;
  int32_t eConType;
  int16_t n16ItemNum;
  int16_t n16OldIndex[1];  // entry i: the old slot of the item now in slot i
};
static_assert(sizeof(NET_SIS_item_reorder) == 18 + 2);

struct NET_SIS_item_reorder_extend : s_net_cmd {
  uint32_t dw_error_code;
  int32_t eConType;
  int16_t n16ItemNum;
  tagItemSlotMove byData[1];
};
static_assert(sizeof(NET_SIS_item_reorder_extend) == 18 + 4);

#pragma pack(pop)
