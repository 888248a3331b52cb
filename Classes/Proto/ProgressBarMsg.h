// The timed action bar's messages: the server starts a bar for the local
// player, and the client reports how it ended. Byte-packed, little-endian,
// after the message header; the parameter is the server's text, carried
// unchanged and always zero-ended within its field.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

constexpr int kProgressParameterField = 256;

// Client to server: 1 when the bar ran to its end, 0 when it was stopped.
struct NET_SIC_PullProgressBar : s_net_cmd {
  uint32_t RoleId;
  uint32_t succeed;
  char szParameter[kProgressParameterField];
};
static_assert(sizeof(NET_SIC_PullProgressBar) == 272);

// Server to client: the bar's time in milliseconds.
struct NET_SIS_PullProgressBar : s_net_cmd {
  uint32_t RoleId;
  uint32_t ElapsedTime;
  char szParameter[kProgressParameterField];
};
static_assert(sizeof(NET_SIS_PullProgressBar) == 272);

#pragma pack(pop)
