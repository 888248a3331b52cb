// Every block starts with its s_mem_node header (tree links, size class,
// size, reuse counts); the caller's bytes follow at the largest alignment.
// The tree operations recurse as deep as the treap, a few dozen levels for
// the half a million blocks that 16 MiB can park.
#include "Base/c_mem_pool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_POOL_POISON 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define GAME_POOL_POISON 1
#endif
#ifdef GAME_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The caller's bytes start after the header, rounded up for any alignment.
constexpr size_t kHeader = (sizeof(c_mem_pool::s_mem_node) + alignof(std::max_align_t) - 1) &
                           ~(alignof(std::max_align_t) - 1);

constexpr uint32_t kNoUse = std::numeric_limits<uint32_t>::max();

// Under AddressSanitizer the bytes past a request and all of a parked block
// are poisoned, so that a read past a message's size is reported even
// though its size class is larger.
void expose([[maybe_unused]] void* mem, [[maybe_unused]] size_t n, [[maybe_unused]] size_t size) {
#ifdef GAME_POOL_POISON
  ASAN_UNPOISON_MEMORY_REGION(mem, n);
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(mem) + n, size - n);
#endif
}

void hide(void* mem, size_t size) { expose(mem, 0, size); }

uint32_t min_use_of(const c_mem_pool::s_mem_node* tree) { return tree ? tree->min_use : kNoUse; }

}  // namespace

void c_pool_deleter::operator()(void* p) const {
  if (pool) pool->dealloc(p);
}

c_mem_pool::~c_mem_pool() {
  for (s_mem_node* tree : m_pool) free_tree(tree);
}

void c_mem_pool::free_tree(s_mem_node* tree) {
  if (!tree) return;
  free_tree(tree->older);
  free_tree(tree->newer);
  std::free(tree);
}

int c_mem_pool::size_to_index(size_t n) {
  if (n > kMaxClassSize) return -1;
  int index = 0;
  for (size_t cls = kMinSize; cls < n; cls <<= 1) ++index;
  return index;
}

void* c_mem_pool::mem_of(s_mem_node* node) { return reinterpret_cast<char*>(node) + kHeader; }

const c_mem_pool::s_mem_node* c_mem_pool::node_of(const void* p) {
  return reinterpret_cast<const s_mem_node*>(static_cast<const char*>(p) - kHeader);
}

void* c_mem_pool::alloc(size_t n) {
  const int index = size_to_index(n);
  {
    std::lock_guard<c_mutex> lock(m_mutex);
    ++m_locks;
    if (index >= 0 && m_pool[index]) {
      s_mem_node* node = take_newest(m_pool[index]);
      m_currentsz -= node->size;
      ++node->use_time;
      count_lent(node);
      expose(mem_of(node), n, node->size);
      return mem_of(node);
    }
    ++m_malloc;
  }
  const size_t size = index >= 0 ? size_t{kMinSize} << index : n;
  auto* node = static_cast<s_mem_node*>(std::malloc(kHeader + size));
  if (!node) return nullptr;
  *node = s_mem_node{nullptr, nullptr, index, static_cast<uint32_t>(size), 0, 0};
  {
    std::lock_guard<c_mutex> lock(m_mutex);
    ++m_locks;
    count_lent(node);
  }
  expose(mem_of(node), n, size);
  return mem_of(node);
}

void c_mem_pool::count_lent(const s_mem_node* node) {
  ++m_lends;
  ++m_held_blocks;
  m_held_bytes += kHeader + node->size;
}

void c_mem_pool::dealloc(void* p) {
  if (!p) return;
  auto* node = const_cast<s_mem_node*>(node_of(p));
  {
    std::lock_guard<c_mutex> lock(m_mutex);
    ++m_locks;
    --m_held_blocks;
    m_held_bytes -= kHeader + node->size;
    if (node->index >= 0) {
      if (uint64_t{m_currentsz} + node->size > m_maxsz) collect(node);
      if (uint64_t{m_currentsz} + node->size <= m_maxsz) {
        hide(p, node->size);
        insert_newest(m_pool[node->index], node);
        m_currentsz += node->size;
        return;
      }
    }
  }
  std::free(node);
}

// Frees parked blocks reused less often than the returned one, from the
// largest class down and oldest first, until twice its size is freed. A
// block never reused cannot outrank any, so it starts no collection.
void c_mem_pool::collect(const s_mem_node* returned) {
  if (returned->use_time == 0) return;
  ++m_gc_times;
  const uint64_t goal = uint64_t{returned->size} * 2;
  uint64_t freed = 0;
  for (int index = kClasses - 1; index >= 0; --index) {
    while (s_mem_node* old = take_oldest_below(m_pool[index], returned->use_time)) {
      m_currentsz -= old->size;
      freed += old->size;
      std::free(old);
      if (freed >= goal) return;
    }
  }
}

// Takes the oldest block of the tree whose use_time is below the given one;
// subtrees that hold none are never entered.
c_mem_pool::s_mem_node* c_mem_pool::take_oldest_below(s_mem_node*& tree, uint32_t use_time) {
  if (!tree) return nullptr;
  ++m_walked;
  if (tree->min_use >= use_time) return nullptr;
  s_mem_node* found;
  if (min_use_of(tree->older) < use_time) {
    found = take_oldest_below(tree->older, use_time);
  } else if (tree->use_time < use_time) {
    found = tree;
    tree = merge(tree->older, tree->newer);
    return found;
  } else {
    found = take_oldest_below(tree->newer, use_time);
  }
  refresh(tree);
  return found;
}

// Treap priorities: a mix of the block's address, which no sender chooses.
uint32_t c_mem_pool::priority(const s_mem_node* node) {
  uint64_t x = reinterpret_cast<uintptr_t>(node);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return static_cast<uint32_t>(x);
}

void c_mem_pool::refresh(s_mem_node* node) {
  node->min_use = std::min({node->use_time, min_use_of(node->older), min_use_of(node->newer)});
}

void c_mem_pool::insert_newest(s_mem_node*& tree, s_mem_node* node) {
  if (!tree || priority(node) > priority(tree)) {
    node->older = tree;
    node->newer = nullptr;
    refresh(node);
    tree = node;
    return;
  }
  insert_newest(tree->newer, node);
  refresh(tree);
}

c_mem_pool::s_mem_node* c_mem_pool::take_newest(s_mem_node*& tree) {
  if (!tree->newer) {
    s_mem_node* node = tree;
    tree = node->older;
    node->older = nullptr;
    return node;
  }
  s_mem_node* node = take_newest(tree->newer);
  refresh(tree);
  return node;
}

// Joins two trees where every block of `older` was parked before every
// block of `newer`.
c_mem_pool::s_mem_node* c_mem_pool::merge(s_mem_node* older, s_mem_node* newer) {
  if (!older) return newer;
  if (!newer) return older;
  if (priority(older) > priority(newer)) {
    older->newer = merge(older->newer, newer);
    refresh(older);
    return older;
  }
  newer->older = merge(older, newer->older);
  refresh(newer);
  return newer;
}

uint32_t c_mem_pool::malloc_count() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_malloc;
}

uint32_t c_mem_pool::gc_times() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_gc_times;
}

uint32_t c_mem_pool::parked_bytes() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_currentsz;
}

uint32_t c_mem_pool::held_blocks() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_held_blocks;
}

uint64_t c_mem_pool::held_bytes() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_held_bytes;
}

uint64_t c_mem_pool::walked_blocks() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_walked;
}

uint64_t c_mem_pool::lend_count() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_lends;
}

uint64_t c_mem_pool::lock_count() const {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_locks;
}
