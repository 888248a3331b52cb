// Triggers, the map switch, the automatic mount and travel over a real
// connection: the trigger request only after standing on the trigger for
// 0.1 s, never during an automatic run or battle, seated or attacking; the
// lock it sets until the world's unlock handler hears the server; the
// reset of a map switch; the mount request at level 50 every 2 s and 6 s
// after a fight; and travel to a map point or an NPC of the relation graph.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/MyProgressUi.h"
#include "Role/LocalPlayerStates.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/GroundItems.h"
#include "support/ItemCatalogue.h"
#include "support/PlayerTest.h"

namespace {

using testserver::Bytes;
using Names = std::vector<std::string>;

// The number shows up again in the request bytes and in the log line "player M_TRANSMIT----[31]";
// it must differ from 0, which CheckTriggerID returns for a tile with no trigger.
constexpr unsigned kTrigger = 31;
constexpr int kNpc = 4101;

// The grid with a trigger on (12, 10), cross-map travel that starts when
// the test says so and keeps its arrival callback, and the NPC 4101 on
// "village" at (6, 9) in the relation graph.
class TravelMap : public testplayer::GridMap {
 public:
  using GridMap::GridMap;
  // The point is turned into a tile first, so standing anywhere on (12, 10) gives the trigger, not
  // just its centre.
  unsigned CheckTriggerID(const engine::Vec2& point) const override {
    return getTitleForMap(point) == CCMapPoint(12, 10) ? kTrigger : 0;
  }
  // Each call becomes one line such as "village 6 9 77": map, tile and the data number. The
  // callback is kept even when starts is false, so a test can report an arrival by hand in both
  // cases.
  bool AutoFindMap(const std::string& name, const CCMapPoint& tile,
                   std::function<void(int, int)> callback, int data) override {
    travels.push_back(name + " " + std::to_string(tile._X) + " " + std::to_string(tile._Y) + " " +
                      std::to_string(data));
    arrival = std::move(callback);
    return starts;
  }
  // The map name passed in is ignored and the NPC number alone decides. For an unknown NPC, name
  // and tile are left untouched, so a caller has to look at the result first.
  bool findRelationNpc(const std::string&, int npc, std::string& name,
                       CCMapPoint& tile) const override {
    if (npc != kNpc) return false;
    name = "village";
    tile = {6, 9};
    return true;
  }

  bool starts = true;
  std::vector<std::string> travels;
  std::function<void(int, int)> arrival;
};

// The id is followed by a second 32-bit value, which these tests expect to be 0.
Bytes triggerRequest(uint32_t id) {
  return testplayer::Message("NET_SIC_role_map_trigger").u32(id).u32(0).bytes();
}

// Tests move the real local player frame by frame and compare what arrives at the server. Step
// messages are read through the base fixture's sent() and names(), trigger and mount requests
// through requests(), so each kind can be checked without the other getting in the way.
class TravelNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    setPlayerMap(&travel);
    world.worldScene = scene();
    // The real World handler is hooked to the unlock message, so a delivered message clears the
    // player's lock along the same path as in the game.
    c_tcp_client::getSingleton().register_net_cmd("NET_SIS_trigger_unlock", World::getInstance(),
                                                  &World::onTriggerUnLock);
  }
  void TearDown() override {
    c_tcp_client::getSingleton().unregister_net_cmd("NET_SIS_trigger_unlock", World::getInstance(),
                                                    &World::onTriggerUnLock);
    // The managers are singletons and outlive the test. A hang-up flag, pick-up types or ground
    // items left here would change how the next test's player behaves.
    SkillManager::getInstance()->setHangUp(false, 0);
    testitems::forgetPickUpTypes();
    GroundItemManager::getInstance()->destroy();
    PlayerTest::TearDown();
  }

  // The trigger and mount requests the server has, once all sent is in.
  std::vector<Bytes> requests() {
    // Called for its wait alone, its result being dropped; without it the list could be read
    // before the last request has reached the server. The list returned is the total since the
    // start of the test or the last asked.clear(), not what is new since the previous call.
    recorded();
    std::vector<Bytes> out;
    for (const auto& r : asked.recorded()) out.push_back(r.bytes);
    return out;
  }
  // Holds the direction until the n-th step has started, lets go, and
  // runs frames until that step has ended.
  void stepAndStop(eOctDir dir, int n, float dt) {
    const int before = local->_nRunCount;
    // The direction is given again before every frame, as a held joystick would do. The limit of
    // 400 frames turns a player that cannot move into a failed check instead of an endless loop.
    for (int i = 0; i < 400 && local->_nRunCount < before + n; ++i) {
      local->runWithDir(dir, false, false);
      frame(dt);
    }
    // OD_Num stands for no direction: the step under way still runs to its tile, but no further
    // one follows.
    local->runWithDir(OD_Num, false, false);
    for (int i = 0; i < 400 && local->isMoving(); ++i) frame(dt);
    ASSERT_FALSE(local->isMoving());
  }
  // The player as if it had just stepped onto the trigger.
  void onTheTrigger() {
    local->setPosition(at(12, 10));
    // The step count goes with the position: setting the position alone would not look like a step
    // that has ended on this tile.
    local->_nRunCount = 1;
  }

  TravelMap travel{map};
  // Recording is limited to these two message names, so walking requests do not appear in
  // requests() and an empty list means neither a trigger nor a mount was asked for.
  testserver::PlayerMoves asked{link.server(), {"NET_SIC_role_map_trigger", "NET_SIC_Up_Mount"}};
};

TEST_F(TravelNetTest, WalkingOverATriggerSendsNothingStoppingOnItAsksAfterATenth) {
  // Four steps from (10, 10) end on (14, 10), so the second one lands on the trigger tile and the
  // third leaves it while the direction is still held.
  stepAndStop(OD_RIGHT, 4, 0.25f);
  EXPECT_EQ(tile(), CCMapPoint(14, 10)) << "over (12, 10) without a stop";
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(local->_bTransLock);

  android::LogCapture log;
  // Two steps back from (14, 10) end on the trigger. The short frames of 0.04 s matter here: the
  // frame that ends the step counts as the first, so the next two bring the time to 0.08 s and
  // 0.12 s, one on each side of the 0.1 s limit.
  stepAndStop(OD_LEFT, 2, 0.04f);
  ASSERT_EQ(tile(), CCMapPoint(12, 10));
  EXPECT_EQ(local->_dwWantTriggerID, kTrigger) << "taken in the frame the step ended";
  frame(0.04f);
  EXPECT_TRUE(requests().empty()) << "0.08 s on it";
  frame(0.04f);
  EXPECT_EQ(requests(), std::vector<Bytes>{triggerRequest(kTrigger)}) << "0.12 s on it";
  EXPECT_TRUE(local->_bTransLock);
  EXPECT_EQ(local->_dwWantTriggerID, 0u);
  EXPECT_EQ(log.count("player M_TRANSMIT----[31]"), 1u);
  // Another 0.4 s on the same tile is four times the waiting time, so a second request would have
  // shown up by now.
  frames(10, 0.04f);
  EXPECT_EQ(requests().size(), 1u) << "asked once";
}

TEST_F(TravelNetTest, NoTriggerDuringAnAutomaticRunOrBattleSeatedOrAttacking) {
  // Each case pairs the way into a state with the way out of it, so the test can show both that
  // the state holds the request back and that leaving it lets the request go.
  const struct {
    const char* name;
    std::function<void()> begin;
    std::function<void()> end;
  } cases[] = {
      {"automatic run",
       [&] {
         travel.pendingFor = 1000;  // the path never comes: the run waits on the tile
         local->runToPoint(at(20, 10), "");
       },
       [&] { local->setAutoRun(false); }},
      {"automatic battle", [] { SkillManager::getInstance()->setHangUp(true, 0); },
       [] { SkillManager::getInstance()->setHangUp(false, 0); }},
      {"seated in meditation", [&] { local->doMeditationEvent(); }, [&] { local->exitXiulian(); }},
      {"attacking", [&] { local->setRoleAct(RA_ATTACK); }, [&] { local->setRoleAct(RA_STAND); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ended with a request, which set the lock. Left set, it would keep this case
    // silent for the wrong reason and block the request expected after end().
    local->_bTransLock = false;
    onTheTrigger();
    c.begin();
    // 0.4 s in the state, well past the 0.1 s a free player needs; the 0.16 s after end() is then
    // enough for exactly one request.
    frames(10, 0.04f);
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(local->_bTransLock);
    c.end();
    frames(4, 0.04f);
    EXPECT_EQ(requests(), std::vector<Bytes>{triggerRequest(kTrigger)}) << "once free again";
    asked.clear();
  }
}

TEST_F(TravelNetTest, AfterTheRequestTheJoystickIsIgnoredUntilTheServerUnlocks) {
  onTheTrigger();
  frames(4, 0.04f);
  ASSERT_TRUE(local->_bTransLock);
  forget();
  // Two seconds of holding the direction. A single frame of 0.25 s is enough to start a step once
  // the lock is gone, as the end of this test shows.
  for (int i = 0; i < 8; ++i) {
    local->runWithDir(OD_RIGHT, false, false);
    frame(0.25f);
  }
  EXPECT_EQ(tile(), CCMapPoint(12, 10));
  EXPECT_TRUE(names().empty()) << "no step while locked";
  // The unlock message has an empty body; its arrival alone lifts the lock.
  ASSERT_TRUE(link.deliver({testserver::message(message_id_crc("NET_SIS_trigger_unlock"), {})}));
  EXPECT_FALSE(local->_bTransLock) << "the world's handler";
  local->runWithDir(OD_RIGHT, false, false);
  frame(0.25f);
  EXPECT_EQ(sent().front(), testplayer::walk(at(12, 10), at(13, 10)));
  stepAndStop(OD_RIGHT, 1, 0.25f);
  frames(4, 0.04f);
  // The one request is the first one, from before the lock. forget() does not clear that list, so
  // a count of 1 means that walking on added nothing.
  EXPECT_EQ(requests().size(), 1u) << "nothing off the trigger";
}

TEST_F(TravelNetTest, AMapSwitchResetsTheAutomaticBehaviourAndTheLoot) {
  GroundItemManager* items = GroundItemManager::getInstance();
  testitems::offerForPickUp(900);
  // The item belongs to this player and its type is offered for pick-up, so it enters both lists.
  // The assertion below makes sure of that, or the empty lists after the switch would prove
  // nothing.
  GroundItem* mine = testground::place(77, 900, at(11, 10), kId);
  ASSERT_TRUE(items->searchMyItem(77) && items->searchPickItem(77));
  SkillManager::getInstance()->setHangUp(true, 0);
  travel.autoFind = true;
  // Every field is given a value different from the one expected after switchMap(), so a reset
  // that is left out shows. _bSwitchMapMove goes the other way: it starts false and has to become
  // true.
  local->_pStealRoleID = 5;
  local->_bShiftAttack = true;
  local->_ptSearchAim = at(20, 20);
  local->_nAttactStatus = 2;
  local->_bClickGather = true;
  local->_iPickSeriallID = 77;
  local->_AimPickInfo.ulID = 9;
  local->_AimPickInfo.x = 100;
  local->_bSwitchMapMove = false;
  local->runToPoint(at(20, 10), "");

  local->switchMap();
  EXPECT_EQ(local->_pStealRoleID, 0u);
  EXPECT_FALSE(local->_bShiftAttack);
  EXPECT_EQ(local->_ptSearchAim, engine::Vec2(-1, -1));
  EXPECT_EQ(local->_nAttactStatus, 0);
  EXPECT_TRUE(local->_bSwitchMapMove);
  EXPECT_TRUE(local->_bSwitchMapLock);
  EXPECT_FALSE(local->_bAutoRun);
  EXPECT_FALSE(SkillManager::getInstance()->getHangUp());
  EXPECT_FALSE(travel.autoFind);
  EXPECT_FALSE(local->_bClickGather);
  EXPECT_EQ(local->_iPickSeriallID, 0);
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u);
  EXPECT_EQ(local->_AimPickInfo.x, 0.0f);
  EXPECT_TRUE(items->getMyItems().empty());
  EXPECT_TRUE(items->pickItems().empty());
  // The switch empties the two lists that lead the player to items but keeps the item itself, so
  // the pointer found is the same one.
  EXPECT_EQ(items->searchItem(77), mine) << "it still lies on the map left";
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());

  forget();
  local->runWithDir(OD_RIGHT, false, false);
  frames(4, 0.25f);
  EXPECT_TRUE(names().empty()) << "no step before the new map";
  // switchMap() sets the lock and inNewMap() releases it. In between, a full second of joystick
  // input starts no step; afterwards the first step leaves from (10, 10), the tile the player had
  // before.
  local->inNewMap();
  EXPECT_FALSE(local->_bSwitchMapLock);
  local->runWithDir(OD_RIGHT, false, false);
  frame(0.25f);
  EXPECT_EQ(sent().front(), testplayer::walk(at(10, 10), at(11, 10)));
}

TEST_F(TravelNetTest, TheAutomaticMountAtLevelFiftyEveryTwoSecondsAndSixAfterAFight) {
  // Frames of 0.25 s with the mount check; the mount requests after them.
  const auto seconds = [&](int quarters) {
    // The argument counts quarter seconds: seconds(20) is 5 s of mount checks. The result is the
    // total number of requests in the test so far, so an unchanged number means nothing new was
    // sent.
    for (int i = 0; i < quarters; ++i) {
      local->checkToRide(0.25f);
      frame(0.25f);
    }
    // These two frames run without checkToRide, so they let a started progress bar finish and send
    // its request without using up any of the mount's waiting time.
    frames(2, 0.25f);  // the last bar runs out
    return requests().size();
  };
  local->_level = 49;
  EXPECT_EQ(seconds(20), 0u) << "never below level 50";

  local->_level = 50;
  // The timer counts down, and reaching its end exactly is not enough: four checks use up the 1.0
  // s without a request and the fifth, at 1.25 s, brings it. The 2 s wait behaves the same way,
  // with eight checks silent and the ninth sending.
  local->_rideTimer = 1.0f;
  EXPECT_EQ(seconds(4), 0u) << "1 s: not yet";
  EXPECT_EQ(seconds(1), 1u) << "1.25 s";
  EXPECT_EQ(requests().front(), expected::upMount());
  EXPECT_EQ(seconds(8), 1u) << "2 s later: not yet";
  EXPECT_EQ(seconds(1), 2u);

  // Turning battle mode on and off again starts the longer wait: 24 checks make 6 s and stay
  // silent, the 25th sends the third request.
  local->setAttribute(ERA_BattleMode, 1);
  local->setAttribute(ERA_BattleMode, 0);
  EXPECT_EQ(seconds(24), 2u) << "6 s after the fight: not yet";
  EXPECT_EQ(seconds(1), 3u);

  local->setAttribute(ERA_RideState, 1);
  // Twelve checks are 3 s, longer than the normal 2 s wait, so the unchanged total comes from the
  // ride state and not from the timer.
  EXPECT_EQ(seconds(12), 3u) << "not while mounted";
  local->setAttribute(ERA_RideState, 0);
  local->_canRide = false;
  EXPECT_EQ(seconds(12), 3u) << "not when riding is off";
}

TEST_F(TravelNetTest, ATravelToAnNpcMakesItsTileTheTappedAimOnArrival) {
  const struct {
    int result;
    bool aimed;
  } cases[] = {{1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    travel.travels.clear();
    local->_bClickAim = false;
    local->_ptClickAim = {-1, -1};
    local->_nAutoTaskID = 0;
    // No map name is given, so "village" and the tile (6, 9) come from the relation graph. The
    // task number 77 is handed through to the map's travel as its data.
    EXPECT_TRUE(local->GotoNPCForID("", kNpc, 77));
    EXPECT_EQ(travel.travels, Names{"village 6 9 77"});
    EXPECT_EQ(local->m_iFindNPC, kNpc);
    EXPECT_EQ(local->_nAutoTaskID, 77);
    // GotoNPCForID has just set the task to 77. Setting it back to 0 lets the check below show
    // that a successful arrival, result 0, writes it again and that result 1 does not.
    local->_nAutoTaskID = 0;
    travel.arrival(c.result, 77);
    EXPECT_EQ(local->_bClickAim, c.aimed);
    EXPECT_EQ(local->_ptClickAim, c.aimed ? at(6, 9) : engine::Vec2(-1, -1));
    EXPECT_EQ(local->_nAutoTaskID, c.aimed ? 77 : 0);
  }
  EXPECT_EQ(local->m_iFindNPC, 0);
  local->_bClickAim = false;
  // The kept callback is called a second time with a good result. The finished arrival has already
  // put m_iFindNPC back to 0, and the aim stays unset.
  travel.arrival(0, 77);
  EXPECT_FALSE(local->_bClickAim) << "once per request";
  travel.starts = false;
  EXPECT_FALSE(local->GotoNPCForID("village", kNpc, 78)) << "the map's answer";
}

TEST_F(TravelNetTest, AnUnknownNpcStartsNothingAndLeavesTheTask) {
  local->_nAutoTaskID = 5;
  local->m_iFindNPC = 3;
  // The graph does not know NPC 999, so the call ends before any travel. The NPC looked for is
  // cleared from 3 to 0, while the earlier task 5 stays and is not replaced by 8.
  EXPECT_FALSE(local->GotoNPCForID("village", 999, 8));
  EXPECT_EQ(local->m_iFindNPC, 0);
  EXPECT_EQ(local->_nAutoTaskID, 5);
  EXPECT_TRUE(travel.travels.empty());
}

TEST_F(TravelNetTest, ATravelToAMapPointIsTheMapsTravel) {
  for (const bool starts : {true, false}) {
    SCOPED_TRACE(starts);
    travel.travels.clear();
    travel.starts = starts;
    // The result is whatever the map answers, true or false, and name, tile and task reach the map
    // unchanged.
    EXPECT_EQ(local->GotoMapForName("lake", {4, 4}, 12), starts);
    EXPECT_EQ(travel.travels, Names{"lake 4 4 12"});
    EXPECT_EQ(local->_nAutoTaskID, 12);
    travel.arrival(0, 12);
    EXPECT_FALSE(local->_bClickAim) << "an arrival at a point does nothing";
  }
}

}  // namespace
