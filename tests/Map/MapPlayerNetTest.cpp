// The local player on a real map: a builder map opened through the map
// manager, which is the player's map face (blocks, tile centres and the
// path-search thread), the player's messages recorded by the test server.
// A held direction walks tile by tile; a click-to-move finds its path on
// the search thread and walks or runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Map/MapPlayerSource.h"
#include "Map/MapTileSearchPathMgr.h"
#include "MapWorldFixture.h"
#include "Role/LocalPlayerStates.h"
#include "support/PlayerTest.h"

namespace {

using testplayer::face;
using testplayer::stand;
using testplayer::walk;
using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr int kWidth = 24;
constexpr int kHeight = 20;

class MapPlayerNetTest : public testplayer::PlayerTest {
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

  // Writes kWidth x kHeight maps of 48 x 32 tiles, map id k + 1 with the
  // free tiles of maps[k], and opens the first.
  void open(const std::vector<Free>& free) {
    std::string mapinfo = "id:INTEGER,mapid,mapcopy,mapname,NormalSceneType:INTEGER\n";
    std::vector<mapsource::Row> objects, terrains;
    for (size_t k = 0; k < free.size(); ++k) {
      std::string grid;
      for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) grid += free[k](x, y) ? '.' : '#';
        grid += '\n';
      }
      const std::string map = named("m" + std::to_string(k));
      const std::string copy = named("t" + std::to_string(k));
      mapinfo += std::to_string(k + 1) + "," + map + "," + copy + "," + map + ",0\n";
      objects.push_back({map, "", {{"data.plist", plist::document(plist::dict({}))}}});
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

  TempFolder m_data{"playermapdata"};
  TempFolder m_writable{"playermapwritable"};
  std::string m_oldWritable;
  FakeMapWorld m_world;
  FakeNpcTalk m_talk;
  MapPlayerSource m_face;
};

bool everywhere(int, int) { return true; }

TEST_F(MapPlayerNetTest, ADirectionHeldForFiveStepsWalksTileByTileAndStandsOnce) {
  open(everywhere);
  run("tiles = 0 function OnTile() tiles = tiles + 1 end");
  local->_movePosLuaFunc = "OnTile";
  const engine::Vec2 offset = (at(11, 10) - at(10, 10)) * 0.25f;
  hold(OD_RIGHT, 0);
  EXPECT_EQ(state(), LocalPlayerStateRun::getInstance());
  std::vector<Bytes> want = {walk(at(10, 10), at(11, 10)), face(0, at(11, 10) - at(10, 10))};
  EXPECT_EQ(sent(), want) << "told before anything moves";
  for (int step = 1; step <= 5; ++step) {
    const eOctDir wish = step == 5 ? OD_Num : OD_RIGHT;  // released during the last step
    for (int i = 0; i < 3; ++i) hold(wish, 0.25f);
    EXPECT_EQ(local->getPosition(), at(10 + step, 10) - offset) << step;
    EXPECT_EQ(sent(), want) << "nothing within step " << step;
    hold(wish, 0.25f);
    EXPECT_EQ(local->getPosition(), at(10 + step, 10)) << step;
    EXPECT_EQ(tile(), CCMapPoint(10 + step, 10)) << "the map's tile";
    if (step < 5) want.push_back(walk(at(10 + step, 10), at(11 + step, 10)));
    if (step == 5) want.push_back(stand("NET_SIC_stand", at(15, 10), {1000, 0}));
    EXPECT_EQ(sent(), want) << "the next message goes out in the frame step " << step << " ends";
  }
  frames(3, 0.25f);
  EXPECT_EQ(sent(), want) << "one stand after the release";
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
  EXPECT_EQ(eval("tiles"), "5") << "once per new tile";
}

TEST_F(MapPlayerNetTest, PositionsOnTheWayAreCutToWholePixels) {
  open(everywhere);
  const engine::Vec2 start = at(10, 10);
  hold(OD_RIGHT, 0);
  hold(OD_RIGHT, 0.1f);
  EXPECT_EQ(local->getPosition(), start + engine::Vec2(4, 0)) << "4.8 cut";
  hold(OD_RIGHT, 0.1f);
  EXPECT_EQ(local->getPosition(), start + engine::Vec2(9, 0)) << "9.6 cut";
}

TEST_F(MapPlayerNetTest, ABlockedFirstTileSendsNoMoveAndTurnsOnce) {
  open([](int x, int y) { return !(x == 11 && y == 10); });
  for (int i = 0; i < 5; ++i) hold(OD_RIGHT, 0.1f);
  EXPECT_EQ(sent(), (std::vector<Bytes>{face(kId, (at(11, 10) - at(10, 10)) * 1000.0f)}))
      << "the facing towards the tile centre, in thousandths";
  EXPECT_EQ(local->getPosition(), at(10, 10));
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
}

// Click-to-move on the path-search thread: where the run ends, the moves
// it sends and its arrivals.
TEST_F(MapPlayerNetTest, ClickToMoveOverTheSearchThread) {
  struct Move {
    CCMapPoint from, to;
    bool runs;
  };
  struct Case {
    const char* what;
    std::vector<CCMapPoint> free;  // none for an open map
    CCMapPoint dest, end;
    std::vector<Move> moves;
  };
  const std::vector<Case> cases = {
      {"the own tile", {}, {10, 10}, {10, 10}, {}},
      {"a straight path of five runs 2 + 2 then walks 1",
       {},
       {15, 10},
       {15, 10},
       {{{10, 10}, {12, 10}, true}, {{12, 10}, {14, 10}, true}, {{14, 10}, {15, 10}, false}}},
      {"a winding path is walked a tile per step",
       {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}},
       {14, 12},
       {14, 12},
       {{{10, 10}, {11, 10}, false},
        {{11, 10}, {12, 11}, false},
        {{12, 11}, {13, 11}, false},
        {{13, 11}, {14, 12}, false}}},
      {"a blocked destination ends on the last free tile before it",
       {{10, 10}, {11, 10}, {12, 10}, {13, 10}},
       {14, 10},
       {13, 10},
       {{{10, 10}, {12, 10}, true}, {{12, 10}, {13, 10}, false}}},
  };
  std::vector<Free> free;
  for (const Case& c : cases) {
    free.push_back([&tiles = c.free](int x, int y) {
      return tiles.empty() ||
             std::find(tiles.begin(), tiles.end(), CCMapPoint(x, y)) != tiles.end();
    });
  }
  open(free);
  unsigned id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (++id > 1) enter(id);
    if (HasFatalFailure()) return;
    local->runToPoint(at(c.dest._X, c.dest._Y), "OnArrive");
    ASSERT_TRUE(runOut());
    EXPECT_EQ(tile(), c.end);
    EXPECT_EQ(arrivals(), "1");
    std::vector<Bytes> moves;
    for (const auto& r : recorded()) {
      if (r.name == "NET_SIC_mouse_walk" || r.name == "NET_SIC_mouse_run") moves.push_back(r.bytes);
    }
    std::vector<Bytes> want;
    for (const Move& m : c.moves) {
      const engine::Vec2 a = at(m.from._X, m.from._Y), b = at(m.to._X, m.to._Y);
      want.push_back(m.runs ? testplayer::run(a, b) : walk(a, b));
    }
    EXPECT_EQ(moves, want);
    frames(8, 0.25f);
    EXPECT_EQ(arrivals(), "1") << "once per request";
    EXPECT_FALSE(local->_bAutoRun);
  }
}

// The arrival next to the player runs once while the search is pending:
// with the search thread closed the request stays unanswered.
TEST_F(MapPlayerNetTest, TheArrivalNextToThePlayerRunsOnceWhileTheSearchIsPending) {
  open(everywhere);
  MapTileSearchPathMgr::getInstance()->closeSearchThread();
  local->runToPoint(at(11, 10), "OnArrive");
  frames(5, 0.25f);
  EXPECT_EQ(arrivals(), "1") << "once, not on every pending frame";
  EXPECT_TRUE(local->_bAutoRun) << "the run stays wanted";
  MapTileSearchPathMgr::getInstance()->openSearchThread();
  ASSERT_TRUE(runOut());
  EXPECT_EQ(tile(), CCMapPoint(11, 10));
  EXPECT_EQ(arrivals(), "1") << "once per request";
  local->runToPoint(at(10, 10), "OnArrive");
  ASSERT_TRUE(runOut());
  EXPECT_EQ(arrivals(), "2") << "a new request arrives again";
}

}  // namespace
