#include "testserver/Frames.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>

#include "Base/message_id.h"

namespace testserver {
namespace {

void put_u32(Bytes& out, uint32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  std::memcpy(out.data() + at, &v, 4);
}

}  // namespace

Bytes message(const char* name, size_t size, uint8_t seed) {
  Bytes body(size < 8 ? 0 : size - 8);
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(seed + i * 7);
  return message(message_id_crc(name), body);
}

Bytes message(uint32_t id, const Bytes& body) {
  Bytes out;
  put_u32(out, id);
  put_u32(out, static_cast<uint32_t>(8 + body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

uint32_t id_of(const Bytes& msg) {
  uint32_t id = 0;
  if (msg.size() >= 4) std::memcpy(&id, msg.data(), 4);
  return id;
}

Bytes concat(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes lzo_compress(const Bytes& data) {
  static const bool ready = lzo_init() == LZO_E_OK;
  if (!ready) return {};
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

Bytes raw_frame(uint32_t L, uint32_t U, const Bytes& data) {
  Bytes out;
  put_u32(out, L);
  put_u32(out, U);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes client_frame(const Bytes& msg) {
  Bytes out;
  put_u32(out, static_cast<uint32_t>(msg.size()));
  out.insert(out.end(), msg.begin(), msg.end());
  return out;
}

Bytes piece(uint32_t flag, uint32_t totalLen, const Bytes& data) {
  Bytes body;
  put_u32(body, flag);
  put_u32(body, totalLen);
  body.insert(body.end(), data.begin(), data.end());
  return message(message_id_crc("NET_SIS_bin_content"), body);
}

std::vector<Bytes> pieces(const Bytes& msg, size_t piece_data) {
  std::vector<Bytes> out;
  const auto total = static_cast<uint32_t>(msg.size());
  for (size_t at = 0; at < msg.size(); at += piece_data) {
    const size_t n = std::min(piece_data, msg.size() - at);
    const bool last = at + n == msg.size();
    const uint32_t flag = last ? 2 : at == 0 ? 0 : 1;
    out.push_back(piece(flag, total, Bytes(msg.begin() + at, msg.begin() + at + n)));
  }
  return out;
}

}  // namespace testserver
