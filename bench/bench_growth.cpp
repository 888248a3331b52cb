// The growth report applied: `onSetRole_extern_value` with 20 equipment
// slots that all carry a QiHun and a strengthening level, so each report
// looks up 20 "QiHun" rows and 20 "EquipWeiStrengthen" rows (13 and 10
// attribute pairs each) and sums both totals from scratch (items: reports
// per second). The report is the test server's own, the tables real
// encrypted files of the data builder. Beside it, in the same run, the same
// 40 row lookups through `DB_CMD` alone, each row's level read.
// "applied_over_lookups" is the report's time over the bare lookups'.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ExternMgr.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"
#include "testserver/WorldGrowth.h"

namespace {

constexpr uint32_t kRole = 77;
constexpr int kClass = 1;
constexpr int kLevels = 10;

std::string pairColumns(int pairs) {
  std::string columns;
  for (int i = 0; i < pairs; ++i)
    columns +=
        ",AttriType_" + std::to_string(i) + ":INTEGER,AttriValue_" + std::to_string(i) + ":INTEGER";
  return columns;
}

std::string pairValues(int pairs, int level) {
  std::string values;
  for (int i = 0; i < pairs; ++i)
    values += "," + std::to_string(1 + i) + "," + std::to_string(level * (i + 1));
  return values;
}

void build(const std::string& path, const std::string& table, const std::string& csv) {
  databuilder::DataBuilder builder;
  if (!builder.addCsv(table, csv) || !builder.write(path, build_settings::kDataKey)) {
    std::fprintf(stderr, "bench_growth: %s: %s\n", table.c_str(), builder.error().c_str());
    std::exit(1);
  }
}

// Both tables in a folder that goes with the run; other classes' rows
// beside the warrior's, as a real table has them.
class Tables {
 public:
  Tables() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchgrowth.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    std::filesystem::create_directories(m_dir + "/DB");
    setSqliteKey(build_settings::kDataKey);
    std::string soul =
        "level:INTEGER,vocation:INTEGER,stone_cost:INTEGER,xinfa_level:INTEGER,"
        "chr_level:INTEGER" +
        pairColumns(13) + "\n";
    std::string slots =
        "position:INTEGER,vocation:INTEGER,level:INTEGER,material_id:INTEGER,"
        "material_cost:INTEGER,gold_cost:INTEGER,yuanbaocost:INTEGER,"
        "rate:INTEGER,xinfa_level:INTEGER,chr_level:INTEGER" +
        pairColumns(10) + "\n";
    for (int cls = 1; cls <= 3; ++cls) {
      for (int level = 1; level <= kLevels; ++level) {
        soul += std::to_string(level) + "," + std::to_string(cls) + ",5,1,10" +
                pairValues(13, level) + "\n";
        for (int pos = 0; pos < ExternMgr::kSlots; ++pos)
          slots += std::to_string(pos) + "," + std::to_string(cls) + "," + std::to_string(level) +
                   ",3001,1,100,0,90,1,10" + pairValues(10, level) + "\n";
      }
    }
    build(m_dir + "/DB/QiHun.db", "QiHun", soul);
    build(m_dir + "/DB/EquipWeiStrengthen.db", "EquipWeiStrengthen", slots);
    engine::FileUtils::getInstance()->setSearchPaths({m_dir + "/"});
  }
  ~Tables() { std::filesystem::remove_all(m_dir); }

 private:
  std::string m_dir;
};

int soulLevel(int slot) { return 1 + slot % kLevels; }
int strengthenLevel(int slot) { return 1 + (slot + 3) % kLevels; }

// The world's report of the 20 slots.
testserver::Bytes report() {
  std::vector<std::string> words = {"report", "soul", "12"};
  for (int slot = 0; slot < ExternMgr::kSlots; ++slot) {
    words.insert(words.end(), {"slot", std::to_string(slot), std::to_string(soulLevel(slot)),
                               std::to_string(strengthenLevel(slot))});
  }
  testserver::Sent sent;
  std::vector<std::string> lines;
  testserver::actOnGrowth(words, kRole, sent, lines);
  return sent.at(0).second;
}

int bareLookups() {
  int levels = 0;
  for (int slot = 0; slot < ExternMgr::kSlots; ++slot) {
    DB_CMD soul("QiHun", "SELECT * FROM QiHun WHERE level = ?1 and vocation = ?2", soulLevel(slot),
                kClass, true);
    while (soul.retrieve_row()) levels += soul.get_integer32("level");
    DB_CMD slots("EquipWeiStrengthen",
                 "SELECT * FROM EquipWeiStrengthen WHERE position = ?1 and vocation = ?2 and "
                 "level = ?3",
                 slot, kClass, strengthenLevel(slot), true);
    while (slots.retrieve_row()) levels += slots.get_integer32("level");
  }
  return levels;
}

void BM_GrowthReport(benchmark::State& state) {
  static Tables tables;
  testfaces::RecordedFaces faces;
  faces.localId = kRole;
  faces.attributes[10006] = kClass;
  faces.registerAll();
  ExternMgr* growth = ExternMgr::getInstance();  // no bindings: the report goes straight in
  testserver::Bytes msg = report();
  auto* cmd = reinterpret_cast<s_net_cmd*>(msg.data());
  growth->onSetRole_extern_value(cmd);  // both copies open before the clock runs
  const int expected = growth->GetTotalValueWithType(1);
  const int bare = bareLookups();
  bench::runBeside(
      state, "applied_over_lookups",
      [&] {
        growth->onSetRole_extern_value(cmd);
        return growth->GetTotalValueWithType(1) == expected &&
               growth->strengthenTotals().size() == 10;
      },
      [&] { return bareLookups() == bare; });
  state.SetItemsProcessed(state.iterations());
  growth->initData();
  testfaces::RecordedFaces::unregisterAll();
}
BENCHMARK(BM_GrowthReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
