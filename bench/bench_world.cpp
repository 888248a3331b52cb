// One world frame with 300 other players in view, over a real connection
// to the project's test server: the pump dispatches a walk of every one of
// them to the open world's handler (each becomes a step of its state
// machine), then the role manager, the world and the engine run their
// frame. The baseline is the same frame with the same roles standing and
// no moves received. "walking_over_standing" is the ratio of the two;
// "walking_share" and "standing_share" are each frame's mean time as a
// share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchMap.h"
#include "Beside.h"
#include "Framework/World.h"
#include "Proto/RemoteRoleMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "support/ServerLink.h"
#include "support/TestDirector.h"

namespace {

constexpr int kCrowd = 300;
constexpr double kFrame = 1.0 / 60;
const engine::Vec2 kCentre(2400, 1600);

engine::Vec2 spot(int k) {
  return kCentre + engine::Vec2(static_cast<float>((k % 16) * 48 - 384),
                                static_cast<float>((k / 16) * 32 - 288));
}

testserver::Bytes walkOf(uint32_t id, engine::Vec2 from, engine::Vec2 to) {
  NET_SIS_synchronize_walk m{};
  m.id = message_id_crc("NET_SIS_synchronize_walk");
  m.size = sizeof m;
  m.dw_role_id = id;
  m.srcPos[0] = from.x;
  m.srcPos[2] = from.y;
  m.dstPos[0] = to.x;
  m.dstPos[2] = to.y;
  m.fXZSpeed = 96;
  return testnet::bytesOf(&m);
}

void BM_WorldFrameWith300Walking(benchmark::State& state) {
  engine::Scene* scene = startTestDirector();
  engine::Director* d = engine::Director::getInstance();
  auto map = std::make_unique<bench::BenchMap>(scene);
  setRoleMap(map.get());
  testnet::ServerLink link;
  if (!link.start() || !link.connect()) {
    state.SkipWithError("no connection to the test server");
    return;
  }
  RoleManager* roles = bench::startCrowd(scene, kCentre, kCrowd, spot);
  World* world = World::getInstance();
  // Back and forth along one tile: each frame's walk starts where the
  // last one ended.
  std::vector<testserver::Bytes> walks[2];
  for (int k = 0; k < kCrowd; ++k) {
    const auto id = 100 + static_cast<uint32_t>(k);
    walks[0].push_back(walkOf(id, spot(k), spot(k) + engine::Vec2(48, 0)));
    walks[1].push_back(walkOf(id, spot(k) + engine::Vec2(48, 0), spot(k)));
  }
  const testserver::Bytes out = testserver::concat(walks[0]);
  const testserver::Bytes back = testserver::concat(walks[1]);
  auto frame = [&] {
    roles->update(static_cast<float>(kFrame));
    world->update(static_cast<float>(kFrame));
    d->tick(static_cast<float>(kFrame));
  };
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> walking{0};
  std::chrono::duration<double> standing{0};
  bool there = false;
  for (auto _ : state) {
    const auto start = clock::now();
    const bool delivered = link.deliver({there ? back : out});
    frame();
    const auto middle = clock::now();
    const bool idle = link.deliver({});
    frame();
    const auto end = clock::now();
    if (!delivered || !idle) {
      state.SkipWithError("a delivery failed");
      break;
    }
    there = !there;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    walking += middle - start;
    standing += end - middle;
  }
  const auto n = static_cast<double>(state.iterations());
  bench::reportBeside(state, "walking_over_standing",
                      std::chrono::duration<double>(walking).count(),
                      std::chrono::duration<double>(standing).count());
  state.counters["walking_share"] = walking.count() / n / kFrame;
  state.counters["standing_share"] = standing.count() / n / kFrame;
  state.SetItemsProcessed(state.iterations() * kCrowd);
  world->close(false);
  RoleManager::destroyInstance();
  setRoleMap(nullptr);
  d->reset();
}
BENCHMARK(BM_WorldFrameWith300Walking)->UseManualTime()->Iterations(500);

}  // namespace
