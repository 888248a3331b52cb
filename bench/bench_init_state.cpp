// Initial-state messages applied per second: the local player's state, in
// the 32-bit layout (argument 0) or the _ex layout (1), through the real
// path, beside a bare handler of the same messages in the same run.
//
// Both paths, timed from the test server's first write: it writes one
// batch of 16 frames of 32 states (each with 4 buffs) to the client's
// loopback connection, and the main thread runs the client's step() until every state of the batch
// reached a counting handler bound after the others. Real path: role selection's handler before it,
// which checks the message, applies all of it to the local player and ends with the hand-over (the
// first one of the run, then nothing, as one per choice), which a counting stage switcher takes in
// the application's place. Baseline: the counting handler alone.
// "applied_over_bare" is the real path's time over the baseline's.
//
// The data tables the real path reads (the needed experience of the
// player's level) are made by the data builder in a folder of the run's
// own. Nothing may be logged inside the timed loop: a line there is a
// fault of the fixture, shown once, and the run fails on it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Base/DataKey.h"
#include "BatchSender.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/StageSwitch.h"
#include "Role/RoleManager.h"
#include "Socket/c_tcp_client.h"
#include "databuilder/DataBuilder.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "testserver/GameServers.h"
#include "testserver/TestServer.h"

namespace {

using testserver::Bytes;

constexpr int kStatesPerFrame = 32;
constexpr int kFramesPerBatch = 16;
constexpr int kStatesPerBatch = kStatesPerFrame * kFramesPerBatch;

const char* stateName(bool layout64) {
  return layout64 ? "NET_SIS_get_role_init_state_att_ex" : "NET_SIS_get_role_init_state_att";
}

// The data folder of the run: the needed experience of level 1 for every
// class's curve. Removed with the object.
class DataTables {
 public:
  DataTables() {
    char pattern[] = "/tmp/bench_init_state_XXXXXX";
    if (!mkdtemp(pattern)) return;
    m_root = pattern;
    std::filesystem::create_directories(m_root + "/DB");
    databuilder::DataBuilder builder;
    m_ok = builder.addCsv("PlayerMaxExp",
                          "Level:INTEGER,MaxExp:INTEGER\n1,100\n100001,110\n200001,120\n"
                          "300001,130\n") &&
           builder.write(m_root + "/DB/PlayerMaxExp.db", build_settings::kDataKey);
    if (!m_ok) std::fprintf(stderr, "bench_init_state: %s\n", builder.error().c_str());
    setSqliteKey(build_settings::kDataKey);
    engine::FileUtils::getInstance()->setSearchPaths({m_root + "/"});
  }
  ~DataTables() {
    engine::FileUtils::getInstance()->setSearchPaths({});
    std::error_code ignored;
    if (!m_root.empty()) std::filesystem::remove_all(m_root, ignored);
  }
  DataTables(const DataTables&) = delete;
  DataTables& operator=(const DataTables&) = delete;

  bool ok() const { return m_ok; }

 private:
  std::string m_root;
  bool m_ok = false;
};

// The stage switcher the application registers: the hand-over asks it for
// the world, which a benchmark only counts.
struct CountingStages : StageSwitch {
  int next = 0;
  void nextScene() override { ++next; }
  void gotoLoginScene() override {}
  void gotoSelectRole() override {}
};

Bytes batchOnTheWire(bool layout64) {
  testserver::Role role;
  role.id = 5001;
  role.name = u"Aria";
  for (size_t i = 0; i < role.attributes.size(); ++i) role.attributes[i] = 1000 + i;
  role.buffs = {{900, 5, 10, 0}, {901, 6, 12, 1}, {902, 7, 14, 0}, {903, 8, 16, 2}};
  const Bytes state = testserver::roleStateMessage(role, layout64);
  std::vector<Bytes> frames;
  for (int f = 0; f < kFramesPerBatch; ++f) {
    std::vector<Bytes> states(kStatesPerFrame, state);
    frames.push_back(testserver::frame(testserver::concat(states)));
  }
  return testserver::concat(frames);
}

void BM_InitialStateAppliedBesideABareHandler(benchmark::State& state) {
  const bool layout64 = state.range(0) != 0;
  const DataTables tables;
  if (!tables.ok()) {
    state.SkipWithError("the data tables could not be made");
    return;
  }
  c_tcp_client& client = c_tcp_client::getSingleton();
  testserver::TestServer server;
  if (!server.start() || !client.initialize(15.0f, false, true)) {
    state.SkipWithError("no server or client");
    return;
  }
  client.connect("127.0.0.1", server.port());
  auto conn = server.wait_connection(0);
  while (conn && !client.is_connected()) client.step();
  if (!conn) {
    state.SkipWithError("no connection");
    return;
  }
  RoleManager::getInstance()->init();
  RoleManager::getInstance()->getLocalPlayer()->_id = 5001;
  CountingStages stages;
  setStageSwitch(&stages);
  SelectRoleMgr* roles = SelectRoleMgr::getInstance();
  bench::Counter counter;
  bench::BatchSender sender(*conn, batchOnTheWire(layout64));
  uint64_t target = 0;
  const auto dispatchBatch = [&](bool real) {
    if (real) roles->registerMsg();
    client.register_net_cmd(stateName(layout64), &counter, &bench::Counter::on_msg);
    target += kStatesPerBatch;
    const double seconds = sender.sendTimed([&] {
      while (counter.n < target) client.step();
    });
    client.unregister_net_cmd(stateName(layout64), &counter, &bench::Counter::on_msg);
    if (real) roles->unregisterMsg();
    return seconds;
  };
  // The table's first open (its key derived) and the one hand-over come
  // before the clock.
  dispatchBatch(true);
  dispatchBatch(false);
  {
    const android::LogCapture logged;
    bench::runBesideTimed(
        state, "applied_over_bare", [&] { return dispatchBatch(true); },
        [&] { return dispatchBatch(false); });
    const auto lines = logged.lines();
    if (!lines.empty()) {
      std::fprintf(stderr, "bench_init_state: %zu lines logged in the timed loop, the first: %s\n",
                   lines.size(), lines.front().text.c_str());
      state.SkipWithError("lines logged in the timed loop: a fixture fault");
    }
  }
  state.SetItemsProcessed(state.iterations() * kStatesPerBatch);
  SelectRoleMgr::destroyInstance();
  setStageSwitch(nullptr);
  RoleManager::getInstance()->destory();
  client.close();
}
// Each repetition has threads of its own, placed afresh on the cores; the
// median of seven is told.
BENCHMARK(BM_InitialStateAppliedBesideABareHandler)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Repetitions(7);

}  // namespace
