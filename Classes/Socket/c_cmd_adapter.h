// LZO1X compression and the splitting of frames into messages.
//
// A frame from the server holds U bytes of LZO1X data once unpacked: whole
// messages back to back, each occupying exactly its header's `size`. Every
// buffer comes from the client's pool; each split message gets its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>

#include "Base/c_mem_pool.h"
#include "Base/s_net_cmd.h"

// A message in its own pool buffer; the owner gives the buffer back.
using pooled_cmd = c_pool_ptr<s_net_cmd>;

class c_cmd_adapter {
 public:
  // The most a frame may announce, compressed or unpacked.
  static constexpr uint32_t kMaxFrame = 16u << 20;

  explicit c_cmd_adapter(c_mem_pool* p) : pool(p) {}

  // Decompresses L bytes into at most U and appends each message to list.
  // Data that do not decompress drop the whole frame; a message whose size
  // is below its header or runs past the end drops the rest of the frame,
  // keeping the messages before it. Each drop logs one line.
  void unpack(const uint8_t* data, uint32_t L, uint32_t U, std::list<pooled_cmd>& list);

  // Compresses one message with LZO1X-1 into a pool buffer; false (and no
  // buffer) on failure.
  bool pack(const s_net_cmd* msg, uint32_t& length, c_pool_ptr<uint8_t>& buffer);

  // Messages copied out of unpacked frames, over the adapter's life.
  uint64_t copies() const { return m_copies.load(std::memory_order_relaxed); }
  // Empty list nodes that split fills before it makes new ones, or none;
  // the caller keeps the list and calls unpack on the same thread.
  void set_spare_nodes(std::list<pooled_cmd>* spare) { m_spare = spare; }
  // List nodes split had to make, over the adapter's life.
  uint64_t new_nodes() const { return m_new_nodes.load(std::memory_order_relaxed); }

  c_mem_pool* pool;

 private:
  std::atomic<uint64_t> m_copies{0};
  std::atomic<uint64_t> m_new_nodes{0};
  std::list<pooled_cmd>* m_spare = nullptr;

  void split(const uint8_t* data, uint32_t n, std::list<pooled_cmd>& list);
};
