// Roles on the map, in one run:
//
// - An appear-disappear cycle through the role manager's pools beside the
//   same cycle with plain new and delete. A cycle brings kInView players
//   into view as the world does (head bar, id, state machine, map,
//   attributes, body, position, registry), runs one frame of the role
//   manager, takes them out again and ends the frame (the autorelease
//   drain). Items are players; the time is per
//   cycle; "pooled_over_new" is the pooled cycle's time over the plain one.
// - RoleManager::update with 300 players in view, every one of them on a
//   timed step, as a share of a 16.7 ms frame: "frame_share" is the mean
//   update time over 1/60 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchMap.h"
#include "Beside.h"
#include "GameLogic/MessageDispatcher.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kInView = 20;
constexpr int kCrowd = 300;
constexpr double kFrame = 1.0 / 60;
const engine::Vec2 kCentre(2400, 1600);

void setUp(Player* player, uint32_t id, int step) {
  player->initBloodUi();
  player->_id = id;
  player->initFsm();
  player->addToMap();
  for (int i = 0; i < 150; ++i) player->setAttribute(i, i);
  player->setAttribute(ERA_Speed, 60);
  player->loadAnimate(0);
  const int row = step / 16;
  const int column = step % 16;
  player->setPosition(kCentre +
                      engine::Vec2(static_cast<float>(column * 48), static_cast<float>(row * 32)));
}

// Not inlined, so that a profile tells the two cycles apart.
[[gnu::noinline]] bool pooledCycle(uint32_t& nextId) {
  RoleManager* roles = RoleManager::getInstance();
  std::vector<uint32_t> ids;
  for (int k = 0; k < kInView; ++k) {
    Player* player = roles->newPlayer();
    setUp(player, nextId, k);
    roles->AddRole(player);
    ids.push_back(nextId++);
  }
  roles->update(static_cast<float>(kFrame));
  for (uint32_t id : ids) roles->freeRole(id);
  engine::AutoreleasePool::getInstance()->clear();  // the frame's end
  return roles->getRoleMap().empty();
}

[[gnu::noinline]] bool plainCycle(uint32_t& nextId) {
  RoleManager* roles = RoleManager::getInstance();
  std::vector<Player*> made;
  for (int k = 0; k < kInView; ++k) {
    auto* player = new Player();
    player->setRoleActive(true);
    setUp(player, nextId, k);
    roles->AddRole(player);
    made.push_back(player);
    ++nextId;
  }
  roles->update(static_cast<float>(kFrame));
  for (Player* player : made) {
    roles->getRoleMap().erase(player->_id);
    player->release();
  }
  engine::AutoreleasePool::getInstance()->clear();
  return roles->getRoleMap().empty();
}

void BM_AppearDisappearPooledBesideNewAndDelete(benchmark::State& state) {
  bench::RoleBench world(kCentre);
  uint32_t nextId = 100;
  bench::runBeside(
      state, "pooled_over_new", [&] { return pooledCycle(nextId); },
      [&] { return plainCycle(nextId); });
  state.SetItemsProcessed(state.iterations() * kInView);
}
BENCHMARK(BM_AppearDisappearPooledBesideNewAndDelete)->UseManualTime()->Iterations(2000);

// Every player on a step long enough to last the whole run.
void BM_RoleManagerUpdateWith300InView(benchmark::State& state) {
  bench::RoleBench world(kCentre);
  RoleManager* roles = RoleManager::getInstance();
  for (int k = 0; k < kCrowd; ++k) {
    Player* player = roles->newPlayer();
    setUp(player, 100 + static_cast<uint32_t>(k), k);
    roles->AddRole(player);
    player->setAttribute(ERA_Speed, 1);
  }
  roles->update(0);
  for (auto& [id, role] : roles->getRoleMap()) {
    const engine::Vec2 from = role->getPosition();
    stuRoleMoveData move{from, from + engine::Vec2(48, 0)};
    MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, role, M_RUNTO, &move);
  }
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> total{0};
  for (auto _ : state) {
    const auto start = clock::now();
    roles->update(static_cast<float>(kFrame));
    const auto took = clock::now() - start;
    total += took;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
  state.counters["frame_share"] = total.count() / static_cast<double>(state.iterations()) / kFrame;
  state.SetItemsProcessed(state.iterations() * kCrowd);
}
BENCHMARK(BM_RoleManagerUpdateWith300InView)->UseManualTime()->Iterations(3000);

}  // namespace
