// The road of a picture shown by name on the real loader threads, driven by
// the main loop: the download, the decode and the paint each happen once,
// every page is then loaded, and the sprite draws from the frame that
// follows the upload. Also the custom index read on a decode thread while
// the main thread looks pictures up, and a stale mini map on the threads.
// Run under the tsan preset.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTexture2D.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/LoaderThreads.h"
#include "support/PackageSite.h"

using testzpk::At;

namespace {

// Drives the loader through real frames: each test lays out packages on the site, opens it, then
// ticks until the counters in queues show the work has come through.
class PackageRoad : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
  }
  // Undoes SetUp in reverse. The sprites leave the scene first and one more frame runs without
  // them, then the site goes while the engine is still up; left to the member's destructor, it
  // would outlive EngineTest::TearDown.
  void TearDown() override {
    scene()->removeAllChildren();
    tick(0);
    site.reset();
    EngineTest::TearDown();
  }

  // Declared before site, which is built on it, so it is also destroyed after it.
  testzpk::CountingQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

// Matches by node identity in the renderer's current command list, so the answer is about the
// commands held at the moment of the call.
bool drawn(const engine::Node* node) {
  for (const engine::RenderCommand& c :
       engine::Director::getInstance()->getRenderer()->getCommands())
    if (c.node == node) return true;
  return false;
}

TEST_F(PackageRoad, APictureByNameIsDownloadedDecodedPaintedAndDrawnFromTheNextFrame) {
  // The sprite's picture, 1010002, sits on page 0. Page 1 holds only 1010003, which no sprite asks
  // for, so the later status check also covers a page nobody requested by name.
  site->add(testzpk::package(10, 101,
                             {testzpk::pageWith(0, 16, 8, {1010001, 1010002}),
                              testzpk::pageWith(1, 8, 8, {1010003})}),
            At::Remote);
  site->open();
  ZrSprite* sprite = ZrSprite::create("1010002");
  scene()->addChild(sprite);
  CZPKData* data =
      ZrAnimationCache::getInstance()->searchZPKDataElement("1010002", false)->getZPKData();
  bool drawnBeforeUpload = false;
  ASSERT_TRUE(tickUntil([&] {
    // Sampled only while nothing is painted, and |= keeps an early hit. The pass that first sees
    // painted at 1 is left out, because drawing is allowed from then on.
    if (queues.painted == 0) drawnBeforeUpload |= drawn(sprite);
    return queues.painted == 1;
  }));
  EXPECT_FALSE(drawnBeforeUpload);
  EXPECT_TRUE(data->isStatusOK()) << "every page is loaded";
  EXPECT_TRUE(drawn(sprite)) << "the frame that ran the paint draws the sprite";
  EXPECT_EQ(data->getPublicTexture2D(1, false)->getTextureStatus(), TS_OK);
  tick(0);
  EXPECT_TRUE(drawn(sprite));
  // The package has two pages, yet each count is one: the stages run per package, not per page.
  EXPECT_EQ(queues.downloads, 1);
  EXPECT_EQ(queues.works, 1);
  EXPECT_EQ(queues.paints, 1);
  EXPECT_EQ(site->http.requests().size(), 1u);
}

// The update scene's work stage reads the custom index on a decode thread.
class CustomIndexJob : public CThreadInstance {
 public:
  bool doThreadWork() override {
    read = ZrAnimationCache::getInstance()->loadDBResourceCustomDB();
    // Set after read, so a main thread that sees done as true also sees the final value of read.
    done = true;
    return true;
  }
  std::atomic<bool> read{false};
  std::atomic<bool> done{false};
};

TEST_F(PackageRoad, TheCustomIndexIsReadOnADecodeThreadWhileTheMainThreadLooksUp) {
  auto shared = testzpk::package(10, 101, {testzpk::pageWith(0, 8, 8, {1010001, 1010002})});
  site->add(shared, At::Local);
  site->open();
  // Picture 1010002 is in both packages, while 5010001 is only in this one, so finding 5010001
  // shows that the custom index has been taken in.
  auto custom = testzpk::package(50, 501, {testzpk::pageWith(0, 8, 8, {1010002, 5010001})});
  packbuilder::Bytes file;
  packbuilder::Report report;
  std::string error;
  ASSERT_TRUE(packbuilder::buildPackage(custom, file, report, error)) << error;
  site->writeCustomIndex("9", {custom}, {report});
  site->writeCustom(custom);

  CustomIndexJob job;
  ZrAnimationCache::getInstance()->addThreadInstance("UpdateScene", &job);
  int lookups = 0;
  ASSERT_TRUE(tickUntil([&] {
    ++lookups;
    EXPECT_NE(ZrAnimationCache::getInstance()->searchZPKDataElement("1010001", true), nullptr);
    // Both conditions are needed: the job must have finished and its picture must be found by
    // name. The lookup of 1010001 above runs on every pass, overlapping the read when the threads
    // interleave.
    return job.done && ZrAnimationCache::getInstance()->searchZPKDataElement("5010001", true);
  }));
  EXPECT_TRUE(job.read);
  EXPECT_GE(lookups, 1);
  CZPKDataElement* mine = ZrAnimationCache::getInstance()->searchZPKDataElement("5010001", true);
  EXPECT_EQ(mine->getZPKData()->getFolderINT64(), 501);
  ZrSprite* sprite = ZrSprite::create("5010001");
  scene()->addChild(sprite);
  ASSERT_TRUE(tickUntil([&] { return mine->getZPKData()->isStatusOK(); }));
  EXPECT_EQ(queues.downloads, 0) << "a custom package is never downloaded";
}

class FakeMaps : public MapMD5Source {
 public:
  // Gives every map the same current tag, which the local copy's "old" fails to match.
  std::string getMapMD5(const std::string&) const override { return "m1"; }
};

TEST_F(PackageRoad, AStaleMiniMapIsDownloadedDecodedAndHandedToItsCallers) {
  FakeMaps maps;
  setMapMD5Source(&maps);
  site->open();
  auto package = testzpk::package(1, 1, {testzpk::pageWith(0, 8, 8, {1000001})});
  packbuilder::Bytes file;
  packbuilder::Report report;
  std::string error;
  ASSERT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
  const auto& page = report.pages[0];
  // Cuts the page's block out of the built package to serve as the map's body.
  const std::string container(file.begin() + page.blockOffset,
                              file.begin() + page.blockOffset + page.blockSize);
  // The header is 68 bytes: "mini", then the tag padded with zero bytes to 64. For "m1" that is 2
  // characters and 62 zeros; a tag longer than 64 would wrap the count.
  auto head = [](const std::string& md5) { return "mini" + md5 + std::string(64 - md5.size(), 0); };
  // Both copies carry the same body, so only the tag tells the stale one from the current one.
  site->writable.write("map/town/mini.map", head("old") + container);
  site->site.write("public/GameMapBase/phoneetc2/town/mini.pvr.ccz", head("m1") + container);

  std::atomic<int> calls{0};
  CMiniMapAsyn* loader = ZrAnimationCache::getInstance()->getMiniMap("town");
  ZrTexture2D* texture = loader->loadMap([&](ZrTexture2D*) { ++calls; });
  ASSERT_TRUE(tickUntil([&] { return calls == 1; }));
  EXPECT_TRUE(texture->isStatusOK());
  EXPECT_EQ(loader->getStatus(), 0);
  // Work is expected twice here against a single download and paint, unlike the package test
  // above, where all three counts are one.
  EXPECT_EQ(queues.works, 2);
  EXPECT_EQ(queues.downloads, 1);
  EXPECT_EQ(queues.paints, 1);
  setMapMD5Source(nullptr);
}

}  // namespace
