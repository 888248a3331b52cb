// A flood from the game server, over a real connection to the project's
// test server: 10,000 players appear by the local player, walk a tile and
// leave, in one burst, while 10,000 others stand in view. Every frame runs
// the pump, the role manager, the world and the engine; the longest frame
// until the burst's last message is handled stands beside a frame with the
// same roles standing and nothing received. "longest_over_standing" is the
// ratio of the two; "longest_ms" is the longest frame (the target: none
// longer than 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchMap.h"
#include "Beside.h"
#include "Framework/World.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "support/ServerLink.h"
#include "support/TestDirector.h"
#include "testserver/RemoteRoles.h"

namespace {

constexpr int kFlood = 10000;
constexpr uint32_t kFloodFirst = 1000000;
constexpr size_t kFrameMessages = 1024;
constexpr double kFrame = 1.0 / 60;
constexpr const char* kEnd = "NET_SIS_bench_flood_end";
const engine::Vec2 kCentre(2400, 1600);

engine::Vec2 spot(int k) {
  return kCentre + engine::Vec2(static_cast<float>((k % 100) * 8 - 400),
                                static_cast<float>((k / 100) * 6 - 300));
}

struct End {
  int seen = 0;
  unsigned int on(s_net_cmd*) {
    ++seen;
    return 0;
  }
};

// The burst as the test server's flood sends it, in frames of 1,024
// messages, then the end.
testserver::Bytes burst() {
  using testserver::RemoteRoles;
  std::vector<testserver::Bytes> msgs;
  std::vector<uint32_t> ids;
  for (int k = 0; k < kFlood; ++k) ids.push_back(kFloodFirst + static_cast<uint32_t>(k));
  for (uint32_t id : ids) msgs.push_back(RemoteRoles::stand(id, kCentre.x, kCentre.y, 0, -1));
  for (uint32_t id : ids)
    msgs.push_back(RemoteRoles::walk(id, kCentre.x, kCentre.y, kCentre.x + 48, kCentre.y, 0, 100));
  for (size_t at = 0; at < ids.size(); at += 1000)
    msgs.push_back(RemoteRoles::removal(
        {ids.begin() + static_cast<std::ptrdiff_t>(at),
         ids.begin() + static_cast<std::ptrdiff_t>(std::min(at + 1000, ids.size()))}));
  std::vector<testserver::Bytes> frames;
  for (size_t at = 0; at < msgs.size(); at += kFrameMessages)
    frames.push_back(testserver::frame(testserver::concat(
        {msgs.begin() + static_cast<std::ptrdiff_t>(at),
         msgs.begin() + static_cast<std::ptrdiff_t>(std::min(at + kFrameMessages, msgs.size()))})));
  frames.push_back(testserver::frame(testserver::message(kEnd)));
  return testserver::concat(frames);
}

void BM_FloodOf10000(benchmark::State& state) {
  engine::Scene* scene = startTestDirector();
  engine::Director* d = engine::Director::getInstance();
  auto map = std::make_unique<bench::BenchMap>(scene);
  setRoleMap(map.get());
  testnet::ServerLink link;
  if (!link.start() || !link.connect()) {
    state.SkipWithError("no connection to the test server");
    return;
  }
  End end;
  link.client().register_net_cmd(kEnd, &end, &End::on);
  RoleManager* roles = bench::startCrowd(scene, kCentre, kFlood, spot);
  World* world = World::getInstance();
  const testserver::Bytes wire = burst();
  auto frame = [&] {
    roles->update(static_cast<float>(kFrame));
    world->update(static_cast<float>(kFrame));
    d->tick(static_cast<float>(kFrame));
  };
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> longestTotal{0};
  std::chrono::duration<double> standing{0};
  std::chrono::duration<double> longest{0};
  for (auto _ : state) {
    const int before = end.seen;
    if (!link.conn().send_bytes(wire)) {
      state.SkipWithError("the burst was not sent");
      break;
    }
    std::chrono::duration<double> worst{0};
    auto start = clock::now();
    const bool handled = link.pumpUntil([&] {
      frame();
      const auto now = clock::now();
      worst = std::max<std::chrono::duration<double>>(worst, now - start);
      start = now;
      return end.seen > before;
    });
    if (!handled) {
      state.SkipWithError("the burst's end never came");
      break;
    }
    const auto still = clock::now();
    link.client().step();
    frame();
    standing += clock::now() - still;
    state.SetIterationTime(worst.count());
    longestTotal += worst;
    longest = std::max(longest, worst);
  }
  bench::reportBeside(state, "longest_over_standing", longestTotal.count(), standing.count());
  state.counters["longest_ms"] = longest.count() * 1000;
  state.SetItemsProcessed(state.iterations() * kFlood);
  link.client().unregister_net_cmd(kEnd, &end, &End::on);
  world->close(false);
  RoleManager::destroyInstance();
  setRoleMap(nullptr);
  d->reset();
}
BENCHMARK(BM_FloodOf10000)->UseManualTime()->Iterations(5);

}  // namespace
