// The local player on a real map: a builder map opened through the map
// manager, which is the player's map face (blocks, tile centres and the
// path-search thread), the player's messages recorded by the test server.
// A held direction walks tile by tile; a click-to-move finds its path on
// the search thread and walks or runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapPlayerFixture.h"

namespace {

using testmapplayer::everywhere;
using MapPlayerNetTest = testmapplayer::MapPlayerTest;

using testplayer::face;
using testplayer::stand;
using testplayer::walk;
using testserver::Bytes;
using Names = std::vector<std::string>;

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
