// Opening the mall: a goods message of 600 records (100 a sheet, a third
// without an on-shelf window, a third on the shelf now, a third off it)
// applied through the manager's own handler, then the six sheets arranged
// in mode 0, against the faces' fixed server time. Beside it, in the same
// run, the bare work of reading the message: the same 600 records copied
// out of it into a vector. "mall_over_decode" is the opening's time over
// the copy's; items per second counts the records.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Beside.h"
#include "GameLogic/MallMgr.h"
#include "Proto/MallMsg.h"
#include "support/ManagerFaces.h"
#include "testserver/WorldMall.h"

namespace {

constexpr int kGoods = 600;
const tagDWORDTime kNow(25, 6, 1, 12, 0, 0);

std::vector<testserver::MallGoods> mallGoods() {
  const auto word = [](uint32_t hour) {
    return static_cast<uint32_t>(tagDWORDTime(25, 6, 1, hour, 0, 0));
  };
  std::vector<testserver::MallGoods> goods(kGoods);
  for (int i = 0; i < kGoods; ++i) {
    testserver::MallGoods& g = goods[static_cast<size_t>(i)];
    g.id = 100000 + static_cast<uint32_t>(i * 7919 % kGoods);  // not in id order
    g.typeId = 1001001 + static_cast<uint32_t>(i % 40);
    g.sheet = static_cast<int8_t>(i % MallMgr::kSheets);
    g.price = 10 + i;
    g.salePrice = 8 + i;
    if (i % 3 == 1) {
      g.shelfBegin = word(11);
      g.shelfEnd = word(13);
    } else if (i % 3 == 2) {
      g.shelfBegin = word(9);
      g.shelfEnd = word(10);
    }
  }
  return goods;
}

void BM_OpenMall(benchmark::State& state) {
  testfaces::RecordedFaces faces;
  faces.serverTime = kNow;
  faces.registerAll();
  MallMgr* mall = MallMgr::getInstance();
  testserver::Bytes msg = testserver::mallGoods(mallGoods()).second;
  auto* cmd = reinterpret_cast<s_net_cmd*>(msg.data());
  std::vector<tagMallItemProto> decoded;
  decoded.reserve(kGoods);
  int shown = 0;
  bench::runBeside(
      state, "mall_over_decode",
      [&] {
        faces.calls.clear();
        mall->clearMallInfo();
        mall->onServerGetMallAllItem(cmd);
        shown = 0;
        for (int sheet = 0; sheet < MallMgr::kSheets; ++sheet) {
          mall->ArrangeMallItemData(sheet, 0);
          shown += mall->GetMallItemCount(sheet);
        }
        benchmark::DoNotOptimize(shown);
        return shown > 0;
      },
      [&] {
        decoded.clear();
        const unsigned char* at = msg.data() + 12;
        for (int i = 0; i < kGoods; ++i, at += sizeof(tagMallItemProto)) {
          tagMallItemProto record;
          std::memcpy(&record, at, sizeof record);
          decoded.push_back(record);
        }
        benchmark::DoNotOptimize(decoded.data());
        return decoded.size() == kGoods;
      });
  state.counters["shown"] = shown;
  state.SetItemsProcessed(state.iterations() * kGoods);
  testfaces::RecordedFaces::unregisterAll();
}

BENCHMARK(BM_OpenMall)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
