// Received messages per second dispatched by the per-frame pump inside the
// engine's frame (Director::tick), beside bare c_tcp_client::step() on the
// same frames in the same run.
//
// Both paths, timed from the test server's first write: it writes one batch of 16 frames of 64
// messages (32 to 256 bytes each) to the client's loopback connection, and the main thread runs
// frames until every message of the batch reached its handler. Real path: whole engine frames,
// whose first step is the pump (clock, dispatch, heartbeat check, the sound and package rounds),
// then the scheduler, actions, the visit of the running scene and the autorelease drain. Baseline:
// step() alone. "tick_over_step" is the real path's time over the baseline's.
#include <benchmark/benchmark.h>

#include <random>

#include "BatchSender.h"
#include "Beside.h"
#include "Framework/ClientUpdate.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/Engine.h"
#include "testserver/TestServer.h"

namespace {

using testserver::Bytes;

constexpr int kMessagesPerFrame = 64;
constexpr int kFramesPerBatch = 16;
constexpr int kMessagesPerBatch = kMessagesPerFrame * kFramesPerBatch;
constexpr const char* kName = "NET_SIS_synchronize_walk";

Bytes batchOnTheWire() {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<size_t> size(32, 256);
  const uint32_t id = message_id_crc(kName);
  std::vector<Bytes> frames;
  for (int f = 0; f < kFramesPerBatch; ++f) {
    std::vector<Bytes> msgs;
    for (int m = 0; m < kMessagesPerFrame; ++m) {
      Bytes body(size(rng) - 8);
      for (auto& byte : body) byte = rng() % 4 == 0 ? static_cast<uint8_t>(rng()) : 0;
      msgs.push_back(testserver::message(id, body));
    }
    frames.push_back(testserver::frame(testserver::concat(msgs)));
  }
  return testserver::concat(frames);
}

void BM_PumpInTheFrameBesideBareStep(benchmark::State& state) {
  engine::Director* director = engine::Director::getInstance();
  if (!director->getRunningScene()) {
    director->setOpenGLView(engine::GLView::create("bench"));
    director->runWithScene(engine::Scene::create());
  }
  c_tcp_client& client = c_tcp_client::getSingleton();
  testserver::TestServer server;
  bench::Counter counter;
  if (!server.start() || !client.initialize(15.0f, false, true)) {
    state.SkipWithError("no server or client");
    return;
  }
  ClientUpdate::getInstance()->init();
  client.register_net_cmd(kName, &counter, &bench::Counter::on_msg);
  client.connect("127.0.0.1", server.port());
  auto conn = server.wait_connection(0);
  while (conn && !client.is_connected()) director->tick(0);
  if (!conn) {
    state.SkipWithError("no connection");
    return;
  }
  bench::BatchSender sender(*conn, batchOnTheWire());
  uint64_t target = 0;
  const auto dispatchBatch = [&](auto frame) {
    target += kMessagesPerBatch;
    return sender.sendTimed([&] {
      while (counter.n < target) frame();
    });
  };
  bench::runBesideTimed(
      state, "tick_over_step", [&] { return dispatchBatch([&] { director->tick(0); }); },
      [&] { return dispatchBatch([&] { client.step(); }); });
  state.SetItemsProcessed(state.iterations() * kMessagesPerBatch);
  client.unregister_net_cmd(kName, &counter, &bench::Counter::on_msg);
  client.close();
}
BENCHMARK(BM_PumpInTheFrameBesideBareStep)->UseManualTime();

}  // namespace
