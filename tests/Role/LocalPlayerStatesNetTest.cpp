// The local player's states and its per-frame update over a real
// connection: each telegram in a state gives an answer, a next state and
// the messages the server receives; the frame's order, locks, script calls
// and polls. The attacks' skills are learned from rows the test enters,
// taught by the test server.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/ToolTip.h"
#include "Role/LocalPlayerStates.h"
#include "Social/SocialMgr.h"
#include "platform/engine/base/Clock.h"
#include "platform/voice/VoiceEngine.h"
#include "support/PlayerTest.h"
#include "support/TaughtSkills.h"

namespace {

using testplayer::Message;
using testserver::Bytes;

class LocalPlayerStatesNetTest : public testplayer::PlayerTest {
 protected:
  // The base set-up runs first because the link, the world and the player used here belong to it.
  // The book is emptied before it is entered, so rows left over from earlier do not mix with
  // these. Version 0 is the starting point from which the push tests pick their own version.
  void SetUp() override {
    PlayerTest::SetUp();
    testskills::forgetBook();
    testskills::enterBook();
    world.version = 0;
  }
  // The clock and the skill manager are shared by the whole process, so a wall time or a learned
  // skill would otherwise leak into the next test. The manager is destroyed while the rows still
  // exist, and the base part goes last because it takes down what the player stands on.
  void TearDown() override {
    engine::Clock::useSystemWallClock();
    skills()->destroy();
    testskills::forgetBook();
    PlayerTest::TearDown();
  }
  static SkillManager* skills() { return SkillManager::getInstance(); }

  // Hands the telegram straight to the player, so the answer and the state can be checked as soon
  // as this returns. The data travels as a bare pointer, so what it points to must live at least
  // through the call and have the type that the message's handler expects.
  bool send(eMessage msg, void* data = nullptr) {
    Telegram t;
    t.Sender = local;
    t.Receiver = local;
    t.Msg = static_cast<uint32_t>(msg);
    t.ExtraInfo = data;
    return local->HandleMessage(t);
  }
  // Changes the state without a telegram, so a test can start from a state whatever the current
  // one would have answered.
  void enter(State<Role>* s) { local->getStateMachine()->ChangeState(s); }
  // A skill the attack state chooses, cast at the player itself; `mp` is
  // its cost (the player has none).
  bool learnAttack(int mp = 0) {
    // The row must be taught over the link before an attack can find it. The result is that of the
    // teaching, and callers check it so that a missing skill is not mistaken for a refusal by the
    // state.
    SkillTypeData r = testskills::ready(testskills::toggle(kAttack));
    r.iSkillTarget = TARGET_Self;
    r.iMP = mp;
    return testskills::teach(link, r);
  }
  static constexpr int kAttack = 1020101;
};

// The two points differ in x alone, which is enough to tell the first leg of a charge or push from
// the queued second one. They live at file scope because the case table keeps plain pointers to
// them.
engine::Vec2 gPoint{600, 400};
engine::Vec2 gPoint2{700, 400};
RoleSkillStateData gSkill;

// One row runs as: reset to standing, before, drop what was sent, send msg with data, then compare
// the answer, the state, the messages and the neighbour calls. Messages caused by before therefore
// do not belong in sent.
struct Case {
  const char* what;
  std::function<void()> before;
  void* data;
  eMessage msg;
  bool answer;
  // A function, so the state's instance is asked for when the row is checked and not while the
  // table is built.
  std::function<State<Role>*()> next;
  std::vector<std::string> sent;   // message names the server gets
  // Empty in each row below, which makes the comparison a check that the telegram touches no
  // neighbour.
  std::vector<std::string> calls;  // neighbour calls noted
};

State<Role>* standS() { return LocalPlayerStateStand::getInstance(); }

TEST_F(LocalPlayerStatesNetTest, EachTelegramInAStateGivesItsAnswerNextStateAndMessages) {
  // Builds a preparation step for a given state. The state pointer is copied into the inner
  // function, since the parameter is gone by the time the row runs.
  auto in = [this](State<Role>* s) { return [this, s] { enter(s); }; };
  auto sitting = [this] { enter(LocalPlayerStateSit::getInstance()); };
  const Case cases[] = {
      {"M_STAND is refused even standing", in(standS()), &gPoint, M_STAND, false, standS, {}, {}},
      {"M_STAND is refused while running",
       [this] {
         // The direction is taken up by the next update, so a frame of zero length is enough to
         // get from standing into the run state.
         local->runWithDir(OD_RIGHT, false, false);
         frame(0);
       },
       &gPoint,
       M_STAND,
       false,
       [] { return LocalPlayerStateRun::getInstance(); },
       {},
       {}},
      {"M_TURNHEAD_NET queues the turn and reports false",
       in(standS()),
       &gPoint,
       M_TURNHEAD_NET,
       false,
       standS,
       {},
       {}},
      {"the stand state refuses M_LpStand",
       in(standS()),
       nullptr,
       M_LpStand,
       false,
       standS,
       {},
       {}},
      {"standing again without a move reports nothing",
       [this] {
         local->runWithDir(OD_RIGHT, false, false);
         frame(0);
         // OD_Num stands for no direction, as when the joystick is let go. The position still
         // equals the _lastPos which the loop stored, so standing again has no move to report.
         local->runWithDir(OD_Num, false, false);
       },
       nullptr,
       M_LpStand,
       true,
       standS,
       {},
       {}},
      {"M_TURNHEAD reports the facing",
       in(standS()),
       nullptr,
       M_TURNHEAD,
       true,
       standS,
       {"NET_SIC_change_face"},
       {}},
      {"a charge starts",
       in(standS()),
       &gPoint,
       M_ASSAULT,
       true,
       [] { return RoleStateCollide::getInstance(); },
       {},
       {}},
      {"a second charge leg is queued",
       [this] { send(M_ASSAULT, &gPoint2); },
       &gPoint,
       M_ASSAULT,
       true,
       [] { return RoleStateCollide::getInstance(); },
       {},
       {}},
      {"a push at version 53640 keeps control",
       [this] { world.version = 53640; },
       &gPoint,
       M_REPEL,
       true,
       [] { return RoleStateBeCollide::getInstance(); },
       {},
       {}},
      {"a push at version 53641 locks",
       [this] { world.version = 53641; },
       &gPoint,
       M_REPEL,
       true,
       [] { return RoleStateBeCollide::getInstance(); },
       {},
       {}},
      {"a second push leg is queued",
       [this] { send(M_REPEL, &gPoint2); },
       &gPoint,
       M_REPEL,
       true,
       [] { return RoleStateBeCollide::getInstance(); },
       {},
       {}},
      {"a mounted attack first asks to dismount",
       [this] {
         // Riding is what sends the attack through the dismount state first. The loop sets the
         // attribute back to 0 before the next row.
         local->setAttribute(ERA_RideState, 1);
         EXPECT_TRUE(learnAttack());
       },
       &gSkill,
       M_ATTACK,
       true,
       [] { return LocalPlayerStateAttackUnRide::getInstance(); },
       {"NET_SIC_Down_Mount"},
       {}},
      {"the attack waits for M_UnRide",
       [this] {
         local->setAttribute(ERA_RideState, 1);
         EXPECT_TRUE(learnAttack());
         send(M_ATTACK, &gSkill);
         // Plays the server's part: the mount is gone before M_UnRide arrives. The dismount
         // request sent by the M_ATTACK above is dropped by the loop, so the skill message alone
         // is expected.
         local->setAttribute(ERA_RideState, 0);
         clearNeighbourCalls();
       },
       nullptr,
       M_UnRide,
       true,
       [] { return LocalPlayerStateAttack::getInstance(); },
       {"NET_SIC_skill"},
       {}},
      {"a press while seated alone is only refused",
       sitting,
       nullptr,
       M_JOYSTICKPRESS,
       false,
       [] { return LocalPlayerStateSit::getInstance(); },
       {},
       {}},
      {"a seated player ignores M_PATHFIND",
       sitting,
       &gPoint,
       M_PATHFIND,
       false,
       [] { return LocalPlayerStateSit::getInstance(); },
       {},
       {}},
      {"a seated player dies",
       sitting,
       nullptr,
       M_DEAD,
       true,
       [] { return LocalPlayerStateDead::getInstance(); },
       {},
       {}},
      {"and stands up alive",
       [this] {
         enter(LocalPlayerStateSit::getInstance());
         send(M_DEAD);
       },
       nullptr,
       M_LIVE,
       true,
       standS,
       {},
       {}},
      {"a dizzy player refuses a press",
       [this] { send(M_Dizzy); },
       nullptr,
       M_JOYSTICKPRESS,
       false,
       [] { return LocalPlayerDizzyState::getInstance(); },
       {},
       {}},
      {"and comes back on M_UnDizzy",
       [this] { send(M_Dizzy); },
       nullptr,
       M_UnDizzy,
       true,
       standS,
       {},
       {}},
      {"a message past 23 is refused",
       in(standS()),
       nullptr,
       static_cast<eMessage>(24),
       false,
       standS,
       {},
       {}},
  };
  // The rows share one player and run in order, so whatever a row may change is put back here
  // first. world.version is not among these: the row for the second push leg still runs at 53641,
  // set by the row before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    local->setPosition(at(10, 10));
    // The stand state is a shared instance that remembers the last position. Bringing it level
    // with the player keeps a standing row from reporting a move made by an earlier one.
    LocalPlayerStateStand::getInstance()->_lastPos = local->getPosition();
    local->setAttribute(ERA_RideState, 0);
    local->setAttribute(ERA_ShuangXiu, 0);
    local->_bRampageLock = false;
    local->_vecRoleAction.clear();
    enter(standS());
    forget();
    c.before();
    // The second clearing removes what the preparation sent, for example the dismount request of a
    // mounted attack, and leaves the telegram under test as the sole source of messages.
    forget();
    clearNeighbourCalls();
    EXPECT_EQ(send(c.msg, c.data), c.answer);
    EXPECT_EQ(state(), c.next());
    EXPECT_EQ(names(), c.sent);
    EXPECT_EQ(neighbourCalls(), c.calls);
  }
}

TEST_F(LocalPlayerStatesNetTest, APressWhileSeatedInJointPracticeAsksToEndIt) {
  SocialMgr* social = SocialMgr::getInstance();
  // The social manager outlives the test, so the flag is lowered first; otherwise a question left
  // open earlier would satisfy the check below.
  social->b_CancelComfirming = false;
  enter(LocalPlayerStateSit::getInstance());
  // This attribute is the difference from the table's row for a player seated alone, where the
  // same press is refused without a question.
  local->setAttribute(ERA_ShuangXiu, 1);
  forget();
  EXPECT_FALSE(send(M_JOYSTICKPRESS));
  EXPECT_EQ(state(), LocalPlayerStateSit::getInstance());
  EXPECT_TRUE(social->b_CancelComfirming) << "the question is open";
  // Opening the question is a local matter: nothing goes to the server while it is unanswered.
  EXPECT_TRUE(names().empty());
  // Closes the question so that the shared manager does not carry it into later tests.
  social->UnComfirmCancelCompractice();
  local->setAttribute(ERA_ShuangXiu, 0);
}

// The first leg starts the state at once and is not kept in the list; a leg that arrives during
// the movement waits there. That is why each list holds gPoint2 alone. Charges and pushes have
// separate lists.
TEST_F(LocalPlayerStatesNetTest, ChargeLegsAndTheLockAreKept) {
  send(M_ASSAULT, &gPoint);
  send(M_ASSAULT, &gPoint2);
  EXPECT_EQ(local->_vecCollidePoint, std::vector<engine::Vec2>{gPoint2});
  enter(standS());
  world.version = 53640;
  send(M_REPEL, &gPoint);
  EXPECT_FALSE(local->_bRampageLock);
  send(M_REPEL, &gPoint2);
  EXPECT_EQ(local->_vecBeCollidePoint, std::vector<engine::Vec2>{gPoint2});
  enter(standS());
  // The lock depends on the world's version, and the limit lies between the two values tried:
  // 53640 leaves the player free, 53641 locks.
  world.version = 53641;
  send(M_REPEL, &gPoint);
  EXPECT_TRUE(local->_bRampageLock);
  send(M_TURNHEAD_NET, &gPoint);
  EXPECT_EQ(local->getRoleActions().size(), 0u) << "a pushed player takes no turn";
}

TEST_F(LocalPlayerStatesNetTest, AQueuedTurnOfAStandingPlayerFacesAtOnce) {
  engine::Vec2 facing{0, -1};
  EXPECT_FALSE(send(M_TURNHEAD_NET, &facing));
  // The list is empty because the turn has already been carried out, not because it was refused;
  // the direction below proves it. The facing (0, -1) is kept at a length of 1000, giving (0,
  // -1000).
  EXPECT_TRUE(local->getRoleActions().empty());
  EXPECT_EQ(local->getDirection(), engine::Vec2(0, -1000));
  EXPECT_EQ(state(), standS()) << "its own stand state";
}

TEST_F(LocalPlayerStatesNetTest, TheManaNoticeShowsAtMostOnceInTenSeconds) {
  engine::Clock::setWallMillis(1'700'000'000'000);
  ASSERT_TRUE(learnAttack(50));
  // The time of the last notice sits in a shared state instance. At 0 it lies far before the fixed
  // wall time, so the first attempt is free to show the notice.
  LocalPlayerStatePreAttack::getInstance()->m_last_show_tip_time = 0;
  ToolTip* notice = ToolTip::getInstance();
  // Each attempt after the notice was taken down: shown again or not.
  auto attempt = [&] {
    // Hiding first makes the result speak for this attempt alone, since a notice still up from the
    // last one would count as shown.
    notice->hide();
    send(M_ATTACK, &gSkill);
    return notice->isShown();
  };
  EXPECT_TRUE(attempt());
  EXPECT_EQ(notice->getWaitTime(), 2.0f);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(attempt()) << i;
  EXPECT_EQ(state(), standS());
  engine::Clock::setWallMillis(1'700'000'010'000);
  // The wait must be exceeded, not just reached: at 10000 ms after the first notice it stays away,
  // at 11000 ms it shows again.
  EXPECT_FALSE(attempt()) << "10 s is not enough";
  engine::Clock::setWallMillis(1'700'000'011'000);
  EXPECT_TRUE(attempt());
  notice->hide();
}

TEST_F(LocalPlayerStatesNetTest, AnAttackWithoutAnNpcTargetGoesAfterTheEnemy) {
  // The answer is true and the automatic run is switched on even though no skill can be chosen, so
  // the answer alone does not tell whether an attack began; the state does.
  EXPECT_TRUE(send(M_ATTACK, &gSkill));
  EXPECT_TRUE(local->_bAutoRun);
  EXPECT_EQ(state(), standS()) << "no skill: back to standing";
  // The book answers no range refusal: a usable skill goes on to the attack.
  ASSERT_TRUE(learnAttack());
  forget();
  EXPECT_TRUE(send(M_ATTACK, &gSkill));
  EXPECT_EQ(state(), LocalPlayerStateAttack::getInstance());
  EXPECT_EQ(names(), (std::vector<std::string>{"NET_SIC_skill"}));
}

TEST_F(LocalPlayerStatesNetTest, AnAutoUseSendsTheMagesSkillAtItself) {
  local->setAttribute(ERA_ROLETYPE, 2);
  testskills::enterBook();
  SkillTypeData shield = testskills::row(10203);
  // The row counts in milliseconds and the running cooldown in seconds, so 800 is expected as 0.8
  // below.
  shield.iCD = 800;
  shield.iSkillTarget = TARGET_Self;
  ASSERT_TRUE(testskills::teach(link, shield));
  forget();
  EXPECT_TRUE(send(M_AutoUse));
  EXPECT_EQ(state(), LocalPlayerAutoUse::getInstance());
  ASSERT_TRUE(skills()->IsSkillInCD(10203));
  EXPECT_FLOAT_EQ(skills()->getCDSkillForID(10203)->cdTime, 0.8f) << "its own cooldown, no lock";
  // Compares the complete bytes, so a field that is missing, resized or out of order fails here
  // even when the message name is right.
  EXPECT_EQ(sent(), (std::vector<Bytes>{Message("NET_SIC_skill")
                                            .u32(3017)
                                            .pos(at(10, 10))
                                            .u32(kId)
                                            .u32(10203)
                                            .u32(1010001)
                                            .pos(0, 0)
                                            .i16(0)
                                            .bytes()}));
}

TEST_F(LocalPlayerStatesNetTest, ALockStopsTheRunStepButNotTheAnimations) {
  // The talk's countdown shows whether the settings' per-frame steps ran.
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  // With no time left, the first talk step loads the 1000 ms from the settings. A value that stays
  // 0 thus shows that no step ran.
  settings->m_mapFunEvent[EAutoGame_TalkBegin] = 1;
  settings->m_mapFunEvent[EAutoGame_TalkBeginTime] = 1000;
  settings->m_iCurTalkLeftTime = 0;
  local->_bRampageLock = true;
  local->runWithDir(OD_RIGHT, false, false);
  EXPECT_EQ(local->_eOctDir, OD_Num) << "the joystick is not heard";
  // Sets the direction past the joystick call, which the lock has just refused, to show that the
  // update itself also holds the player still.
  local->_eOctDir = OD_RIGHT;
  frames(4, 0.25f);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(local->getPosition(), at(10, 10));
  EXPECT_EQ(settings->m_iCurTalkLeftTime, 0) << "no talk step while locked";
  local->_bRampageLock = false;
  // Half a second of stiffness lasts two frames of 0.25 s. It holds back the run, but unlike the
  // lock it lets the talk step go on: the 0.5 s of all three frames is what takes the countdown
  // from 1000 to 500.
  local->_fStiffTime = 0.5f;
  frame(0.25f);
  EXPECT_FLOAT_EQ(local->_fStiffTime, 0.25f) << "the stiff time runs down first";
  EXPECT_TRUE(sent().empty()) << "stiff: no step";
  frame(0.25f);
  frame(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"NET_SIC_mouse_walk", "NET_SIC_change_face"}));
  EXPECT_EQ(settings->m_iCurTalkLeftTime, 500) << "three talk steps: 1000 less 250 twice";
  // The settings are shared, so the talk entries are removed again and later tests see no
  // countdown.
  settings->m_mapFunEvent.erase(EAutoGame_TalkBegin);
  settings->m_mapFunEvent.erase(EAutoGame_TalkBeginTime);
  settings->m_iCurTalkLeftTime = 0;
}

TEST_F(LocalPlayerStatesNetTest, AChangeOfActionTellsTheScriptsOnce) {
  // Replaces the script table with one that writes down its calls in order. The frames before and
  // after the change add nothing, so the result shows one exit for the old action followed by one
  // enter for the new.
  run("calls = {} MainMenu = {} "
      "function MainMenu.ExitStatus(a) calls[#calls + 1] = 'exit ' .. a end "
      "function MainMenu.EnterStatus(a) calls[#calls + 1] = 'enter ' .. a end");
  frames(2, 0.1f);
  local->runWithDir(OD_RIGHT, false, true);
  frame(0);
  frames(2, 0.1f);
  EXPECT_EQ(eval("table.concat(calls, ',')"), "exit 0,enter 1");
}

TEST_F(LocalPlayerStatesNetTest, AttributeChangesAddUp) {
  local->setAttribute(ERA_MaxHP, 10);
  // Drops the change made by the first value, so the sum starts from 10: plus 5 to 15, minus 3 to
  // 12, which leaves 2.
  local->ChangeArributeData.clear();
  local->setAttribute(ERA_MaxHP, 15);
  local->setAttribute(ERA_MaxHP, 12);
  EXPECT_EQ(local->ChangeArributeData[ERA_MaxHP], 2);
  // The walking speed becomes the effective speed while the player is on foot. The ride speed set
  // below is kept aside and takes over with ERA_RideState, and dismounting brings back the 90.
  local->setAttribute(ERA_WalkSpeed, 90);
  EXPECT_FALSE(local->ChangeArributeData.contains(ERA_WalkSpeed)) << "only the server's attributes";
  EXPECT_EQ(local->getAttribute(ERA_Speed), 90);
  local->setRoleRiderSpeed(150);
  EXPECT_EQ(local->getAttribute(ERA_Speed), 90) << "on foot the ride speed waits";
  local->setAttribute(ERA_RideState, 1);
  EXPECT_EQ(local->getAttribute(ERA_Speed), 150);
  local->setAttribute(ERA_RideState, 0);
  EXPECT_EQ(local->getAttribute(ERA_Speed), 90);
  local->setAttribute(ERA_BattleMode, 0);
  EXPECT_FLOAT_EQ(local->_rideTimer, 6.0f);
}

TEST_F(LocalPlayerStatesNetTest, InstancePassesAreTheLowTwelveBits) {
  // With all bits set, a refusal can come from the range check alone: index 11 is the last one
  // accepted, and 12 and -1 are turned away. A negative shift would be undefined in C++.
  local->m_InstanceData = -1;
  EXPECT_TRUE(local->isInstancePassByIndex(11));
  EXPECT_FALSE(local->isInstancePassByIndex(12));
  EXPECT_FALSE(local->isInstancePassByIndex(-1));
  local->m_InstanceData = 1 << 3;
  EXPECT_TRUE(local->isInstancePassByIndex(3));
  EXPECT_FALSE(local->isInstancePassByIndex(2));
}

TEST_F(LocalPlayerStatesNetTest, TheVoiceIsPolledTenTimesASecond) {
  auto polls = [] { return gcloud_voice::VoiceEngine::instance().calls("Poll").size(); };
  // Asked for before the first count, so that polls are compared from a point where the voice
  // object exists.
  AppGCVoice::getInstance();
  const size_t before = polls();
  // Twenty ticks of 0.05 s make one second, and ten polls mean one for every second tick. After
  // the poll is closed, another second adds none.
  for (int i = 0; i < 20; ++i) director()->tick(0.05f);
  EXPECT_EQ(polls() - before, 10u);
  local->CloseGCVoicePoll();
  for (int i = 0; i < 20; ++i) director()->tick(0.05f);
  EXPECT_EQ(polls() - before, 10u);
}

}  // namespace
