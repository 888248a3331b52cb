// Tile block tests per second of the map manager beside the map node's own
// test on the same tiles in the same run. The map is a 128 x 128 builder
// map with 20 doors in its object data, opened by the map manager as the
// world does (the tables made by the data builder, the load on the loader
// threads), with no role standing anywhere. Each iteration tests every
// tile of a 64 x 64 window, doors among them, once through
// MapManager::isBlock(x, y, false) and once through the node's
// isBlock(tile); "manager_over_node" is the manager's time over the node's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Base/ClientCfg.h"
#include "Base/DataKey.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/MapWorld.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kSide = 128;
constexpr int kDoors = 20;
constexpr int kWindow = 64;

class BenchWorld : public MapWorld {
 public:
  engine::Node* getScene() const override { return scene; }
  bool isAttached() const override { return attached; }
  void setAttached(bool on) override { attached = on; }
  bool isGotoNewMap() const override { return false; }
  void closeMap() override {}

  engine::Node* scene = nullptr;
  bool attached = false;
};

// Houses on a street grid; the first line of the text is the top row.
std::string grid() {
  std::string text;
  for (int y = kSide - 1; y >= 0; --y) {
    for (int x = 0; x < kSide; ++x) text += (x % 8 < 3 && y % 8 < 3) ? '#' : '.';
    text += '\n';
  }
  return text;
}

// The tile of door i: free tiles of the window.
CCMapPoint doorTile(int i) { return CCMapPoint(4 + (i % 5) * 8, 5 + (i / 5) * 14); }

int doorsOpened(const MapManager& maps) {
  int count = 0;
  for (int i = 0; i < kDoors; ++i) count += maps.isDoor(doorTile(i)) != nullptr;
  return count;
}

// Each door a type-19 object of one tile.
std::string doors() {
  std::string frames;
  for (int i = 0; i < kDoors; ++i) {
    const int x = doorTile(i)._X;
    const int y = doorTile(i)._Y;
    const std::string corner = std::to_string(x) + "," + std::to_string(y);
    frames.append("<key>frame-").append(std::to_string(i));
    frames.append("</key><dict><key>type</key><string>19</string><key>HideTP</key>");
    frames.append("<string>0</string><key>name</key><string>door</string><key>TPname</key>");
    frames.append("<string></string><key>rect</key><string>{").append(corner).append(",");
    frames.append(corner).append("}</string><key>CustomSize</key><string>0</string></dict>");
  }
  std::string plist = "<plist version=\"1.0\"><dict><key>sme_tag_area</key><dict>";
  plist.append("<key>datesize</key><string>").append(std::to_string(kDoors));
  plist.append("</string><key>frames</key><dict>").append(frames);
  return plist.append("</dict></dict></dict></plist>");
}

class OpenedMap {
 public:
  OpenedMap() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/bench_map_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    m_root = pattern;
    for (const char* folder : {"/data/DB", "/writable/DB", "/terrains/town", "/objects/town01"}) {
      fs::create_directories(m_root + folder);
    }
    write("/terrains/town/grid.txt", grid());
    write("/terrains/town/data.plist",
          "<plist version=\"1.0\"><dict><key>HideMonster</key><string>0</string></dict></plist>");
    write("/terrains/basemap.csv",
          "mapid,TitleWidth:INTEGER,TitleHeight:INTEGER,scale:REAL,md5\ntown,48,32,1,bench\n");
    write("/objects/town01/data.plist", doors());
    write("/objects/basemap.csv", "mapid\ntown01\n");
    build(m_root + "/writable/DB/mapBaseXML.db", [&](databuilder::DataBuilder& b) {
      return b.addMapSource("basemap", m_root + "/terrains/basemap.csv");
    });
    build(m_root + "/data/DB/mapXML.db", [&](databuilder::DataBuilder& b) {
      return b.addMapSource("basemap", m_root + "/objects/basemap.csv");
    });
    build(m_root + "/data/DB/Mapinfo.db", [](databuilder::DataBuilder& b) {
      return b.addCsv("Mapinfo",
                      "id:INTEGER,mapid,mapcopy,mapname,NormalSceneType:INTEGER\n"
                      "1,town01,town,town01,0\n");
    });
    setSqliteKey(build_settings::kDataKey);
    // The settings store keeps the folder it is first made in, which must
    // outlive this one.
    ClientCfg::getInstance();
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    m_world.scene = scene;
    setMapWorld(&m_world);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({m_root + "/data/"});
    files->setWritablePath(m_root + "/writable/");
    ZrAnimationCache::getInstance()->init();
    MapManager* maps = MapManager::getInstance();
    maps->loadBaseMap();
    maps->loadCustomMap();
    maps->changeMap(1);
    maps->openMap();
    CCTMXTiledMapFast* map = maps->getMap();
    if (!map) std::abort();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // No local player: the view is held at the map's origin, as the camera
    // would hold it round the player.
    while (doorsOpened(*maps) != kDoors && std::chrono::steady_clock::now() < deadline) {
      director->tick(0);
      if (map->getLoadStatus() == 99) map->setLocalPostion(engine::Vec2(0, 0));
      maps->update(0);
      std::this_thread::yield();
    }
    if (doorsOpened(*maps) != kDoors) {
      std::fprintf(stderr, "bench_map: the map did not open with its %d doors\n", kDoors);
      std::abort();
    }
    // The map stays in memory; its files are done with.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  static OpenedMap& get() {
    static OpenedMap* map = new OpenedMap();
    return *map;
  }

 private:
  void write(const std::string& relative, const std::string& text) {
    engine::FileUtils::getInstance()->writeStringToFile(text, m_root + relative);
  }
  template <class Add>
  static void build(const std::string& path, Add add) {
    databuilder::DataBuilder builder;
    if (!add(builder) || !builder.write(path, build_settings::kDataKey)) {
      std::fprintf(stderr, "bench_map: %s\n", builder.error().c_str());
      std::abort();
    }
  }

  std::string m_root;
  BenchWorld m_world;
};

void BM_MapManagerIsBlock(benchmark::State& state) {
  OpenedMap::get();
  const MapManager* maps = MapManager::getInstance();
  const CCTMXTiledMapFast* node = maps->getMap();
  int managerBlocked = 0;
  int nodeBlocked = 0;
  bench::runBeside(
      state, "manager_over_node",
      [&] {
        int blocked = 0;
        for (int y = 0; y < kWindow; ++y) {
          for (int x = 0; x < kWindow; ++x) blocked += maps->isBlock(x, y, false);
        }
        benchmark::DoNotOptimize(blocked);
        managerBlocked = blocked;
        return true;
      },
      [&] {
        int blocked = 0;
        for (int y = 0; y < kWindow; ++y) {
          for (int x = 0; x < kWindow; ++x) blocked += node->isBlock(CCMapPoint(x, y));
        }
        benchmark::DoNotOptimize(blocked);
        nodeBlocked = blocked;
        return true;
      });
  // Closed doors block tiles the node finds free.
  state.counters["doors_blocking"] = managerBlocked - nodeBlocked;
  state.SetItemsProcessed(state.iterations() * kWindow * kWindow);
}
BENCHMARK(BM_MapManagerIsBlock)->UseManualTime();

}  // namespace
