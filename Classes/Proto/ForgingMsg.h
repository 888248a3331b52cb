// Forging and the NPC exchange options: the forging request, its answer,
// and the talk with an NPC whose option needs no formula. None has a
// 64-bit twin. Byte-packed, little-endian, after the message header, with
// no padding.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIC_produce : s_net_cmd {
  uint32_t dwNPCID;  // the NPC's id in the world; 0 for none
  uint32_t dwFormulaID;
  int32_t bBind;  // 1 or 0
};
static_assert(sizeof(NET_SIC_produce) == 20);

struct NET_SIS_produce : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_produce) == 12);

struct NET_SIC_npc_talk : s_net_cmd {
  uint32_t dwNPCId;
};
static_assert(sizeof(NET_SIC_npc_talk) == 12);

#pragma pack(pop)
