// One main-loop frame (Director::tick) with 300 head bars, their pictures
// loaded: each with a name, a guild line, two extra lines, the bar over
// its background and the HP text, and each given setBlood and offetBlood
// every frame, as the roles give them. Beside it in the same run: the same
// frame with 300 bare engine labels, each given a new text in its own
// per-frame update. The other set is paused and hidden, untimed. frame_ms
// and budget_share (of the 16.7 ms a 60 fps frame has) are the head bars'
// frame; bars_over_labels is its time over the labels'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Beside.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "PictureWorld.h"

namespace {

constexpr int kBars = 300;
constexpr float kDt = 1.0f / 60;
constexpr int64_t kFirst = 900100001001;

// A label that shows a new "hp/max" text in every per-frame update.
class CountingLabel : public engine::Label {
 public:
  static CountingLabel* create(int seed) {
    auto* label = engine::create<CountingLabel>();
    if (!label) return nullptr;
    label->m_hp = seed;
    label->setPosition(static_cast<float>(seed % 30) * 32, static_cast<float>(seed / 30) * 64);
    label->scheduleUpdate();
    return label;
  }
  void update(float) override {
    m_hp = (m_hp + 7) % 1000;
    setString(std::to_string(m_hp) + "/1000");
  }

 private:
  int m_hp = 0;
};

void BM_HeadBarFrame(benchmark::State& state) {
  bench::PictureWorld world(kFirst);
  if (!world.ok) {
    state.SkipWithError("no loaded package");
    return;
  }
  RoleHeadBloodUi::g_strBloodUIBK = std::to_string(kFirst);
  for (std::string* bar :
       {&RoleHeadBloodUi::g_strBloodUIPOther, &RoleHeadBloodUi::g_strBloodUISelf,
        &RoleHeadBloodUi::g_strBloodUIPlayer, &RoleHeadBloodUi::g_strBloodUIPNPC})
    *bar = std::to_string(kFirst + 1);
  engine::Node* barLayer = engine::Node::create();
  engine::Node* labelLayer = engine::Node::create();
  world.scene->addChild(barLayer);
  world.scene->addChild(labelLayer);
  std::vector<RoleHeadBloodUi*> bars;
  for (int i = 0; i < kBars; ++i) {
    RoleHeadBloodUi* bar = RoleHeadBloodUi::create(i % 4);
    CountingLabel* label = CountingLabel::create(i);
    if (!bar || !label) {
      state.SkipWithError("no head bar or label");
      return;
    }
    bar->setName(("player " + std::to_string(i)).c_str());
    bar->setGuildName("Wolves");
    bar->setLabelName(1, "vip");
    bar->setLabelName(2, "champion");
    bar->updateLabel();
    bar->showHPProgress(true);
    bar->setHpVisiable(true, true);
    bar->setPosition(static_cast<float>(i % 30) * 32, static_cast<float>(i / 30) * 64 + 80);
    barLayer->addChild(bar);
    labelLayer->addChild(label);
    bars.push_back(bar);
  }
  engine::Director* director = engine::Director::getInstance();
  director->tick(0);

  using clock = std::chrono::steady_clock;
  clock::duration real{}, bare{};
  int64_t frame = 0;
  for (auto _ : state) {
    bench::pauseTree(labelLayer, false);
    labelLayer->setVisible(false);
    barLayer->setVisible(true);
    auto start = clock::now();
    ++frame;
    for (int i = 0; i < kBars; ++i) {
      bars[i]->setBlood((frame * 7 + i) % 100000, 100000);
      bars[i]->offetBlood(static_cast<int>(frame % 3), static_cast<int>((frame + i) % 4), 0);
    }
    director->tick(kDt);
    auto middle = clock::now();
    barLayer->setVisible(false);
    bench::pauseTree(labelLayer, true);
    labelLayer->setVisible(true);
    auto again = clock::now();
    director->tick(kDt);
    auto end = clock::now();
    real += middle - start;
    bare += end - again;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  bench::reportFrameBeside(state, "bars_over_labels", real, bare);
  world.scene->removeAllChildren();
}
BENCHMARK(BM_HeadBarFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
