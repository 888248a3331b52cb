// Package data and elements over real packages and indexes made by the
// builders, downloaded from the test server's HTTP side; the test runs each
// queued stage by hand, so the order of downloads, decodes and paints shows
// exactly. Bad files are written ones changed at the offsets the builder
// reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

using packbuilder::Container;
using testzpk::At;
using testzpk::Stage;

namespace {

using Stages = std::vector<Stage>;

// Runs packages through their whole life: a test adds them to the site on the device, on the
// server or in the index alone, opens the site, and asks the animation cache for a picture. That
// request queues the stages, which do nothing until runAll. The main index's packages are added
// before open, so SetUp leaves opening to the test.
class PackageData : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
  }
  void TearDown() override {
    site.reset();
    EngineTest::TearDown();
  }

  // Group 10, package 101: page 0 with pictures 1010001 and 1010002, page 1
  // with 1010003.
  static packbuilder::Package sample() {
    return testzpk::package(
        10, 101,
        {testzpk::pageWith(0, 16, 8, {1010001, 1010002}), testzpk::pageWith(1, 8, 8, {1010003})});
  }
  // Passing true makes the element on its first lookup, so a test can reach the package data
  // without asking for a frame.
  CZPKDataElement* element(const std::string& name) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
  }
  // Asks for the picture's frame (which starts the load) and runs every
  // stage that follows.
  ZrSpriteFrame* loadPicture(const std::string& name) {
    ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK(name);
    queues.runAll();
    // load comes after the stages have run, when the page and the frame records can be there; a
    // name the index lacks gives no frame at all.
    if (frame) frame->load();
    return frame;
  }
  size_t requests() const { return site->http.requests().size(); }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

TEST_F(PackageData, APictureOfAMissingPackageIsDownloadedDecodedAndPaintedOnce) {
  site->add(sample(), At::Remote);
  site->open();
  ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK("1010002");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isLoadOK());
  // The missing file is noticed as the frame is asked for, before any queued stage has run.
  EXPECT_EQ(element("1010002")->getZPKData()->getStatus(), ZPS_TO_DOWN);
  queues.runAll();
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Download, Stage::Work, Stage::Paint}));
  EXPECT_EQ(site->http.requests(), std::vector<std::string>{"/public/phone/resource1/101.mpk"});
  EXPECT_TRUE(std::filesystem::exists(site->localPath(101)));

  CZPKData* data = element("1010002")->getZPKData();
  // ZPS_FREE is the state a package rests in after success as well; whether its pages are loaded
  // is told by isStatusOK.
  EXPECT_EQ(data->getStatus(), ZPS_FREE);
  EXPECT_TRUE(data->isStatusOK()) << "every page is loaded";
  // The picture lies on page 0, yet page 1 is loaded too: a package loads as a whole.
  for (int page : {0, 1}) EXPECT_TRUE(data->getPublicTexture2D(page, false)->isStatusOK());
  frame->load();
  EXPECT_TRUE(frame->isLoadOK());
  EXPECT_EQ(frame->getTexture(), data->getPublicTexture2D(0, false));
  // The second picture of the page begins at x 4, so the rectangle shows that its own record was
  // used and not the first one's.
  EXPECT_EQ(frame->getRectInPixels(), engine::Rect(4, 0, 4, 3));
  // 0.5 and -1.25 have exact binary values, so comparing floats for equality holds here.
  EXPECT_EQ(frame->getOffsetInPixels(), engine::Vec2(0.5f, -1.25f));
  EXPECT_EQ(frame->getOriginalSizeInPixels(), engine::Size(6, 7));
  EXPECT_EQ(element("1010003")->getZPKData(), data) << "a picture of the same package";
  queues.runAll();
  EXPECT_TRUE(queues.takeRan().empty()) << "a loaded package loads nothing more";
}

TEST_F(PackageData, APresentFileIsDecodedWithoutADownload) {
  site->add(sample(), At::Local);
  site->open();
  ZrSpriteFrame* frame = loadPicture("1010003");
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work, Stage::Paint}));
  EXPECT_EQ(requests(), 0u);
  EXPECT_TRUE(frame->isLoadOK());
  // 1010003 lies on page 1, so the frame must take that page's texture and not the first one's.
  EXPECT_EQ(frame->getTexture(), element("1010003")->getZPKData()->getPublicTexture2D(1, false));
}

enum class File { Good, StaleHead, DamagedPage, Missing };

// The file is written at the path, then changed as asked: the head's MD5
// value or the first page's zlib stream (the head kept).
void writeAs(File kind, const std::string& path, const packbuilder::Package& package) {
  if (kind == File::Missing) return;
  packbuilder::Report report = testpkg::write(package, path);
  // XOR with a value other than zero always changes the field, while the index keeps the value
  // from the builder's report, so the two cannot match.
  if (kind == File::StaleHead) testpkg::patch(path, 20, uint64_t(report.md5) ^ 0x5a5a, 8);
  // The MD5 value in the head still matches the index, so the file passes that check and fails
  // only when the page is decoded.
  if (kind == File::DamagedPage) testpkg::patch(path, report.pages[0].blockOffset + 24, 0x1234, 4);
}

// A file that does not match the index or whose pages do not decode is
// stale: it is downloaded again at most twice, then the package is in
// error for the process; a failed download ends it at once.
TEST_F(PackageData, AStaleFileIsDownloadedAgainWithinTheBoundOfTwo) {
  // W, D, W, D, W is the full bound: the first check fails, two downloads follow, each checked
  // again, and the third failure ends in ZPS_ERROR with 2 requests. A missing file begins with D,
  // and a failed download ends there.
  const Stages W{Stage::Work}, D{Stage::Download}, P{Stage::Paint};
  auto join = [](std::initializer_list<Stages> parts) {
    Stages all;
    for (const Stages& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct Case {
    const char* what;
    File local;
    File remote;
    Stages stages;
    EM_ZPK_STAUS end;
    size_t requests;
    const char* lastLine;
  } cases[] = {
      {"a stale head, stale on the server too", File::StaleHead, File::StaleHead,
       join({W, D, W, D, W}), ZPS_ERROR, 2, "does not match the index; it stays unloaded"},
      {"a stale head, good on the server", File::StaleHead, File::Good, join({W, D, W, P}),
       ZPS_FREE, 1, "does not match the index; downloading it again"},
      {"a damaged page, damaged on the server too", File::DamagedPage, File::DamagedPage,
       join({W, D, W, D, W}), ZPS_ERROR, 2, "a page does not decode; it stays unloaded"},
      {"a damaged page, good on the server", File::DamagedPage, File::Good, join({W, D, W, P}),
       ZPS_FREE, 1, "a page does not decode; downloading it again"},
      {"missing here and on the server", File::Missing, File::Missing, D, ZPS_ERROR, 1,
       "download error["},
  };
  // Each row uses the next package number: the first has package 201 and picture 201001.
  int64_t folder = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++folder;
    // Assigning alone would build the new site while the old one still exists; the reset lets the
    // old one go first.
    site.reset();
    site = std::make_unique<testzpk::PackageSite>(queues);
    const std::string name = std::to_string(folder) + "001";
    auto package = testzpk::package(20, folder, {testzpk::pageWith(0, 8, 8, {std::stoll(name)})});
    // At::Nowhere lists the package in the index without placing a file, so writeAs decides what
    // lies on the device and on the server.
    packbuilder::Report report = site->add(package, At::Nowhere);
    writeAs(c.local, site->localPath(folder), package);
    writeAs(c.remote, site->site.file(testzpk::PackageSite::remoteName(package, report)), package);
    site->open();
    android::LogCapture log;
    ZrSpriteFrame* frame = loadPicture(name);
    EXPECT_EQ(queues.takeRan(), c.stages);
    CZPKData* data = element(name)->getZPKData();
    EXPECT_EQ(data->getStatus(), c.end);
    EXPECT_EQ(requests(), c.requests);
    EXPECT_EQ(frame->isLoadOK(), c.end == ZPS_FREE);
    // The closing line may appear once at most, however many checks failed before it.
    EXPECT_LE(log.count("it stays unloaded"), 1u);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find(c.lastLine), std::string::npos)
        << log.lines().back().text;
    if (c.end == ZPS_ERROR) {
      // Even a direct call to start work must leave the error state alone and queue nothing.
      data->doWork(true);
      queues.runAll();
      EXPECT_TRUE(queues.takeRan().empty()) << "an error is never left";
    }
  }
}

TEST_F(PackageData, ACustomPackageDecodesWithItsPageKeyAndIsNeverDownloaded) {
  // 3010001 is put into both packages, so the element shows which index was asked first; 3110001
  // is in the shared package alone and must still be found.
  auto custom = testzpk::package(30, 301, {testzpk::pageWith(0, 8, 8, {3010001}, Container::CCZp)});
  auto shared = testzpk::package(31, 311, {testzpk::pageWith(0, 8, 8, {3010001, 3110001})});
  site->add(shared, At::Both);
  site->open();
  packbuilder::Bytes file;
  packbuilder::Report report;
  std::string error;
  // Built here for its report, whose page offsets and sizes the custom index lists.
  ASSERT_TRUE(packbuilder::buildPackage(custom, file, report, error)) << error;
  site->writeCustomIndex("7", {custom}, {report});
  site->writeCustom(custom);
  ASSERT_TRUE(ZrAnimationCache::getInstance()->loadDBResourceCustomDB());
  // The custom index becomes visible in a later frame; without the tick the lookup would still
  // find package 311.
  tick(0);

  ZrSpriteFrame* frame = loadPicture("3010001");
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work, Stage::Paint}));
  EXPECT_EQ(requests(), 0u);
  CZPKData* data = element("3010001")->getZPKData();
  EXPECT_EQ(data->getFolderINT64(), 301) << "the custom index wins";
  EXPECT_TRUE(data->getRecord()->_bCustom);
  // A custom record carries the value 0 for its MD5, so the check against the index that the main
  // packages get cannot apply.
  EXPECT_EQ(data->getRecord()->pMD5->llMD5, 0);
  EXPECT_EQ(data->getCustomPath(true), site->customPath(301));
  EXPECT_TRUE(frame->isLoadOK()) << "its enciphered page read under the page key";
  EXPECT_EQ(element("3110001")->getZPKData()->getFolderINT64(), 311);

  android::LogCapture log;
  testpkg::patch(site->customPath(301), report.pages[0].blockOffset + 24, 0x1234, 4);
  auto broken = testzpk::package(30, 302, {testzpk::pageWith(0, 8, 8, {3020001})});
  packbuilder::Report brokenReport = site->add(broken, At::Nowhere);
  site->writeCustomIndex("7", {custom, broken}, {report, brokenReport});
  site->writeCustom(broken);
  // The damage sits at the same place as in the test before, where a main package was downloaded
  // again; here the one Work stage must end in an error.
  testpkg::patch(site->customPath(302), brokenReport.pages[0].blockOffset + 24, 0x1234, 4);
  ASSERT_TRUE(ZrAnimationCache::getInstance()->loadDBResourceCustomDB());
  tick(0);
  loadPicture("3020001");
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work}));
  EXPECT_EQ(element("3020001")->getZPKData()->getStatus(), ZPS_ERROR)
      << "a custom package is not downloaded again";
  EXPECT_EQ(requests(), 0u);
  EXPECT_EQ(log.count("a page does not decode; it stays unloaded"), 1u);
}

TEST_F(PackageData, APackageLetGoFreesItsPagesOnTheEleventhSecondUnlessUsedAgain) {
  site->add(sample(), At::Local);
  site->open();
  ZrSprite* sprite = ZrSprite::create("1010001");
  scene()->addChild(sprite);
  // The sprite's creation queued the load. The stages are taken and dropped, so the later check
  // sees the second load alone.
  queues.runAll();
  queues.takeRan();
  tick(0);
  CZPKData* data = element("1010001")->getZPKData();
  ASSERT_TRUE(data->isStatusOK());
  ASSERT_TRUE(sprite->isLoadOK() || sprite->getTexture() == data->getPublicTexture2D(0, false));
  EXPECT_TRUE(data->isTexture2DUsed());

  CZPKDataMgr* releases = CZPKDataMgr::hInstance();
  releases->update(1.0f);  // the list's clock now starts a whole second
  sprite->removeFromParent();
  tick(0);
  EXPECT_FALSE(data->isTexture2DUsed());
  // Ten whole seconds pass with the pages still loaded; the update after the loop is the eleventh
  // and frees them.
  for (int second = 1; second <= 10; ++second) {
    releases->update(1.0f);
    EXPECT_TRUE(data->isStatusOK()) << "second " << second;
  }
  releases->update(1.0f);
  EXPECT_FALSE(data->isStatusOK()) << "pixels freed on the eleventh";
  ZrTexture2D* page = data->getPublicTexture2D(0, false);
  EXPECT_EQ(page->getTextureStatus(), TS_Free);
  // One frame was made on this page, and 1 + 2 references is the count of a page not in use. The
  // pixels are gone, but the frame still points at the same texture object.
  EXPECT_EQ(page->getReferenceCount(), 3u) << "the texture objects stay";

  ZrSprite* again = ZrSprite::create("1010001");
  scene()->addChild(again);
  queues.runAll();
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work, Stage::Paint})) << "loaded again from the file";
  tick(0);
  EXPECT_TRUE(data->isStatusOK());
  again->removeFromParent();
  // Five seconds are well short of the release, so the package is still waiting on the list.
  for (int second = 1; second <= 5; ++second) releases->update(1.0f);
  // A new frame on the page retains it, though it does not make it used.
  element("1010002")->getSpriteFrame();
  // The page now has two frames and four references: 4 is not more than 2 + 2, so it counts as
  // unused although it was just retained.
  EXPECT_FALSE(data->isTexture2DUsed());
  // Together with the five before, 17 seconds pass, more than the eleven that freed the pages
  // above.
  for (int second = 1; second <= 12; ++second) releases->update(1.0f);
  EXPECT_TRUE(data->isStatusOK()) << "retained before its time: off the list";
}

// A page is in use while its texture has more references than its sprite
// frames + 2, on every page index, those from 64 on included.
TEST_F(PackageData, APageWithTwoFramesIsInUseFromFiveReferences) {
  // Page indexes may have gaps: this package has two pages, numbered 0 and 70, the second past the
  // first 64.
  site->add(testzpk::package(10, 105,
                             {testzpk::pageWith(0, 8, 8, {1050001, 1050004}),
                              testzpk::pageWith(70, 16, 8, {1050002, 1050003})}),
            At::Local);
  site->open();
  loadPicture("1050001");
  element("1050004")->getSpriteFrame();
  queues.runAll();
  CZPKData* data = element("1050001")->getZPKData();
  ASSERT_TRUE(data->isStatusOK());
  // The frame records are read: these frames are made on page 70 itself.
  for (const char* name : {"1050002", "1050003"}) {
    ASSERT_TRUE(element(name)->initInfo());
    element(name)->getSpriteFrame();
  }
  for (int index : {0, 70}) {
    SCOPED_TRACE(index);
    ZrTexture2D* page = data->getPublicTexture2D(index, false);
    // Two frames plus 2 make 4 references, still unused. One retain gives 5, which is more than 4
    // and so in use; the release brings it back.
    EXPECT_EQ(page->getReferenceCount(), 4u);
    EXPECT_FALSE(data->isTexture2DUsed());
    page->retain();
    EXPECT_EQ(page->getReferenceCount(), 5u);
    EXPECT_TRUE(data->isTexture2DUsed());
    page->release();
    EXPECT_FALSE(data->isTexture2DUsed());
  }
}

TEST_F(PackageData, APageTheIndexDoesNotListHasNoTextureNowOrLater) {
  site->add(sample(), At::Local);
  site->open();
  CZPKData* data = element("1010001")->getZPKData();
  // The sample has pages 0 and 1. Both values of the flag are tried, since neither may make a
  // texture for a page the index does not know.
  EXPECT_EQ(data->getPublicTexture2D(5, true), nullptr);
  EXPECT_EQ(data->getPublicTexture2D(5, false), nullptr);
  loadPicture("1010001");
  // Asked again after the load, because reading the file must not add the page either; page 1
  // shows that listed pages are still found.
  EXPECT_EQ(data->getPublicTexture2D(5, true), nullptr);
  EXPECT_NE(data->getPublicTexture2D(1, false), nullptr);
}

// The index lists 1010002, the file (whose head carries the index's MD5
// value) has no frame record of it.
TEST_F(PackageData, APictureThePackageLacksKeepsAnEmptyRectangleAndTheIndexsSize) {
  packbuilder::Report listed = site->add(sample(), At::Nowhere);
  packbuilder::Package lacking = sample();
  // Takes out 1010002, the last picture of page 0, so the file no longer agrees with the index on
  // that picture.
  lacking.pages[0].frames.pop_back();
  testpkg::write(lacking, site->localPath(101));
  // Without the index's value in the head the file would count as stale and be downloaded, and the
  // missing record would not be reached.
  testpkg::patch(site->localPath(101), 20, uint64_t(listed.md5), 8);
  site->open();
  ZrSpriteFrame* frame = loadPicture("1010002");
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work, Stage::Paint}));
  EXPECT_TRUE(frame->isLoadOK());
  EXPECT_EQ(frame->getRectInPixels(), engine::Rect::ZERO);
  EXPECT_EQ(frame->getOffsetInPixels(), engine::Vec2::ZERO);
  // The size comes from the index, so it is the same as for the complete package, while rectangle
  // and offset would come from the file.
  EXPECT_EQ(frame->getOriginalSizeInPixels(), engine::Size(6, 7));
}

// The count stays within the last three digits: 1000099 carries to 1000100, but 1000999 has no
// next, as a carry would change the package part. Names shorter than three digits have none
// either, and "100" is long enough to give "101".
TEST(ZPKNames, TheNextPictureCountsUpItsLastThreeDigits) {
  struct Case {
    const char* name;
    const char* next;
  } cases[] = {
      {"1000005", "1000006"},
      {"1000998", "1000999"},
      {"1000999", ""},
      {"1000099", "1000100"},
      {"12", ""},
      {"100", "101"},
      {"999", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CZPKDataElement::nextName(c.name), c.next) << c.name;
}

}  // namespace
