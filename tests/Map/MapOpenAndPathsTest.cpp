// Opening a map and the path jobs: the map scale and its setting, the
// world-map scale from the terrain's base row (a first opening included),
// the recording indicator and the debug grid; the single A* request on the
// decode threads (none while its job waits, then its path, then a new
// request), the roles each search counts as blocks, the tile-graph
// searches direct and through the path-search thread, and the comparison
// ids.
#include <gtest/gtest.h>

#include <climits>

#include "Base/ClientCfg.h"
#include "Base/NeighbourCalls.h"
#include "Map/MapTileInfoMgr.h"
#include "Map/MapTileSearchPathMgr.h"
#include "MapWorldFixture.h"
#include "platform/engine/nodes/DrawNode.h"

namespace {

// 12 x 8 tiles of 48 x 32; a wall at x = 5 from y = 0 to 6, open at y = 7.
std::string wallGrid() {
  std::string rows;
  // The text starts with row y = 7 and goes down to y = 0. Row 7 is open and the seven below it
  // have # at index 5, so column 5 can be crossed only at (5, 7).
  for (int y = 7; y >= 0; --y) rows += y == 7 ? "............\n" : ".....#......\n";
  return rows;
}

// Adds to the shared map world a walled map, roles standing on chosen tiles and a way to copy a
// request's path. Tests that call openWalled start with an open map and the player on tile (1, 1);
// the others set up what they need.
class MapPaths : public MapWorldTest {
 protected:
  // Tables, objects and terrain are written before readTables, and the player stands on his tile
  // before the map opens. The wall is written with the terrain, under the copy name, while the run
  // area is written with the map's own objects. That area, {10,0,11,1}, holds tile (10, 1), which
  // the blocking test uses.
  void openWalled() {
    const std::string map = named("m");
    const std::string copy = named("t");
    const std::string objects = plist::document(plist::dict(
        {{"sme_tag_area", plist::objectList({plist::Object(18, 0, "run", "", "{10,0,11,1}")})}}));
    writeMaps({{1, map, copy}});
    writeObjects({{map, "", {{"data.plist", objects}}}});
    writeTerrains({{copy,
                    mapsource::baseCells(48, 32, "md5"),
                    {{"grid.txt", wallGrid()}, {"data.plist", plist::base(0, "{1,1}", "1", "")}}}});
    readTables();
    m_player.standAt(engine::Vec2(50, 50), CCMapPoint(1, 1));
    ASSERT_TRUE(openById(1));
  }

  // m_standing owns the role and the world's role table holds only a bare pointer to it, so that
  // table has to be cleared before m_standing.
  TileRole* standing(uint32_t id, eCreatureType kind, const CCMapPoint& tile) {
    m_standing.push_back(std::make_unique<TileRole>(id, kind, tile));
    m_roles.roles[id] = m_standing.back().get();
    return m_standing.back().get();
  }

  static std::vector<CCMapPoint> path(const MapManager::stuFinderAStar& request) {
    return std::vector<CCMapPoint>(request._mapFinder.begin(), request._mapFinder.end());
  }

  std::vector<std::unique_ptr<TileRole>> m_standing;
};

engine::Vec2 basePosition() { return MapManager::getInstance()->getMapNode()->getPosition(); }

// The base node is moved by (480, 320) times 1 - scale, which keeps the centre of the 960 x 640
// design in place. 1.5 gives (-240, -160); 3.0 is first held to 2.0. With 1.333 the offsets
// -159.84 and -106.56 lose their fractions and become -159 and -106.
TEST_F(MapPaths, ScaleClampsAndGrowsRoundTheDesignCentre) {
  const struct {
    float asked, stored;
    engine::Vec2 position;
  } cases[] = {{0.5f, 1.0f, {0, 0}},
               {1.0f, 1.0f, {0, 0}},
               {1.5f, 1.5f, {-240, -160}},
               {3.0f, 2.0f, {-480, -320}},
               {1.333f, 1.333f, {-159, -106}}};
  maps()->getMapNode();
  for (const auto& c : cases) {
    maps()->scaleMap(c.asked);
    EXPECT_FLOAT_EQ(maps()->getScaleMap(), c.stored) << c.asked;
    EXPECT_FLOAT_EQ(maps()->getMapNode()->getScale(), c.stored);
    EXPECT_EQ(basePosition(), c.position) << c.asked;
  }
}

// The setting is a percentage added to 1, read when the base node is made.
TEST_F(MapPaths, TheScaleSettingAtTheFirstOpening) {
  readTables();
  // 150 would give 2.5 and is held to 2.0; -20 would give 0.8 and is raised to 1.0.
  const struct {
    int setting;
    float scale;
  } cases[] = {{50, 1.5f}, {0, 1.0f}, {150, 2.0f}, {-20, 1.0f}};
  for (const auto& c : cases) {
    // Drops the base node of the previous case, so that the opening below makes a new one and
    // reads the new setting.
    maps()->destroy(true);
    ClientCfg::getInstance()->setScaleMap(c.setting);
    maps()->openMap();
    EXPECT_FLOAT_EQ(maps()->getScaleMap(), c.scale) << c.setting;
    EXPECT_EQ(maps()->getMapNode()->getParent(), scene());
  }
  ClientCfg::getInstance()->setScaleMap(0);
}

// From the terrain's base row, so a map not yet loaded has it too.
TEST_F(MapPaths, WorldMapScaleFromTheBaseRow) {
  // A terrain's size in pixels is its tile count times its tile size: 100 x 48 by 100 x 32 gives
  // 4800 x 3200, and 16 x 50 by 20 x 30 gives 800 x 600. For the first the larger ratio is about
  // 0.092, so the lower limit of 0.25 applies; for the second it is 0.55 against about 0.458.
  writeMaps({{1, named("big"), named("tb")}, {2, named("small"), named("ts")}});
  writeObjects({});
  writeTerrains({{named("tb"), mapsource::baseCells(48, 32, "a", 100, 100), {}},
                 {named("ts"), mapsource::baseCells(50, 30, "b", 16, 20), {}}});
  readTables();
  maps()->changeMap(1);
  maps()->openMap();
  EXPECT_EQ(maps()->getMap()->getContentSize(), engine::Size(0, 0)) << "not loaded yet";
  EXPECT_FLOAT_EQ(maps()->getWorldMapScale(), 0.25f) << "max(440 / 4800, 275 / 3200) is raised";
  maps()->closeMap(false);
  maps()->changeMap(2);
  maps()->openMap();
  EXPECT_FLOAT_EQ(maps()->getWorldMapScale(), 0.55f) << "max(440 / 800, 275 / 600)";
}

TEST_F(MapPaths, AnOpeningWithoutAMapNodeStopsAfterItsLogLine) {
  readTables();
  android::LogCapture log;
  maps()->openMap();
  // No map was chosen with changeMap, so the name between the brackets is empty.
  EXPECT_TRUE(log.contains("open map []error"));
  EXPECT_EQ(maps()->getMap(), nullptr);
  EXPECT_FALSE(m_world.attached) << "not attached to a missing map";
  EXPECT_EQ(MapManagerTestAccess::mask(maps()), nullptr);
  EXPECT_FALSE(log.contains("open map end"));
}

TEST_F(MapPaths, RecordingIndicator) {
  readTables();
  const size_t before = scene()->getChildrenCount();
  maps()->showRecording(false);
  maps()->showStopRecord(true);
  EXPECT_EQ(scene()->getChildrenCount(), before) << "nothing made before the layer";
  // The first request to show makes the layer with its recording node; the stop node is added only
  // when it is first asked for.
  maps()->showRecording(true);
  ASSERT_EQ(scene()->getChildrenCount(), before + 1);
  engine::Node* layer = scene()->getChildren().back();
  EXPECT_EQ(layer->getLocalZOrder(), 10000);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  engine::Node* recording = layer->getChildren()[0];
  EXPECT_EQ(recording->getPosition(), engine::Vec2(480, 320));
  maps()->showStopRecord(true);
  ASSERT_EQ(layer->getChildrenCount(), 2u);
  engine::Node* stop = layer->getChildren()[1];
  EXPECT_TRUE(stop->isVisible());
  EXPECT_FALSE(recording->isVisible()) << "one of the two shows";
  maps()->showStopRecord(false);
  EXPECT_FALSE(stop->isVisible());
  EXPECT_TRUE(recording->isVisible());
  // Hiding switches off the layer itself and leaves it in the scene, so the next
  // showRecording(true) uses it again.
  maps()->showRecording(false);
  EXPECT_FALSE(layer->isVisible());
  maps()->showRecording(true);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(scene()->getChildrenCount(), before + 1) << "one layer";
}

TEST_F(MapPaths, GridLinesAndTheirSwitch) {
  openWalled();
  engine::Layer* grid = MapManagerTestAccess::gridLayer(maps());
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->isVisible());
  maps()->ShowLine(true);
  EXPECT_TRUE(grid->isVisible());
  maps()->ShowLine(false);
  EXPECT_FALSE(grid->isVisible());
  maps()->updateMapGird();
  ASSERT_EQ(grid->getChildrenCount(), 1u);
  engine::Node* lines = grid->getChildren()[0];
  EXPECT_EQ(lines->getChildrenCount(), 20u + 20u) << "960 / 48 columns, 640 / 32 rows";
  auto* first = dynamic_cast<engine::DrawNode*>(lines->getChildren()[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->getShapes().size(), 1u);
  maps()->updateMapGird();
  EXPECT_EQ(lines->getChildrenCount(), 40u) << "the window did not move";
}

TEST_F(MapPaths, TheSingleRequestWaitsForItsJobThenGivesItsPath) {
  openWalled();
  const CCMapPoint start(1, 1);
  const CCMapPoint end(9, 1);
  // One job per decode thread keeps them all occupied, so the path job has to stay queued.
  // waitRunning makes sure each job has started before the request is posted; otherwise a free
  // thread could finish the path early.
  BusyJob busy[ZrAnimationCache::kDecodeThreads];
  for (BusyJob& job : busy) ZrAnimationCache::getInstance()->addThreadInstance("busy", &job);
  for (BusyJob& job : busy) job.waitRunning();
  EXPECT_EQ(maps()->findPathThread(start, end, false), nullptr) << "queued";
  EXPECT_EQ(maps()->findPathThread(start, end, false), nullptr) << "working";
  EXPECT_EQ(MapManagerTestAccess::request(maps())._nFinderAStarStatus, 1u);
  for (BusyJob& job : busy) job.open();
  MapManager::stuFinderAStar* done = nullptr;
  // Each round asks again with the same tiles, which is how a caller learns that the job is done:
  // the pointer stays null until then.
  ASSERT_TRUE(tickUntil([&] { return (done = maps()->findPathThread(start, end, false)); }));
  const std::vector<CCMapPoint> found = path(*done);
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found.front(), start);
  EXPECT_EQ(found.back(), end);
  // Start and end lie on either side of the wall at y = 1, so the way has to go up to (5, 7), the
  // single gap.
  EXPECT_TRUE(std::find(found.begin(), found.end(), CCMapPoint(5, 7)) != found.end())
      << "round the wall's end";
  EXPECT_EQ(maps()->findPathThread(start, end, false), done) << "collected again";

  // Other tiles clear the old answer and start again; so do a restart and a
  // reload.
  EXPECT_EQ(maps()->findPathThread(start, CCMapPoint(3, 3), false), nullptr);
  ASSERT_TRUE(tickUntil([&] { return maps()->findPathThread(start, CCMapPoint(3, 3), false); }));
  EXPECT_EQ(path(MapManagerTestAccess::request(maps())).back(), CCMapPoint(3, 3));
  EXPECT_EQ(maps()->findPathThread(start, CCMapPoint(3, 3), true), nullptr) << "a restart";
  ASSERT_TRUE(tickUntil([&] { return maps()->findPathThread(start, CCMapPoint(3, 3), false); }));
  maps()->reloadAstarFinder();
  EXPECT_EQ(maps()->findPathThread(start, CCMapPoint(3, 3), false), nullptr) << "a reload";
  ASSERT_TRUE(tickUntil([&] { return maps()->findPathThread(start, CCMapPoint(3, 3), false); }));

  // A goal that cannot be reached still finishes, without a path.
  ASSERT_TRUE(tickUntil([&] { return maps()->findPathThread(start, CCMapPoint(5, 3), false); }));
  // (5, 3) is a wall tile. The request pointer is returned all the same, so a caller has to check
  // the path for emptiness and not just the pointer.
  EXPECT_TRUE(path(MapManagerTestAccess::request(maps())).empty());
}

TEST_F(MapPaths, NoRequestWithoutAMapNode) {
  readTables();
  ASSERT_EQ(maps()->getMap(), nullptr);
  // Without a map each kind of search gives its own empty answer: null, an empty list, 0 for a
  // direct comparison and -1 for a threaded one.
  EXPECT_EQ(maps()->findPathThread(CCMapPoint(1, 1), CCMapPoint(2, 2), false), nullptr);
  EXPECT_EQ(MapManagerTestAccess::request(maps())._nFinderAStarStatus, 0u) << "nothing queued";
  EXPECT_TRUE(maps()->SearchTilePath(CCMapPoint(1, 1), CCMapPoint(2, 2)).empty());
  EXPECT_EQ(maps()->CompareTilePath(CCMapPoint(1, 1), CCMapPoint(2, 2), CCMapPoint(3, 3)), 0);
  EXPECT_TRUE(maps()->ThreadSearchTilePath(CCMapPoint(1, 1), CCMapPoint(2, 2)).listPath.empty());
  const ComparePathInfo fresh =
      maps()->ThreadCompareTilePath(CCMapPoint(1, 1), CCMapPoint(2, 2), CCMapPoint(3, 3), 1, 2, 3);
  EXPECT_EQ(fresh.iResult, -1);
  EXPECT_GT(fresh.id, 0);
}

// Which roles each kind of search counts as blocks: the direct searches
// (single A* and the direct tile-graph searches) and the threaded ones.
TEST_F(MapPaths, RolesThatBlockEachKindOfSearch) {
  openWalled();
  // The threaded requests stay in their slot, unanswered, to be read.
  MapTileSearchPathMgr::getInstance()->closeSearchThread();
  MapTileInfoMgr* graph = maps()->getMap()->getMapTileInfoMgr();
  ASSERT_NE(graph, nullptr);
  const CCMapPoint tile(7, 3);
  const CCMapPoint freeRun(10, 1);
  // people and monster are the values given to setCross: 1 lets players or monsters be walked
  // through. The two kinds of search differ in three rows: an npc that does not block, and an npc
  // or a rock when everything may be passed, count as blocks for the threaded search alone. The
  // run area frees a player's tile but not an npc's.
  const struct {
    const char* what;
    eCreatureType kind;
    bool rock, blocks, dead, active, inFreeRun;
    int people, monster;
    bool direct, threaded;
  } cases[] = {
      {"player", CT_PLAYER, false, true, false, true, false, 0, 0, true, true},
      {"player, players pass", CT_PLAYER, false, true, false, true, false, 1, 0, false, false},
      {"player, monsters pass", CT_PLAYER, false, true, false, true, false, 0, 1, true, true},
      {"monster", CT_MONSTER, false, true, false, true, false, 0, 0, true, true},
      {"monster, monsters pass", CT_MONSTER, false, true, false, true, false, 0, 1, false, false},
      {"monster not blocking", CT_MONSTER, false, false, false, true, false, 0, 0, false, false},
      {"npc, all pass", CT_NPC, false, true, false, true, false, 1, 1, false, true},
      {"npc not blocking", CT_NPC, false, false, false, true, false, 0, 0, false, true},
      {"npc on free run", CT_NPC, false, true, false, true, true, 0, 0, true, true},
      {"rock, all pass", CT_MONSTER, true, true, false, true, false, 1, 1, false, true},
      {"rock, monsters pass", CT_MONSTER, true, true, false, true, false, 0, 1, true, true},
      {"player on free run", CT_PLAYER, false, true, false, true, true, 0, 0, false, false},
      {"dead monster", CT_MONSTER, false, true, true, true, false, 0, 0, false, false},
      {"inactive player", CT_PLAYER, false, true, false, false, false, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    // The table of bare pointers goes first, so it is at no time left pointing at deleted roles.
    m_roles.roles.clear();
    m_standing.clear();
    const CCMapPoint at = c.inFreeRun ? freeRun : tile;
    TileRole* role = standing(30, c.kind, at);
    role->rock = c.rock;
    role->blocks = c.blocks;
    role->dead = c.dead;
    role->active = c.active;
    maps()->setCross(c.people, c.monster);
    // Tiles are numbered along the rows of the 12-wide grid: (7, 3) is 7 + 36 = 43 and (10, 1) is
    // 10 + 12 = 22.
    const int key = at._X + at._Y * 12;
    // Only the set of blocked tiles matters here, not the path. Both searches fill the same set,
    // so it is read after each one. The role's tile is neither start nor goal.
    maps()->SearchTilePath(CCMapPoint(0, 0), CCMapPoint(0, 7));
    EXPECT_EQ(graph->getSearchBlockTile().contains(key), c.direct) << c.what << ", direct";
    maps()->ThreadSearchTilePath(CCMapPoint(0, 0), CCMapPoint(0, 7));
    EXPECT_EQ(graph->getSearchBlockTile().contains(key), c.threaded) << c.what << ", threaded";
    // Frees the slot of the unanswered search, so that the next case, with the same start and
    // goal, posts anew and gathers its blocks again.
    graph->clearThreadSearchTilePath();
  }
  // The passing flags live in the shared manager and the search thread was closed at the start, so
  // both are put back for later tests.
  m_roles.roles.clear();
  maps()->setCross(0, 0);
  MapTileSearchPathMgr::getInstance()->openSearchThread();
}

// The single request lets a role stand on its goal; the direct tile-graph
// searches block it there too.
TEST_F(MapPaths, ARoleOnTheGoal) {
  openWalled();
  const CCMapPoint goal(3, 4);
  // One monster on the goal and one on (2, 2), close to the direct way, tell a goal left open from
  // roles being ignored altogether.
  standing(31, CT_MONSTER, goal);
  standing(32, CT_MONSTER, CCMapPoint(2, 2));
  ASSERT_TRUE(tickUntil([&] { return maps()->findPathThread(CCMapPoint(1, 1), goal, false); }));
  const std::vector<CCMapPoint> found = path(MapManagerTestAccess::request(maps()));
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.back(), goal);
  EXPECT_TRUE(std::find(found.begin(), found.end(), CCMapPoint(2, 2)) == found.end())
      << "the other role blocks";
  maps()->SearchTilePath(CCMapPoint(1, 1), goal);
  EXPECT_TRUE(maps()->getMap()->getMapTileInfoMgr()->getSearchBlockTile().contains(3 + 4 * 12));
}

TEST_F(MapPaths, DirectTileGraphSearches) {
  openWalled();
  const std::vector<CCMapPoint> found = maps()->SearchTilePath(CCMapPoint(1, 1), CCMapPoint(9, 1));
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), CCMapPoint(1, 1));
  EXPECT_EQ(found.back(), CCMapPoint(9, 1));
  // The result is the number of the nearer goal: (2, 2) is one step off, while (9, 1) lies behind
  // the wall. Swapping the goals gives 1.
  EXPECT_EQ(maps()->CompareTilePath(CCMapPoint(1, 1), CCMapPoint(9, 1), CCMapPoint(2, 2)), 2)
      << "the second goal is nearer";
  EXPECT_EQ(maps()->CompareTilePath(CCMapPoint(1, 1), CCMapPoint(2, 2), CCMapPoint(9, 1)), 1);
}

// Through the path-search thread of the map's terrain: empty until it has
// answered, then its answer (a search's slot is freed by collecting it).
// The rebuilt grid finder of the map, under the map's name, takes its
// blocks from the terrain's grid.
TEST_F(MapPaths, TheGraphRebuildBlocksWhereTheGridDoes) {
  openWalled();
  EXPECT_EQ(maps()->getAstarFinding(maps()->getMapName(), false), nullptr) << "none before";
  maps()->newGraph();
  AStarPathFinder* finder = maps()->getAstarFinding(maps()->getMapName(), false);
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(maps()->getAstarFinding("elsewhere", false), nullptr);
  std::vector<MapPoint*> found;
  ASSERT_TRUE(finder->findEx(MapPoint(1, 1), MapPoint(9, 1), found, true));
  std::vector<CCMapPoint> tiles;
  for (const MapPoint* step : found) tiles.emplace_back(step->x, step->y);
  EXPECT_TRUE(std::find(tiles.begin(), tiles.end(), CCMapPoint(5, 7)) != tiles.end())
      << "round the wall's end";
  for (const CCMapPoint& tile : tiles) EXPECT_FALSE(tile._X == 5 && tile._Y < 7);
  maps()->newGraph();
  // A second rebuild keeps the finder object, so a pointer taken earlier still compares equal.
  EXPECT_EQ(maps()->getAstarFinding(maps()->getMapName(), false), finder) << "the same, again";
}

TEST_F(MapPaths, ThreadedSearchesAndComparisonsOverFrames) {
  openWalled();
  MapTileInfoMgr* graph = maps()->getMap()->getMapTileInfoMgr();
  const CCMapPoint start(1, 1);
  SearchPathInfo answer = maps()->ThreadSearchTilePath(start, CCMapPoint(9, 1));
  EXPECT_TRUE(answer.listPath.empty());
  ASSERT_TRUE(tickUntil([&] {
    // The call that brings the answer also frees the slot, so the answer has to be kept from that
    // very call.
    answer = maps()->ThreadSearchTilePath(start, CCMapPoint(9, 1));
    return !answer.listPath.empty();
  }));
  EXPECT_EQ(answer.iResult, 1);
  EXPECT_EQ(answer.listPath.front().iX, 1);
  EXPECT_EQ(answer.listPath.back().iX, 9);
  EXPECT_FALSE(graph->isSearch(1, 1, 9, 1)) << "collected";

  ComparePathInfo compare;
  // iResult stays -1 until the thread has answered. Here it becomes 2, as (2, 3) is nearer than
  // the goal behind the wall, and the id given for that goal, 9, comes back as ulEndID2.
  ASSERT_TRUE(tickUntil([&] {
    compare = maps()->ThreadCompareTilePath(start, CCMapPoint(9, 1), CCMapPoint(2, 3), 7, 8, 9);
    return compare.iResult != -1;
  }));
  EXPECT_EQ(compare.iResult, 2);
  EXPECT_EQ(compare.ulEndID2, 9u);
  // Unlike a search, a comparison is not freed by being read, so the same question finds the same
  // answer again.
  const ComparePathInfo again =
      maps()->ThreadCompareTilePath(start, CCMapPoint(9, 1), CCMapPoint(2, 3), 7, 8, 9);
  EXPECT_EQ(again.iResult, 2) << "the answer stays in its slot";
  EXPECT_TRUE(graph->isCompare(1, 1, 9, 1, 2, 3, 7, 8, 9));
}

// Each call takes the next id, and after the largest int the next is 1.
TEST_F(MapPaths, ComparisonIdsWrapToOne) {
  openWalled();
  // Starts one below the largest int, so the three calls pass over the wrap: 2147483647, then 1,
  // then 2. Zero and the negative numbers are skipped.
  ComparePathInfo::index = INT_MAX - 1;
  int other = 0;
  // New goals each time, so each call posts and hands back its own record.
  const auto ask = [&] {
    // The second goals run (3, 1), (3, 2), (3, 3); a repeated one would find the earlier record
    // with its old id.
    ++other;
    return maps()
        ->ThreadCompareTilePath(CCMapPoint(1, 1), CCMapPoint(2, 2), CCMapPoint(3, other), 1, 2, 3)
        .id;
  };
  EXPECT_EQ(ask(), INT_MAX);
  EXPECT_EQ(ask(), 1);
  EXPECT_EQ(ask(), 2);
}

}  // namespace
