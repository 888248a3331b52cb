// Messages of the network client itself.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// One piece of a message too large for one frame. The pieces' data, joined
// in order, are the whole message, which then carries its own header.
// `size` is 16 plus the data bytes of this piece.
struct NET_SIS_bin_content : s_net_cmd {
  enum : uint32_t { kMiddle = 1, kLast = 2 };  // any other flag: the first piece
  uint32_t flag;
  uint32_t totalLen;  // bytes of the whole joined message
  uint8_t data[1];
};
static_assert(sizeof(NET_SIS_bin_content) == 17);

#pragma pack(pop)
