// Every block starts with its s_mem_node header (links, size class, size,
// reuse count); the caller's bytes follow at the largest alignment.
#include "Base/c_mem_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

}  // namespace

c_mem_pool::~c_mem_pool() {
  for (auto& list : m_pool) {
    for (s_mem_node* n = list.head; n;) {
      s_mem_node* next = n->next;
      std::free(n);
      n = next;
    }
  }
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
    if (s_mem_node* node = index >= 0 ? m_pool[index].head : nullptr) {
      unlink(index, node);
      m_currentsz -= node->size;
      ++node->use_time;
      expose(mem_of(node), n, node->size);
      return mem_of(node);
    }
    ++m_malloc;
  }
  const size_t size = index >= 0 ? size_t{kMinSize} << index : n;
  auto* node = static_cast<s_mem_node*>(std::malloc(kHeader + size));
  if (!node) return nullptr;
  *node = s_mem_node{nullptr, nullptr, index, static_cast<uint32_t>(size), 0};
  expose(mem_of(node), n, size);
  return mem_of(node);
}

void c_mem_pool::dealloc(void* p) {
  if (!p) return;
  auto* node = const_cast<s_mem_node*>(node_of(p));
  if (node->index < 0) {
    std::free(node);
    return;
  }
  {
    std::lock_guard<c_mutex> lock(m_mutex);
    if (uint64_t{m_currentsz} + node->size > m_maxsz) collect(node);
    if (uint64_t{m_currentsz} + node->size <= m_maxsz) {
      hide(p, node->size);
      push_head(node->index, node);
      m_currentsz += node->size;
      return;
    }
  }
  std::free(node);
}

// Frees parked blocks reused less often than the returned one until twice
// its size is freed. A block never reused cannot outrank any, so it starts
// no collection.
void c_mem_pool::collect(const s_mem_node* returned) {
  if (returned->use_time == 0) return;
  ++m_gc_times;
  const uint64_t goal = uint64_t{returned->size} * 2;
  uint64_t freed = 0;
  for (int index = kClasses - 1; index >= 0; --index) {
    for (s_mem_node* n = m_pool[index].tail; n;) {
      s_mem_node* newer = n->prev;
      if (n->use_time < returned->use_time) {
        unlink(index, n);
        m_currentsz -= n->size;
        freed += n->size;
        std::free(n);
        if (freed >= goal) return;
      }
      n = newer;
    }
  }
}

void c_mem_pool::unlink(int index, s_mem_node* node) {
  s_free_list& list = m_pool[index];
  (node->prev ? node->prev->next : list.head) = node->next;
  (node->next ? node->next->prev : list.tail) = node->prev;
  node->next = node->prev = nullptr;
}

void c_mem_pool::push_head(int index, s_mem_node* node) {
  s_free_list& list = m_pool[index];
  node->prev = nullptr;
  node->next = list.head;
  (list.head ? list.head->prev : list.tail) = node;
  list.head = node;
}

uint32_t c_mem_pool::malloc_count() {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_malloc;
}

uint32_t c_mem_pool::gc_times() {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_gc_times;
}

uint32_t c_mem_pool::parked_bytes() {
  std::lock_guard<c_mutex> lock(m_mutex);
  return m_currentsz;
}
