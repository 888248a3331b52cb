// A map's background chunk file on arbitrary bytes: the file is put in
// the terrain's cache folder and a chunk node of a loaded map loads it on
// the real loader threads (the decode stage, a download from a content
// server that refuses every connection, the paint stage on the main
// thread), until its stages have ended. Then its texture is checked.
//
// Input: the first byte, when odd, stamps the terrain's MD5 text into the
// head (so the picture is decoded); the rest is the file.
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/CZMPNode.h"
#include "Map/MapManager.h"
#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"

struct MapManagerTestAccess {
  static void addRows(const std::string& map, const stdBaseMapInfoDB& base) {
    static std::deque<stuMapInfoDB> rows;
    rows.push_back({});
    rows.back().mapid = map;
    rows.back().mapcopy = base.name;
    MapManager* maps = MapManager::getInstance();
    maps->_mapMapInfoDBForMapID[map] = &rows.back();
    maps->_mapBoxSize[base.name] = base;
  }
};

namespace {

constexpr const char* kMd5 = "0123456789abcdef0123456789abcdef";

// A map node made once, with the view's chunk (0, 0) in use.
class Map {
 public:
  Map() {
    // The HTTP library sets up OpenSSL now, so that it is torn down at exit
    // after this map has ended the loader threads that used it.
    CDownloader();
    char pattern[] = "/tmp/fuzz_chunk_XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    m_root = pattern;
    engine::FileUtils::getInstance()->setWritablePath(m_root + "/");
    DownloadSettings settings;
    settings.contentServer = "http://127.0.0.1:9/";
    settings.connectTimeoutSeconds = 5;
    settings.timeoutSeconds = 5;
    setDownloadSettings(settings);
    ZrAnimationCache::getInstance()->init();
    stdBaseMapInfoDB base;
    base.name = "t";
    base.w = base.h = 64;
    base.tw = base.th = 16;
    base.md5 = kMd5;
    MapManagerTestAccess::addRows("m", base);
    m_map = CCTMXTiledMapFast::create("m");
    FUZZ_CHECK(m_map != nullptr);
    m_map->retain();
  }
  ~Map() {
    ZrAnimationCache::getInstance()->SetThreadEnd();
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  std::string chunkPath() const { return m_root + "/map/t/0_0.map"; }
  CCTMXTiledMapFast* map() const { return m_map; }

 private:
  std::string m_root;
  CCTMXTiledMapFast* m_map = nullptr;
};

// Runs frames until the node's stages have ended and its hold is back.
void runUntilIdle(const CZMPNode* node) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!node->isFree() || node->getReferenceCount() > 1) {
    FUZZ_CHECK(std::chrono::steady_clock::now() < deadline);
    engine::Director::getInstance()->tick(0);
    std::this_thread::yield();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Map map;
  std::string file(reinterpret_cast<const char*>(data), size);
  const bool stamp = !file.empty() && (file[0] & 1);
  if (!file.empty()) file.erase(0, 1);
  if (stamp && file.size() >= CZMPNode::kHeadSize) {
    std::memset(file.data() + 4, 0, 64);
    std::memcpy(file.data() + 4, kMd5, std::strlen(kMd5));
  }
  std::filesystem::create_directories(map.chunkPath().substr(0, map.chunkPath().rfind('/')));
  FUZZ_CHECK(engine::FileUtils::getInstance()->writeStringToFile(file, map.chunkPath()));

  auto* node = new CZMPNode();
  node->loadZMP(0, 0, 0, map.map());
  runUntilIdle(node);
  FUZZ_CHECK(node->getDownLoadCount() <= CZMPNode::kMaxDownloads);
  ZrTexture2D* texture = node->getTexture();
  FUZZ_CHECK(texture != nullptr);
  if (texture->isStatusOK()) {
    FUZZ_CHECK(texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0);
  }
  node->freeNode();
  node->release();
  fuzz::quietLog().endInput();
  return 0;
}
