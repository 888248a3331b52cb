// ETC2 software decoding of a 1024 x 1024 picture, pixels per second,
// beside memcpy of the decoded bytes in the same run.
//
// Each iteration decodes the picture's blocks (RGB or RGBA with EAC alpha)
// with etc2dec::decode_mem_pvr, the path a page takes on a device without
// ETC2, then copies the decoded bytes once with memcpy. Only the decode is
// the benchmark's time (items are pixels); the copy is timed beside it, and
// decode_over_memcpy is how many times longer the decode takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Beside.h"
#include "platform/engine/textures/etc2dec.h"

namespace {

constexpr int kSide = 1024;

std::vector<unsigned char> blocks(bool rgba) {
  std::mt19937 random(1024);
  std::vector<unsigned char> b(static_cast<size_t>(kSide / 4) * (kSide / 4) * (rgba ? 16 : 8));
  for (unsigned char& c : b) c = static_cast<unsigned char>(random());
  return b;
}

void decodeBesideMemcpy(benchmark::State& state, bool rgba) {
  using Clock = std::chrono::steady_clock;
  const std::vector<unsigned char> data = blocks(rgba);
  std::vector<unsigned char> copy(static_cast<size_t>(kSide) * kSide * (rgba ? 4 : 3));
  double decodeSeconds = 0;
  double memcpySeconds = 0;
  for (auto _ : state) {
    std::unique_ptr<unsigned char[]> out;
    size_t len = 0;
    auto t0 = Clock::now();
    int result = etc2dec::decode_mem_pvr(data.data(), data.size(), out, len, rgba, kSide, kSide);
    benchmark::DoNotOptimize(out.get());
    auto t1 = Clock::now();
    std::memcpy(copy.data(), out.get(), len);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    if (result == etc2dec::kFailed) state.SkipWithError("decode failed");
    double decode = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(decode);
    decodeSeconds += decode;
    memcpySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double pixels = static_cast<double>(state.iterations()) * kSide * kSide;
  state.SetItemsProcessed(static_cast<int64_t>(pixels));
  state.counters["memcpy_pixels_per_s"] = pixels / memcpySeconds;
  bench::reportBeside(state, "decode_over_memcpy", decodeSeconds, memcpySeconds);
}

void BM_Etc2RgbDecode(benchmark::State& state) { decodeBesideMemcpy(state, false); }
void BM_Etc2RgbaDecode(benchmark::State& state) { decodeBesideMemcpy(state, true); }

BENCHMARK(BM_Etc2RgbDecode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Etc2RgbaDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
