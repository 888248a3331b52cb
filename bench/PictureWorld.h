// What the animation benchmarks share: one package of pictures loaded
// through the real package index before timing, and the bare engine
// sprite that is their baseline.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "DB/CDBResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZPKIndex.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "databuilder/DataBuilder.h"
#include "packbuilder/PackBuilder.h"
#include "platform/engine/Engine.h"

namespace bench {

// Builds a small picture package and its index database on disk, opens them through ZPKIndex, and
// hands out sprite frames whose loading has already finished. Asking the index for a frame can put
// loader jobs into HeldQueues, which keeps them until PictureWorld drains the queue on the calling
// thread; the frames are then loaded and checked. The frames stay in one vector that SwapSprite
// reads by pointer, so the world must outlive its sprites' updates. Callers must test `ok` before
// using the scene or the frames.
constexpr int kPictureFrames = 5;

// The loader stages, run by hand once: the pages load before timing.
class HeldQueues : public CThreadQueues {
 public:
  // The three add functions only record the job with its stage number; no work happens until
  // runAll.
  void addThreadInstance(const std::string&, CThreadInstance* job) override { add(job, 0); }
  void addThreadDownLoadZPK(const std::string&, CThreadInstance* job, bool) override {
    add(job, 1);
  }
  void addThreadPaintInstance(CThreadInstance* job) override { add(job, 2); }
  void runAll() {
    while (!m_jobs.empty()) {
      // The job is taken off before it runs, so a job that queues its next stage while running is
      // picked up by the same loop, which ends only when nothing is left.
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

// A sprite that shows the next of the frames, and moves by its step, in
// every per-frame update.
class SwapSprite : public engine::Sprite {
 public:
  // `start` must be a valid index into `frames`, which is kept as a pointer and not copied.
  static SwapSprite* create(const std::vector<engine::SpriteFrame*>* frames, int start,
                            engine::Vec2 step = {}) {
    auto* s = engine::create<SwapSprite>();
    s->m_frames = frames;
    s->m_next = start;
    s->m_step = step;
    s->setSpriteFrame((*frames)[start]);
    s->scheduleUpdate();
    return s;
  }
  void update(float) override {
    // Advances before showing: from start 3 the updates show 4, 0, 1 and so on.
    m_next = (m_next + 1) % kPictureFrames;
    setSpriteFrame((*m_frames)[m_next]);
    // A zero step skips the position call, so a still sprite costs only the frame swap.
    if (m_step != engine::Vec2()) setPosition(getPosition() + m_step);
  }

 private:
  const std::vector<engine::SpriteFrame*>* m_frames = nullptr;
  int m_next = 0;
  engine::Vec2 m_step;
};

// One package of five 16 x 16 pictures on one page, named from `first`,
// its index, the package index over it, a running scene; all loaded.
class PictureWorld {
 public:
  explicit PictureWorld(int64_t first) {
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
    // Four bytes per pixel: 128 x 16 x 4 = 8192 bytes, all the same value.
    page.pixels.assign(size_t(page.width) * page.height * 4, 0x80);
    for (int i = 0; i < kPictureFrames; ++i) {
      packbuilder::Frame f;
      f.name = first + i;
      // The pictures lie side by side at x = 0, 16, 32, 48 and 64, so the last ends at 80, inside
      // the 128 wide page.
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
    // Writing the package fills the report that the index rows are made from, so it comes before
    // csv.add.
    ok = packbuilder::writePackage(package, m_dir + "/resource1/9001.zpk", report, error);
    csv.add(package, report);
    databuilder::DataBuilder builder;
    // The chain stops at the first failure, so the database is opened only after it has been
    // written.
    ok = ok && builder.addCsv("folders", csv.folders()) &&
         builder.addCsv("texture", csv.texture()) && builder.addCsv("resource", csv.resource()) &&
         builder.write(m_dir + "/DB/resourcep.db", build_settings::kDataKey) && m_main.open();
    // Returning here leaves `scene` null and `frames` empty.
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

    for (int i = 0; i < kPictureFrames; ++i) {
      CZPKDataElement* e = m_index->searchZPKDataElement(std::to_string(first + i), true);
      frames.push_back(e->getSpriteFrame());
    }
    // The jobs run after all five frames have been requested and before load() is called on them.
    m_queues.runAll();
    for (int i = 0; i < kPictureFrames; ++i) {
      static_cast<ZrSpriteFrame*>(frames[i])->load();
      // One frame that is not loaded makes the whole world not ok.
      ok = ok && static_cast<ZrSpriteFrame*>(frames[i])->isLoadOK();
    }
  }
  ~PictureWorld() {
    engine::Director::getInstance()->reset();
    // The shared pointer to the index is cleared before the index itself is destroyed.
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

// Pauses or resumes a node's whole tree.
inline void pauseTree(engine::Node* node, bool run) {
  // True resumes and false pauses, despite the function's name.
  if (run)
    node->resume();
  else
    node->pause();
  for (engine::Node* child : node->getChildren()) pauseTree(child, run);
}

}  // namespace bench
