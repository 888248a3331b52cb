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
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/DataKey.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/PackageManager.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "support/ItemCatalogue.h"
#include "testserver/WorldConsign.h"

namespace {

constexpr int kGoods = 10000;
constexpr unsigned kTypes = 30;  // of items, and as many of equipment
constexpr unsigned kItemType = 7800001;
constexpr unsigned kEquipType = 7810001;
const char* const kClasses[] = {"Warrior", "Mage", "Taoist", "Anyone"};

// The class names the goods names compare with, from a table of its own in
// a folder that goes with the run.
class Texts {
 public:
  Texts() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchconsign.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    std::filesystem::create_directories(m_dir + "/DB");
    setSqliteKey(build_settings::kDataKey);
    databuilder::DataBuilder builder;
    if (!builder.addSql("CREATE TABLE String(ID INTEGER, str TEXT);"
                        "INSERT INTO String VALUES (8, 'Warrior'), (9, 'Mage'), (10, 'Taoist');") ||
        !builder.write(m_dir + "/DB/String.db", build_settings::kDataKey)) {
      std::fprintf(stderr, "bench_consign: %s\n", builder.error().c_str());
      std::exit(1);
    }
    engine::FileUtils::getInstance()->setSearchPaths({m_dir + "/"});
  }
  ~Texts() { std::filesystem::remove_all(m_dir); }

 private:
  std::string m_dir;
};

void enterCatalogue() {
  for (unsigned i = 0; i < kTypes; ++i) {
    ItemTypeData item;
    item._typeid = static_cast<int>(kItemType + i);
    item.type = PIT_YaoPin;
    item.name = (i % 2 ? "Iron Ore " : "Red Herb ") + std::to_string(i);
    testitems::addItemType(item);
    ItemTypeData row;
    row._typeid = static_cast<int>(kEquipType + i);
    row.type = PIT_Equip;
    row.name = (i % 2 ? "Iron Sword " : "Silk Robe ") + std::to_string(i);
    testitems::addItemType(row);
    EquipTypeData equip;
    equip._typeid = row._typeid;
    equip.name = row.name;
    equip.profession = kClasses[i % 4];
    equip.posIndex = static_cast<EEquipPos>(1 + i % 10);
    testitems::addEquipType(kEquipType + i, equip);
  }
}

std::vector<testserver::Consigned> marketGoods() {
  std::vector<testserver::Consigned> goods(kGoods);
  uint32_t seed = 12345;
  for (int i = 0; i < kGoods; ++i) {
    seed = seed * 1103515245 + 12345;
    testserver::Consigned& g = goods[static_cast<size_t>(i)];
    g.item.serial = 100000 + i;
    g.item.equip = i % 3 == 0;
    g.item.typeId = (g.item.equip ? kEquipType : kItemType) + static_cast<unsigned>(i) % kTypes;
    g.seller = 9000 + static_cast<uint32_t>(i % 50);
    g.price = 1 + (seed >> 8) % 5000;  // many equal prices
  }
  return goods;
}

// The market through the handlers, as the server's batches bring it.
void loadMarket(const std::vector<testserver::Consigned>& goods) {
  ConsignManager* market = ConsignManager::getInstance();
  market->Init();
  for (auto& [name, bytes] : testserver::priceBatches(goods, false))
    market->OnServerGetConsignPrice(reinterpret_cast<s_net_cmd*>(bytes.data()));
  for (size_t at = 0; at < goods.size(); at += testserver::kConsignGoods) {
    const std::vector<testserver::Consigned> three(
        goods.begin() + static_cast<long>(at),
        goods.begin() + static_cast<long>(std::min(goods.size(), at + testserver::kConsignGoods)));
    for (auto& [name, bytes] : testserver::goodsBatches(three, false)) {
      auto* cmd = reinterpret_cast<s_net_cmd*>(bytes.data());
      if (name == "NET_JM_SIC_GET_EQUIP")
        market->OnServerGetConsignEquip(cmd);
      else
        market->OnServerGetConsignItem(cmd);
    }
  }
}

struct Market {
  Market() {
    enterCatalogue();
    const std::vector<testserver::Consigned> goods = marketGoods();
    loadMarket(goods);
    for (const testserver::Consigned& g : goods) priced.emplace_back(g.price, g.item.serial);
  }
  Texts texts;
  std::vector<std::pair<int64_t, int64_t>> priced;  // price, serial
};

Market& market() {
  static Market m;
  return m;
}

void BM_SearchAllGoods(benchmark::State& state) {
  Market& m = market();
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
  state.SetItemsProcessed(state.iterations() * kGoods);
}

BENCHMARK(BM_SearchAllGoods)
    ->ArgNames({"filter", "order"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
