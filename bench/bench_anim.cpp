// One main-loop frame (Director::tick) with 1,000 playing frame-animation
// nodes whose frame changes every frame, their pages loaded, beside the
// same frame with 1,000 bare engine sprites that swap the same five frames
// in their own per-frame updates, in the same run. Each iteration ticks
// the nodes' frame, then the sprites' (the other set is paused and hidden,
// untimed). The time shown is the nodes' frame; frame_ms and budget_share
// (of the 16.7 ms a 60 fps frame has) are per frame, and
// node_over_sprite is the nodes' frame time over the sprites'.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "DB/CDBResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "PictureWorld.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZPKIndex.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "databuilder/DataBuilder.h"
#include "packbuilder/PackBuilder.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kNodes = 1000;
constexpr float kDt = 0.1f;  // one frame time of the nodes' animation
constexpr int64_t kFirst = 900100001001;

using bench::SwapSprite;

struct World : bench::PictureWorld {
  World() : PictureWorld(kFirst) {}
};

// Shows one set and pauses the other's schedules; not timed.
void activate(engine::Node* on, engine::Node* off) {
  off->setVisible(false);
  for (engine::Node* n : off->getChildren()) n->pause();
  on->setVisible(true);
  for (engine::Node* n : on->getChildren()) n->resume();
}

void BM_AnimationFrame(benchmark::State& state) {
  World world;
  if (!world.ok) {
    state.SkipWithError("no loaded package");
    return;
  }
  engine::Node* nodes = engine::Node::create();
  engine::Node* sprites = engine::Node::create();
  world.scene->addChild(nodes);
  world.scene->addChild(sprites);
  for (int i = 0; i < kNodes; ++i) {
    CLuaNode* n = CLuaNode::create();
    nodes->addChild(n);
    n->loadZPK(std::to_string(kFirst), -1, kDt * 1000);
    sprites->addChild(SwapSprite::create(&world.frames, 0));
  }
  engine::Director* director = engine::Director::getInstance();
  director->tick(0);
  auto* first = static_cast<engine::Sprite*>(nodes->getChildren()[0]);
  engine::SpriteFrame* before = first->getSpriteFrame();
  director->tick(kDt);
  if (first->getSpriteFrame() == before) {
    state.SkipWithError("the nodes' frames do not change every tick");
    return;
  }

  using clock = std::chrono::steady_clock;
  clock::duration real{}, bare{};
  for (auto _ : state) {
    activate(nodes, sprites);
    auto start = clock::now();
    director->tick(kDt);
    auto middle = clock::now();
    activate(sprites, nodes);
    auto again = clock::now();
    director->tick(kDt);
    auto end = clock::now();
    real += middle - start;
    bare += end - again;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  bench::reportFrameBeside(state, "node_over_sprite", real, bare);
}
BENCHMARK(BM_AnimationFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
