// The messages of the name queries: role names asked in batches, guild
// names one at a time. Byte-packed, little-endian, after the message header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

constexpr int kNameQueryBatch = 50;  // role ids per request at most
constexpr int kRoleNameUnits = 32;

// Client to server: 16 + 4 * n_num bytes.
struct NET_SIC_role_set_some_name : s_net_cmd {
  int32_t nUserData;
  int32_t n_num;
  uint32_t dwAllID[1];
};
static_assert(sizeof(NET_SIC_role_set_some_name) == 20);

struct tagRoleIDName {
  uint32_t dwID;
  WCHAR szName[kRoleNameUnits];  // zero-ended unless full
};
static_assert(sizeof(tagRoleIDName) == 68);

// Server to client: 16 + 68 * n_num bytes.
struct NET_SIS_role_get_some_name : s_net_cmd {
  int32_t nUserData;
  int32_t n_num;
  tagRoleIDName IdName[1];
};
static_assert(sizeof(NET_SIS_role_get_some_name) == 84);

struct NET_SIC_get_guild_name : s_net_cmd {
  uint32_t dwGuildID;
};
static_assert(sizeof(NET_SIC_get_guild_name) == 12);

// Server to client: the name runs to a zero unit or the end of the message.
struct NET_SIS_get_guild_name : s_net_cmd {
  uint32_t dwGuildID;
  WCHAR szGuildName[1];
};
static_assert(sizeof(NET_SIS_get_guild_name) == 14);

#pragma pack(pop)

constexpr uint32_t kSomeNameHead = 16;  // bytes before dwAllID and IdName
