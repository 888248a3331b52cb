#include "Socket/c_cmd_adapter.h"

#include <lzo/lzo1x.h>

#include <cstring>

#include "platform/android/Log.h"

namespace {

uint32_t read_u32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

void c_cmd_adapter::unpack(const uint8_t* data, uint32_t L, uint32_t U,
                           std::list<s_net_cmd*>& list) {
  if (U > kMaxFrame) {
    android::log_print(android::LogPriority::Warn, "net", "frame dropped: unpacked length %u", U);
    return;
  }
  if (L == 0 || U == 0) return;
  auto* out = static_cast<uint8_t*>(pool->alloc(U));
  if (!out) return;
  lzo_uint produced = U;
  const int rc = lzo1x_decompress_safe(data, L, out, &produced, nullptr);
  if (rc == LZO_E_OK)
    split(out, static_cast<uint32_t>(produced), list);
  else
    android::log_print(android::LogPriority::Warn, "net",
                       "frame dropped: LZO data do not unpack into %u bytes (error %d)", U, rc);
  pool->dealloc(out);
}

void c_cmd_adapter::split(const uint8_t* data, uint32_t n, std::list<s_net_cmd*>& list) {
  uint32_t at = 0;
  while (n - at >= sizeof(s_net_cmd)) {
    const uint32_t size = read_u32(data + at + offsetof(s_net_cmd, size));
    if (size < sizeof(s_net_cmd) || size > n - at) break;
    void* copy = pool->alloc(size);
    if (!copy) return;
    std::memcpy(copy, data + at, size);
    list.push_back(static_cast<s_net_cmd*>(copy));
    at += size;
  }
  if (at != n)
    android::log_print(android::LogPriority::Warn, "net",
                       "frame cut short: bad message size at offset %u of %u", at, n);
}

bool c_cmd_adapter::pack(const s_net_cmd* msg, uint32_t& length, uint8_t*& buffer) {
  const uint32_t size = msg->size;
  // LZO1X's worst case for incompressible input.
  auto* out = static_cast<uint8_t*>(pool->alloc(size + size / 16 + 64 + 3));
  void* work = pool->alloc(LZO1X_1_MEM_COMPRESS);
  lzo_uint produced = 0;
  const bool ok = out && work &&
                  lzo1x_1_compress(reinterpret_cast<const uint8_t*>(msg), size, out, &produced,
                                   work) == LZO_E_OK;
  pool->dealloc(work);
  if (!ok) {
    pool->dealloc(out);
    android::log_print(android::LogPriority::Error, "net",
                       "compressing a message of %u bytes failed", size);
    return false;
  }
  length = static_cast<uint32_t>(produced);
  buffer = out;
  return true;
}
