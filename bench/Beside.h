// A real path timed beside its baseline in the same run. Each iteration runs
// the real path, then the baseline, each under its own clock, so that both
// see the same machine and the same warmth. The iteration's time is the real
// path's (register the benchmark with UseManualTime(); the CPU column counts
// both); the counter named `ratio` is the real path's total time over the
// baseline's, so the reader need not divide. Either function returning false
// ends the run with an error.
//
// reportBeside is what every benchmark with a baseline ends with, whoever
// timed it: the ratio, and both mean times per iteration in milliseconds
// ("real_ms", "baseline_ms"), from which the program's reporter
// (BenchMain.cpp) writes the comparison in words.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// The ratio is the real path's time over the baseline's, or, for a
// throughput ratio, the baseline's over the real path's (above 1: faster).
inline void reportBeside(benchmark::State& state, const char* ratio, double realSeconds,
                         double baselineSeconds, bool throughput = false) {
  if (realSeconds <= 0 || baselineSeconds <= 0 || state.iterations() == 0) return;
  const double n = static_cast<double>(state.iterations());
  state.counters[ratio] =
      throughput ? baselineSeconds / realSeconds : realSeconds / baselineSeconds;
  state.counters["real_ms"] = realSeconds * 1000 / n;
  state.counters["baseline_ms"] = baselineSeconds * 1000 / n;
}

// A frame's benchmark: beside the ratio, the real frame's mean time
// ("frame_ms") and its share of the 16.7 ms a 60 fps frame has
// ("budget_share").
inline void reportFrameBeside(benchmark::State& state, const char* ratio,
                              std::chrono::duration<double> real,
                              std::chrono::duration<double> baseline) {
  if (state.iterations() == 0) return;
  constexpr double kBudgetMs = 1000.0 / 60;
  const double frameMs = real.count() * 1000 / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs;
  state.counters["budget_share"] = frameMs / kBudgetMs;
  reportBeside(state, ratio, real.count(), baseline.count());
}

// A step that is part of a frame: beside the ratio, the step's mean time
// over the 16.7 ms a 60 fps frame has ("share_of_frame").
inline void reportStepBeside(benchmark::State& state, const char* ratio, double realSeconds,
                             double baselineSeconds) {
  reportBeside(state, ratio, realSeconds, baselineSeconds);
  if (state.iterations() == 0) return;
  constexpr double kFrameSeconds = 1.0 / 60;
  state.counters["share_of_frame"] =
      realSeconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}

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
  reportBeside(state, ratio, realTotal.count(), baselineTotal.count());
}

// As runBeside, for paths that time themselves from a point of their own
// (a peer's first write, say): each gives its seconds, or a negative number
// when it failed. `timed` makes such a function of one that returns bool.
template <class Real, class Baseline>
void runBesideTimed(benchmark::State& state, const char* ratio, Real real, Baseline baseline) {
  double realTotal = 0;
  double baselineTotal = 0;
  for (auto _ : state) {
    const double realSeconds = real();
    const double baselineSeconds = baseline();
    if (realSeconds < 0 || baselineSeconds < 0) {
      state.SkipWithError(realSeconds >= 0 ? "baseline failed" : "real path failed");
      break;
    }
    state.SetIterationTime(realSeconds);
    realTotal += realSeconds;
    baselineTotal += baselineSeconds;
  }
  reportBeside(state, ratio, realTotal, baselineTotal);
}

template <class Fn>
double timed(Fn fn) {
  const auto start = std::chrono::steady_clock::now();
  if (!fn()) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
