// The requests that rearrange the inventory: moves and splits inside one
// container, moves between containers, putting on and taking off
// equipment and mounts, dropping an item and sorting a container. The
// server answers each with the inventory messages. Byte-packed,
// little-endian, after the message header, with no padding: each field
// lies right after the one before (the requests' golden-bytes tests read
// them at their offsets); equipment slots are EEquipPos values in 32 bits.
#pragma once

#include <cstdint>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIC_item_position_change : s_net_cmd {
  EItemConType eConType;
  int64_t n64_serial;
  int16_t n16Num;  // fewer than the stack splits it
  int16_t n16PosDst;
  uint32_t dwNPCID;  // the storage NPC for the storage, else all ones
};
static_assert(sizeof(NET_SIC_item_position_change) == 28);

struct NET_SIC_item_position_change_extend : s_net_cmd {
  EItemConType eConTypeSrc;
  int64_t n64Serial1;
  EItemConType eConTypeDst;
  int16_t n16PosDst;
  int16_t n16Dummy;
  uint32_t dwNPCID;
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_item_position_change_extend) == 36);

struct NET_SIC_equip : s_net_cmd {
  int32_t ePosDst;
  int64_t n64_serial;
};
static_assert(sizeof(NET_SIC_equip) == 20);

struct NET_SIC_unequip : s_net_cmd {
  int16_t n16PosDst;  // the bag or mount-bag slot
  int16_t n16Dummy;
  int64_t n64_serial;
  int32_t ePosDst;  // the window slot taken off
};
static_assert(sizeof(NET_SIC_unequip) == 24);

struct NET_SIC_Equip_ride : s_net_cmd {
  int64_t n64RideSerial;
};
static_assert(sizeof(NET_SIC_Equip_ride) == 16);

struct NET_SIC_UnEquip_ride : s_net_cmd {
  int64_t n64RideSerial;
};
static_assert(sizeof(NET_SIC_UnEquip_ride) == 16);

struct NET_SIC_role_putdown_item : s_net_cmd {
  int64_t n64_serial;
  int8_t by_type;
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_role_putdown_item) == 21);

struct NET_SIC_stack_item : s_net_cmd {
  EItemConType eConType;
};
static_assert(sizeof(NET_SIC_stack_item) == 12);

#pragma pack(pop)
