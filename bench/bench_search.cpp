// The automatic battle's target search, in one run: the role manager's
// findNearestRole(CT_MONSTER, centre, 1000, true) over 300 monsters in
// view (a 20 x 15 grid of tiles round the local player, every one a
// candidate), beside a plain linear scan of the same monsters' positions
// for the nearest. Items are searches; "search_over_scan" is the search's
// time over the scan's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchMap.h"
#include "Beside.h"
#include "Role/LocalPlayer.h"
#include "Role/Monster.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 15;
const engine::Vec2 kCentre(2400, 1600);

// Named, visible, living monsters without owner, as the searches take them.
std::vector<engine::Vec2> placeMonsters() {
  RoleManager* roles = RoleManager::getInstance();
  std::vector<engine::Vec2> positions;
  uint32_t id = 1000000100;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      Monster* monster = roles->newMonster();
      monster->initBloodUi();
      monster->_id = id++;
      monster->_typeID = 3600;
      monster->initFsm();
      monster->addToMap();
      monster->setName("Boar");
      const engine::Vec2 at =
          kCentre + engine::Vec2(static_cast<float>((column - kColumns / 2) * 48 + 7),
                                 static_cast<float>((row - kRows / 2) * 32 + 5));
      monster->setPosition(at);
      monster->setVisiable(true);
      roles->AddRole(monster);
      positions.push_back(at);
    }
  }
  return positions;
}

void BM_NearestMonsterBesideAPlainScan(benchmark::State& state) {
  bench::RoleBench world(kCentre);
  RoleManager* roles = RoleManager::getInstance();
  const std::vector<engine::Vec2> positions = placeMonsters();
  const engine::Vec2 from = roles->getLocalPlayer()->getPosition();
  bench::runBeside(
      state, "search_over_scan",
      [&] {
        Role* nearest = roles->findNearestRole(CT_MONSTER, kCentre, 1000, true);
        benchmark::DoNotOptimize(nearest);
        return nearest != nullptr;
      },
      [&] {
        size_t best = positions.size();
        double bestDistance = 1000000.0;
        for (size_t i = 0; i < positions.size(); ++i) {
          const double dx = static_cast<double>(positions[i].x) - from.x;
          const double dy = static_cast<double>(positions[i].y) - from.y;
          const double distance = std::sqrt(dx * dx + dy * dy);
          if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
          }
        }
        benchmark::DoNotOptimize(best);
        return best < positions.size();
      });
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearestMonsterBesideAPlainScan)->UseManualTime()->Iterations(20000);

}  // namespace
