// Returning a buffer to the memory pool: into a worn full pool beside into
// a pool that started empty, in the same run. Items are returns; the time
// is per batch of kBatch returns into the worn pool.
//
// Worn full pool: 16 MiB of parked 32-byte blocks, every one reused as
// often as the block being returned, so each return collects, can free
// nothing, and gives its block to the system. Empty pool: the same blocks
// returned into a pool with room, so each is parked. "worn_full_over_empty"
// is the worn pool's time over the empty one's.
#include <benchmark/benchmark.h>

#include <vector>

#include "Base/c_mem_pool.h"
#include "Beside.h"

namespace {

constexpr int kBatch = 256;
constexpr int kIterations = 400;
constexpr size_t kBlock = 32;

// Blocks handed out once again from the pool (a reuse count of 1).
std::vector<void*> reusedOnce(c_mem_pool& pool, size_t count) {
  std::vector<void*> blocks(count);
  for (void*& p : blocks) p = pool.alloc(kBlock);
  for (void* p : blocks) pool.dealloc(p);
  for (void*& p : blocks) p = pool.alloc(kBlock);
  return blocks;
}

// Fills the pool with blocks reused once each.
void wear(c_mem_pool& pool) {
  std::vector<void*> blocks = reusedOnce(pool, (16u << 20) / kBlock);
  for (void* p : blocks) pool.dealloc(p);
}

bool giveBack(c_mem_pool& pool, const std::vector<void*>& blocks, size_t from) {
  for (size_t i = from; i < from + kBatch; ++i) pool.dealloc(blocks[i]);
  return true;
}

void BM_ReturnIntoWornFullPoolBesideEmpty(benchmark::State& state) {
  c_mem_pool worn;
  c_mem_pool empty;
  const std::vector<void*> toWorn = reusedOnce(worn, size_t{kBatch} * kIterations);
  const std::vector<void*> toEmpty = reusedOnce(empty, size_t{kBatch} * kIterations);
  wear(worn);
  size_t next = 0;
  bench::runBeside(
      state, "worn_full_over_empty", [&] { return giveBack(worn, toWorn, next); },
      [&] {
        giveBack(empty, toEmpty, next);
        next += kBatch;
        return true;
      });
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["collections"] = worn.gc_times();
  state.counters["walked_per_return"] =
      static_cast<double>(worn.walked_blocks()) / static_cast<double>(next ? next : 1);
}
// Each iteration uses up its blocks: a fixed count.
BENCHMARK(BM_ReturnIntoWornFullPoolBesideEmpty)->UseManualTime()->Iterations(kIterations);

}  // namespace
