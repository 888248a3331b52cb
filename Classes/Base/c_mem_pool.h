// The size-class buffer pool from which every message buffer of the network
// client is taken.
//
// Requests are rounded up to one of 16 classes, the powers of two from 32
// bytes to 1 MiB; a larger request gets a block of exactly its size that
// never enters the pool. Returned blocks are parked in a per-class LIFO free
// list and handed out again first. At most 16 MiB stay parked: a return that
// would exceed it first frees parked blocks that were reused less often than
// the returned one, largest classes and oldest blocks first.
// Thread-safe; the pool's lock is innermost, under any caller's lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Base/c_mutex.h"

class c_mem_pool {
 public:
  static constexpr int kClasses = 16;
  static constexpr uint32_t kMinSize = 32;
  static constexpr uint32_t kMaxClassSize = 1u << 20;

  // The header ahead of the caller's bytes of every block.
  struct s_mem_node {
    s_mem_node* next;
    s_mem_node* prev;
    int32_t index;      // size class, or -1 for a block above 1 MiB
    uint32_t size;      // class size, or the exact size above 1 MiB
    uint32_t use_time;  // times the block was handed out again from the pool
  };

  c_mem_pool() = default;
  ~c_mem_pool();
  c_mem_pool(const c_mem_pool&) = delete;
  c_mem_pool& operator=(const c_mem_pool&) = delete;

  // A buffer of at least n bytes, aligned for any type; none when out of memory.
  void* alloc(size_t n);
  // Gives a buffer back; none is ignored.
  void dealloc(void* p);

  // The header of a block handed out by alloc.
  static const s_mem_node* node_of(const void* p);

  uint32_t malloc_count();
  uint32_t gc_times();
  uint32_t parked_bytes();

 private:
  struct s_free_list {
    s_mem_node* head = nullptr;
    s_mem_node* tail = nullptr;
  };

  static int size_to_index(size_t n);
  static void* mem_of(s_mem_node* node);
  void unlink(int index, s_mem_node* node);
  void push_head(int index, s_mem_node* node);
  void collect(const s_mem_node* returned);

  s_free_list m_pool[kClasses];
  c_mutex m_mutex;
  uint32_t m_maxsz = 16u << 20;
  uint32_t m_malloc = 0;
  uint32_t m_gc_times = 0;
  uint32_t m_currentsz = 0;
};
