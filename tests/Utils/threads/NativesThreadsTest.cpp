// The two natives the Java side may call on any of its threads: their
// effects reach the game on the main thread only, in a later frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Utils/Uitls.h"
#include "Utils/UitlsNatives.h"
#include "support/EngineFixture.h"

namespace {

// Notes each event in order and checks its thread. The main thread's id is taken when the object
// is built, so it must be built on the main thread.
class Recorder : public SdkEventTarget {
 public:
  void exitGame() override { record("exit"); }
  void backToLogin() override { record("login"); }
  void record(const char* what) {
    EXPECT_EQ(std::this_thread::get_id(), main) << what;
    events.push_back(what);
  }
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> events;
};

class NativesThreads : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setSdkEventTarget(&recorder);
  }
  void TearDown() override {
    // The target is a plain pointer to a member of this fixture, so it is withdrawn before the
    // recorder goes.
    setSdkEventTarget(nullptr);
    EngineTest::TearDown();
  }
  Recorder recorder;
};

TEST_F(NativesThreads, SdkEventsActOnTheMainThread) {
  std::thread java([] {
    utility_handler::doEventThirdSDK(1);
    utility_handler::doEventThirdSDK(0);
    utility_handler::doEventThirdSDK(7);
  });
  java.join();
  // The thread has finished, yet nothing is heard until a frame runs.
  EXPECT_TRUE(recorder.events.empty());
  tick(0);
  // 1 exits; 0 and 7 both lead back to the login.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"exit", "login", "login"}));
}

TEST_F(NativesThreads, PlatformLoginFromAnotherThreadReachesTheReceiverOnTheMainThread) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> heard;
  Uitls::shareHinstance()->platformLogin([&](const std::string& uid, const std::string& sign) {
    EXPECT_EQ(std::this_thread::get_id(), main);
    heard.push_back(uid + "/" + sign);
  });
  std::atomic<bool> sent{false};
  std::thread java([&] {
    for (int i = 0; i < 50; ++i) {
      std::string uid = std::to_string(i);
      uid.insert(uid.begin(), 'u');
      // Called while the main thread is ticking, so handing over and dispatching overlap.
      utility_handler::setPlatformLoginData(uid.c_str(), "sign");
    }
    sent = true;
  });
  while (!sent) tick(0);
  java.join();
  // Picks up whatever was posted after the loop's last frame.
  tick(0);
  // The receiver serves one login, the first of the fifty, while the stored user name follows the
  // last.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], "u0/sign");
  EXPECT_EQ(Uitls::shareHinstance()->getPlatformUsername(), "u49");
}

}  // namespace
