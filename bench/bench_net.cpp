// Received messages per second through the client's real path, beside raw
// LZO1X decompression of the same frames in the same run.
//
// Real path: the test server writes frames of 64 messages of 32 to 256
// bytes to a loopback socket; the client's receive thread reads, unpacks,
// splits and queues them, and step() hands each to its handler. Baseline:
// lzo1x_decompress_safe over the same frames, nothing else. Each iteration
// is one batch of 16 frames through both, the real path first: from the
// server's first write to the last handler call. "real_over_raw_lzo" is the real
// path's time over the baseline's.
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>

#include "BatchSender.h"
#include "Beside.h"
#include "Socket/c_tcp_client.h"
#include "testserver/TestServer.h"

namespace {

using testserver::Bytes;

constexpr int kMessagesPerFrame = 64;
constexpr int kFramesPerBatch = 16;
constexpr int kMessagesPerBatch = kMessagesPerFrame * kFramesPerBatch;
constexpr const char* kName = "NET_SIS_synchronize_walk";

// Message bodies like the game's: mostly small numbers and zeros.
Bytes body(std::mt19937& rng, size_t size) {
  Bytes b(size - 8);
  for (auto& byte : b) byte = rng() % 4 == 0 ? static_cast<uint8_t>(rng()) : 0;
  return b;
}

struct Batch {
  std::vector<Bytes> frames;  // each: L, U, LZO data
  Bytes wire;                 // all frames back to back
  uint32_t largest_unpacked = 0;

  Batch() {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<size_t> size(32, 256);
    const uint32_t id = message_id_crc(kName);
    for (int f = 0; f < kFramesPerBatch; ++f) {
      std::vector<Bytes> msgs;
      for (int m = 0; m < kMessagesPerFrame; ++m)
        msgs.push_back(testserver::message(id, body(rng, size(rng))));
      const Bytes payload = testserver::concat(msgs);
      largest_unpacked = std::max(largest_unpacked, static_cast<uint32_t>(payload.size()));
      frames.push_back(testserver::frame(payload));
    }
    wire = testserver::concat(frames);
  }
};

const Batch& batch() {
  static const Batch b;
  return b;
}

bool decompressBatch(Bytes& out) {
  for (const Bytes& f : batch().frames) {
    uint32_t L;
    std::memcpy(&L, f.data(), 4);
    lzo_uint n = out.size();
    if (lzo1x_decompress_safe(f.data() + 8, L, out.data(), &n, nullptr) != LZO_E_OK) return false;
    benchmark::DoNotOptimize(out.data());
  }
  return true;
}

void BM_DispatchRealPathBesideRawLzo(benchmark::State& state) {
  testserver::TestServer server;
  c_tcp_client client;
  bench::Counter counter;
  if (!server.start() || !client.initialize(15.0f, false, true)) {
    state.SkipWithError("no server or client");
    return;
  }
  client.register_net_cmd(kName, &counter, &bench::Counter::on_msg);
  client.connect("127.0.0.1", server.port());
  auto conn = server.wait_connection(0);
  while (conn && !client.is_connected()) client.step();
  if (!conn) {
    state.SkipWithError("no connection");
    return;
  }
  Bytes out(batch().largest_unpacked);
  bench::BatchSender sender(*conn, batch().wire);
  // Each batch is dispatched whole before the baseline runs, so that the
  // client's threads do none of its work under the baseline's clock.
  uint64_t target = 0;
  bench::runBesideTimed(
      state, "real_over_raw_lzo",
      [&] {
        target += kMessagesPerBatch;
        // An idle step gives its core back, so that on a busy machine the
        // client's receive thread is not kept waiting behind the poll.
        return sender.sendTimed([&] {
          while (counter.n < target) {
            const uint64_t before = counter.n;
            client.step();
            if (counter.n == before) std::this_thread::yield();
          }
        });
      },
      [&] { return bench::timed([&] { return decompressBatch(out); }); });
  state.SetItemsProcessed(state.iterations() * kMessagesPerBatch);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch().wire.size()));
  client.unregister_net_cmd(kName, &counter, &bench::Counter::on_msg);
}
// Each repetition has threads of its own, placed afresh on the cores; the
// median of seven is told.
BENCHMARK(BM_DispatchRealPathBesideRawLzo)->UseManualTime()->Repetitions(7);

}  // namespace
