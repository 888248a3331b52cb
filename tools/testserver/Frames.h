// Builders of what the test server puts on the wire: messages, the client's
// frames (u32 length, then the message), the server's LZO1X-1 compressed
// frames (u32 compressed length, u32 unpacked length, data), pieces of a
// large message, and frames that lie about any of their lengths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testserver {

using Bytes = std::vector<uint8_t>;

// A message of `size` bytes (at least its 8-byte header) with the id of
// `name`; the body is a pattern that depends on seed and position.
Bytes message(const char* name, size_t size = 8, uint8_t seed = 0);
// A message with this id and body; its size field counts header and body.
Bytes message(uint32_t id, const Bytes& body);
uint32_t id_of(const Bytes& msg);

Bytes concat(const std::vector<Bytes>& parts);

Bytes lzo_compress(const Bytes& data);
// A server frame holding the payload (whole messages back to back).
Bytes frame(const Bytes& payload);
// A server frame with the lengths given, right or wrong.
Bytes raw_frame(uint32_t L, uint32_t U, const Bytes& data);
// A client frame of one message.
Bytes client_frame(const Bytes& msg);

// One NET_SIS_bin_content piece.
Bytes piece(uint32_t flag, uint32_t totalLen, const Bytes& data);
// The message cut into pieces of at most piece_data bytes: flag 0 first,
// 1 in the middle, 2 last (a message of one piece has only the last).
std::vector<Bytes> pieces(const Bytes& msg, size_t piece_data);

}  // namespace testserver
