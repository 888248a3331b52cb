// The role manager's requests to the game server: the states of roles the
// client does not know yet, and the local player's mount data.
// Byte-packed, little-endian, after the message header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// 12 + 4 * nRoleNum bytes; the ids ascending, at most 200 of them.
struct NET_SIC_get_remote_role_state : s_net_cmd {
  int32_t nRoleNum;
  uint32_t dw_role_id[1];
};
static_assert(sizeof(NET_SIC_get_remote_role_state) == 16);

constexpr uint32_t kRemoteRoleStateHead = 12;  // bytes before dw_role_id

// The header alone.
struct NET_SIC_get_raid_att : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_raid_att) == 8);

#pragma pack(pop)
