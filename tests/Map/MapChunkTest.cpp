// A map's background chunks on the real loader threads: chunk files made
// by the package builder (a page behind the 68-byte head), in the terrain's
// cache folder or served by the test server's HTTP side at the content
// server's path, downloaded by the real downloader. The selection of the
// chunks under the view, each state of a chunk's file and of its download,
// nodes freed while they load, and the chunk in the next frame's draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "GameLogic/ZrAnimationCache.h"
#include "Map/CZMPNode.h"
#include "Map/StageHold.h"
#include "MapFixture.h"
#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/engine/nodes/Renderer.h"
#include "support/LoaderThreads.h"
#include "support/Packages.h"
#include "testserver/HttpServer.h"

namespace {

constexpr int kChunk = 64;
// A 16 x 8 map of 16-pixel tiles: 4 x 2 chunks of 64 pixels.
constexpr int kTile = 16;

using Span = CCTMXTiledMapFast::ChunkSpan;

TEST(MapChunkSelection, ChunksUnderTheViewWithATileOfMargin) {
  const struct {
    float centre, view;
    int tile;
    float chunk;
    Span expected;
  } cases[] = {
      // The example: centre (100, 100), a 1280 x 720 view, 48 x 32 tiles.
      {100, 1280, 48, 1024, {0, 2}},
      {100, 720, 32, 1024, {0, 1}},
      {0, 1280, 48, 1024, {0, 2}},
      {-500, 400, 48, 1024, {0, 1}},
      // Near edge 1000: one tile of margin reaches back into chunk 0.
      {1640, 1280, 48, 1024, {0, 3}},
      // Near edge 1100: the margin stays in chunk 1.
      {1740, 1280, 48, 1024, {1, 2}},
      {20, 40, 16, 64, {0, 1}},
      {40, 40, 16, 64, {0, 2}},
      {5000, 40, 16, 64, {77, 2}},
      {1e30f, 40, 16, 64, {9999, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CCTMXTiledMapFast::chunkSpan(c.centre, c.view, c.tile, c.chunk), c.expected)
        << c.centre << " " << c.view << " " << c.tile << " " << c.chunk;
  }
}

std::string chunkFile(const std::string& md5, uint32_t seed = 1) {
  packbuilder::Page page = testpkg::page(static_cast<uint8_t>(seed), kChunk, kChunk);
  packbuilder::Bytes file;
  std::string error;
  EXPECT_TRUE(packbuilder::buildMapChunk(page, "0_0", md5, file, error)) << error;
  return std::string(file.begin(), file.end());
}

class MapChunkTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    director()->getOpenGLView()->setFrameSize(40, 40);
    ASSERT_TRUE(m_http.start(m_site.path()));
    DownloadSettings settings;
    settings.contentServer = m_http.url("/");
    settings.connectTimeoutSeconds = 60;
    settings.timeoutSeconds = 60;
    setDownloadSettings(settings);
  }
  void TearDown() override {
    MapTest::TearDown();
    setDownloadSettings(DownloadSettings{});
  }

  // Maps of their own terrains, each 16 x 8 tiles with 64-pixel chunks and
  // its terrain's MD5 "md5-<terrain>".
  void writeMaps(const std::vector<std::string>& terrains) {
    std::vector<std::pair<std::string, std::string>> maps;
    std::vector<mapsource::Row> rows;
    for (const std::string& terrain : terrains) {
      maps.emplace_back(terrain, terrain);
      rows.push_back({terrain,
                      mapsource::baseCells(kTile, kTile, md5(terrain), 16, 8),
                      {{"data.plist", plist::base(0, "{1,1}", "1", "{64,64}")}}});
    }
    writeMapInfo(maps);
    writeObjects({});
    writeTerrains(rows);
    readTables();
  }
  // A terrain named "...fullfield" has an MD5 text that fills the head's
  // 64-byte field, without a terminating zero.
  static std::string md5(const std::string& terrain) {
    std::string text = "md5-" + terrain;
    if (terrain.ends_with("fullfield")) text.resize(64, '0');
    return text;
  }

  std::string cached(const std::string& terrain, const std::string& chunk) const {
    return m_writable.file("map/" + terrain + "/" + chunk + ".map");
  }
  // The path below the content server, with its leading '/' when asked.
  static std::string servedPath(const std::string& terrain, const std::string& chunk,
                                bool rooted = false) {
    std::string path = rooted ? "/public/GameMapBase/phoneetc2/" : "public/GameMapBase/phoneetc2/";
    return path.append(terrain).append("/").append(chunk).append(".pvr.ccz");
  }
  void serve(const std::string& terrain, const std::string& chunk, const std::string& bytes) {
    m_site.write(servedPath(terrain, chunk), bytes);
  }
  size_t downloads(const std::string& terrain, const std::string& chunk) const {
    const auto requests = m_http.requests();
    return std::count(requests.begin(), requests.end(), servedPath(terrain, chunk, true));
  }

  // Opens the map with the view on chunk (0, 0) alone and waits for its
  // chunk to be idle.
  CZMPNode* showFirstChunk(CCTMXTiledMapFast* map) {
    map->setLocalPostion(engine::Vec2(20, 20));
    auto chunk = map->getChunksInUse().find(CCTMXTiledMapFast::getMapID(0, 0));
    if (chunk == map->getChunksInUse().end() || map->getChunksInUse().size() != 1) {
      ADD_FAILURE() << "not chunk (0, 0) alone";
      return nullptr;
    }
    CZMPNode* node = chunk->second;
    EXPECT_TRUE(tickUntil([&] { return node->isFree(); }));
    return node;
  }

  TempFolder m_site{"contentserver"};
  testserver::HttpServer m_http;
};

// Each state of the chunk's cached file and of what the server has.
TEST_F(MapChunkTest, ChunkFileStates) {
  const std::string good = "%";  // the terrain's MD5 stands for it
  const struct {
    const char* name;
    std::string cachedFile;  // "" none; "%" a good file
    std::string servedFile;  // the same
    size_t downloads;
    bool loaded;
    bool cachedAfter;
  } cases[] = {
      {"present", good, "", 0, true, true},
      {"fullfield", good, "", 0, true, true},
      {"missing", "", good, 1, true, true},
      {"headonly", std::string(68, 'h'), good, 1, true, true},
      {"83bytes", "%83", good, 1, true, true},
      {"stale", "%stale", good, 1, true, true},
      {"servedstale", "", "%stale", 3, false, false},
      {"notserved", "", "", 1, false, false},
      {"damagedpicture", "%damaged", good, 0, false, true},
      {"oversized", "%oversized", good, 1, true, true},
      {"servedoversized", "", "%oversized", 3, false, false},
  };
  std::vector<std::string> terrains;
  for (const auto& c : cases) terrains.push_back(named(c.name));
  writeMaps(terrains);
  auto make = [&](const std::string& what, const std::string& terrain) {
    if (what.empty() || what[0] != '%') return what;
    if (what == "%stale") return chunkFile("md5-other");
    std::string file = chunkFile(md5(terrain));
    if (what == "%83") return file.substr(0, 83);
    // Longer than any stream of the picture its head announces.
    if (what == "%oversized") return file + std::string(1u << 20, 'z');
    if (what == "%damaged") {
      file.resize(CZMPNode::kShortestFile + 10, 'x');
      return file;
    }
    return file;
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string& terrain = terrains[i];
    SCOPED_TRACE(c.name);
    m_writable.write("map/" + terrain + "/map.data", md5(terrain));
    const std::string cachedBytes = make(c.cachedFile, terrain);
    if (!c.cachedFile.empty()) m_writable.write("map/" + terrain + "/0_0.map", cachedBytes);
    if (!c.servedFile.empty()) serve(terrain, "0_0", make(c.servedFile, terrain));
    CCTMXTiledMapFast* map = open(terrain);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isLoadOK());
    CZMPNode* node = showFirstChunk(map);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(downloads(terrain, "0_0"), c.downloads);
    EXPECT_EQ(node->getDownLoadCount(), static_cast<int>(c.downloads));
    ASSERT_NE(node->getTexture(), nullptr);
    EXPECT_EQ(node->getTexture()->isStatusOK(), c.loaded);
    EXPECT_TRUE(node->isFree());
    EXPECT_EQ(std::filesystem::exists(cached(terrain, "0_0")), c.cachedAfter);
    if (c.loaded) {
      EXPECT_EQ(node->getTexture()->getPixelsWide(), kChunk);
      EXPECT_TRUE(readFile(cached(terrain, "0_0")) == make(good, terrain));
    }
  }
}

// The view past the map's last column and row takes only the chunks of the
// map's own 4 x 2 grid.
TEST_F(MapChunkTest, NoChunkPastTheMapsEdgeIsAskedFor) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  serve(terrain, "3_1", chunkFile(md5(terrain)));
  CCTMXTiledMapFast* map = open(terrain);
  ASSERT_NE(map, nullptr);
  map->setLocalPostion(engine::Vec2(250, 120));
  std::vector<int> keys;
  for (const auto& [key, node] : map->getChunksInUse()) keys.push_back(key);
  EXPECT_EQ(keys, std::vector<int>{CCTMXTiledMapFast::getMapID(3, 1)});
  EXPECT_TRUE(tickUntil([&] { return chunksIdle(); }));
  EXPECT_EQ(downloads(terrain, "3_1"), 1u);
  for (const char* past : {"4_0", "4_1", "3_2", "4_2"}) EXPECT_EQ(downloads(terrain, past), 0u);
}

TEST_F(MapChunkTest, ACacheOfOtherDataIsEmptiedBeforeAnyChunkIsRead) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  // The chunk itself would pass; its folder was filled from other data.
  m_writable.write("map/" + terrain + "/map.data", "md5-before");
  m_writable.write("map/" + terrain + "/0_0.map", chunkFile(md5(terrain), 2));
  serve(terrain, "0_0", chunkFile(md5(terrain), 3));
  CCTMXTiledMapFast* map = open(terrain);
  ASSERT_NE(map, nullptr);
  CZMPNode* node = showFirstChunk(map);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(downloads(terrain, "0_0"), 1u);
  EXPECT_TRUE(node->getTexture()->isStatusOK());
  EXPECT_TRUE(readFile(cached(terrain, "0_0")) == chunkFile(md5(terrain), 3));
}

TEST_F(MapChunkTest, AFailedDownloadLeavesTheNodeFreeForReuse) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  CCTMXTiledMapFast* map = open(terrain);
  ASSERT_NE(map, nullptr);
  android::LogCapture log;
  CZMPNode* node = showFirstChunk(map);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(log.count("DownMapBase CMiniMapAsyn download error[" + m_http.url("/") +
                      servedPath(terrain, "0_0") + "][" + cached(terrain, "0_0") + "]"),
            1u);
  map->LeaveMap();
  EXPECT_TRUE(map->getChunksInUse().empty());
  serve(terrain, "0_0", chunkFile(md5(terrain)));
  CZMPNode* again = showFirstChunk(map);
  EXPECT_EQ(again, node) << "the same node, taken from the free list";
  EXPECT_EQ(map->getChunkNodes().size(), 1u);
  EXPECT_EQ(downloads(terrain, "0_0"), 2u);
  EXPECT_TRUE(again->getTexture()->isStatusOK());
}

TEST_F(MapChunkTest, AChunkFreedAndShownAgainWhileItDownloads) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  serve(terrain, "0_0", chunkFile(md5(terrain)));
  m_site.write("other", "x");
  // The server holds its answers until the chunk's request and the test's
  // own have come in.
  m_http.gather(2);
  CCTMXTiledMapFast* map = open(terrain);
  ASSERT_NE(map, nullptr);
  map->setLocalPostion(engine::Vec2(20, 20));
  CZMPNode* first = map->getChunksInUse().begin()->second;
  ASSERT_TRUE(tickUntil([&] { return downloads(terrain, "0_0") == 1; }));
  map->LeaveMap();
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(first->isFree()) << "its download runs";
  map->setLocalPostion(engine::Vec2(20, 20));
  CZMPNode* second = map->getChunksInUse().begin()->second;
  EXPECT_NE(second, first) << "the old node is not free yet";
  TempFolder mine;
  EXPECT_TRUE(CDownloader().DownFile(m_http.url("/other").c_str(), mine.file("other").c_str(),
                                     getDownloadSettings().pageFileCap()));
  ASSERT_TRUE(tickUntil([&] { return first->isFree() && second->isFree(); }));
  EXPECT_FALSE(first->getTexture() && first->getTexture()->isStatusOK());
  EXPECT_TRUE(second->getTexture()->isStatusOK());
  EXPECT_EQ(downloads(terrain, "0_0"), 1u) << "the second node found the file the first fetched";
  // The freed node, free again, serves the next chunk that needs one.
  map->setLocalPostion(engine::Vec2(100, 20));
  bool reused = false;
  for (const auto& [key, node] : map->getChunksInUse()) reused = reused || node == first;
  EXPECT_TRUE(reused);
}

TEST_F(MapChunkTest, TheChunkIsInTheNextFramesDraw) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  m_writable.write("map/" + terrain + "/map.data", md5(terrain));
  m_writable.write("map/" + terrain + "/0_0.map", chunkFile(md5(terrain)));
  CCTMXTiledMapFast* map = create(terrain);
  ASSERT_NE(map, nullptr);
  map->doWork();
  ASSERT_TRUE(loaded(map));
  scene()->addChild(map);
  BusyJob busy[ZrAnimationCache::kDecodeThreads];
  for (BusyJob& job : busy) ZrAnimationCache::getInstance()->addThreadInstance("busy", &job);
  for (BusyJob& job : busy) job.waitRunning();
  map->setLocalPostion(engine::Vec2(20, 20));
  CZMPNode* node = map->getChunksInUse().begin()->second;
  auto drawsChunk = [&] {
    for (const engine::RenderCommand& command : director()->getRenderer()->getCommands()) {
      if (command.texture == node->getTexture()) return &command;
    }
    return static_cast<const engine::RenderCommand*>(nullptr);
  };
  tick(0);
  EXPECT_EQ(drawsChunk(), nullptr) << "nothing drawn before the picture is on the device";
  for (BusyJob& job : busy) job.open();
  ASSERT_TRUE(tickUntil([&] { return node->isFree(); }));
  ASSERT_TRUE(node->getTexture()->isStatusOK());
  tick(0);
  const engine::RenderCommand* command = drawsChunk();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->node, node->getSprite());
  EXPECT_EQ(command->rect, engine::Rect(0, 0, kChunk, kChunk));
  map->removeFromParent();
}

TEST_F(MapChunkTest, ChunksFollowTheView) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  m_writable.write("map/" + terrain + "/map.data", md5(terrain));
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 2; ++row) {
      const std::string chunk = std::to_string(col) + "_" + std::to_string(row);
      m_writable.write(std::string("map/").append(terrain).append("/").append(chunk).append(".map"),
                       chunkFile(md5(terrain)));
    }
  }
  CCTMXTiledMapFast* map = open(terrain);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getChunkGridSize(), CCMapPoint(4, 2));
  auto inUse = [&] {
    std::set<int> keys;
    for (const auto& [key, node] : map->getChunksInUse()) keys.insert(key);
    return keys;
  };
  map->setLocalPostion(engine::Vec2(20, 20));
  EXPECT_EQ(inUse(), (std::set<int>{0}));
  CZMPNode* first = map->getChunksInUse().at(0);
  EXPECT_EQ(first->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(first->getParent(), map);
  // Within one tile nothing changes; a tile on with the same chunks keeps
  // the nodes.
  map->setLocalPostion(engine::Vec2(30, 30));
  map->setLocalPostion(engine::Vec2(20, 15));
  EXPECT_EQ(inUse(), (std::set<int>{0}));
  EXPECT_EQ(map->getChunksInUse().at(0), first);
  // The view's far edge and its margin reach the next chunks.
  map->setLocalPostion(engine::Vec2(40, 40));
  EXPECT_EQ(inUse(), (std::set<int>{0, 1, 10000, 10001}));
  EXPECT_EQ(map->getChunksInUse().at(0), first) << "a chunk that stays keeps its node";
  const CZMPNode* right = map->getChunksInUse().at(10000);
  EXPECT_EQ(right->getPosition(), engine::Vec2(64, 0));
  EXPECT_EQ(right->getImageName(), "1_0");
  EXPECT_EQ(right->getPathFull(), cached(terrain, "1_0"));
  map->setLocalPostion(engine::Vec2(180, 20));
  EXPECT_EQ(inUse(), (std::set<int>{20000, 30000}));
  EXPECT_EQ(map->getFirstChunk(), CCMapPoint(2, 0));
  EXPECT_EQ(map->getChunkCounts(), CCMapPoint(2, 1));
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->getParent(), nullptr) << "freed chunks leave the map";
  ASSERT_TRUE(tickUntil([&] { return chunksIdle(); }));
  EXPECT_TRUE(map->getChunksInUse().at(20000)->getTexture()->isStatusOK());
  EXPECT_FALSE(first->getTexture()->isStatusOK()) << "its memory was given back";
  EXPECT_TRUE(m_http.requests().empty());
}

TEST_F(MapChunkTest, AMapLetGoWhileItsChunksLoad) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  serve(terrain, "0_0", chunkFile(md5(terrain)));
  CCTMXTiledMapFast* map = CCTMXTiledMapFast::create(terrain.c_str());
  ASSERT_NE(map, nullptr);
  map->retain();
  map->doWork();
  ASSERT_TRUE(loaded(map));
  map->setLocalPostion(engine::Vec2(20, 20));
  CZMPNode* node = map->getChunksInUse().begin()->second;
  node->retain();
  map->release();
  ASSERT_TRUE(tickUntil([&] { return !node->isVisible(); })) << "a map's chunks are freed with it";
  ASSERT_TRUE(tickUntil([&] { return node->getReferenceCount() == 1; })) << "the test's alone";
  EXPECT_TRUE(node->isFree());
  node->release();
}

}  // namespace

// The exit while a chunk's download trickles: the loaders' end aborts the
// transfer, and the withdrawal gives back the hold the node's stages had,
// which no later frame would. It ends the loader threads for good, so it
// stands last.
TEST_F(MapChunkTest, TheExitDuringADownloadLeavesNoHoldBehind) {
  const std::string terrain = named("t");
  writeMaps({terrain});
  serve(terrain, "0_0", chunkFile(md5(terrain)));
  m_http.reply(servedPath(terrain, "0_0", true), {200, "", testserver::HttpBody::Trickle});
  CCTMXTiledMapFast* map = open(terrain);
  ASSERT_NE(map, nullptr);
  map->setLocalPostion(engine::Vec2(20, 20));
  ASSERT_TRUE(tickUntil([&] { return downloads(terrain, "0_0") == 1; }));
  CZMPNode* node = map->getChunksInUse().at(CCTMXTiledMapFast::getMapID(0, 0));
  const int references = node->getReferenceCount();
  EXPECT_EQ(heldStages(), 1);

  ZrAnimationCache::getInstance()->SetThreadEnd();
  withdrawStageHolds();
  EXPECT_EQ(heldStages(), 0);
  EXPECT_EQ(node->getReferenceCount(), references - 1);
  tick(0);  // the release the aborted stage posted finds nothing to give back
  EXPECT_EQ(node->getReferenceCount(), references - 1);
  EXPECT_FALSE(std::filesystem::exists(cached(terrain, "0_0") + ".tmp"));
}
