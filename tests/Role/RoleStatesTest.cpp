// The remote states against every message: for each of the 14 states and
// each of the 25 messages, what another player in view answers and which
// state it ends in. Each state's accepted messages are listed here by name,
// as the state machine's table gives them, and checked against its mask.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameLogic/MessageDispatcher.h"
#include "Role/RoleStates.h"
#include "support/RoleTest.h"

namespace {

using testrole::TexturedPlayer;

// The position of a name is the message's number and its bit in a state's mask: M_RUNTO stands
// third, so it is message 2 and bit 2. A message inserted in the enum has to be inserted at the
// same place here, or the names and the masks built from them shift.
const char* const kMessageNames[] = {
    "M_JOYSTICKPRESS", "M_LpStand",  "M_RUNTO",        "M_STAND",        "M_SIT",
    "M_UNSIT",         "M_ATTACK",   "M_ATTACKED",     "M_MANUALATTACK", "M_ASSAULT",
    "M_REPEL",         "M_DEAD",     "M_PATHFIND",     "M_LIVE",         "M_AutoUse",
    "M_Dizzy",         "M_UnDizzy",  "M_UpdateDis",    "M_UnRide",       "M_WALKDIR",
    "M_RUNDIR",        "M_TURNHEAD", "M_TURNHEAD_NET", "M_TRANSMIT"};

// Any negative number reads as M_NULL. There is no upper check, so callers must stay at or below
// M_TRANSMIT, the last of the 24 names.
std::string nameOf(int msg) { return msg < 0 ? "M_NULL" : kMessageNames[msg]; }

// Turns a list of names into mask bits. {"M_REPEL", "M_TRANSMIT"} are positions 10 and 23, which
// gives 0x400 | 0x800000 = 0x800400. Order and duplicates do not matter because the bits are ORed;
// a name missing from the table adds no bit and raises no error here.
uint32_t maskOf(const std::vector<std::string>& accepted) {
  uint32_t mask = 0;
  for (int m = 0; m < 24; ++m)
    for (const std::string& name : accepted)
      if (name == kMessageNames[m]) mask |= 1u << m;
  return mask;
}

// One row of the matrix: mask is the state's own constant, accepted the hand-written list it is
// compared with. The state pointer is the shared instance, which the cases borrow and never
// delete.
struct StateCase {
  const char* name;
  State<Role>* state;
  uint32_t mask;
  std::vector<std::string> accepted;
};

std::vector<StateCase> states() {
  // Running to a point and RoleStateStandTo accept the same messages, so they share this list.
  const std::vector<std::string> runTo = {"M_RUNTO",     "M_STAND",    "M_SIT",         "M_ATTACK",
                                          "M_ASSAULT",   "M_REPEL",    "M_DEAD",        "M_Dizzy",
                                          "M_UpdateDis", "M_TURNHEAD", "M_TURNHEAD_NET"};
  // Standing adds only the joystick press. No entry in reactions() exists for it, so the matrix
  // expects a standing remote player to accept it by mask and still answer false.
  std::vector<std::string> stand = runTo;
  stand.push_back("M_JOYSTICKPRESS");
  return {
      {"RoleStateStand", RoleStateStand::getInstance(), RoleStateStand::kMask, stand},
      {"RoleStateRunTo", RoleStateRunTo::getInstance(), RoleStateRunTo::kMask, runTo},
      {"RoleStateStandTo", RoleStateStandTo::getInstance(), RoleStateStandTo::kMask, runTo},
      {"RoleStateAttack",
       RoleStateAttack::getInstance(),
       RoleStateAttack::kMask,
       {"M_RUNTO", "M_STAND", "M_ATTACK", "M_ASSAULT", "M_REPEL", "M_DEAD", "M_Dizzy",
        "M_UpdateDis", "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateBeAttack",
       RoleStateBeAttack::getInstance(),
       RoleStateBeAttack::kMask,
       {"M_RUNTO", "M_STAND", "M_ASSAULT", "M_REPEL", "M_DEAD", "M_Dizzy", "M_UpdateDis",
        "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateRepel",
       RoleStateRepel::getInstance(),
       RoleStateRepel::kMask,
       {"M_RUNTO", "M_STAND", "M_ASSAULT", "M_DEAD", "M_UpdateDis", "M_TURNHEAD",
        "M_TURNHEAD_NET"}},
      {"RoleStateAssault",
       RoleStateAssault::getInstance(),
       RoleStateAssault::kMask,
       {"M_DEAD", "M_UpdateDis", "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateSit",
       RoleStateSit::getInstance(),
       RoleStateSit::kMask,
       {"M_UNSIT", "M_DEAD", "M_UpdateDis", "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateDead",
       RoleStateDead::getInstance(),
       RoleStateDead::kMask,
       {"M_LIVE", "M_UpdateDis", "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateDizzy",
       RoleStateDizzy::getInstance(),
       RoleStateDizzy::kMask,
       {"M_DEAD", "M_UnDizzy", "M_UpdateDis", "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateUpdateDisplay",
       RoleStateUpdateDisplay::getInstance(),
       RoleStateUpdateDisplay::kMask,
       {"M_SIT", "M_UNSIT", "M_DEAD", "M_Dizzy", "M_UnDizzy", "M_TURNHEAD", "M_TURNHEAD_NET"}},
      {"RoleStateBeforeCollide",
       RoleStateBeforeCollide::getInstance(),
       RoleStateBeforeCollide::kMask,
       {"M_ASSAULT"}},
      {"RoleStateCollide",
       RoleStateCollide::getInstance(),
       RoleStateCollide::kMask,
       {"M_ASSAULT", "M_REPEL", "M_DEAD", "M_TRANSMIT"}},
      {"RoleStateBeCollide",
       RoleStateBeCollide::getInstance(),
       RoleStateBeCollide::kMask,
       {"M_REPEL", "M_TRANSMIT"}},
  };
}

// The state an accepted message leaves another player in (null: unchanged),
// or no entry when it has no reaction and answers false.
std::map<int, State<Role>*> reactions() {
  // One table serves every state, because the result depends on the message alone once the mask
  // lets it through. M_ASSAULT and M_REPEL lead to the collide states, not to RoleStateAssault and
  // RoleStateRepel. M_ATTACKED has a reaction but stands in none of the lists in states(), so the
  // matrix expects it to be refused throughout.
  return {{M_RUNTO, RoleStateRunTo::getInstance()},
          {M_STAND, RoleStateStand::getInstance()},
          {M_SIT, RoleStateSit::getInstance()},
          {M_UNSIT, RoleStateStand::getInstance()},
          {M_ATTACK, RoleStateAttack::getInstance()},
          {M_ATTACKED, RoleStateBeAttack::getInstance()},
          {M_ASSAULT, RoleStateCollide::getInstance()},
          {M_REPEL, RoleStateBeCollide::getInstance()},
          {M_DEAD, RoleStateDead::getInstance()},
          {M_LIVE, RoleStateStand::getInstance()},
          {M_Dizzy, RoleStateDizzy::getInstance()},
          {M_UnDizzy, RoleStateStand::getInstance()},
          {M_UpdateDis, RoleStateUpdateDisplay::getInstance()},
          {M_TURNHEAD_NET, RoleStateStand::getInstance()},
          {M_TRANSMIT, nullptr}};
}

class RoleStatesTest : public testrole::RoleTest {};

TEST_F(RoleStatesTest, MasksAreTheTablesAcceptedMessages) {
  // The whole masks are compared, so a bit too many fails just as a missing one does.
  for (const StateCase& s : states()) EXPECT_EQ(s.mask, maskOf(s.accepted)) << s.name;
}

TEST_F(RoleStatesTest, EveryStateAgainstEveryMessage) {
  const engine::Vec2 at(2400, 1600);
  startWorld(1, at);
  const std::map<int, State<Role>*> reacts = reactions();
  // Incremented before use: the 14 * 25 = 350 roles get the ids 101 to 450, clear of the id 1 used
  // as the skill's target.
  uint32_t id = 100;
  for (const StateCase& s : states()) {
    for (int msg = M_NULL; msg <= M_TRANSMIT; ++msg) {
      // Each pair gets a fresh role, since a message can change the state and the data of the role
      // it reaches. It is released by id at the end of the round.
      Role* role = setUp(new TexturedPlayer(), ++id, at);
      role->getStateMachine()->SetCurrentState(s.state);
      stuRoleMoveData move{at, at + engine::Vec2(96, 0)};
      engine::Vec2 point = at + engine::Vec2(100, 0);
      RoleSkillStateData skill;
      skill.skillId = 101;
      skill.targetId = 1;
      skill._ptSkill = point;
      skill._ptRole = at;
      // The telegram carries an untyped pointer, so the payload has to be the struct that belongs
      // to the message: move data for a run, skill data for the two attack messages. The others
      // are handed a plain point.
      void* data = msg == M_RUNTO                         ? static_cast<void*>(&move)
                   : msg == M_ATTACK || msg == M_ATTACKED ? static_cast<void*>(&skill)
                                                          : static_cast<void*>(&point);
      const Telegram telegram{nullptr, role, static_cast<uint32_t>(msg), 0, data};
      const bool answer = role->HandleMessage(telegram);

      // M_NULL is negative and has no bit; testing the sign first also avoids a shift by a
      // negative count, which is undefined.
      const bool accepted = msg >= 0 && ((s.mask >> msg) & 1) != 0;
      auto reaction = reacts.find(msg);
      const bool expected = accepted && reaction != reacts.end();
      // Three outcomes meet here. Sitting + M_DEAD answers true and ends dead; RoleStateCollide +
      // M_TRANSMIT answers true but its null entry keeps the state; sitting + M_TURNHEAD is
      // accepted by the mask, has no entry, and so answers false and keeps the state.
      State<Role>* next = expected && reaction->second ? reaction->second : s.state;
      EXPECT_EQ(answer, expected) << s.name << " " << nameOf(msg);
      EXPECT_EQ(role->getStateMachine()->CurrentState(), next) << s.name << " " << nameOf(msg);
      roles->freeRole(id);
    }
  }
}

TEST_F(RoleStatesTest, MessagesBeyondTheListAnswerFalseWhateverTheMask) {
  startWorld();
  Role* role = setUp(new TexturedPlayer(), 7, {2400, 1600});
  role->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
  engine::Vec2 point(2400, 1600);
  // 34 is bit 2 (M_RUNTO) of the mask modulo 32, but no message.
  EXPECT_FALSE(role->HandleMessage(Telegram{nullptr, role, 34, 0, &point}));
  // This one passes the mask of the standing state but has no reaction, so it is false for another
  // reason than 34 above.
  EXPECT_FALSE(role->HandleMessage(Telegram{nullptr, role, M_TURNHEAD, 0, nullptr}));
  EXPECT_EQ(role->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
}

TEST_F(RoleStatesTest, UpdateDisplayLastsOneUpdate) {
  startWorld();
  Role* role = setUp(new TexturedPlayer(), 7, {2400, 1600});
  StateMachine<Role>* machine = role->getStateMachine();
  // Sitting is chosen because it accepts M_UpdateDis and is not the standing state: ending in it
  // again shows that the earlier state was restored, not a default.
  machine->SetCurrentState(RoleStateSit::getInstance());
  ASSERT_TRUE(role->HandleMessage(Telegram{nullptr, role, M_UpdateDis, 0, nullptr}));
  EXPECT_EQ(machine->CurrentState(), RoleStateUpdateDisplay::getInstance());
  // RoleStateUpdateDisplay does not accept its own message. The repeat is refused, and the state
  // to return to is still the sitting one.
  EXPECT_FALSE(role->HandleMessage(Telegram{nullptr, role, M_UpdateDis, 0, nullptr}));
  machine->Update(0.016f);
  EXPECT_EQ(machine->CurrentState(), RoleStateSit::getInstance());
}

TEST_F(RoleStatesTest, RevertWithTheSameStateTwiceStands) {
  startWorld();
  Role* role = setUp(new TexturedPlayer(), 7, {2400, 1600});
  StateMachine<Role>* machine = role->getStateMachine();
  machine->SetCurrentState(RoleStateSit::getInstance());
  // With current and previous both sitting, a plain revert would leave the role seated for good;
  // the expected way out is standing.
  machine->SetPreviousState(RoleStateSit::getInstance());
  role->revertToPreviousState();
  EXPECT_EQ(machine->CurrentState(), RoleStateStand::getInstance());
}

TEST_F(RoleStatesTest, GlideEndsOnThePointInTheFrameThatReachesIt) {
  startWorld();
  Role* role = setUp(new TexturedPlayer(), 7, {2400, 1600});
  StateMachine<Role>* machine = role->getStateMachine();
  // Nine pixels is deliberately no multiple of the step. At 5 pixels per 0.01 s the second update
  // would land on 2410, so it has to be cut to 2409, and the change to standing must come in that
  // same update, not one later.
  role->_destMovePoint = engine::Vec2(2400 + 9, 1600);
  machine->SetCurrentState(RoleStateRepel::getInstance());
  machine->Update(0.01f);  // 5 of the 9 pixels
  EXPECT_EQ(role->getPosition(), engine::Vec2(2405, 1600));
  EXPECT_EQ(machine->CurrentState(), RoleStateRepel::getInstance());
  machine->Update(0.01f);
  EXPECT_EQ(role->getPosition(), engine::Vec2(2409, 1600));
  EXPECT_EQ(machine->CurrentState(), RoleStateStand::getInstance());
}

}  // namespace
