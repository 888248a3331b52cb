// Frames are built as little-endian u32 words followed by their data.
#include "testserver/Frames.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "Base/message_id.h"

namespace testserver {
namespace {

// Little-endian u32 words followed by the tail, sized once.
Bytes words_then(std::initializer_list<uint32_t> words, const Bytes& tail) {
  Bytes out(words.size() * 4 + tail.size());
  uint8_t* at = out.data();
  for (uint32_t w : words) {
    std::memcpy(at, &w, 4);
    at += 4;
  }
  // An empty vector may have a null data(), which memcpy must not be given even for 0 bytes.
  if (!tail.empty()) std::memcpy(at, tail.data(), tail.size());
  return out;
}

}  // namespace

Bytes message(const char* name, size_t size, uint8_t seed) {
  Bytes body(size < 8 ? 0 : size - 8);
  // With seed 3 the body runs 3, 10, 17 and so on, wrapping at 256.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(seed + i * 7);
  return message(message_id_crc(name), body);
}

Bytes message(uint32_t id, const Bytes& body) {
  // The size counts the two header words: a body of 12 bytes gives 20.
  return words_then({id, static_cast<uint32_t>(8 + body.size())}, body);
}

uint32_t id_of(const Bytes& msg) {
  uint32_t id = 0;
  if (msg.size() >= 4) std::memcpy(&id, msg.data(), 4);
  return id;
}

Bytes concat(const std::vector<Bytes>& parts) {
  size_t total = 0;
  for (const Bytes& p : parts) total += p.size();
  Bytes out(total);
  uint8_t* at = out.data();
  for (const Bytes& p : parts) {
    if (!p.empty()) std::memcpy(at, p.data(), p.size());
    at += p.size();
  }
  return out;
}

Bytes lzo_compress(const Bytes& data) {
  // A static local, so lzo_init() runs once even when several threads send their first frame
  // together.
  static const bool ready = lzo_init() == LZO_E_OK;
  if (!ready) return {};
  // Data that does not compress grows, so the buffer has room for the worst case: 1600 bytes get
  // 1600 + 100 + 67 = 1767. The resize below cuts it to what was produced.
  Bytes out(data.size() + data.size() / 16 + 64 + 3);
  std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint produced = 0;
  if (lzo1x_1_compress(data.data(), data.size(), out.data(), &produced, work.data()) != LZO_E_OK)
    return {};
  out.resize(produced);
  return out;
}

Bytes frame(const Bytes& payload) {
  const Bytes packed = lzo_compress(payload);
  return raw_frame(static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(payload.size()),
                   packed);
}

Bytes raw_frame(uint32_t L, uint32_t U, const Bytes& data) { return words_then({L, U}, data); }

Bytes client_frame(const Bytes& msg) {
  return words_then({static_cast<uint32_t>(msg.size())}, msg);
}

Bytes piece(uint32_t flag, uint32_t totalLen, const Bytes& data) {
  return message(message_id_crc("NET_SIS_bin_content"), words_then({flag, totalLen}, data));
}

std::vector<Bytes> pieces(const Bytes& msg, size_t piece_data) {
  std::vector<Bytes> out;
  const auto total = static_cast<uint32_t>(msg.size());
  // piece_data must be above 0, or `at` never moves. An empty message gives no pieces.
  for (size_t at = 0; at < msg.size(); at += piece_data) {
    const size_t n = std::min(piece_data, msg.size() - at);
    const bool last = at + n == msg.size();
    // 25 bytes cut by 10 give pieces of 10, 10 and 5 with flags 0, 1 and 2, each carrying the
    // total of 25. The last piece is tested for first, so a single piece gets 2 and not 0.
    const uint32_t flag = last ? 2 : at == 0 ? 0 : 1;
    out.push_back(piece(flag, total, Bytes(msg.begin() + at, msg.begin() + at + n)));
  }
  return out;
}

}  // namespace testserver
