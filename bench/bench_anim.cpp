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
constexpr int kFrames = 5;
constexpr float kDt = 0.1f;  // one frame time of the nodes' animation
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int64_t kFirst = 900100001001;

// The loader stages, run by hand once: the pages load before timing.
class HeldQueues : public CThreadQueues {
 public:
  void addThreadInstance(const std::string&, CThreadInstance* job) override { add(job, 0); }
  void addThreadDownLoadZPK(const std::string&, CThreadInstance* job, bool) override {
    add(job, 1);
  }
  void addThreadPaintInstance(CThreadInstance* job) override { add(job, 2); }
  void runAll() {
    while (!m_jobs.empty()) {
      auto [job, stage] = m_jobs.front();
      m_jobs.pop_front();
      if (stage == 0) job->doThreadWork();
      if (stage == 1) job->doThreadDownLoad();
      if (stage == 2) job->doThreadPaint();
    }
  }

 private:
  void add(CThreadInstance* job, int stage) { m_jobs.push_back({job, stage}); }
  std::deque<std::pair<CThreadInstance*, int>> m_jobs;
};

// A sprite that shows the next of the frames in every per-frame update.
class SwapSprite : public engine::Sprite {
 public:
  static SwapSprite* create(const std::vector<engine::SpriteFrame*>* frames, int start) {
    auto* s = engine::create<SwapSprite>();
    s->m_frames = frames;
    s->m_next = start;
    s->setSpriteFrame((*frames)[start]);
    s->scheduleUpdate();
    return s;
  }
  void update(float) override {
    m_next = (m_next + 1) % kFrames;
    setSpriteFrame((*m_frames)[m_next]);
  }

 private:
  const std::vector<engine::SpriteFrame*>* m_frames = nullptr;
  int m_next = 0;
};

// One package of five 16 x 16 pictures on one page, its index, the package
// index over it, a running scene; all loaded.
class World {
 public:
  World() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchanim.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    engine::FileUtils::getInstance()->setWritablePath(m_dir + "/");
    setSqliteKey(build_settings::kDataKey);

    packbuilder::Package package;
    package.key = 90;
    package.folder = 9001;
    packbuilder::Page page;
    page.width = 128;
    page.height = 16;
    page.pixels.assign(size_t(page.width) * page.height * 4, 0x80);
    for (int i = 0; i < kFrames; ++i) {
      packbuilder::Frame f;
      f.name = kFirst + i;
      f.x = static_cast<int16_t>(16 * i);
      f.width = f.height = f.sourceWidth = f.sourceHeight = 16;
      page.frames.push_back(f);
    }
    package.pages.push_back(page);
    packbuilder::Report report;
    packbuilder::IndexCsv csv;
    std::string error;
    std::filesystem::create_directories(m_dir + "/resource1");
    std::filesystem::create_directories(m_dir + "/DB");
    ok = packbuilder::writePackage(package, m_dir + "/resource1/9001.zpk", report, error);
    csv.add(package, report);
    databuilder::DataBuilder builder;
    ok = ok && builder.addCsv("folders", csv.folders()) &&
         builder.addCsv("texture", csv.texture()) && builder.addCsv("resource", csv.resource()) &&
         builder.write(m_dir + "/DB/resourcep.db", build_settings::kDataKey) && m_main.open();
    if (!ok) {
      std::fprintf(stderr, "bench_anim: %s%s\n", error.c_str(), builder.error().c_str());
      return;
    }
    m_index = std::make_unique<ZPKIndex>(m_main, m_queues);
    setPackageIndexSource(m_index.get());

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);

    for (int i = 0; i < kFrames; ++i) {
      CZPKDataElement* e = m_index->searchZPKDataElement(std::to_string(kFirst + i), true);
      frames.push_back(e->getSpriteFrame());
    }
    m_queues.runAll();
    for (int i = 0; i < kFrames; ++i) {
      static_cast<ZrSpriteFrame*>(frames[i])->load();
      ok = ok && static_cast<ZrSpriteFrame*>(frames[i])->isLoadOK();
    }
  }
  ~World() {
    engine::Director::getInstance()->reset();
    setPackageIndexSource(nullptr);
    m_index.reset();
    std::filesystem::remove_all(m_dir);
  }

  bool ok = false;
  engine::Scene* scene = nullptr;
  std::vector<engine::SpriteFrame*> frames;

 private:
  std::string m_dir;
  HeldQueues m_queues;
  CDBResource m_main;
  std::unique_ptr<ZPKIndex> m_index;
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
  const double n = static_cast<double>(state.iterations());
  const double frameMs = std::chrono::duration<double, std::milli>(real).count() / n;
  state.counters["frame_ms"] = frameMs;
  state.counters["budget_share"] = frameMs / kBudgetMs;
  bench::reportBeside(state, "node_over_sprite", std::chrono::duration<double>(real).count(),
                      std::chrono::duration<double>(bare).count());
}
BENCHMARK(BM_AnimationFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
