// The state machine and the telegram dispatcher with states and entities of
// the test's own that record what reached them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/GameEntity.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/StateMachine.h"

namespace {

// Checks the state machine and the message dispatcher through an entity that owns a state machine,
// a text log and a list of received telegrams. The states write each call into the entity's log,
// so a test compares the order of calls as plain strings. A telegram travels from the dispatcher
// to the entity, which records it and passes it to its machine, and from there to the states.
// States and entity refer to each other, so the state methods are defined after the entity is
// complete.
struct Entity;

// A state that writes "Enter A", "Exit A", "Execute A" into the entity's log.
class NamedState : public State<Entity> {
 public:
  explicit NamedState(std::string name, bool takes = true)
      : m_name(std::move(name)), m_takes(takes) {}
  void Enter(Entity* e) override;
  void Execute(Entity* e, float) override;
  void Exit(Entity* e) override;
  bool OnMessage(Entity* e, const Telegram& t) override;

 private:
  std::string m_name;
  // The answer of OnMessage. False tells the machine that the message was not taken, and it goes
  // on to the global state.
  bool m_takes;
};

struct Entity : GameEntity {
  Entity() : machine(this) {}
  bool HandleMessage(const Telegram& telegram) override {
    // Recorded before the machine sees it, so a telegram counts as received even when no state
    // takes it.
    got.push_back(telegram);
    return machine.HandleMessage(telegram);
  }
  StateMachine<Entity> machine;
  std::vector<std::string> log;
  std::vector<Telegram> got;
};

void NamedState::Enter(Entity* e) { e->log.push_back("Enter " + m_name); }
void NamedState::Execute(Entity* e, float) { e->log.push_back("Execute " + m_name); }
void NamedState::Exit(Entity* e) { e->log.push_back("Exit " + m_name); }
bool NamedState::OnMessage(Entity* e, const Telegram& t) {
  e->log.push_back(m_name + " got " + std::to_string(t.Msg));
  return m_takes;
}

using Log = std::vector<std::string>;

TEST(StateMachine, FirstStateIsStoredWithoutEnter) {
  Entity e;
  NamedState a("A"), b("B");
  // Set beforehand to show that the first change does not overwrite it with the missing current
  // state.
  e.machine.SetPreviousState(&b);
  e.machine.ChangeState(&a);
  EXPECT_EQ(e.log, Log{});
  EXPECT_EQ(e.machine.CurrentState(), &a);
  EXPECT_EQ(e.machine.PreviousState(), &b) << "the previous state stays";
}

TEST(StateMachine, ChangeAndRevertTwice) {
  Entity e;
  NamedState a("A"), b("B");
  e.machine.ChangeState(&a);
  e.machine.ChangeState(&b);
  EXPECT_EQ(e.log, (Log{"Exit A", "Enter B"}));
  EXPECT_EQ(e.machine.PreviousState(), &a);

  e.log.clear();
  // Reverting swaps current and previous, so a second revert leads back to where the first began.
  e.machine.RevertToPreviousState();
  EXPECT_EQ(e.log, (Log{"Exit B", "Enter A"}));
  EXPECT_EQ(e.machine.CurrentState(), &a);
  EXPECT_EQ(e.machine.PreviousState(), &b);

  e.log.clear();
  e.machine.RevertToPreviousState();
  EXPECT_EQ(e.log, (Log{"Exit A", "Enter B"}));
  EXPECT_EQ(e.machine.CurrentState(), &b);
  EXPECT_EQ(e.machine.PreviousState(), &a);
}

TEST(StateMachine, ChangeToTheCurrentStateRunsExitAndEnterAgain) {
  Entity e;
  NamedState a("A");
  e.machine.ChangeState(&a);
  e.machine.ChangeState(&a);
  EXPECT_EQ(e.log, (Log{"Exit A", "Enter A"}));
}

TEST(StateMachine, RevertWithoutCurrentStateStoresThePrevious) {
  Entity e;
  NamedState a("A");
  e.machine.SetPreviousState(&a);
  e.machine.RevertToPreviousState();
  EXPECT_EQ(e.machine.CurrentState(), &a);
  EXPECT_EQ(e.log, Log{});
}

TEST(StateMachine, UpdateAndMessagesGoToTheGlobalStateAfterTheCurrent) {
  Entity e;
  // The current state refuses messages, which is what lets the global one receive them.
  NamedState current("C", false), global("G");
  e.machine.SetCurrentState(&current);
  e.machine.SetGlobalState(&global);
  e.machine.Update(0.1f);
  EXPECT_TRUE(e.machine.HandleMessage(Telegram{nullptr, &e, M_SIT, 0, nullptr}));
  // The two orders differ: an update runs the global state first, a message reaches the current
  // state first.
  EXPECT_EQ(e.log, (Log{"Execute G", "Execute C", "C got 4", "G got 4"}));

  // With no state at all nobody can take the message.
  StateMachine<Entity> empty(&e);
  EXPECT_FALSE(empty.HandleMessage(Telegram{nullptr, &e, M_SIT, 0, nullptr}));
}

TEST(Telegram, EqualWithinAQuarterAndOrderedByTime) {
  Entity a, b;
  const Telegram t{nullptr, &a, M_DEAD, 1.0, nullptr};
  // 0.2 apart counts as equal, while exactly 0.25 does not. Receiver and message must match as
  // well.
  EXPECT_TRUE((t == Telegram{nullptr, &a, M_DEAD, 1.2, nullptr}));
  EXPECT_FALSE((t == Telegram{nullptr, &a, M_DEAD, 1.25, nullptr}));
  EXPECT_FALSE((t == Telegram{nullptr, &b, M_DEAD, 1.0, nullptr}));
  EXPECT_FALSE((t == Telegram{nullptr, &a, M_LIVE, 1.0, nullptr}));
  EXPECT_TRUE((t < Telegram{nullptr, &a, M_DEAD, 2.0, nullptr}));
  EXPECT_FALSE((t < Telegram{nullptr, &a, M_DEAD, 1.1, nullptr})) << "equal is not less";
}

// Delays of -1 and 0 both deliver within the call, with a dispatch time of 0. A telegram without a
// receiver is dropped, so two arrive out of three.
TEST(MessageDispatcher, ImmediateTelegramsReachTheReceiverAtOnce) {
  Entity e, sender;
  int data = 7;
  MessageDispatcher* d = MessageDispatcher::Instance();
  d->DispatchMsg(-1, &sender, &e, M_STAND, &data);
  d->DispatchMsg(0, nullptr, &e, M_SIT, nullptr);
  d->DispatchMsg(-1, nullptr, nullptr, M_SIT, nullptr);
  ASSERT_EQ(e.got.size(), 2u);
  EXPECT_EQ(e.got[0].Sender, &sender);
  EXPECT_EQ(e.got[0].Receiver, &e);
  EXPECT_EQ(e.got[0].Msg, static_cast<uint32_t>(M_STAND));
  EXPECT_EQ(e.got[0].ExtraInfo, &data);
  EXPECT_EQ(e.got[0].DispatchTime, 0);
  EXPECT_EQ(d->queued(), 0u);
}

TEST(MessageDispatcher, DelayedQueue) {
  Entity e;
  MessageDispatcher* d = MessageDispatcher::Instance();
  d->DispatchMsg(2.0, nullptr, &e, M_SIT, nullptr);
  d->DispatchMsg(2.2, nullptr, &e, M_SIT, nullptr);    // equal to the first: dropped
  d->DispatchMsg(2.0, nullptr, &e, M_UNSIT, nullptr);  // not equal: kept after it
  // Queued last but due first, so it must come out before the others.
  d->DispatchMsg(1.0, nullptr, &e, M_DEAD, nullptr);
  EXPECT_EQ(d->queued(), 3u);

  d->DispatchDelayedMessages(1.0f);
  EXPECT_TRUE(e.got.empty()) << "due at 1.0 is not before 1.0";
  d->DispatchDelayedMessages(1.5f);
  ASSERT_EQ(e.got.size(), 1u);
  EXPECT_EQ(e.got[0].Msg, static_cast<uint32_t>(M_DEAD));
  EXPECT_EQ(e.got[0].DispatchTime, 1.0);
  // Releases everything due before 3.0. It also leaves the shared dispatcher empty, which matters
  // because the queued telegrams point to an entity that ends with this test.
  d->DispatchDelayedMessages(3.0f);
  ASSERT_EQ(e.got.size(), 3u);
  EXPECT_EQ(e.got[1].Msg, static_cast<uint32_t>(M_SIT));
  EXPECT_EQ(e.got[2].Msg, static_cast<uint32_t>(M_UNSIT));
  EXPECT_EQ(d->queued(), 0u);
}

}  // namespace
