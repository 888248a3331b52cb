// The soft keyboard's natives come on Java threads: each report reaches
// the listeners on the main thread, at the next frame, in posting order.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Utils/CAndroidKeyboard.h"
#include "Utils/UitlsNatives.h"
#include "support/EngineFixture.h"

namespace {

class Listener : public AndoridKeyboardEvent {
 public:
  void openKeyboard() override { heard("open"); }
  void closeKeyboard() override { heard("close"); }
  void KeyboardInfo(int height) override { heard("height " + std::to_string(height)); }
  void heard(const std::string& what) {
    EXPECT_EQ(std::this_thread::get_id(), main) << what;
    events.push_back(what);
  }
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> events;
};

using KeyboardThreads = EngineTest;

TEST_F(KeyboardThreads, ReportsFromAJavaThreadAreDispatchedAtTheNextTick) {
  Listener listener;
  listener.registerKeyboardEvent();
  std::thread java([] {
    utility_handler::openKeyBoard();
    utility_handler::KeyBoardInfo(480);
    utility_handler::closeKeyBoard();
  });
  java.join();
  EXPECT_TRUE(listener.events.empty());
  tick(0);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"open", "height 480"}))
      << "the height report emptied the list before the close";
}

}  // namespace
