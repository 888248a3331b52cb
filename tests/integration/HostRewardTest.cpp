// The host's sign-in reward at the lake, the client in its own process per
// case as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: the day's sign-in is claimed as the reward
// window's script will, the server signs the role in, and the sign-in
// level it brings reaches the local player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "HostJob.h"
#include "SampleRun.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using samplerun::sampleTree;

constexpr uint32_t kRole = 7001;

// The way to the lake, then the reward, as scripts/run gives them.
constexpr const char* kPlan[] = {"10:12,5", "10:34,6", "11:reward"};

struct RewardCase {
  const char* label;
  bool layout64;
};

class HostReward : public ::testing::TestWithParam<RewardCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(sampleTree("resources"),
               samplerun::freshWritable(std::string("reward/") + GetParam().label));
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_linesMutex);
      m_lines.push_back(line);
    });
    servers.setLayout64(GetParam().layout64);
    world->dropAfterMapChange(testserver::Reply::CloseAfter);
    ASSERT_TRUE(servers.start());
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  void run() {
    HostPlan p = samplerun::demoPlan(servers.loginPort());
    for (const char* text : kPlan) {
      HostWalk step;
      ASSERT_TRUE(hostPlanStep(text, step)) << text;
      p.walks.push_back(step);
    }
    p.finalMap = 11;
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application::getInstance()->initGLContextAttrs();
    HostJob job(p);
    samplerun::launchAndRun(job);
  }

  bool served(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
  }

  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  std::mutex m_linesMutex;
  std::vector<std::string> m_lines;
};

TEST_P(HostReward, ClaimsTheDaysSignInAndTellsTheLevelItBrings) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  std::vector<std::string> told;
  for (const android::LogLine& line : log.lines())
    if (line.tag == "host") told.push_back(line.text);
  const std::vector<std::string> inOrder = {"reward: claiming the day's sign-in reward",
                                            "reward: signed in, sign-in level 3"};
  auto at = told.begin();
  for (const std::string& line : inOrder) {
    at = std::find(at, told.end(), line);
    ASSERT_NE(at, told.end()) << "missing or out of order: " << line;
  }
  EXPECT_TRUE(served("signed in: level 3"));
  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->rewards.signedIn);
  EXPECT_EQ(kept->rewards.signLevel, 3);
  EXPECT_EQ(log.count("reward: "), 2u) << "claimed once";
}

const RewardCase kCases[] = {{"layout32", false}, {"layout64", true}};

INSTANTIATE_TEST_SUITE_P(Layouts, HostReward, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
