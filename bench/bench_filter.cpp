// The world's word filter with a list of 20,000 keywords: FilterText over
// 1,000 chat lines of 10 to 60 characters, beside a naive scan of the same
// lines in the same run (every keyword searched and replaced in each line).
// Twice: over ordinary chat lines, where one character in ten is the first
// character of some keyword, and over lines made of such characters only,
// with whole keywords among them. An iteration is the 1,000 lines; the
// counter filter_over_naive is the filter's time over the naive scan's,
// changed_lines how many lines the filter changed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "Beside.h"
#include "Framework/World.h"
#include "databuilder/KeyWords.h"
#include "platform/engine/FileUtils.h"
#include "support/FreshWorld.h"
#include "support/KeyWordLists.h"

namespace {

constexpr size_t kKeyWords = 20000;
constexpr int kLines = 1000;

// The world with the list read from a folder of its own, once for the
// program.
struct Filter {
  Filter() : words(keywordlists::keyWords(kKeyWords, 11)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchfilter.XXXXXX").string();
    std::string file, error;
    if (!mkdtemp(pattern.data()) || !databuilder::makeKeyWordFile(words, file, error)) return;
    folder = pattern;
    std::ofstream(folder / "gamekey.dat", std::ios::binary).write(file.data(), file.size());
    engine::FileUtils::getInstance()->setSearchPaths({folder.string() + "/"});
    world = WorldTestAccess::renew();
    world->doThreadWork();
  }
  ~Filter() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::vector<std::string> words;
  World* world = nullptr;
};

Filter& filter() {
  static Filter made;
  return made;
}

void BM_FilterText(benchmark::State& state, bool dense) {
  Filter& f = filter();
  if (!f.world || f.world->getKeyWordCount() != kKeyWords) {
    state.SkipWithError("the keyword list was not read");
    return;
  }
  keywordlists::Draw draw(dense ? 5 : 3);
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i)
    lines.push_back(dense ? keywordlists::denseLine(draw, f.words) : keywordlists::chatLine(draw));
  int changed = 0;
  bench::runBeside(
      state, "filter_over_naive",
      [&] {
        changed = 0;
        for (const std::string& line : lines) {
          std::string text = line;
          changed += f.world->FilterText(text) ? 1 : 0;
          benchmark::DoNotOptimize(text);
        }
        return true;
      },
      [&] {
        for (const std::string& line : lines) {
          std::string text = line;
          for (const std::string& word : f.words) replace_str(text, word, "*");
          benchmark::DoNotOptimize(text);
        }
        return true;
      });
  state.counters["changed_lines"] = changed;
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK_CAPTURE(BM_FilterText, chat_lines, false)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_FilterText, dense_lines, true)->UseManualTime()->Iterations(5);

}  // namespace
