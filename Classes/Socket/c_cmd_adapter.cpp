/*
 * Turns a compressed frame into separately owned messages, and one outgoing message into
 * compressed bytes. unpack decompresses into a temporary pool buffer and passes the bytes actually
 * produced to split, which copies each message out, so none of them points into that buffer once
 * it is given back. pack uses only the pool.
 */
#include "Socket/c_cmd_adapter.h"

#include <lzo/lzo1x.h>

#include <cstring>

#include "platform/android/Log.h"

namespace {

// Copied bytewise because messages lie back to back, so the address may be unaligned.
uint32_t read_u32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

void c_cmd_adapter::unpack(const uint8_t* data, uint32_t L, uint32_t U,
                           std::list<pooled_cmd>& list) {
  if (U > kMaxFrame) {
    android::log_print(android::LogPriority::Warn, "net", "frame dropped: unpacked length %u", U);
    return;
  }
  if (L == 0 || U == 0) return;
  c_pool_ptr<uint8_t> out = pool->lend<uint8_t>(U);
  if (!out) return;
  // The room in out on entry, the bytes written on return, which may be fewer than U.
  lzo_uint produced = U;
  const int rc = lzo1x_decompress_safe(data, L, out.get(), &produced, nullptr);
  if (rc == LZO_E_OK)
    split(out.get(), static_cast<uint32_t>(produced), list);
  else
    android::log_print(android::LogPriority::Warn, "net",
                       "frame dropped: LZO data do not unpack into %u bytes (error %d)", U, rc);
}

void c_cmd_adapter::split(const uint8_t* data, uint32_t n, std::list<pooled_cmd>& list) {
  uint32_t at = 0;
  uint64_t copied = 0;  // the counts are added once per frame
  uint64_t made = 0;
  bool no_buffer = false;
  while (n - at >= sizeof(s_net_cmd)) {
    const uint32_t size = read_u32(data + at + offsetof(s_net_cmd, size));
    // Comparing with n - at avoids the overflow at + size could have: with n 100 and at 60, a size
    // of 50 exceeds the 40 left and ends the walk.
    if (size < sizeof(s_net_cmd) || size > n - at) break;
    pooled_cmd copy = pool->lend<s_net_cmd>(size);
    if (!copy) {
      no_buffer = true;
      break;
    }
    std::memcpy(copy.get(), data + at, size);
    ++copied;
    if (m_spare && !m_spare->empty()) {
      // Moves the node over without allocating; the assignment then gives it the message.
      list.splice(list.end(), *m_spare, m_spare->begin());
      list.back() = std::move(copy);
    } else {
      list.push_back(std::move(copy));
      ++made;
    }
    at += size;
  }
  m_copies.fetch_add(copied, std::memory_order_relaxed);
  m_new_nodes.fetch_add(made, std::memory_order_relaxed);
  if (at != n && !no_buffer)
    android::log_print(android::LogPriority::Warn, "net",
                       "frame cut short: bad message size at offset %u of %u", at, n);
}

bool c_cmd_adapter::pack(const s_net_cmd* msg, uint32_t& length, c_pool_ptr<uint8_t>& buffer) {
  const uint32_t size = msg->size;
  // LZO1X's worst case for incompressible input.
  c_pool_ptr<uint8_t> out = pool->lend<uint8_t>(size + size / 16 + 64 + 3);
  const c_pool_ptr<void> work = pool->lend<void>(LZO1X_1_MEM_COMPRESS);
  lzo_uint produced = 0;
  if (!out || !work ||
      lzo1x_1_compress(reinterpret_cast<const uint8_t*>(msg), size, out.get(), &produced,
                       work.get()) != LZO_E_OK) {
    android::log_print(android::LogPriority::Error, "net",
                       "compressing a message of %u bytes failed", size);
    return false;
  }
  // Reached only on success, so a failed call leaves both outputs untouched.
  length = static_cast<uint32_t>(produced);
  buffer = std::move(out);
  return true;
}
