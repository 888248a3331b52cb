// Another player's actions as queue scenarios driven by telegrams: runs that
// are not queued twice, stands and turns that wait for a run, attacks that
// play at once, gathering, the run's start point by server version, and
// the charge and push-back moves through frames.
#include <gtest/gtest.h>

#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "GameLogic/MessageDispatcher.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "support/RoleTest.h"

namespace {

using testrole::TexturedPlayer;

// The acting role is player 7, kept apart from local player 1, so its moves come from telegrams
// and not from input.
class RoleActionTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    startWorld(1, at);
    player = setUp(new TexturedPlayer(), 7, at);
    // Without this first update the role would not yet be standing, and the tests rely on standing
    // as the starting state.
    frame(0);  // the first update: standing
  }

  // Sends one message to the role. The data is often a local variable of the caller, so it has to
  // be used before the call returns; the tests also read the result straight away.
  void send(eMessage msg, void* data = nullptr) {
    MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, player, msg, data);
  }
  void runTo(engine::Vec2 dst, engine::Vec2 src) {
    // The helper takes the destination first, but the telegram's data takes the start first, so
    // the two are swapped here.
    stuRoleMoveData move{src, dst};
    send(M_RUNTO, &move);
  }
  // States are shared single instances, so a test can compare the pointer with getInstance() to
  // learn the current state.
  State<Role>* state() const { return player->getStateMachine()->CurrentState(); }

  const engine::Vec2 at{2400, 1600};
  const engine::Vec2 east{48, 0};
  Role* player = nullptr;
};

// The first run starts at once and is not in the queue. Of the next two, which are equal, one
// entry remains, and a further target makes two. Three steps of one second each fill the six
// half-second frames.
TEST_F(RoleActionTest, ARunTargetIsNotQueuedTwice) {
  runTo(at + east, at);
  EXPECT_EQ(state(), RoleStateRunTo::getInstance());
  runTo(at + east * 2, at + east);
  runTo(at + east * 2, at + east);
  ASSERT_EQ(player->getRoleActions().size(), 1u);
  runTo(at + east * 3, at + east * 2);
  EXPECT_EQ(player->getRoleActions().size(), 2u);
  frames(6, 0.5f);  // one second a step
  EXPECT_EQ(player->getPosition(), at + east * 3);
  EXPECT_EQ(state(), RoleStateStand::getInstance());
}

// The stand lies one tile beyond the run's end. Reaching it in the same frame that ends the run
// shows that the queue is read as soon as the run is over.
TEST_F(RoleActionTest, AStandWaitsForTheRunAndIsPlayedAtItsEnd) {
  runTo(at + east, at);
  engine::Vec2 stand = at + east * 2;
  send(M_STAND, &stand);
  ASSERT_EQ(player->getRoleActions().size(), 1u) << "queued while running";
  frame(1.0f);
  EXPECT_EQ(player->getPosition(), stand) << "the run ended and the stand snapped";
  EXPECT_EQ(state(), RoleStateStand::getInstance());
  EXPECT_TRUE(player->getRoleActions().empty());
}

// A standing role turns immediately. During a run turns wait, but since only the final facing
// matters, a new turn takes the place of the waiting one and a new move throws it away.
TEST_F(RoleActionTest, TurnsAtOnceWhenStandingAndLatestTurnWinsWhileRunning) {
  engine::Vec2 up(0, 1);
  send(M_TURNHEAD_NET, &up);
  EXPECT_EQ(player->getRoleDir(), OD_UP);
  EXPECT_EQ(player->getPosition(), at) << "a turn does not move";

  runTo(at + east, at);
  engine::Vec2 left(-1, 0), down(0, -1);
  send(M_TURNHEAD_NET, &left);
  send(M_TURNHEAD_NET, &down);
  ASSERT_EQ(player->getRoleActions().size(), 1u) << "a newer turn replaces a queued one";
  EXPECT_EQ(player->getRoleActions()[0]._ptFaceTo, down);
  runTo(at + east * 2, at + east);
  ASSERT_EQ(player->getRoleActions().size(), 1u) << "a move drops queued turns";
  EXPECT_EQ(player->getRoleActions()[0]._eRoleAct, RA_RUN);
}

// The attacker's position is four tiles on while the run leads to the first, so the role must
// abandon the run and jump there. The aim is 64 above that position, hence facing up.
TEST_F(RoleActionTest, AnAttackDuringARunWithNothingQueuedPlaysAtOnce) {
  runTo(at + east, at);
  RoleSkillStateData skill;
  skill.skillId = 101;
  skill.targetId = 1;
  skill._ptRole = at + east * 4;
  skill._ptSkill = at + east * 4 + engine::Vec2(0, 64);
  send(M_ATTACK, &skill);
  EXPECT_EQ(player->getPosition(), skill._ptRole) << "snapped to the attacker's position";
  EXPECT_EQ(state(), RoleStateAttack::getInstance());
  EXPECT_EQ(player->_nSkillID, 101);
  EXPECT_EQ(player->_eRoleAct, RA_ATTACK);
  EXPECT_EQ(player->getRoleDir(), OD_UP) << "it faces the aim";
  EXPECT_TRUE(player->getRoleActions().empty());
}

// The skill's data of 1 is what marks the jump attack. With the aim on the role's own position
// there is no direction to take, so it keeps the one it had.
TEST_F(RoleActionTest, AnAttackWhileStandingIsQueuedAndPlayed) {
  RoleSkillStateData skill;
  skill.skillId = 2001;
  skill.targetId = 1;
  skill._ptRole = at;
  skill._ptSkill = at;
  skill._data = 1;
  send(M_ATTACK, &skill);
  EXPECT_EQ(state(), RoleStateAttack::getInstance());
  EXPECT_TRUE(player->_bJumpAttacked);
  EXPECT_EQ(player->getRoleDir(), OD_DOWN) << "an aim on its own tile does not turn it";
}

// Skill 90400 arrives as an attack but must not enter the attack state: the role is moved to the
// given position and stands there with the collecting action.
TEST_F(RoleActionTest, GatheringSkillStandsAndCollects) {
  RoleSkillStateData skill;
  skill.skillId = 90400;
  skill._ptRole = at + east;
  skill._ptSkill = at + east * 2;
  send(M_ATTACK, &skill);
  EXPECT_EQ(state(), RoleStateStand::getInstance());
  EXPECT_EQ(player->_eRoleAct, RA_COLLECT);
  EXPECT_EQ(player->getPosition(), at + east);
}

// The role is at one point and the telegram says the run starts one tile further. Below version
// 56690 the role keeps its own position; from that version on it is moved to the server's.
TEST_F(RoleActionTest, RunsStartFromTheServersPointFromVersion56690) {
  struct Case {
    int version;
    bool snaps;
  };
  const Case cases[] = {{56689, false}, {56690, true}, {60000, true}};
  for (const Case& c : cases) {
    world.version = c.version;
    player->setPosition(at);
    // The state and action are reset for each case because a role still running from the last one
    // would queue the new run instead of starting it.
    player->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
    player->_eRoleAct = RA_STAND;
    runTo(at + east * 2, at + east);  // the server says it starts one tile on
    EXPECT_EQ(player->getPosition(), c.snaps ? at + east : at) << c.version;
  }
  player->setRoleWalk(true);
  player->setPosition(at);
  player->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
  player->_eRoleAct = RA_STAND;
  // Version 0 is below the limit, so the jump to the start point that follows can only come from
  // the walk flag.
  world.version = 0;
  runTo(at + east * 4, at + east);
  EXPECT_EQ(player->getPosition(), at + east) << "a walk always starts there";
}

// The teleport flag is used up by the next run telegram, which becomes a stand. As the role is
// still running, that stand is queued, and it is a real stand, not a mere turn.
TEST_F(RoleActionTest, ATeleportIsAStandAtTheDestination) {
  runTo(at + east, at);
  player->setRoleTeleport(true);
  runTo(at + east * 5, at + east * 5);
  EXPECT_FALSE(player->_bTeleport);
  EXPECT_EQ(player->_destMovePoint, at + east * 5);
  ASSERT_EQ(player->getRoleActions().size(), 1u);
  EXPECT_EQ(player->getRoleActions()[0]._eRoleAct, RA_STAND);
  EXPECT_FALSE(player->getRoleActions()[0]._bFaceOnly);
}

TEST_F(RoleActionTest, SitIsRefusedWhileAttacking) {
  player->getStateMachine()->SetCurrentState(RoleStateAttack::getInstance());
  // Calls the handler directly, not through the dispatcher, because the test needs the returned
  // value.
  EXPECT_FALSE(player->HandleMessage(Telegram{nullptr, player, M_SIT, 0, nullptr}));
  EXPECT_EQ(state(), RoleStateAttack::getInstance());
}

// These six messages need data. With a null pointer each must return false, write one log line and
// leave the role standing.
TEST_F(RoleActionTest, MessagesWithoutTheirDataAreLoggedAndLeftUnread) {
  android::LogCapture log;
  for (eMessage msg : {M_RUNTO, M_STAND, M_ATTACK, M_ASSAULT, M_REPEL, M_TURNHEAD_NET}) {
    EXPECT_FALSE(
        player->HandleMessage(Telegram{nullptr, player, static_cast<uint32_t>(msg), 0, nullptr}))
        << msg;
  }
  EXPECT_EQ(log.count("function:changeState"), 6u);
  EXPECT_EQ(state(), RoleStateStand::getInstance());
}

// The first point starts the charge and the other three wait in a list, so four points make four
// moves with three entries waiting.
TEST_F(RoleActionTest, AChargeWithThreeMorePointsMakesFourMovesAndStands) {
  engine::Vec2 points[] = {at + east, at + east * 2, at + east * 3, at + east * 4};
  send(M_ASSAULT, &points[0]);
  EXPECT_EQ(state(), RoleStateCollide::getInstance());
  ASSERT_NE(player->m_pEffectCollide, nullptr);
  EXPECT_EQ(player->m_pEffectCollide, CEffectManager::getInsatance()->createEffect(1010701))
      << "the charge skill's one group";
  for (int i = 1; i < 4; ++i) send(M_ASSAULT, &points[i]);
  EXPECT_EQ(player->_vecCollidePoint.size(), 3u);
  engine::Vec2 stand = at;
  // The stand is dropped, not queued: after the last move the role stands at the fourth point and
  // not back at the start.
  send(M_STAND, &stand);
  EXPECT_EQ(player->getPosition(), at) << "a charge refuses stands";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(state(), RoleStateCollide::getInstance()) << i;
    // Each move takes one frame of 0.25 seconds. The state is checked before the frame, so the
    // charge must go on without a gap between points.
    frame(0.25f);
    EXPECT_EQ(player->getPosition(), points[i]) << i;
  }
  EXPECT_EQ(state(), RoleStateStand::getInstance());
  EXPECT_EQ(player->m_pEffectCollide, nullptr);
}

// The push goes left while the role ends up facing right, towards where it came from. The second
// point waits for the first, and two frames of 0.25 seconds finish both.
TEST_F(RoleActionTest, APushEndsStandingAtItsLastPointUnlessMovedOn) {
  engine::Vec2 push = at - east, further = at - east * 2;
  // Queues a run without starting it, so that there is something for the push to empty.
  player->addRoleActionToRun(at + east * 3, at);
  send(M_REPEL, &push);
  EXPECT_EQ(state(), RoleStateBeCollide::getInstance());
  EXPECT_TRUE(player->getRoleActions().empty()) << "a push empties the queue";
  EXPECT_EQ(player->getRoleDir(), OD_RIGHT) << "it faces away from the push";
  send(M_REPEL, &further);
  EXPECT_FALSE(player->HandleMessage(Telegram{nullptr, player, M_DEAD, 0, nullptr}))
      << "a pushed role refuses death until the push ends";
  frames(2, 0.25f);
  EXPECT_EQ(player->getPosition(), further);
  EXPECT_EQ(state(), RoleStateStand::getInstance());
  EXPECT_EQ(player->_destMovePoint, further);

  // One push is under way and one is waiting when the transmit message arrives; the waiting one
  // must be forgotten, or it would carry on after the transmit.
  engine::Vec2 again = at;
  send(M_REPEL, &again);
  send(M_REPEL, &push);
  ASSERT_EQ(player->_vecBeCollidePoint.size(), 1u);
  send(M_TRANSMIT);
  EXPECT_TRUE(player->_vecBeCollidePoint.empty());
}

}  // namespace
