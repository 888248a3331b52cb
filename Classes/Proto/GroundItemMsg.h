// Drops lying on the map, slag heaps and picking up, as the game server
// and the client speak them. Byte-packed, little-endian, after the
// message header.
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

// Records of the batch: complete messages, each with its own header.
struct NET_SIS_synchronize_item_batch : s_net_cmd {
  uint32_t count;
  NET_SIS_synchronize_item items[1];
};
static_assert(sizeof(NET_SIS_synchronize_item_batch) == 12 + 65);

// The serials fill the rest of the message.
struct NET_SIS_role_ground_item_disappear : s_net_cmd {
  int64_t serial[1];
};
static_assert(sizeof(NET_SIS_role_ground_item_disappear) == 16);

// Equipment dropped anywhere, told to everyone.
struct NET_SIS_broadcast_drop_item : s_net_cmd {
  uint32_t dw_data_id;
  uint32_t map_id;
  float x;  // map pixels
  float y;
};
static_assert(sizeof(NET_SIS_broadcast_drop_item) == 24);

struct MineSlag {
  float vtPos[3];  // x, height, y
  uint32_t dwTime;
  int64_t ID;
  uint16_t nCount;
};
static_assert(sizeof(MineSlag) == 26);

struct NET_SIS_AddMineSlag : s_net_cmd {
  float vtPos[3];
  int64_t ID;
  uint16_t nCount;
};
static_assert(sizeof(NET_SIS_AddMineSlag) == 30);

struct NET_SIS_DelMineSlag : s_net_cmd {
  int64_t ID;
};
static_assert(sizeof(NET_SIS_DelMineSlag) == 16);

struct NET_SIS_SendAllMineSlag : s_net_cmd {
  uint32_t nSize;
  MineSlag slags[1];
};
static_assert(sizeof(NET_SIS_SendAllMineSlag) == 12 + 26);

struct NET_SIC_role_pickup_item : s_net_cmd {
  int64_t n64_serial;
};
static_assert(sizeof(NET_SIC_role_pickup_item) == 16);

struct NET_SIS_role_pickup_item : s_net_cmd {
  uint32_t dw_role_id;
  int64_t n64_serial;
  uint32_t dw_error_code;  // 0 picked up
};
static_assert(sizeof(NET_SIS_role_pickup_item) == 24);

#pragma pack(pop)
