// c_mem_pool: size classes, reuse of returned blocks, the large-block
// bypass and the collection that keeps at most 16 MiB parked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Base/c_mem_pool.h"

namespace {

constexpr uint32_t MiB = 1u << 20;
constexpr size_t KiB = 1024;

// Both helpers read the header the pool keeps for a block, so p must have come from a pool's
// alloc.
uint32_t block_size(const void* p) { return c_mem_pool::node_of(p)->size; }
uint32_t use_time(const void* p) { return c_mem_pool::node_of(p)->use_time; }

// A block of `size` bytes handed out `times` times again from the pool.
void* reused_block(c_mem_pool& pool, size_t size, int times) {
  // The count equals times only if no block of this size class is parked at the start; otherwise
  // this first alloc takes a used block along with its earlier count.
  void* p = pool.alloc(size);
  for (int i = 0; i < times; ++i) {
    pool.dealloc(p);
    p = pool.alloc(size);
  }
  return p;
}

}  // namespace

TEST(MemPool, RequestsRoundUpToTheirSizeClass) {
  c_mem_pool pool;
  // Classes are powers of two from 32 bytes, so index 7 is 32 * 128 = 4096 and index 15 is 1 MiB.
  // A request of 0 still gets a real 32-byte block. Above 1 MiB the size is kept exact and the
  // index is -1.
  const struct {
    size_t request;
    uint32_t block;
    int index;
  } cases[] = {
      {0, 32, 0},      {1, 32, 0},      {32, 32, 0},    {33, 64, 1},
      {4096, 4096, 7}, {4097, 8192, 8}, {MiB, MiB, 15}, {MiB + 1, MiB + 1, -1},
  };
  for (const auto& c : cases) {
    void* p = pool.alloc(c.request);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(block_size(p), c.block) << c.request;
    EXPECT_EQ(c_mem_pool::node_of(p)->index, c.index) << c.request;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
    pool.dealloc(p);
  }
}

TEST(MemPool, AReturnedBlockComesBackFirstWithItsUseCounted) {
  c_mem_pool pool;
  // Requests of 100, 128 and 65 bytes all fall in the 128-byte class, so the two parked blocks add
  // up to 256 bytes and can serve either later request.
  void* older = pool.alloc(100);
  void* newer = pool.alloc(100);
  pool.dealloc(older);
  pool.dealloc(newer);
  EXPECT_EQ(pool.parked_bytes(), 256u);
  void* p = pool.alloc(128);
  // The free list is last in, first out: newer was returned last and so comes back first.
  EXPECT_EQ(p, newer);
  EXPECT_EQ(use_time(p), 1u);
  EXPECT_EQ(pool.alloc(65), older);
  EXPECT_EQ(pool.malloc_count(), 2u);
  EXPECT_EQ(pool.parked_bytes(), 0u);
  pool.dealloc(p);
  pool.dealloc(older);
}

TEST(MemPool, BlocksAboveOneMebibyteBypassTheFreeLists) {
  c_mem_pool pool;
  void* p = pool.alloc(MiB + 1);
  pool.dealloc(p);
  EXPECT_EQ(pool.parked_bytes(), 0u);
  void* q = pool.alloc(MiB + 1);
  // The address proves nothing here, since malloc may hand out the same memory again. A use count
  // of 0 and a second malloc show that the block was not parked.
  EXPECT_EQ(use_time(q), 0u);
  EXPECT_EQ(pool.malloc_count(), 2u);
  pool.dealloc(q);
}

TEST(MemPool, AFullPoolFreesANeverReusedBlockWithoutCollecting) {
  c_mem_pool pool;
  std::vector<void*> blocks;
  // All sixteen are taken before any is returned; otherwise one block would be reused and the pool
  // would never fill.
  for (int i = 0; i < 16; ++i) blocks.push_back(pool.alloc(MiB));
  void* extra = pool.alloc(64 * KiB);
  for (void* b : blocks) pool.dealloc(b);
  ASSERT_EQ(pool.parked_bytes(), 16 * MiB);
  // A block with no reuse cannot outrank anything parked, so it is freed at once and the
  // collection count stays 0.
  pool.dealloc(extra);
  EXPECT_EQ(pool.parked_bytes(), 16 * MiB);
  EXPECT_EQ(pool.gc_times(), 0u);
}

TEST(MemPool, CollectionFreesLessUsedBlocksLargestAndOldestFirst) {
  c_mem_pool pool;
  void* hot = reused_block(pool, MiB, 3);
  ASSERT_EQ(use_time(hot), 3u);
  void* warm = reused_block(pool, 64 * KiB, 2);  // reused, but less than hot
  std::vector<void*> large;
  // Together with warm these fill the pool exactly: 15 MiB of large blocks, then 15 + 1 blocks of
  // 64 KiB for the last MiB.
  for (int i = 0; i < 15; ++i) large.push_back(pool.alloc(MiB));
  std::vector<void*> small;
  for (int i = 0; i < 15; ++i) small.push_back(pool.alloc(64 * KiB));
  for (void* b : large) pool.dealloc(b);  // large[0] is the oldest parked
  for (void* b : small) pool.dealloc(b);
  pool.dealloc(warm);
  ASSERT_EQ(pool.parked_bytes(), 16 * MiB);

  pool.dealloc(hot);  // needs 1 MiB of room: twice its size is collected
  EXPECT_EQ(pool.gc_times(), 1u);
  EXPECT_EQ(pool.parked_bytes(), 16 * MiB - 2 * MiB + MiB);

  const uint32_t mallocs = pool.malloc_count();
  std::set<void*> handed;
  // Fifteen large blocks less the two collected, plus hot, leaves 14. With no new malloc, each
  // address must come from a parked block, so a freed address cannot reappear and spoil the checks
  // below.
  for (int i = 0; i < 14; ++i) handed.insert(pool.alloc(MiB));
  EXPECT_EQ(pool.malloc_count(), mallocs) << "14 large blocks were still parked";
  EXPECT_TRUE(handed.count(hot));
  EXPECT_FALSE(handed.count(large[0]));
  EXPECT_FALSE(handed.count(large[1]));
  for (int i = 0; i < 16; ++i) handed.insert(pool.alloc(64 * KiB));
  EXPECT_EQ(pool.malloc_count(), mallocs) << "no small block was collected";
  EXPECT_TRUE(handed.count(warm));
  for (void* p : handed) pool.dealloc(p);
}

TEST(MemPool, CollectionFreesTheOldestQualifyingBlocksPastOnesThatDoNot) {
  c_mem_pool pool;
  std::vector<void*> parked;  // oldest first; even ones well worn
  // Even blocks are reused 5 times and odd ones never, while hot has 3. Only odd blocks rank below
  // hot, so the search has to pass parked[0] and parked[2] to free the 2 MiB it needs from
  // parked[1] and parked[3].
  for (int i = 0; i < 16; ++i) parked.push_back(reused_block(pool, MiB, i % 2 == 0 ? 5 : 0));
  void* hot = reused_block(pool, MiB, 3);
  for (void* b : parked) pool.dealloc(b);
  ASSERT_EQ(pool.parked_bytes(), 16 * MiB);

  pool.dealloc(hot);
  EXPECT_EQ(pool.gc_times(), 1u);
  EXPECT_EQ(pool.parked_bytes(), 15 * MiB);
  std::set<void*> kept;
  for (int i = 0; i < 15; ++i) kept.insert(pool.alloc(MiB));
  std::set<void*> expected(parked.begin(), parked.end());
  expected.erase(parked[1]);
  expected.erase(parked[3]);
  expected.insert(hot);
  EXPECT_EQ(kept, expected);
  for (void* p : kept) pool.dealloc(p);
}

// Every parked block reused as often as the returned one: nothing can be
// freed, and the return must not look at the half a million blocks.
TEST(MemPool, AReturnIntoAWornFullPoolLooksAtNoBlockItCannotFree) {
  c_mem_pool pool;
  constexpr int kYoung = 1000;
  std::vector<void*> young;
  for (int i = 0; i < kYoung; ++i) young.push_back(pool.alloc(32));
  for (void* p : young) pool.dealloc(p);
  // This second handout gives each young block a use count of 1. They stay out while the worn
  // blocks fill the pool.
  for (void*& p : young) p = pool.alloc(32);
  constexpr size_t kWorn = (16 * MiB) / 32;
  std::vector<void*> worn(kWorn);
  // The first round creates the 524288 blocks and the second reuses each once, so their count of 1
  // equals that of the young blocks.
  for (int round = 0; round < 2; ++round) {
    for (void*& p : worn) p = pool.alloc(32);
    for (void* p : worn) pool.dealloc(p);
  }
  ASSERT_EQ(pool.parked_bytes(), 16 * MiB);
  ASSERT_EQ(use_time(young[0]), 1u);

  const uint64_t walked = pool.walked_blocks();
  const uint32_t mallocs = pool.malloc_count();
  for (void* p : young) pool.dealloc(p);
  EXPECT_EQ(pool.gc_times(), uint32_t{kYoung});
  // Each return may look at no more than one block per size class on average, however many are
  // parked.
  EXPECT_LE(pool.walked_blocks() - walked, uint64_t{kYoung} * c_mem_pool::kClasses);
  EXPECT_EQ(pool.parked_bytes(), 16 * MiB) << "nothing parked could be freed";
  // Nothing is held and the parked total has not grown, so the young blocks themselves were freed.
  EXPECT_EQ(pool.held_blocks(), 0u);
  EXPECT_EQ(pool.malloc_count(), mallocs);
}

TEST(MemPool, AnOwnerGivesItsBufferBackAndTheHeldCountersFollow) {
  c_mem_pool pool;
  {
    // The owners are declared after the pool and in an inner scope, so they give their buffers
    // back while the pool still exists.
    c_pool_ptr<uint8_t> small = pool.lend<uint8_t>(100);
    c_pool_ptr<uint8_t> large = pool.lend<uint8_t>(MiB + 1);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(pool.held_blocks(), 2u);
    EXPECT_GT(pool.held_bytes(), uint64_t{128} + MiB + 1) << "headers count too";
    EXPECT_LT(pool.held_bytes(), uint64_t{128} + MiB + 1 + 256);
  }
  EXPECT_EQ(pool.held_blocks(), 0u);
  EXPECT_EQ(pool.held_bytes(), 0u);
  // Only the small buffer is parked, at its class size of 128; the large one bypasses the free
  // lists.
  EXPECT_EQ(pool.parked_bytes(), 128u);
}
