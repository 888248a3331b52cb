// The header that opens every message exchanged with the login and game
// servers. Every message is a byte-packed struct beginning with it; `size`
// counts the whole message, header included. Text fields are arrays of
// little-endian UTF-16 units (WCHAR), ended by a zero unit unless the text
// fills the array.
#pragma once

#include <cstdint>

using WCHAR = char16_t;

#pragma pack(push, 1)
struct s_net_cmd {
  uint32_t id;    // message_id_crc of the message's name
  uint32_t size;  // bytes of the whole message
};
#pragma pack(pop)
static_assert(sizeof(s_net_cmd) == 8);
