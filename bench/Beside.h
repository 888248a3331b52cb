// A real path timed beside its baseline in the same run. Each iteration runs
// the real path, then the baseline, each under its own clock, so that both
// see the same machine and the same warmth. The iteration's time is the real
// path's (register the benchmark with UseManualTime(); the CPU column counts
// both); the counter named `ratio` is the real path's total time over the
// baseline's, so the reader need not divide. Either function returning false
// ends the run with an error.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Real, class Baseline>
void runBeside(benchmark::State& state, const char* ratio, Real real, Baseline baseline) {
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> realTotal{0};
  std::chrono::duration<double> baselineTotal{0};
  for (auto _ : state) {
    const auto start = clock::now();
    const bool realOk = real();
    const auto middle = clock::now();
    const bool baselineOk = baseline();
    const auto end = clock::now();
    if (!realOk || !baselineOk) {
      state.SkipWithError(realOk ? "baseline failed" : "real path failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    realTotal += middle - start;
    baselineTotal += end - middle;
  }
  if (baselineTotal.count() > 0) state.counters[ratio] = realTotal / baselineTotal;
}

}  // namespace bench
