// The consignment market's search: `SearchAllGoods` over 10,000 consigned
// goods (items and equipment of 60 types, prices scattered), with no filter
// (argument 0), a position filter (1), a class filter (2) or a name filter
// (3), in ascending (order 0) or descending (order 2) price. The market is
// loaded once through the manager's own handlers, with the price and goods
// batches the test server writes. Beside each search, in the same run, the
// bare work of an ordering: the same 10,000 serials, held with their prices
// in a vector, sorted by price with std::stable_sort. "search_over_stable_sort"
// is the search's time over the sort's; items per second counts the goods
// searched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Beside.h"
#include "ConsignMarket.h"
#include "GameLogic/ConsignManager.h"

namespace {

void BM_SearchAllGoods(benchmark::State& state) {
  bench::Market& m = bench::market();
  ConsignManager* consign = ConsignManager::getInstance();
  const int filter = static_cast<int>(state.range(0));
  const int order = static_cast<int>(state.range(1));
  const int position = filter == 1 ? 3 : ConsignManager::kAnyPosition;
  const int job = filter == 2 ? 1 : ConsignManager::kAnyJob;
  const std::string word = filter == 3 ? "Iron" : "";
  std::vector<std::pair<int64_t, int64_t>> sorted;
  bench::runBeside(
      state, "search_over_stable_sort",
      [&] {
        consign->SearchAllGoods(position, job, order, word);
        benchmark::DoNotOptimize(consign->GetAllGoodsCount(0));
        return consign->GetAllGoodsCount(0) > 0;
      },
      [&] {
        sorted = m.priced;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(sorted.data());
        return !sorted.empty();
      });
  state.counters["shown"] = consign->GetAllGoodsCount(0);
  state.SetItemsProcessed(state.iterations() * bench::kGoods);
}

BENCHMARK(BM_SearchAllGoods)
    ->ArgNames({"filter", "order"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
