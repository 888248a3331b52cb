// The pet's rest, a request of the key actions (the PK mode's request is
// the role manager's, Proto/RoleManagerMsg.h). Byte-packed, after the
// message header.
#pragma once

#include "Base/s_net_cmd.h"
#include "Proto/RoleManagerMsg.h"

#pragma pack(push, 1)

struct NET_SIC_stop_pet_move : s_net_cmd {};
static_assert(sizeof(NET_SIC_stop_pet_move) == 8);

#pragma pack(pop)
