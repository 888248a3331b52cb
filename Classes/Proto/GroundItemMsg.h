// A drop lying on the map, as the game server announces it. Byte-packed,
// little-endian, after the message header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIS_synchronize_item : s_net_cmd {
  int64_t n64_serial;
  uint32_t dwPutDownUnitID;  // the role that dropped it
  uint32_t dwOwnerID;
  uint32_t dwTeamID;
  uint32_t dwGroupID;
  uint32_t dw_data_id;  // item type id
  int32_t n_num;
  float vPos[3];  // x, height, z
  int32_t bKilled;
  int8_t byQuality;
  uint32_t map_id;
  int32_t bCreate;
};
static_assert(sizeof(NET_SIS_synchronize_item) == 65);

#pragma pack(pop)
