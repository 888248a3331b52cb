// The quest messages: acceptance, completion, removal, progress of kills
// and collected items, the acceptable quests, the gather interrupts and
// the map entry limits, and the NPC click. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// The quest id is a signed 16-bit number here and in the matching request, while the accept,
// complete and progress messages use an unsigned one. An id of 40000 would read as -25536 here, so
// convert to uint16_t before comparing it with theirs.
struct NET_SIS_delete_quest : s_net_cmd {
  int16_t u16QuestID;
  // 64 bits wide despite the dw prefix. The assert counts 8 + 2 + 8 = 18, so a 32-bit field would
  // no longer match the wire.
  uint64_t dw_error_code;
};
static_assert(sizeof(NET_SIS_delete_quest) == 18);

// "NET_SIC_Add_Can_Accept_Quest" (sent by the server under this name) and
// "NET_SIS_Del_Can_Accept_Quest".
struct NET_SIS_can_accept_quest : s_net_cmd {
  // 32 bits wide, unlike the 16-bit quest ids of the other messages.
  uint32_t Quest_ID;
};
static_assert(sizeof(NET_SIS_can_accept_quest) == 12);

struct NET_SIS_quest_update_kill_creature : s_net_cmd {
  uint16_t u16QuestID;
  int32_t nCreatureIndex;
  uint16_t n16NewKillNum;
};
static_assert(sizeof(NET_SIS_quest_update_kill_creature) == 16);

struct NET_SIS_quest_update_item : s_net_cmd {
  uint16_t u16QuestID;
  int32_t nItemIndex;
  int16_t n16NewItemNum;
};
static_assert(sizeof(NET_SIS_quest_update_item) == 16);

struct NET_SIS_skill_interrupt : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwSkillID;
};
static_assert(sizeof(NET_SIS_skill_interrupt) == 16);

struct NET_SIS_interrupt_begin_ride : s_net_cmd {
  uint32_t dwRoleID;
};
static_assert(sizeof(NET_SIS_interrupt_begin_ride) == 12);

struct NET_SIS_use_item_interrupt : s_net_cmd {
  uint32_t dw_role_id;
  int64_t n64ItemID;
  uint32_t dw_data_id;
};
static_assert(sizeof(NET_SIS_use_item_interrupt) == 24);

// Has no size check of its own; the assert on NET_SIS_map_limit covers it, as 8 + 12 = 20.
struct s_enter_map_limit {
  uint32_t dw_map_id_;
  uint32_t dw_enter_num_;
  int32_t e_enter_limit_;
};

struct NET_SIS_map_limit : s_net_cmd {
  s_enter_map_limit limit;
};
static_assert(sizeof(NET_SIS_map_limit) == 20);

struct NET_SIC_npc_accept_quest : s_net_cmd {
  uint32_t dwNPCID;
  uint16_t u16QuestID;
};
static_assert(sizeof(NET_SIC_npc_accept_quest) == 14);

struct NET_SIC_complete_quest : s_net_cmd {
  uint32_t dwNPCID;
  uint16_t u16QuestID;
  // Starts at offset 14, after the 16-bit quest id, so it is unaligned.
  int32_t nRewChoicesItemIndex;
  // This flag and the next take 16 bits each, not the 32 bits of a BOOL, which puts the safe code
  // at offset 22.
  uint16_t bNeedBuy;
  uint16_t bdouble;
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_complete_quest) == 26);

struct NET_SIC_delete_quest : s_net_cmd {
  int16_t u16QuestID;
};
static_assert(sizeof(NET_SIC_delete_quest) == 10);

// "NET_SIC_buy_loop_quest" and "NET_SIC_refresh_biaoche_level".
struct NET_SIC_quest_role : s_net_cmd {
  uint32_t role_id;
};
static_assert(sizeof(NET_SIC_quest_role) == 12);

#pragma pack(pop)
