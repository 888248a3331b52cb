#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/c_signal.h"

namespace {

struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  c_signal<void, int, Nil, Nil>* signal = nullptr;

  void on_value(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  void on_value_then_leave(int v) {
    on_value(v);
    signal->disconnect(this, &Listener::on_value_then_leave);
  }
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

}  // namespace

TEST(Signal, CallsDelegatesInConnectionOrderAndTwiceWhenConnectedTwice) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  c_signal<void, int, Nil, Nil> sig;
  sig.connect(&a, &Listener::on_value);
  sig.connect(&b, &Listener::on_value);
  sig.connect(&a, &Listener::on_value);
  sig.emit(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
}

TEST(Signal, DisconnectRemovesOnlyTheFirstEqualPair) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  c_signal<void, int, Nil, Nil> sig;
  sig.connect(&a, &Listener::on_value);
  sig.connect(&b, &Listener::on_value);
  sig.connect(&a, &Listener::on_value);
  sig.disconnect(&a, &Listener::on_value);
  sig.disconnect(&b, &Listener::on_value_then_leave);  // not connected: nothing
  sig.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1"}));
  sig.disconnect(&a, &Listener::on_value);
  sig.disconnect(&b, &Listener::on_value);
  EXPECT_TRUE(sig.empty());
}

TEST(Signal, ADelegateLeavingDuringEmitDoesNotDisturbTheNext) {
  std::vector<std::string> calls;
  c_signal<void, int, Nil, Nil> sig;
  Listener a{&calls, "a", &sig}, b{&calls, "b", &sig};
  sig.connect(&a, &Listener::on_value_then_leave);
  sig.connect(&b, &Listener::on_value);
  sig.emit(1);
  sig.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(Signal, ADelegateRemovedBeforeItsTurnIsNotCalled) {
  std::vector<std::string> calls;
  c_signal<void, int, Nil, Nil> sig;
  Listener b{&calls, "b", &sig};
  struct Remover {
    c_signal<void, int, Nil, Nil>* sig;
    Listener* victim;
    void on_value(int) { sig->disconnect(victim, &Listener::on_value); }
  } remover{&sig, &b};
  sig.connect(&remover, &Remover::on_value);
  sig.connect(&b, &Listener::on_value);
  sig.emit(1);
  EXPECT_TRUE(calls.empty());
}

TEST(Signal, ADelegateAddedDuringEmitIsFirstCalledByTheNext) {
  std::vector<std::string> calls;
  c_signal<void, int, Nil, Nil> sig;
  Listener a{&calls, "a", &sig};
  sig.connect(&a, &Listener::on_value_then_add);
  sig.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
  sig.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "a:2"}));
}

TEST(Signal, NoArgumentsAndTwoArgumentForms) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  c_signal<void, Nil, Nil, Nil> none;
  none.connect(&a, &Listener::on_nothing);
  none.emit();
  c_signal<unsigned int, unsigned int, const std::string&, Nil> two;
  two.connect(&a, &Listener::on_text);
  two.emit(5, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a:5x"}));
}

TEST(Signal, ACopyTakenBeforeADisconnectSkipsTheRemovedDelegate) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  c_signal<void, int, Nil, Nil> sig;
  sig.connect(&a, &Listener::on_value);
  const auto copy = sig;
  sig.disconnect(&a, &Listener::on_value);
  copy.emit(3);
  EXPECT_TRUE(calls.empty());
}
