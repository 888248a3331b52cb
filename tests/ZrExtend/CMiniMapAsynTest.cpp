// Mini maps: files of a 68-byte head before a page container the package
// builder wrote, checked against a map's expected MD5 from a fake map
// subsystem, downloaded from the test server's HTTP side; the test runs the
// queued stages by hand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Configuration.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

using testzpk::Stage;
using Stages = std::vector<Stage>;

namespace {

// Stands in for the map subsystem: a test fills in the MD5 text a map id should have, and the
// loader compares it with the text in the file's head. MiniMaps registers it by address in SetUp
// and takes it back in TearDown, so the loader never asks one that has gone.
class FakeMaps : public MapMD5Source {
 public:
  std::string getMapMD5(const std::string& mapId) const override {
    auto found = md5.find(mapId);
    // An id without an entry gives an empty text, which the case table uses as a map without a
    // base-map record.
    return found == md5.end() ? std::string() : found->second;
  }
  std::map<std::string, std::string> md5;
};

// The page container of an 8 x 8 picture, as the package builder makes it.
packbuilder::Bytes pageContainer() {
  auto package = testzpk::package(1, 1, {testzpk::pageWith(0, 8, 8, {1000001})});
  packbuilder::Bytes file;
  packbuilder::Report report;
  std::string error;
  // gtest's ASSERT macros return without a value, so they do not compile in a helper that returns
  // bytes; a failed build is reported through EXPECT.
  EXPECT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
  const auto& page = report.pages[0];
  // The cut from blockOffset over blockSize bytes leaves out the package's own head and tables: a
  // mini map holds the bare container.
  return packbuilder::Bytes(file.begin() + page.blockOffset,
                            file.begin() + page.blockOffset + page.blockSize);
}

// The head (a name field, the MD5 text zero-filled to 64 bytes) and the
// container, whose first three bytes are changed: the loader must not
// trust them.
std::string miniMapFile(const std::string& md5, bool damaged = false) {
  packbuilder::Bytes page = pageContainer();
  page[0] = 'X';
  page[1] = 'Y';
  page[2] = 'Q';
  // XOR with 0xff flips every bit, so the three bytes differ whatever they held. The MD5 text in
  // the head stays as asked, so the damage shows first in decoding.
  if (damaged) page[30] ^= 0xff, page[31] ^= 0xff, page[32] ^= 0xff;
  // 4 bytes of name and 64 of MD5 text make the 68-byte head: "m1" is followed by 62 zero bytes.
  // The text may have at most 64 characters, since the subtraction is unsigned.
  std::string file = "mini" + md5 + std::string(64 - md5.size(), '\0');
  return file + std::string(page.begin(), page.end());
}

// What writeLocal leaves on the device. HeadOnly ends where the container would begin; Oversized
// is a good file with 1 MiB of filler after the container.
enum class Local { Good, Stale, Damaged, Missing, HeadOnly, Oversized };
enum class Remote { Good, Stale, Missing };

class MiniMaps : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    site->open();
    setMapMD5Source(&maps);
  }
  void TearDown() override {
    // The source is a member of the fixture, so its pointer is withdrawn before the fixture is
    // destroyed.
    setMapMD5Source(nullptr);
    // Clears a failure that a test asked for but did not use up, so it cannot hit an upload of the
    // next test.
    engine::Configuration::getInstance()->failTextureUploads(0);
    // Sprites go first and one frame passes, so textures they held are let go while the site still
    // exists.
    scene()->removeAllChildren();
    tick(0);
    site.reset();
    EngineTest::TearDown();
  }

  CMiniMapAsyn* map(const std::string& id) {
    return ZrAnimationCache::getInstance()->getMiniMap(id);
  }
  void writeLocal(const std::string& id, Local kind) {
    // Missing falls through to the empty text, which is then not written: no file is not the same
    // case as an empty one.
    std::string bytes = kind == Local::Good        ? miniMapFile("m1")
                        : kind == Local::Stale     ? miniMapFile("old")
                        : kind == Local::Damaged   ? miniMapFile("m1", true)
                        : kind == Local::HeadOnly  ? miniMapFile("m1").substr(0, 68)
                        : kind == Local::Oversized ? miniMapFile("m1") + std::string(1u << 20, 'z')
                                                   : std::string();
    if (kind != Local::Missing) site->writable.write("map/" + id + "/mini.map", bytes);
  }
  void writeRemote(const std::string& id, Remote kind) {
    if (kind == Remote::Missing) return;
    // The server's copy has another name than the local mini.map, but the same layout of head and
    // container.
    site->site.write("public/GameMapBase/phoneetc2/" + id + "/mini.pvr.ccz",
                     miniMapFile(kind == Remote::Good ? "m1" : "old"));
  }

  // Declared before the site that is built on it, so it is destroyed after the site.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  FakeMaps maps;
};

TEST_F(MiniMaps, EachFileAsTheCallerFindsIt) {
  // Work reads and checks the file, Download fetches it, Paint uploads the picture. The stale row
  // runs W (finds "old" for "m1"), D, W (finds "m1") and P.
  const Stages W{Stage::Work}, D{Stage::Download}, P{Stage::Paint};
  auto join = [](std::initializer_list<Stages> parts) {
    Stages all;
    for (const Stages& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct Case {
    const char* what;
    Local local;
    Remote remote;
    bool listed;  // the map has a base-map record, with MD5 "m1"
    bool called;
    int status;
    // The unlisted map shows the bound: no MD5 can match, so the first check is followed by three
    // downloads, each checked again, and then status -1. A picture that does not decode under the
    // right MD5 fails without a request.
    size_t requests;
    Stages stages;
  } cases[] = {
      {"a good file", Local::Good, Remote::Missing, true, true, 0, 0, join({W, P})},
      {"a stale file, good on the server", Local::Stale, Remote::Good, true, true, 0, 1,
       join({W, D, W, P})},
      {"a file of 68 bytes, good on the server", Local::HeadOnly, Remote::Good, true, true, 0, 1,
       join({W, D, W, P})},
      {"the right MD5, a damaged picture", Local::Damaged, Remote::Good, true, false, -1, 0, W},
      {"the right MD5, longer than its picture can be", Local::Oversized, Remote::Good, true, true,
       0, 1, join({W, D, W, P})},
      {"missing here and on the server", Local::Missing, Remote::Missing, true, false, -1, 1,
       join({W, D})},
      {"a map without a base-map record", Local::Good, Remote::Good, false, false, -1, 3,
       join({W, D, W, D, W, D, W, D})},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaders are kept per map id and a failed one stays failed, so each row takes a fresh id,
    // "m1" to "m7".
    const std::string id = "m" + std::to_string(++n);
    if (c.listed) maps.md5[id] = "m1";
    writeLocal(id, c.local);
    writeRemote(id, c.remote);
    // The server's request log runs on through all rows; the difference gives this row's share.
    const size_t requestsBefore = site->http.requests().size();
    std::vector<ZrTexture2D*> calls;
    CMiniMapAsyn* loader = map(id);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(map(id), loader) << "one loader per map";
    // The texture object is handed out before any stage has run; its path is set but it has no
    // pixels yet.
    ZrTexture2D* texture = loader->loadMap([&](ZrTexture2D* t) { calls.push_back(t); });
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isStatusOK());
    EXPECT_EQ(texture->getTexturePath(), site->writable.file("map/" + id + "/mini.map"));
    queues.runAll();
    EXPECT_EQ(queues.takeRan(), c.stages);
    EXPECT_EQ(loader->getStatus(), c.status);
    EXPECT_EQ(loader->isErrorStatus(), c.status < 0);
    EXPECT_EQ(site->http.requests().size() - requestsBefore, c.requests);
    EXPECT_EQ(calls, c.called ? std::vector<ZrTexture2D*>{texture} : std::vector<ZrTexture2D*>{});
    EXPECT_EQ(texture->isStatusOK(), c.called);
    if (c.called) {
      EXPECT_EQ(texture->getFilter(), engine::Texture2D::Filter::NEAREST);
      EXPECT_EQ(texture->getPixelsWide(), 8);
    } else {
      // After an error another request must queue nothing, or a broken map would be fetched again
      // whenever it is shown.
      loader->loadMap(nullptr);
      EXPECT_EQ(queues.queued(), 0u) << "failed for good";
    }
  }
  ASSERT_FALSE(site->http.requests().empty());
  // Row one made no request, so the log begins with the map of row two.
  EXPECT_EQ(site->http.requests().front(), "/public/GameMapBase/phoneetc2/m2/mini.pvr.ccz");
}

TEST_F(MiniMaps, CallbacksWaitTogetherAndALoadedMapCallsAtOnce) {
  maps.md5["town"] = "m1";
  writeLocal("town", Local::Good);
  CMiniMapAsyn* loader = map("town");
  std::vector<std::string> calls;
  ZrTexture2D* texture = loader->loadMap([&](ZrTexture2D*) { calls.push_back("first"); });
  loader->loadMap([&](ZrTexture2D*) { calls.push_back("second"); });
  EXPECT_EQ(queues.queued(), 1u) << "the second only waits";
  queues.runAll();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  loader->loadMap([&](ZrTexture2D* t) {
    EXPECT_EQ(t, texture);
    calls.push_back("third");
  });
  EXPECT_EQ(calls.back(), "third") << "called during the call";
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(queues.queued(), 0u);

  // Shown and let go: the pixels go with the last user, and the next
  // request decodes the file again.
  ZrSprite* sprite = ZrSprite::createWithTexture(texture);
  scene()->addChild(sprite);
  tick(0);
  sprite->removeFromParent();
  tick(0);
  EXPECT_FALSE(texture->isStatusOK());
  loader->loadMap(nullptr);
  queues.runAll();
  // Nothing was taken after the first load, so the list holds both loads: two times Work and
  // Paint, with no download.
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work, Stage::Paint, Stage::Work, Stage::Paint}));
  EXPECT_TRUE(texture->isStatusOK());
}

TEST_F(MiniMaps, AFailedUploadLeavesTheLoaderIdleAndTheNextLoadRetries) {
  maps.md5["port"] = "m1";
  writeLocal("port", Local::Good);
  CMiniMapAsyn* loader = map("port");
  int calls = 0;
  // One upload is set to fail: the first Paint uses it up and the second succeeds.
  engine::Configuration::getInstance()->failTextureUploads(1);
  ZrTexture2D* texture = loader->loadMap([&](ZrTexture2D*) { ++calls; });
  queues.runAll();
  EXPECT_EQ(texture->getTextureStatus(), TS_Error);
  // A failed upload marks the texture, not the loader. Status 0 is what lets the next loadMap
  // start over, where a negative one would refuse it.
  EXPECT_EQ(loader->getStatus(), 0);
  EXPECT_EQ(calls, 0) << "the callback keeps waiting";
  // No callback is passed here, so the single call counted below can only be the one left waiting
  // by the first request.
  loader->loadMap(nullptr);
  queues.runAll();
  EXPECT_EQ(queues.takeRan(), (Stages{Stage::Work, Stage::Paint, Stage::Work, Stage::Paint}));
  EXPECT_TRUE(texture->isStatusOK());
  EXPECT_EQ(calls, 1);
}

TEST_F(MiniMaps, FreeingTheImageMemoryOfALoadedTextureLetsItLoadAgain) {
  maps.md5["cave"] = "m1";
  writeLocal("cave", Local::Good);
  CMiniMapAsyn* loader = map("cave");
  ZrTexture2D* texture = loader->loadMap(nullptr);
  queues.runAll();
  ASSERT_TRUE(texture->isStatusOK());
  ZrAnimationCache::getInstance()->removeImageMemory(texture);
  EXPECT_FALSE(texture->isStatusOK());
  EXPECT_EQ(texture->getName(), 0u);
  EXPECT_TRUE(texture->isFreeStatus());
  // Freeing a texture that is already free must change nothing that the next load needs.
  ZrAnimationCache::getInstance()->removeImageMemory(texture);
  loader->loadMap(nullptr);
  queues.runAll();
  EXPECT_TRUE(texture->isStatusOK());
}

TEST_F(MiniMaps, AMapIdThatIsNotAPlainNameGetsNoLoader) {
  android::LogCapture log;
  // The id becomes a folder name in the local path and in the request, so separators are refused,
  // as is a length of 65; 64 is the longest accepted.
  for (const std::string& id :
       {std::string("../etc"), std::string("a/b"), std::string("a\\b"), std::string(65, 'x')})
    EXPECT_EQ(map(id), nullptr) << id;
  // Counted before the empty id is tried, so the test leaves open whether that one is logged.
  EXPECT_EQ(log.count("getMiniMap: refused map id"), 4u);
  EXPECT_EQ(map(""), nullptr);
  EXPECT_NE(map(std::string(64, 'x')), nullptr);
}

}  // namespace
