// c_signal: delegates run in the order they were connected, and a delegate
// may connect or disconnect others while the signal emits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/c_signal.h"

namespace {

using Calls = std::vector<std::string>;
using IntSignal = c_signal<void, int, Nil, Nil>;

// Holds plain pointers that it does not own. The handlers that connect or disconnect need signal
// to be set; the others use only calls.
struct Listener {
  Calls* calls;
  std::string name;
  IntSignal* signal = nullptr;

  void on_value(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  // Removes its own entry while the signal is in the middle of calling it.
  void on_value_then_leave(int v) {
    on_value(v);
    signal->disconnect(this, &Listener::on_value_then_leave);
  }
  // Adds one more on_value each time it runs, so the number of delegates grows with each emit.
  void on_value_then_add(int v) {
    on_value(v);
    signal->connect(this, &Listener::on_value);
  }
  void on_nothing() { calls->push_back(name); }
  unsigned int on_text(unsigned int id, const std::string& text) {
    calls->push_back(name + ":" + std::to_string(id) + text);
    return id;
  }
};

// Two listeners that record their calls into one list, and a signal of one
// int that they may change while it emits.
class Signal : public ::testing::Test {
 protected:
  Calls calls;
  IntSignal sig;
  Listener a{&calls, "a", &sig};
  Listener b{&calls, "b", &sig};
};

}  // namespace

TEST_F(Signal, CallsDelegatesInConnectionOrderAndTwiceWhenConnectedTwice) {
  sig.connect(&a, &Listener::on_value);
  sig.connect(&b, &Listener::on_value);
  sig.connect(&a, &Listener::on_value);
  sig.emit(7);
  EXPECT_EQ(calls, (Calls{"a:7", "b:7", "a:7"}));
}

// Taking out the first of the two a entries leaves b before a, which the order of the calls shows.
// Removing a pair that was never connected changes nothing.
TEST_F(Signal, DisconnectRemovesOnlyTheFirstEqualPair) {
  sig.connect(&a, &Listener::on_value);
  sig.connect(&b, &Listener::on_value);
  sig.connect(&a, &Listener::on_value);
  sig.disconnect(&a, &Listener::on_value);
  sig.disconnect(&b, &Listener::on_value_then_leave);  // not connected: nothing
  sig.emit(1);
  EXPECT_EQ(calls, (Calls{"b:1", "a:1"}));
  sig.disconnect(&a, &Listener::on_value);
  sig.disconnect(&b, &Listener::on_value);
  EXPECT_TRUE(sig.empty());
}

// If removal shifted the list under the running loop, b would be skipped in the first emit.
TEST_F(Signal, ADelegateLeavingDuringEmitDoesNotDisturbTheNext) {
  sig.connect(&a, &Listener::on_value_then_leave);
  sig.connect(&b, &Listener::on_value);
  sig.emit(1);
  sig.emit(2);
  EXPECT_EQ(calls, (Calls{"a:1", "b:1", "b:2"}));
}

// The remover is connected first, so b is still waiting when it is removed; the signal has to
// check each delegate again just before calling it.
TEST_F(Signal, ADelegateRemovedBeforeItsTurnIsNotCalled) {
  struct Remover {
    IntSignal* sig;
    Listener* victim;
    void on_value(int) { sig->disconnect(victim, &Listener::on_value); }
  } remover{&sig, &b};
  sig.connect(&remover, &Remover::on_value);
  sig.connect(&b, &Listener::on_value);
  sig.emit(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Signal, ADelegateAddedDuringEmitIsFirstCalledByTheNext) {
  sig.connect(&a, &Listener::on_value_then_add);
  sig.emit(1);
  EXPECT_EQ(calls, (Calls{"a:1"}));
  sig.emit(2);
  // The second emit calls the handler itself and the on_value added by the first emit. The
  // on_value added during this emit waits for the next one.
  EXPECT_EQ(calls, (Calls{"a:1", "a:2", "a:2"}));
}

// Nil stands for an unused parameter, so emit takes as many arguments as there are other types
// after the return type.
TEST_F(Signal, NoArgumentsAndTwoArgumentForms) {
  c_signal<void, Nil, Nil, Nil> none;
  none.connect(&a, &Listener::on_nothing);
  none.emit();
  c_signal<unsigned int, unsigned int, const std::string&, Nil> two;
  two.connect(&a, &Listener::on_text);
  two.emit(5, "x");
  EXPECT_EQ(calls, (Calls{"a", "a:5x"}));
}

// The copy has its own list but must still notice the disconnect; otherwise it could call into a
// listener that has since been destroyed.
TEST_F(Signal, ACopyTakenBeforeADisconnectSkipsTheRemovedDelegate) {
  sig.connect(&a, &Listener::on_value);
  const auto copy = sig;
  sig.disconnect(&a, &Listener::on_value);
  copy.emit(3);
  EXPECT_TRUE(calls.empty());
}
