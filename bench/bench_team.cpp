// The buff look-ups the roles make every frame: for 300 roles with 8 buffs
// each, one IsHadBuff by id, one by kind and one getBufferID per role,
// through the team manager's lists (a map by role id to each role's
// vector). Beside it, in the same run, the same look-ups in a flat vector
// of buff ids per role, indexed directly. "team_over_flat" is the team's
// time over the flat one's; items per second counts the look-ups.
#include <benchmark/benchmark.h>

#include <vector>

#include "Beside.h"
#include "GameLogic/TeamMgr.h"
#include "support/ManagerFaces.h"

namespace {

constexpr uint32_t kRoles = 300;
constexpr int kBuffs = 8;
constexpr uint32_t kFirstRole = 10000;

int buffOf(uint32_t role, int i) { return 1000 + static_cast<int>(role % 50) * 100 + i * 7; }

void BM_BuffLookups(benchmark::State& state) {
  testfaces::RecordedFaces faces;  // no role in view: the lists alone
  faces.registerAll();
  TeamMgr* team = TeamMgr::getInstance();
  team->InitData();
  std::vector<std::vector<int>> flat(kRoles);
  for (uint32_t r = 0; r < kRoles; ++r)
    for (int i = 0; i < kBuffs; ++i) {
      team->AddBuffData(kFirstRole + r, buffOf(r, i), 100, 100);
      flat[r].push_back(buffOf(r, i));
    }
  int found = 0;
  bench::runBeside(
      state, "team_over_flat",
      [&] {
        found = 0;
        for (uint32_t r = 0; r < kRoles; ++r) {
          const uint32_t id = kFirstRole + r;
          found += team->IsHadBuff(id, buffOf(r, kBuffs - 1), false);
          found += team->IsHadBuff(id, buffOf(r, 0) / 100, true);
          found += team->getBufferID(id, 9999) == 0;
        }
        benchmark::DoNotOptimize(found);
        return found == static_cast<int>(3 * kRoles);
      },
      [&] {
        int seen = 0;
        for (uint32_t r = 0; r < kRoles; ++r) {
          const std::vector<int>& list = flat[r];
          bool byId = false, byKind = false;
          int kindId = 0;
          for (int b : list) byId |= b == buffOf(r, kBuffs - 1);
          for (int b : list) byKind |= b / 100 == buffOf(r, 0) / 100;
          for (int b : list)
            if (b / 100 == 9999) {
              kindId = b;
              break;
            }
          seen += byId + byKind + (kindId == 0);
        }
        benchmark::DoNotOptimize(seen);
        return seen == static_cast<int>(3 * kRoles);
      });
  state.SetItemsProcessed(state.iterations() * 3 * kRoles);
  team->InitData();
  testfaces::RecordedFaces::unregisterAll();
}

BENCHMARK(BM_BuffLookups)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
