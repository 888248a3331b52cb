// The rich text's setString of a 200-character chat message mixing plain
// runs, two colour tags, a size tag, a link, a picture and a line break,
// beside a ZrLabel's setString and content size of the same 200 characters
// in the same run. An item is a message; the counter multitext_over_label
// is how many times longer the rich text takes to cut, build and lay out
// the message than the label takes to show it as one text.
#include <benchmark/benchmark.h>

#include <string>

#include "Beside.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr size_t kLength = 200;

// The message, padded with plain text to 200 characters; `variant` changes
// one letter so that every set is a new text.
std::string message(char variant) {
  std::string text = std::string("Selling ") + variant +
                     " <*WordColour;255,0,0;>red potions<*WordColour;0,255,0;> and green "
                     "<Size=24>big</n>ones, see <*TouchText;Name=Shop;Type=3;> or "
                     "<Image=200100010001059> here: ";
  while (text.size() < kLength) text += "plain words ";
  text.resize(kLength);
  return text;
}

void BM_MultiTextSetString(benchmark::State& state) {
  engine::Scene* scene = startTestDirector();
  MultiText* rich = MultiText::create(engine::Color3B(255, 255, 255), 20, 400);
  ZrLabel* label = ZrLabel::create();
  scene->addChild(rich);
  scene->addChild(label);
  const std::string texts[2] = {message('a'), message('b')};
  int which = 0;
  bench::runBeside(
      state, "multitext_over_label",
      [&] {
        rich->setString(texts[which]);
        benchmark::DoNotOptimize(rich->getContentSize());
        return rich->getChildrenCount() >= 2;
      },
      [&] {
        label->setString(texts[which]);
        benchmark::DoNotOptimize(label->getContentSize());
        which ^= 1;
        return label->getString().size() == kLength;
      });
  state.SetItemsProcessed(state.iterations());
  engine::Director::getInstance()->reset();
}
BENCHMARK(BM_MultiTextSetString)->UseManualTime();

}  // namespace
