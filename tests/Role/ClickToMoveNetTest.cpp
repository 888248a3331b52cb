// Click-to-move and the automatic run over a real connection: the path
// found a frame or more after it was asked for, each path step as a walk
// or a run, the arrival and its once-per-request actions, the blocked
// destination, the automatic battle's aim, and the states that refuse a
// run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/SkillManager.h"
#include "GameUI/NPCMgr.h"
#include "Role/LocalPlayerStates.h"
#include "support/PlayerTest.h"

namespace {

using Names = std::vector<std::string>;

// The actions of a run are given by name: a test passes "OnArrive" to runToPoint, and the script
// function of that name counts its calls. The arrival checks compare that count, so they show both
// a missing arrival and a repeated one.
class ClickToMoveNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Setting the counter to 0 here lets each test count its arrivals from its own start.
    run("arrivals = 0 function OnArrive() arrivals = arrivals + 1 end");
  }
  void TearDown() override {
    // SkillManager is a singleton, so the automatic battle that one test turns on would otherwise
    // still be on in the next.
    SkillManager::getInstance()->setHangUp(false, 0);
    PlayerTest::TearDown();
  }
  // Frames of 0.25 s until the run is over, at most n.
  void runFor(int n) {
    // The loop stops as soon as _bAutoRun clears, but the four frames after it run in any case.
    // That extra second lets the last step finish and brings out an arrival or a message that
    // comes too late.
    for (int i = 0; i < n && local->_bAutoRun; ++i) frame(0.25f);
    frames(4, 0.25f);
  }
  // eval gives the script value as text, so the count is compared with "1", not 1.
  std::string arrivals() { return eval("arrivals"); }
};

TEST_F(ClickToMoveNetTest, ARunToTheOwnTileArrivesAtOnceWithoutAMove) {
  local->runToPoint(at(10, 10), "OnArrive");
  frame(0.25f);
  EXPECT_FALSE(local->_bAutoRun);
  EXPECT_EQ(arrivals(), "1");
  EXPECT_EQ(grid.stops, 1);
  // The run is already over here; a second of further frames shows that neither the arrival nor a
  // stop message follows it.
  frames(4, 0.25f);
  EXPECT_EQ(arrivals(), "1");
  EXPECT_TRUE(names().empty());
}

TEST_F(ClickToMoveNetTest, AStraightPathOfFiveTilesRunsTwoAndTwoThenWalksOne) {
  local->runToPoint(at(15, 10), "OnArrive");
  runFor(40);
  EXPECT_EQ(tile(), CCMapPoint(15, 10));
  // Each step sends three messages: the move, the facing and the stand. Five tiles split into 2 +
  // 2 + 1, so the moves are at indexes 0, 3 and 6, and the odd tile at the end is walked.
  EXPECT_EQ(names(), (Names{"NET_SIC_mouse_run", "NET_SIC_change_face", "NET_SIC_stand",
                            "NET_SIC_mouse_run", "NET_SIC_change_face", "NET_SIC_stand",
                            "NET_SIC_mouse_walk", "NET_SIC_change_face", "NET_SIC_stand"}));
  const auto got = sent();
  EXPECT_EQ(got[0], testplayer::run(at(10, 10), at(12, 10)));
  EXPECT_EQ(got[3], testplayer::run(at(12, 10), at(14, 10)));
  EXPECT_EQ(got[6], testplayer::walk(at(14, 10), at(15, 10)));
  EXPECT_EQ(arrivals(), "1");
  EXPECT_FALSE(local->_bAutoRun);
}

TEST_F(ClickToMoveNetTest, AWindingPathIsWalkedATilePerStep) {
  // The direction changes at each tile: along x, diagonal, along x, diagonal. No two steps in a
  // row go the same way, so there is no straight pair that could become one run.
  const std::vector<CCMapPoint> way = {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}};
  // Blocking the rest of the 15 by 15 square leaves the five tiles of the way as the one path the
  // search can find.
  for (int x = 5; x < 20; ++x)
    for (int y = 5; y < 20; ++y)
      if (std::find(way.begin(), way.end(), CCMapPoint(x, y)) == way.end())
        grid.blocked.insert({x, y});
  local->runToPoint(at(14, 12), "");
  runFor(40);
  EXPECT_EQ(tile(), CCMapPoint(14, 12));
  const auto got = sent();
  std::vector<testserver::Bytes> walks;
  for (const auto& m : got)
    if (testserver::id_of(m) == message_id_crc("NET_SIC_mouse_walk")) walks.push_back(m);
  // Five tiles make four steps. The assertion also guards the indexing of walks below.
  ASSERT_EQ(walks.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(walks[i],
              testplayer::walk(at(way[i]._X, way[i]._Y), at(way[i + 1]._X, way[i + 1]._Y)));
  EXPECT_EQ(std::count_if(got.begin(), got.end(),
                          [](const auto& m) {
                            return testserver::id_of(m) == message_id_crc("NET_SIC_mouse_run");
                          }),
            0);
}

TEST_F(ClickToMoveNetTest, ABlockedDestinationEndsTheRunOnTheLastFreeTileBeforeIt) {
  // The destination itself is blocked, so the run can end at best beside it, on (13, 10), and that
  // still counts as an arrival.
  grid.blocked = {{14, 10}};
  local->runToPoint(at(14, 10), "OnArrive");
  runFor(60);
  EXPECT_EQ(tile(), CCMapPoint(13, 10));
  EXPECT_FALSE(local->_bAutoRun) << "an empty path next to a blocked destination ends the run";
  EXPECT_EQ(arrivals(), "1");
  // The count is taken after the run has ended, so a search in the next eight frames would raise
  // it.
  const size_t before = grid.searches.size();
  frames(8, 0.25f);
  EXPECT_EQ(grid.searches.size(), before) << "no search goes on for ever";
  EXPECT_EQ(arrivals(), "1");
}

TEST_F(ClickToMoveNetTest, TheArrivalNextToThePlayerRunsOnceWhileTheSearchIsPending) {
  // The grid holds the path back for longer than the five frames below. The destination is the
  // neighbouring tile, so the arrival can come before there is a path, while _bAutoRun stays set.
  grid.pendingFor = 6;
  local->runToPoint(at(11, 10), "OnArrive");
  for (int i = 0; i < 5; ++i) frame(0.25f);
  EXPECT_EQ(arrivals(), "1") << "once, not on every pending frame";
  EXPECT_TRUE(local->_bAutoRun) << "the run stays wanted";
  runFor(20);
  EXPECT_EQ(tile(), CCMapPoint(11, 10));
  EXPECT_EQ(arrivals(), "1") << "once per request";
  // The player now stands on (11, 10), so this asks for the neighbouring tile again, and the
  // once-per-request rule starts afresh.
  local->runToPoint(at(10, 10), "OnArrive");
  runFor(20);
  EXPECT_EQ(arrivals(), "2") << "a new request arrives again";
}

TEST_F(ClickToMoveNetTest, ARunWithNoPathAsksAgainEveryFrame) {
  // The eight tiles round the player are blocked, so no path can leave (10, 10). The run isn't
  // given up: five frames make five searches.
  for (int x = 9; x <= 11; ++x)
    for (int y = 9; y <= 11; ++y)
      if (x != 10 || y != 10) grid.blocked.insert({x, y});
  local->runToPoint(at(20, 20), "OnArrive");
  frames(5, 0.25f);
  EXPECT_TRUE(local->_bAutoRun);
  EXPECT_EQ(grid.searches.size(), 5u);
  EXPECT_EQ(arrivals(), "0");
  EXPECT_TRUE(names().empty());
}

TEST_F(ClickToMoveNetTest, AnNpcNotInViewSkipsTheTalkButStillArrives) {
  NPCMgr::getInstance()->m_iNPCID = 0;
  local->runToPoint(at(10, 10), "OnArrive");
  // The NPC is added to a run that is already at its destination, so one frame settles both: the
  // arrival is counted and the wanted NPC type goes back to -1.
  local->runToNPC(4100);
  frame(0.25f);
  EXPECT_EQ(arrivals(), "1");
  EXPECT_EQ(local->_iAutoRunNPCTypeID, -1);
  EXPECT_EQ(NPCMgr::getInstance()->m_iNPCID, 0u) << "no talk";
}

// The battle walks to its moved aim itself: the run neither starts nor
// arrives.
TEST_F(ClickToMoveNetTest, ARunDuringAutomaticBattleOnlyMovesItsAim) {
  SkillManager::getInstance()->setHangUp(true, 0);
  local->runToPoint(at(15, 10), "OnArrive");
  EXPECT_EQ(local->_ptSearchAim, at(15, 10));
  EXPECT_FALSE(local->_bAutoRun);
  // A negative x marks that there is no aim, so the loop ends when the battle drops it, after at
  // most 40 frames or 10 s.
  for (int i = 0; i < 40 && local->_ptSearchAim.x >= 0; ++i) frame(0.25f);
  // A tile next to the aim counts as reached too, so the exact tile isn't required.
  EXPECT_TRUE(local->getMapTitlePoint().isAround(CCMapPoint(15, 10)) ||
              local->getMapTitlePoint() == CCMapPoint(15, 10))
      << local->getMapTitlePoint()._X;
  EXPECT_EQ(local->_ptSearchAim, engine::Vec2(-1, -1)) << "reached and forgotten";
  EXPECT_EQ(arrivals(), "0");
}

TEST_F(ClickToMoveNetTest, TheTelegramFormRunsUnlessSeatedOrBusy) {
  local->getStateMachine()->ChangeState(LocalPlayerStateSit::getInstance());
  local->runPathTo(at(12, 10), 3017);
  EXPECT_FALSE(local->_bAutoRun) << "the sit state refuses M_PATHFIND";
  local->getStateMachine()->ChangeState(LocalPlayerStateStand::getInstance());
  local->setAttribute(ERA_Exchange, 1);
  // The watcher is set up before the call, so that the cancel the call sends is counted.
  testserver::PlayerMoves cancels(link.server(), {"NET_SIC_exchange_cancel"});
  local->runPathTo(at(12, 10), 3017);
  EXPECT_FALSE(local->_bAutoRun);
  recorded();
  EXPECT_EQ(cancels.count(), 1u) << "walking a path cancels the trade";
  local->setAttribute(ERA_Exchange, 0);
  // The same call now works, which shows that the seat and the trade were what refused it.
  local->runPathTo(at(12, 10), 3017);
  EXPECT_TRUE(local->_bAutoRun);
  runFor(20);
  EXPECT_EQ(tile(), CCMapPoint(12, 10));
}

// As the world's handler of a map entry for the map the player is on (a
// reconnect's among them) places it: the step under way and the rest of
// the run end there, and only the stand where it was placed goes out.
TEST_F(ClickToMoveNetTest, APlacementByTheServerEndsTheStepAndTheRunUnderWay) {
  local->runToPoint(at(20, 10), "OnArrive");
  // Short frames catch the player in the middle of a step; the destination is ten tiles away, so
  // part of the path is still left in _autoMap.
  for (int i = 0; i < 10 && !local->_bMoveRun; ++i) frame(0.05f);
  frame(0.05f);
  ASSERT_TRUE(local->_bMoveRun) << "a step is under way";
  ASSERT_FALSE(local->_autoMap.empty());
  // Messages of the run so far are dropped, so the list checked below holds just what the
  // placement causes.
  forget();
  // The new position is written first, and then switchMap and inNewMap run in that order;
  // afterwards _bSwitchMapLock must be clear again.
  local->setAttribute(ERA_POSX, static_cast<int64_t>(at(10, 14).x));
  local->setAttribute(ERA_POSY, static_cast<int64_t>(at(10, 14).y));
  local->switchMap();
  local->inNewMap();
  frames(12, 0.25f);
  EXPECT_EQ(tile(), CCMapPoint(10, 14));
  EXPECT_FALSE(local->_bAutoRun);
  EXPECT_FALSE(local->_bSwitchMapLock);
  EXPECT_EQ(names(), Names{"NET_SIC_stand"});
  EXPECT_EQ(sent().front(), testplayer::stand("NET_SIC_stand", at(10, 14), local->getDirection()));
  EXPECT_EQ(arrivals(), "0");
}

TEST_F(ClickToMoveNetTest, ATileBlockedOnTheWayStartsTheSearchAgain) {
  local->runToPoint(at(15, 10), "");
  frames(2, 0.25f);
  ASSERT_FALSE(local->_autoMap.empty()) << "the rest of the path is kept";
  // Both tiles lie on the straight way still ahead, while the destination stays free, so a way
  // round them exists.
  grid.blocked = {{13, 10}, {14, 10}};
  const int reloads = grid.reloads;
  runFor(60);
  EXPECT_GT(grid.reloads, reloads);
  EXPECT_EQ(tile(), CCMapPoint(15, 10)) << "round the new block";
}

}  // namespace
