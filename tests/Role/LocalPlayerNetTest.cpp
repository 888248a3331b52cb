// The local player's steps over a real connection to the test server: the
// exact bytes of every message it builds, a held direction walking tile
// by tile, blocked tiles, the run rule, step times, the tile function,
// the server's refusal of a step, and the per-frame update's order.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/SkillManager.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/LocalPlayerStates.h"
#include "Socket/net_view.h"
#include "support/GroundItems.h"
#include "support/ItemCatalogue.h"
#include "support/PlayerTest.h"
#include "support/SoundEffects.h"

namespace {

using testplayer::face;
using testplayer::Message;
using testplayer::stand;
using testplayer::walk;
using testserver::Bytes;

// The tests start with the player on tile (10, 10), whose centre is (504, 336): tiles are 48 by 32
// pixels and a position is the middle of its tile. Unless a test sets other speeds, a walk covers
// one tile in one second.
class LocalPlayerNetTest : public testplayer::PlayerTest {
 protected:
  // The ground item manager and the pick-up types are shared by the whole process, so they are
  // emptied here or the items of one test would still lie there in the next. The base teardown
  // runs last.
  void TearDown() override {
    GroundItemManager::getInstance()->destroy();
    testitems::forgetPickUpTypes();
    PlayerTest::TearDown();
  }
  // The joystick's wish, held for the frame, then the frame.
  void hold(eOctDir dir, bool running, float dt) {
    // The wish is set before the frame so that this same frame can start a step from it. With a dt
    // of 0 the step starts and its messages go out, but the player has not moved yet.
    local->runWithDir(dir, false, running);
    frame(dt);
  }
};

TEST_F(LocalPlayerNetTest, MoveMessagesCarryPositionsAsXZeroY) {
  local->sendwalkMsg({1.5f, 2.25f}, {3, -4});
  local->sendrunMsg({10, 20}, {30.5f, 40});
  EXPECT_EQ(sent(),
            (std::vector<Bytes>{Message("NET_SIC_mouse_walk").pos(1.5f, 2.25f).pos(3, -4).bytes(),
                                Message("NET_SIC_mouse_run").pos(10, 20).pos(30.5f, 40).bytes()}));
  // 8 bytes of header and two positions of three 4-byte floats: 8 + 2 * 12 = 32.
  EXPECT_EQ(sent()[0].size(), 32u);
}

TEST_F(LocalPlayerNetTest, StopAndStandCarryThePositionAndTheFacingInThousandths) {
  local->setDirection({0.6f, -0.8f});
  local->SendStand();
  local->_bRoleLive = true;
  // The first call finds the revive flag set, sends the position and clears the flag; the second
  // finds it clear and sends nothing. Together with SendStand that makes two messages, not three.
  local->OnMsgPos();
  local->OnMsgPos();
  const engine::Vec2 here = at(10, 10);
  EXPECT_EQ(sent(), (std::vector<Bytes>{stand("NET_SIC_stop_walk", here, {600, -800}),
                                        stand("NET_SIC_stop_walk", here, {600, -800})}))
      << "the revive flag sends once";
  EXPECT_FALSE(local->_bRoleLive);
}

TEST_F(LocalPlayerNetTest, AFaceChangeSendsTheUnitFacingOfTheDirection) {
  struct Case {
    engine::Vec2 v;
    engine::Vec2 face;
  };
  // Each component is reduced to its sign on its own, so (-3, 3) becomes (-1, 1) and a diagonal is
  // not scaled to length one. A zero vector still sends a message, with a zero facing.
  const Case cases[] = {{{0, 5}, {0, 1}},     {{-3, 3}, {-1, 1}}, {{-2, 0}, {-1, 0}},
                        {{-1, -1}, {-1, -1}}, {{0, -9}, {0, -1}}, {{4, -4}, {1, -1}},
                        {{7, 0}, {1, 0}},     {{2, 2}, {1, 1}},   {{0, 0}, {0, 0}}};
  std::vector<Bytes> want;
  for (const Case& c : cases) {
    local->SendChangeFace(c.v);
    want.push_back(face(kId, c.face));
  }
  EXPECT_EQ(sent(), want);
  EXPECT_EQ(want[0].size(), 28u);
}

TEST_F(LocalPlayerNetTest, ASkillAndTheCollectingInterruptHaveTheirLayouts) {
  local->sendSkillMsg(1010101, 42);
  local->setRoleAct(RA_COLLECT);
  engine::Vec2 to = at(20, 20);
  // A path-finding order that arrives while the player collects has to tell the server that the
  // collecting is over, then puts the action back to standing.
  MessageDispatcher::Instance()->DispatchMsg(0, local, local, M_PATHFIND, &to);
  // The second argument, 42, goes on the wire ahead of the skill id, the reverse of the call's
  // order. The first position is where the player stands.
  const Bytes skill = Message("NET_SIC_skill")
                          .u32(3017)
                          .pos(at(10, 10))
                          .u32(42)
                          .u32(1010101)
                          .u32(1010001)
                          .pos(0, 0)
                          .i16(0)
                          .bytes();
  EXPECT_EQ(sent(),
            (std::vector<Bytes>{skill, Message("NET_SIC_skill_interrupt").u32(90400).bytes()}));
  // 8 bytes of header, then 4 + 12 + 4 + 4 + 4 + 12 + 2 = 42 bytes of fields.
  EXPECT_EQ(skill.size(), 50u);
  EXPECT_EQ(local->_eRoleAct, RA_STAND) << "the collecting stops";
}

TEST_F(LocalPlayerNetTest, ADirectionHeldForFiveStepsWalksTileByTileAndStandsOnce) {
  // The script counts its own calls, so the tile function can be checked by reading the counter
  // back at the end.
  run("tiles = 0 function OnTile() tiles = tiles + 1 end");
  local->_movePosLuaFunc = "OnTile";
  hold(OD_RIGHT, false, 0);
  EXPECT_EQ(state(), LocalPlayerStateRun::getInstance());
  const CActorRole* body = local->_pActorBody[Role::RO_Body];
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->m_act, RA_WALK) << "the body walks";
  EXPECT_EQ(body->m_dir, OD_RIGHT);
  EXPECT_FLOAT_EQ(body->m_seconds, 1.0f) << "over the step";
  // The facing that goes with a step is the raw pixel offset to the next tile centre, (48, 0), not
  // a unit vector. It is sent for the first step only, since the later steps keep the direction.
  std::vector<Bytes> want = {walk(at(10, 10), at(11, 10)), face(0, {48, 0})};
  EXPECT_EQ(sent(), want) << "told before anything moves";
  EXPECT_EQ(local->getPosition(), at(10, 10));
  for (int step = 1; step <= 5; ++step) {
    // The wish counts when a step ends. Step 5 was already started by the last frame of step 4, so
    // releasing the direction now lets it finish and only prevents a sixth.
    const eOctDir wish = step == 5 ? OD_Num : OD_RIGHT;  // released during the last step
    for (int i = 0; i < 3; ++i) hold(wish, false, 0.25f);
    // Three of the four quarter-second frames cover 36 of the 48 pixels, which leaves the player
    // 12 short of the centre.
    EXPECT_EQ(local->getPosition(), at(10 + step, 10) - engine::Vec2(12, 0)) << step;
    EXPECT_EQ(sent(), want) << "nothing within step " << step;
    hold(wish, false, 0.25f);
    EXPECT_EQ(local->getPosition(), at(10 + step, 10)) << step;
    // The frame that completes a step also starts the next one, so the new walk message leaves
    // from the centre just reached, with no standing frame between them.
    if (step < 5) want.push_back(walk(at(10 + step, 10), at(11 + step, 10)));
    if (step == 5) want.push_back(stand("NET_SIC_stand", at(15, 10), {1000, 0}));
    EXPECT_EQ(sent(), want) << "the next message goes out in the frame step " << step << " ends";
  }
  frames(3, 0.25f);
  EXPECT_EQ(sent(), want) << "one stand after the release";
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
  EXPECT_EQ(eval("tiles"), "5") << "once per new tile";
}

TEST_F(LocalPlayerNetTest, PositionsOnTheWayAreCutToWholePixels) {
  hold(OD_RIGHT, false, 0);
  hold(OD_RIGHT, false, 0.1f);
  EXPECT_EQ(local->getPosition(), engine::Vec2(508, 336)) << "504 + 4.8";
  // The progress is measured from the start of the step, not from the cut position: 504 + 9.6 =
  // 513.6 gives 513, while adding 4.8 to the cut 508 would give 512. Cutting therefore loses no
  // distance along the way.
  hold(OD_RIGHT, false, 0.1f);
  EXPECT_EQ(local->getPosition(), engine::Vec2(513, 336)) << "504 + 9.6";
  EXPECT_EQ(local->getAttribute(ERA_POSX), 513);
}

TEST_F(LocalPlayerNetTest, StepsAreTimedByTheirSpeeds) {
  struct Case {
    const char* what;
    bool running;
    int walkSpeed;
    int runSpeed;
    int frames;  // of 0.125 s until the step ends
    CCMapPoint end;
  };
  // A step lasts 60 / speed seconds whatever its length in tiles: 60 / 120 = 0.5 s for the
  // two-tile run, which is 4 frames of 0.125 s.
  const Case cases[] = {{"a walk at 60 lasts 1 s", false, 60, 120, 8, {11, 10}},
                        {"a two-tile run at 120 lasts 0.5 s", true, 60, 120, 4, {12, 10}},
                        {"a walk at 240 lasts 0.25 s", false, 240, 120, 2, {11, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    local->setPosition(at(10, 10));
    local->setRoleBaseSpeed(c.walkSpeed);
    local->setRoleRunBaseSpeed(c.runSpeed);
    hold(OD_RIGHT, c.running, 0);
    // The wish is dropped once the step is under way; otherwise the frame that ends it would start
    // another and the player would still be moving at the last check.
    local->runWithDir(OD_Num, false, false);
    // One frame short of the end the player must not have arrived, and the next frame must bring
    // him there, which pins the duration to a single frame.
    for (int i = 1; i < c.frames; ++i) frame(0.125f);
    EXPECT_NE(local->getPosition(), at(c.end._X, c.end._Y));
    frame(0.125f);
    EXPECT_EQ(local->getPosition(), at(c.end._X, c.end._Y));
    EXPECT_FALSE(local->isMoving());
  }
}

TEST_F(LocalPlayerNetTest, ABlockedFirstTileSendsNoMoveAndTurnsOnce) {
  // The player first faces the other way, so that looking up is a real change. Five frames of
  // holding then send one facing, because from the second frame on it is already right.
  local->setDirection({0, -1});
  grid.blocked = {{10, 11}};
  for (int i = 0; i < 5; ++i) hold(OD_UP, true, 0.1f);
  EXPECT_EQ(sent(), (std::vector<Bytes>{face(kId, {0, 32000})}))
      << "the facing as set towards the tile centre, in thousandths";
  EXPECT_EQ(local->getPosition(), at(10, 10));
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
}

TEST_F(LocalPlayerNetTest, ARunWithABlockedSecondTileWalks) {
  // A run covers two tiles. With only the further one blocked, the step is shortened to a walk
  // onto the free near tile instead of being given up.
  grid.blocked = {{12, 10}};
  hold(OD_RIGHT, true, 0);
  EXPECT_EQ(sent()[0], walk(at(10, 10), at(11, 10)));
}

TEST_F(LocalPlayerNetTest, TheRunRuleDecidesBetweenWalkAndRun) {
  struct Case {
    const char* what;
    int hp;
    bool weightRule;
    bool walkOnly;
    bool overloaded;
    bool runs;
  };
  // Without the weight rule neither low hit points nor a full bag matter, as the first case shows
  // by having both. With it, running needs more than 10 hit points and a bag that is not full; 100
  // against 100 already counts as overloaded.
  const Case cases[] = {{"a plain run", 10, false, false, true, true},
                        {"walk only", 100, false, true, false, false},
                        {"10 hit points under the weight rule", 10, true, false, false, false},
                        {"11 hit points under the weight rule", 11, true, false, false, true},
                        {"an overloaded bag under the weight rule", 100, true, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages of the case before are dropped, so that the first one in the list belongs to this
    // case.
    forget();
    local->setPosition(at(10, 10));
    Role::gRoleBaseWeight = c.weightRule;
    local->_bWalkOnly = c.walkOnly;
    local->setAttribute(ERA_HP, c.hp);
    local->setRoleWeight(100, c.overloaded ? 100 : 10);
    hold(OD_RIGHT, true, 0);
    local->runWithDir(OD_Num, false, false);
    // Eight frames of 0.125 s make one second, enough for the longer of the two steps, so the next
    // case starts from standing.
    frames(8, 0.125f);
    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(sent()[0],
              c.runs ? testplayer::run(at(10, 10), at(12, 10)) : walk(at(10, 10), at(11, 10)));
  }
  // This switch is shared by all roles and outlives the player, so it is turned off again for
  // later tests.
  Role::gRoleBaseWeight = false;
}

TEST_F(LocalPlayerNetTest, ASpeedOfZeroStartsNoStepAndTheRoleStands) {
  local->setRoleBaseSpeed(0);
  for (int i = 0; i < 3; ++i) hold(OD_RIGHT, false, 0.25f);
  // Not even a facing is sent: the step is turned down before any message is built.
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(local->getPosition(), at(10, 10));
  EXPECT_FALSE(local->isMoving());
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
}

TEST_F(LocalPlayerNetTest, ATurnRequestWhileWalkingTurnsNothingAndClearsTheWish) {
  hold(OD_RIGHT, false, 0.25f);
  // The second argument asks for a turn without a step. During a step it only wipes the wish, so
  // the walk finishes and the player stands; the one facing in the list comes from the start of
  // the walk.
  local->runWithDir(OD_UP, true, false);
  EXPECT_EQ(local->_eOctDir, OD_Num);
  frames(4, 0.25f);
  const std::vector<std::string> got = names();
  EXPECT_EQ(got, (std::vector<std::string>{"NET_SIC_mouse_walk", "NET_SIC_change_face",
                                           "NET_SIC_stand"}));
}

TEST_F(LocalPlayerNetTest, AStepEndWithAPendingSkillStandsInsteadOfGoingOn) {
  hold(OD_RIGHT, false, 0);
  // The right direction is still held, so without the pending skill the step's end would start
  // another walk.
  local->_nUseSkillID = 5;
  local->onRunCallBack();
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
  EXPECT_EQ(names(), (std::vector<std::string>{"NET_SIC_mouse_walk", "NET_SIC_change_face"}))
      << "no next step";
}

// The world's handler of the refusal, as a test fake: it reads the
// message through the checked view and corrects the player while the
// map's block test is on.
class MoveFailed {
 public:
  explicit MoveFailed(LocalPlayer* player) : m_player(player) {
    c_tcp_client::getSingleton().register_net_cmd("NET_SIS_move_failed", this, &MoveFailed::on);
  }
  // The client outlives this object, which sits on a test's stack, so the registration has to end
  // with it or the client would call into a dead handler.
  ~MoveFailed() {
    c_tcp_client::getSingleton().unregister_net_cmd("NET_SIS_move_failed", this, &MoveFailed::on);
  }
  unsigned on(s_net_cmd* cmd) {
    const auto* m = net_view<NET_SIS_move_failed>(cmd, "NET_SIS_move_failed");
    // The view is null for a message too short for its struct, and then nothing is corrected.
    // Positions arrive as x, zero, y, so the ground position is made of elements 0 and 2.
    if (m && blockTest) m_player->moveFail({m->curPos[0], m->curPos[2]});
    return 0;
  }
  bool blockTest = true;

 private:
  LocalPlayer* m_player;
};

TEST_F(LocalPlayerNetTest, ARefusedStepPutsThePlayerBackStandingWithNoPaths) {
  MoveFailed handler(local);
  hold(OD_RIGHT, false, 0.5f);
  // Both path stores are filled by hand, so that finding them empty afterwards shows that the
  // refusal cleared them.
  local->_autoMap = {{12, 10}, {13, 10}};
  local->_vecMovePoint = {at(13, 10)};
  const int reloads = grid.reloads;
  // (504, 336) is the centre of tile (10, 10), where the refused step began.
  ASSERT_TRUE(link.deliver({testserver::PlayerMoves::moveFailed(504, 336, 1, 0)}));
  EXPECT_EQ(local->getPosition(), at(10, 10));
  EXPECT_EQ(state(), LocalPlayerStateStand::getInstance());
  EXPECT_TRUE(local->_autoMap.empty());
  EXPECT_TRUE(local->_vecMovePoint.empty());
  EXPECT_EQ(local->_eOctDir, OD_Num);
  EXPECT_EQ(grid.reloads, reloads + 1);
  // Two seconds is twice the length of a step, time enough for a leftover wish or path to show
  // itself.
  frames(8, 0.25f);
  EXPECT_EQ(local->getPosition(), at(10, 10)) << "nothing walks on";
}

TEST_F(LocalPlayerNetTest, ARefusalWithTheBlockTestOffChangesNothing) {
  MoveFailed handler(local);
  handler.blockTest = false;
  hold(OD_RIGHT, false, 0.5f);
  const engine::Vec2 was = local->getPosition();
  ASSERT_TRUE(link.deliver({testserver::PlayerMoves::moveFailed(504, 336, 1, 0)}));
  EXPECT_EQ(local->getPosition(), was);
  EXPECT_EQ(state(), LocalPlayerStateRun::getInstance());
}

TEST_F(LocalPlayerNetTest, AShortRefusalIsDropped) {
  MoveFailed handler(local);
  hold(OD_RIGHT, false, 0.5f);
  const engine::Vec2 was = local->getPosition();
  Bytes cut = testserver::PlayerMoves::moveFailed(504, 336, 1, 0);
  cut.resize(20);
  // The length in the header is lowered to match the 20 bytes left, so the message still arrives
  // as a whole one and it is the checked view that drops it.
  cut[4] = 20;
  ASSERT_TRUE(link.deliver({cut}));
  EXPECT_EQ(local->getPosition(), was);
}

// A new tile refills the area pick-up from it: of an item on each tile, the
// queue holds the one on (11, 10).
TEST_F(LocalPlayerNetTest, FootstepsPlayTheSoundUnitOfTheTile) {
  testground::GroundTiles tiles([this](const engine::Vec2& p) { return grid.getTitleForMap(p); },
                                CCMapPoint(100, 100));
  testitems::offerForPickUp(900);
  testground::place(81, 900, at(11, 10));
  testground::place(82, 900, at(10, 10));
  grid.sounds[{10, 10}] = 300;
  grid.sounds[{11, 10}] = 500;
  // A tile's unit is the base of four sounds: a walk plays the unit and unit + 1, a run unit + 2
  // and unit + 3. Walking off (10, 10) gives 300 and 301, running off (11, 10) gives 502 and 503.
  TestSoundEffects effects{300, 301, 502, 503};
  hold(OD_RIGHT, false, 0);
  local->runWithDir(OD_Num, false, false);
  EXPECT_EQ(effects.played(), std::vector<int>{300}) << "the second step waits half a step";
  frames(4, 0.25f);
  hold(OD_LEFT, true, 0);
  EXPECT_EQ(GroundItemManager::getInstance()->landPickQueue(), std::deque<int64_t>{81});
  // Reading the played sounds also empties the list, so 300 is not in it again: 301 came halfway
  // through the walk and 502 at the start of the run.
  EXPECT_EQ(effects.played(), (std::vector<int>{301, 502}));
  frames(1, 0.25f);
  EXPECT_EQ(effects.played(), std::vector<int>{503}) << "a quarter of a second after the run";
}

}  // namespace
