// The local player on a real map: builder maps of 48 x 32 tiles opened
// through the map manager, which is the player's map face (blocks, tile
// centres, triggers and the path-search thread), the roles' map, and the
// player's messages recorded by the test server. Frames run as the world
// scene runs them: the roles, the engine, the map.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Map/MapPlayerSource.h"
#include "Map/MapTileSearchPathMgr.h"
#include "MapWorldFixture.h"
#include "Role/LocalPlayerStates.h"
#include "support/PlayerTest.h"

namespace testmapplayer {

constexpr int kWidth = 24;
constexpr int kHeight = 20;

class MapPlayerTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::filesystem::create_directories(m_data.file("DB"));
    std::filesystem::create_directories(m_writable.file("DB"));
    // The settings store keeps the folder it was first made in.
    ClientCfg::getInstance();
    m_oldWritable = files()->getWritablePath();
    std::vector<std::string> paths = files()->getSearchPaths();
    paths.push_back(m_data.path());
    files()->setSearchPaths(paths);
    files()->setWritablePath(m_writable.path());
    ZrAnimationCache::getInstance()->init();
    m_world.scene = scene();
    setMapWorld(&m_world);
    setMapNpcTalk(&m_talk);
    SkillManager::getInstance()->setHangUp(false, 0);
    run("arrivals = 0 function OnArrive() arrivals = arrivals + 1 end");
  }
  void TearDown() override {
    closeMapsOnceSettled(maps(), [this](auto done) { return tickUntil(done); });
    MapTileSearchPathMgr::getInstance()->openSearchThread();
    setMapWorld(nullptr);
    setMapNpcTalk(nullptr);
    files()->setWritablePath(m_oldWritable);
    PlayerTest::TearDown();
  }

  static MapManager* maps() { return MapManager::getInstance(); }
  static std::string named(const std::string& name) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           name;
  }

  using Free = std::function<bool(int, int)>;

  // Writes kWidth x m_height maps of 48 x 32 tiles, map id k + 1 with the
  // free tiles of maps[k], and opens the first.
  void open(const std::vector<Free>& free) {
    std::string mapinfo = "id:INTEGER,mapid,mapcopy,mapname,NormalSceneType:INTEGER\n";
    std::vector<mapsource::Row> objects, terrains;
    for (size_t k = 0; k < free.size(); ++k) {
      std::string grid;
      for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) grid += free[k](x, y) ? '.' : '#';
        grid += '\n';
      }
      const std::string map = named("m" + std::to_string(k));
      const std::string copy = named("t" + std::to_string(k));
      mapinfo += std::to_string(k + 1) + "," + map + "," + copy + "," + map + ",0\n";
      objects.push_back({map, "", {{"data.plist", objectData(k)}}});
      terrains.push_back({copy,
                          mapsource::baseCells(48, 32, "md5"),
                          {{"grid.txt", grid}, {"data.plist", plist::base(0, "{1,1}", "1", "")}}});
    }
    databuilder::DataBuilder tables;
    ASSERT_TRUE(tables.addCsv("Mapinfo", mapinfo) &&
                tables.write(m_data.file("DB/Mapinfo.db"), build_settings::kDataKey))
        << tables.error();
    mapsource::build(m_data, "objects", "mapid", objects, "basemap", m_data.file("DB/mapXML.db"));
    mapsource::build(m_data, "terrains", mapsource::kBaseHeader, terrains, "basemap",
                     m_writable.file("DB/mapBaseXML.db"));
    maps()->loadBaseMap();
    maps()->loadCustomMap();
    MapManagerTestAccess::relistenTouches(maps());
    enter(1);
  }
  void open(const Free& free) { open(std::vector<Free>{free}); }
  // The object data of map k + 1 (its triggers among them); none here.
  virtual std::string objectData(size_t) const { return plist::document(plist::dict({})); }

  // Enters the map of the id as the world's map change does and makes it
  // the roles' and the local player's map; the player stands on the centre
  // of (10, 10), nothing sent yet.
  void enter(unsigned id) {
    if (maps()->getMap()) {
      ASSERT_TRUE(tickUntil(
          [&] { return MapManagerTestAccess::request(maps())._nFinderAStarStatus != 1; }));
      maps()->closeMap(false);
    }
    maps()->changeMap(id);
    maps()->openMap();
    ASSERT_NE(maps()->getMap(), nullptr);
    ASSERT_TRUE(tickUntil([&] {
      maps()->update(0);
      return MapManagerTestAccess::enterCount(maps()) >= 1;
    }));
    setRoleMap(maps());
    setPlayerMap(&m_face);
    local->getStateMachine()->ChangeState(LocalPlayerStateStand::getInstance());
    local->setPosition(at(10, 10));
    LocalPlayerStateStand::getInstance()->_lastPos = local->getPosition();
    frame(0);
    forget();
    run("arrivals = 0");
  }

  // One frame as the world scene runs it: the roles, the engine, the map.
  void frame(float dt) {
    roles->update(dt);
    director()->tick(dt);
    maps()->update(dt);
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void hold(eOctDir dir, float dt) {
    local->runWithDir(dir, false, false);
    frame(dt);
  }
  // Frames of 0.25 s until the automatic run is over (the search thread
  // answers between them), then a second for the last stand.
  bool runOut() {
    const bool over = tickUntil([&] {
      frame(0.25f);
      return !local->_bAutoRun;
    });
    frames(4, 0.25f);
    return over;
  }

  static engine::Vec2 at(int x, int y) { return maps()->getMapForTitle({x, y}); }
  std::string arrivals() { return eval("arrivals"); }

  int m_height = kHeight;  // tiles, of the maps open() writes
  TempFolder m_data{"playermapdata"};
  TempFolder m_writable{"playermapwritable"};
  std::string m_oldWritable;
  FakeMapWorld m_world;
  FakeNpcTalk m_talk;
  MapPlayerSource m_face;
};

inline bool everywhere(int, int) { return true; }

}  // namespace testmapplayer
