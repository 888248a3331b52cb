// The label's measure: ZrLabel::TextSize over a 40-character line, Latin
// and CJK, against decoding the same line and summing the text metric's
// advances directly in the same run. An item is a character; the counter
// textsize_over_metric is how many times longer TextSize takes, which sets
// the measuring label's text and prepares its letters first.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Beside.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Utf.h"
#include "platform/engine/label/TextMetric.h"

namespace {

constexpr float kFontSize = 18;

// 40 characters; two lines that differ, so the label measures anew.
const std::string kLines[2][2] = {
    {"The quick brown fox jumps over a dog 123", "A lazy dog sleeps under the quick fox 45"},
    {"汉字测试文本汉字测试文本汉字测试文本汉字测试文本汉字测试文本汉字测试文本汉字测试",
     "测试文本汉字测试文本汉字测试文本汉字测试文本汉字测试文本汉字测试文本汉字测试文本"}};

void BM_TextSize(benchmark::State& state) {
  const auto& lines = kLines[state.range(0)];
  std::vector<engine::Size> sizes;
  int which = 0;
  int sum = 0;
  bench::runBeside(
      state, "textsize_over_metric",
      [&] {
        sizes.clear();
        ZrLabel::TextSize(lines[which], kFontSize, sizes);
        benchmark::DoNotOptimize(sizes.data());
        return sizes.size() == 40;
      },
      [&] {
        std::u32string letters;
        if (!engine::utf8ToUtf32(lines[which], letters)) return false;
        for (char32_t letter : letters) sum += engine::TextMetric::advance(letter, kFontSize);
        benchmark::DoNotOptimize(sum);
        which ^= 1;
        return letters.size() == 40;
      });
  state.SetItemsProcessed(state.iterations() * 40);
  state.SetLabel(state.range(0) == 0 ? "Latin" : "CJK");
}
BENCHMARK(BM_TextSize)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace
