// The soft keyboard's reports reach the registered listeners in order; a
// height report empties the list; a listener may change the list inside
// its callback, and a destroyed one is never called.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Utils/CAndroidKeyboard.h"
#include "platform/android/Log.h"

namespace {

using Log = std::vector<std::string>;

// Writes down each report under the listener's name, then runs an optional hook. Several listeners
// share one log, so it shows the order between them as well as what each one heard.
class Listener : public AndoridKeyboardEvent {
 public:
  Listener(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void openKeyboard() override { heard("open", onOpen); }
  void closeKeyboard() override { heard("close", nullptr); }
  void KeyboardInfo(int height) override { heard("height " + std::to_string(height), onHeight); }

  std::function<void()> onOpen;
  std::function<void()> onHeight;

 private:
  void heard(const std::string& what, const std::function<void()>& then) {
    // The line is stored before the hook runs, since a hook may change the list or destroy a
    // listener.
    m_log->push_back(m_name + " " + what);
    if (then) then();
  }
  Log* m_log;
  std::string m_name;
};

// One keyboard object serves the whole process, so tests stay independent because listeners leave
// its list when they are destroyed. The log is declared before the listeners and therefore
// outlives them.
CAndroidKeyboard* keyboard() { return CAndroidKeyboard::shareHinstance(); }

TEST(CAndroidKeyboard, AListenerRegisteredTwiceHearsOpenAndCloseTwice) {
  Log log;
  Listener a(&log, "a"), b(&log, "b");
  a.registerKeyboardEvent();
  // Registering through the listener and adding it directly feed the same list, and a second entry
  // for a is kept: the order is a, b, a.
  keyboard()->setAddLinster(&b);
  a.registerKeyboardEvent();
  keyboard()->openKeyboard();
  keyboard()->closeKeyboard();
  EXPECT_EQ(log, (Log{"a open", "b open", "a open", "a close", "b close", "a close"}));
}

TEST(CAndroidKeyboard, AHeightReportEmptiesTheList) {
  Log log;
  Listener a(&log, "a"), b(&log, "b");
  a.registerKeyboardEvent();
  b.registerKeyboardEvent();
  // Both hear 412, then the list is empty, so the three reports that follow reach nobody until b
  // registers again.
  keyboard()->KeyboardInfo(412);
  keyboard()->openKeyboard();
  keyboard()->closeKeyboard();
  keyboard()->KeyboardInfo(0);
  EXPECT_EQ(log, (Log{"a height 412", "b height 412"}));
  b.registerKeyboardEvent();
  keyboard()->KeyboardInfo(-3);
  EXPECT_EQ(log.back(), "b height -3") << "the height passes unchanged";
}

TEST(CAndroidKeyboard, RemovingTakesTheFirstEntryOnlyAndAStrangerChangesNothing) {
  Log log;
  Listener a(&log, "a"), b(&log, "b"), stranger(&log, "s");
  a.registerKeyboardEvent();
  b.registerKeyboardEvent();
  a.registerKeyboardEvent();
  // Both ways of removing are tried with a listener that was never added; the three entries stay
  // as they were.
  stranger.unregisterKeyboardEvent();
  keyboard()->removeAddLinster(&stranger);
  keyboard()->openKeyboard();
  EXPECT_EQ(log, (Log{"a open", "b open", "a open"}));
  log.clear();
  // From a, b, a the first a goes, leaving b, a. Taking the last one instead would give "a open"
  // before "b open".
  keyboard()->removeAddLinster(&a);
  keyboard()->openKeyboard();
  EXPECT_EQ(log, (Log{"b open", "a open"}));
}

TEST(CAndroidKeyboard, ReportsWithNoListenerOnlyLogTheirNames) {
  android::LogCapture capture;
  keyboard()->openKeyboard();
  keyboard()->closeKeyboard();
  keyboard()->KeyboardInfo(300);
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "openKeyboard");
  EXPECT_EQ(lines[1].text, "closeKeyboard");
  EXPECT_EQ(lines[2].text, "KeyboardInfo");
}

TEST(CAndroidKeyboard, AListenerUnregisteringItselfInItsCallback) {
  Log log;
  Listener a(&log, "a"), b(&log, "b");
  // a leaves the list while it is being walked. b moves up a place and must still be called in
  // this same report; the second report reaches b alone.
  a.onOpen = [&a] { a.unregisterKeyboardEvent(); };
  a.registerKeyboardEvent();
  b.registerKeyboardEvent();
  keyboard()->openKeyboard();
  keyboard()->openKeyboard();
  EXPECT_EQ(log, (Log{"a open", "b open", "b open"}));
}

TEST(CAndroidKeyboard, ARegistrationInsideAHeightCallbackStays) {
  Log log;
  Listener a(&log, "a"), b(&log, "b");
  // The list has to be emptied in such a way that entries added here survive, while the running
  // report does not reach them. So 100 is heard by a alone, and 200 by both, once each, although a
  // registers them again during that report too.
  a.onHeight = [&a, &b] {
    a.registerKeyboardEvent();
    b.registerKeyboardEvent();
  };
  a.registerKeyboardEvent();
  keyboard()->KeyboardInfo(100);
  EXPECT_EQ(log, (Log{"a height 100"})) << "b came after the report";
  keyboard()->openKeyboard();
  keyboard()->KeyboardInfo(200);
  EXPECT_EQ(log, (Log{"a height 100", "a open", "b open", "a height 200", "b height 200"}));
}

TEST(CAndroidKeyboard, ADestroyedListenerIsNeverCalled) {
  Log log;
  Listener a(&log, "a");
  auto b = std::make_unique<Listener>(&log, "b");
  auto c = std::make_unique<Listener>(&log, "c");
  // b stands after a in the list, so it is destroyed before its turn and the walk must pass over
  // it.
  a.onOpen = [&b] { b.reset(); };  // dies in the middle of the walk
  a.registerKeyboardEvent();
  b->registerKeyboardEvent();
  c->registerKeyboardEvent();
  c->registerKeyboardEvent();
  c.reset();  // dies before the report: both entries go
  keyboard()->openKeyboard();
  keyboard()->KeyboardInfo(50);
  // The later height report finds a alone: neither b's entry nor c's two are left.
  EXPECT_EQ(log, (Log{"a open", "a height 50"}));
}

}  // namespace
