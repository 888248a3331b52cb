// The local player's own messages: the steps it tells the server, its
// stands and facings, the skill it fires and the collecting interrupt, its
// trigger request, and the server's refusal of a step. Byte-packed,
// little-endian. Positions are three floats (x, 0, y): the map's y travels
// as the third value.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// NET_SIC_mouse_walk and NET_SIC_mouse_run share the layout.
struct NET_SIC_mouse_move : s_net_cmd {
  float srcPos[3];
  float dstPos[3];
};
static_assert(sizeof(NET_SIC_mouse_move) == 32);

// NET_SIC_stop_walk and NET_SIC_stand share the layout; dstPos carries the
// facing.
struct NET_SIC_stand_at : s_net_cmd {
  float curPos[3];
  float dstPos[3];
};
static_assert(sizeof(NET_SIC_stand_at) == 32);

struct NET_SIC_change_face : s_net_cmd {
  uint32_t dw_role_id;
  float faceTo[3];
  int32_t iBeChange;
};
static_assert(sizeof(NET_SIC_change_face) == 28);

struct NET_SIC_skill : s_net_cmd {
  uint32_t dwMapID;
  float vSrcPos[3];
  uint32_t dwTargetRoleID;
  uint32_t dwSkillID;
  uint32_t dwSerial;
  float vDstPos[3];
  int16_t iflyTime;
};
static_assert(sizeof(NET_SIC_skill) == 50);

struct NET_SIC_skill_interrupt : s_net_cmd {
  uint32_t dwSkillID;
};
static_assert(sizeof(NET_SIC_skill_interrupt) == 12);

struct NET_SIS_move_failed : s_net_cmd {
  float curPos[3];
  float faceTo[3];
};
static_assert(sizeof(NET_SIS_move_failed) == 32);

// The player asks to use the map trigger it stands on.
struct NET_SIC_role_map_trigger : s_net_cmd {
  uint32_t dwTriggerID;
  uint32_t dwMisc;
};
static_assert(sizeof(NET_SIC_role_map_trigger) == 16);

#pragma pack(pop)
