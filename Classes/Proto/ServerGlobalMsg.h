// The server's global settings message: a JSON text after the header.
#pragma once

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// Server to client: `buff` holds size - 8 bytes of JSON, not zero-ended.
struct NET_SIS_server_global : s_net_cmd {
  char buff[1];
};
static_assert(sizeof(NET_SIS_server_global) == 9);

#pragma pack(pop)
