// The main of every benchmark program: Google Benchmark's run with a
// reporter a newcomer can read. Each run's line gives its time, its CPU
// time, its iterations and its counters as plain decimals (0.0066, not
// "6.6m"); a run that timed a baseline beside its real path (see Beside.h)
// gets a second line with both times and the ratio in words ("2.1x slower
// than raw LZO"). When BENCH_RATIOS names a file, every ratio is appended
// to it as "ratio run value", for scripts/bench's closing table; a
// benchmark run several times gives its median.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Baseline {
  const char* ratio;
  const char* baseline;
  bool throughput;  // the ratio is the baseline's time over the real path's
};

constexpr Baseline kBaselines[] = {
    {"game_over_export", "SQLCipher's own export", false},
    {"callfunc_over_pcall", "a bare lua_pcall", false},
    {"callfunc_over_pcall_gc", "a bare lua_pcall and a collection", false},
    {"real_over_raw_lzo", "raw LZO", false},
    {"astar_over_boost", "Boost's astar_search", false},
    {"tilegraph_over_boost", "Boost's astar_search", false},
    {"manager_over_node", "the map node's isBlock", false},
    {"worn_full_over_empty", "a return into an empty pool", false},
    {"decode_over_memcpy", "memcpy", false},
    {"reader_over_zlib", "zlib's uncompress", true},
    {"pipeline_over_uncompress", "one-thread uncompress", false},
    {"timers_over_pcall", "bare lua_pcall", false},
    {"node_over_sprite", "bare engine sprites", false},
    {"tick_over_step", "bare step()", false},
    {"pooled_over_new", "new/delete", false},
    {"applied_over_bare", "a bare handler", false},
    {"step_over_send", "sending them prebuilt", false},
    {"walking_over_standing", "the frame standing", false},
    {"longest_over_standing", "a frame with the same roles standing", false},
    {"filter_over_naive", "a naive scan of every keyword", false},
    {"textsize_over_metric", "summing the metric's advances", false},
    {"paint_over_memcpy", "memcpy of the same pixels", false},
    {"recycled_over_fresh", "building the visible cells fresh", false},
    {"multitext_over_label", "a label showing the same 200 characters", false},
    {"md5_over_libcrypto", "libcrypto's MD5", false},
    {"ziptool_over_minizip", "a bare minizip loop", false},
    {"bars_over_labels", "300 bare labels given a new text", false},
    {"update_over_lookup", "2,400 lookups of the same names", false},
    {"search_over_scan", "a plain scan of the same positions", false},
    {"hangup_over_scan", "a plain scan of the same monsters' positions", false},
    {"inventory_over_bare", "a bare handler", false},
    {"stack_over_sort", "a bare sort of the same keys", false},
    {"choice_over_scan", "a plain scan of the roles' tiles", false},
    {"cooling_over_countdown", "a plain count-down of the same times", false},
    {"update_over_sprites", "500 bare sprites given the same changes", false},
    {"land_over_scan", "a plain scan of every item against every ring tile", false},
    {"table_over_parse", "tinyxml2 parsing the same list alone", false},
    {"cut_over_walk", "a plain walk over the text's UTF-8 characters", false},
    {"attr_over_constants", "a Lua table of 88 constants", false},
    {"list_over_lookup", "the same skill by its id", false},
};

// Ratios that are not times, recorded for the closing table only.
constexpr const char* kOtherRatios[] = {"cost_over_boost"};

const char* unitName(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return "ns";
    case benchmark::kMicrosecond:
      return "us";
    case benchmark::kMillisecond:
      return "ms";
    case benchmark::kSecond:
      return "s";
  }
  return "";
}

// Four significant digits, never an exponent or an SI suffix.
std::string plain(double v) {
  char text[64];
  const double magnitude = std::fabs(v);
  if (magnitude >= 1000 || v == std::floor(v)) {
    std::snprintf(text, sizeof text, "%.0f", v);
  } else {
    const int digits = 3 - static_cast<int>(std::floor(std::log10(magnitude)));
    std::snprintf(text, sizeof text, "%.*f", digits, v);
  }
  return text;
}

class PlainReporter : public benchmark::ConsoleReporter {
 public:
  PlainReporter() : benchmark::ConsoleReporter(OO_None) {}

 protected:
  void PrintHeader(const Run&) override {}

  void PrintRunData(const Run& run) override {
    std::FILE* out = stdout;
    const std::string name = run.benchmark_name();
    if (run.error_occurred) {
      std::fprintf(out, "%s  ERROR: %s\n", name.c_str(), run.error_message.c_str());
      return;
    }
    std::fprintf(out, "%s  %s %s (cpu %s %s), %lld iterations", name.c_str(),
                 plain(run.GetAdjustedRealTime()).c_str(), unitName(run.time_unit),
                 plain(run.GetAdjustedCPUTime()).c_str(), unitName(run.time_unit),
                 static_cast<long long>(run.iterations));
    for (const auto& [counter, value] : run.counters) {
      std::fprintf(out, " %s=%s", counter.c_str(), plain(value.value).c_str());
    }
    std::fprintf(out, "\n");
    // A repeated benchmark is told by its median, under its plain name, so
    // that one slow repetition does not make the figure.
    if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) describe(run, name);
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
      describe(run, run.run_name.str());
    std::fflush(out);
  }

 private:
  void describe(const Run& run, const std::string& name) {
    for (const char* other : kOtherRatios) {
      const auto found = run.counters.find(other);
      if (found != run.counters.end()) record(other, name, found->second.value);
    }
    const auto real = run.counters.find("real_ms");
    const auto baseline = run.counters.find("baseline_ms");
    for (const Baseline& b : kBaselines) {
      const auto ratio = run.counters.find(b.ratio);
      if (ratio == run.counters.end()) continue;
      const double value = ratio->second.value;
      record(b.ratio, name, value);
      if (real == run.counters.end() || baseline == run.counters.end()) continue;
      const bool faster = b.throughput ? value > 1 : value < 1;
      const double factor = value > 1 ? value : 1 / value;
      std::printf("  %s %s: %s ms beside %s ms, %.1fx %s than %s\n", b.ratio, plain(value).c_str(),
                  plain(real->second.value).c_str(), plain(baseline->second.value).c_str(), factor,
                  faster ? "faster" : "slower", b.baseline);
    }
  }

  static void record(const char* ratio, const std::string& run, double value) {
    const char* path = std::getenv("BENCH_RATIOS");
    if (!path || !*path) return;
    if (std::FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s %s %.6g\n", ratio, run.c_str(), value);
      std::fclose(f);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PlainReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
