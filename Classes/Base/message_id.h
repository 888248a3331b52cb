// Message ids from message names: both sides compute the id from the name,
// and only the id travels. A name of one to four bytes yields its bytes
// packed big-endian; a longer one a CRC-32 (polynomial 0x04C11DB7, most
// significant bit first) with its first 32 bits inverted and no trailing
// augmentation. Ids are cached per name.
#pragma once

#include <array>
#include <cstdint>

#include "Base/s_net_cmd.h"

// The non-reflected table of the CRC-32 polynomial 0x04C11DB7.
extern const std::array<uint32_t, 256> crc32_table;

// The id of a zero-terminated name; 0xFFFFFFFF for an empty one.
uint32_t message_id_crc(const char* name);
// The same over the bytes of a zero-terminated UTF-16 text, low byte of each
// unit first; 0xFFFFFFFF for an empty one.
uint32_t message_id_crc_32(const WCHAR* text);

// A message of type T with its header set (the id of its name, the size of
// the whole struct) and every other byte zero.
template <class T>
T net_cmd_of(const char* name) {
  T msg{};
  msg.id = message_id_crc(name);
  msg.size = sizeof msg;
  return msg;
}
