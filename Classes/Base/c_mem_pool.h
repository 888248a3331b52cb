// The size-class buffer pool from which every message buffer of the network
// client is taken.
//
// Requests are rounded up to one of 16 classes, the powers of two from 32
// bytes to 1 MiB; a larger request gets a block of exactly its size that
// never enters the pool. Returned blocks are parked per class and handed
// out again newest first. At most 16 MiB stay parked: a return that would
// exceed it first frees parked blocks that were reused less often than the
// returned one, largest classes and oldest blocks first.
//
// A class's parked blocks form a tree in order of age (a treap whose
// priorities hash the block's address) in which every node knows the lowest
// reuse count below it. A collection therefore goes straight to the oldest
// block it may free and never looks at a part of the tree that holds none:
// a return into a pool full of well-worn blocks costs a few steps, not a
// walk over every parked block.
//
// Buffers are best held through lend(), whose owner gives them back.
// Thread-safe; the pool's lock is innermost, under any caller's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Base/c_mutex.h"

class c_mem_pool;

// Gives a lent buffer back to its pool when its owner lets go of it.
struct c_pool_deleter {
  c_mem_pool* pool = nullptr;
  void operator()(void* p) const;
};

template <class T>
using c_pool_ptr = std::unique_ptr<T, c_pool_deleter>;

class c_mem_pool {
 public:
  static constexpr int kClasses = 16;
  static constexpr uint32_t kMinSize = 32;
  static constexpr uint32_t kMaxClassSize = 1u << 20;

  // The header ahead of the caller's bytes of every block.
  struct s_mem_node {
    s_mem_node* older;  // parked blocks returned before this one (subtree)
    s_mem_node* newer;  // parked blocks returned after it
    int32_t index;      // size class, or -1 for a block above 1 MiB
    uint32_t size;      // class size, or the exact size above 1 MiB
    uint32_t use_time;  // times the block was handed out again from the pool
    uint32_t min_use;   // lowest use_time of this node and its subtrees
  };

  c_mem_pool() = default;
  ~c_mem_pool();
  c_mem_pool(const c_mem_pool&) = delete;
  c_mem_pool& operator=(const c_mem_pool&) = delete;

  // A buffer of at least n bytes, aligned for any type; none when out of memory.
  void* alloc(size_t n);
  // Gives a buffer back; none is ignored.
  void dealloc(void* p);

  // A buffer of at least n bytes whose owner gives it back; empty when out
  // of memory.
  template <class T>
  c_pool_ptr<T> lend(size_t n) {
    return c_pool_ptr<T>(static_cast<T*>(alloc(n)), c_pool_deleter{this});
  }

  // The header of a block handed out by alloc.
  static const s_mem_node* node_of(const void* p);

  uint32_t malloc_count() const;
  uint32_t gc_times() const;
  uint32_t parked_bytes() const;
  // Blocks handed out and not yet given back, and what they hold (headers
  // included).
  uint32_t held_blocks() const;
  uint64_t held_bytes() const;
  // Parked blocks looked at by collections, over the pool's life.
  uint64_t walked_blocks() const;
  // Over the pool's life: buffers handed out (from the pool or new), and
  // times alloc and dealloc took the pool's lock.
  uint64_t lend_count() const;
  uint64_t lock_count() const;

 private:
  static int size_to_index(size_t n);
  static void* mem_of(s_mem_node* node);
  static uint32_t priority(const s_mem_node* node);
  static void refresh(s_mem_node* node);
  static void insert_newest(s_mem_node*& tree, s_mem_node* node);
  static s_mem_node* take_newest(s_mem_node*& tree);
  static s_mem_node* merge(s_mem_node* older, s_mem_node* newer);
  static void free_tree(s_mem_node* tree);
  s_mem_node* take_oldest_below(s_mem_node*& tree, uint32_t use_time);
  void collect(const s_mem_node* returned);
  void count_lent(const s_mem_node* node);

  s_mem_node* m_pool[kClasses] = {};  // each class's parked blocks
  mutable c_mutex m_mutex;
  uint32_t m_maxsz = 16u << 20;
  uint32_t m_malloc = 0;
  uint32_t m_gc_times = 0;
  uint32_t m_currentsz = 0;
  uint32_t m_held_blocks = 0;
  uint64_t m_held_bytes = 0;
  uint64_t m_walked = 0;
  uint64_t m_lends = 0;
  uint64_t m_locks = 0;
};
