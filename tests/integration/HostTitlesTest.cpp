// The host's titles on the field, the client in its own process per case
// as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: the title list puts the worn title over the
// player's head, the host wears the other one it owns, and the world keeps
// that one worn.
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

struct TitlesCase {
  const char* label;
  bool layout64;
};

class HostTitles : public ::testing::TestWithParam<TitlesCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(sampleTree("resources"),
               samplerun::freshWritable(std::string("titles/") + GetParam().label));
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_linesMutex);
      m_lines.push_back(line);
    });
    servers.setLayout64(GetParam().layout64);
    ASSERT_TRUE(servers.start());
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  void run() {
    HostPlan p = samplerun::demoPlan(servers.loginPort());
    HostWalk step;
    ASSERT_TRUE(hostPlanStep("10:titles", step));
    p.walks.push_back(step);
    p.finalMap = 10;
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

TEST_P(HostTitles, TheWornTitleShowsAndTheHostWearsTheOther) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  std::vector<std::string> told;
  for (const android::LogLine& line : log.lines())
    if (line.tag == "host") told.push_back(line.text);
  const std::vector<std::string> inOrder = {
      "titles: 屠狼者 (301) worn, 湖畔行者 (302)", "title over the head: 屠狼者 (301)",
      "titles: wearing 湖畔行者 (302)", "title over the head: 湖畔行者 (302)"};
  auto at = told.begin();
  for (const std::string& line : inOrder) {
    at = std::find(at, told.end(), line);
    ASSERT_NE(at, told.end()) << "missing or out of order: " << line;
  }
  EXPECT_EQ(log.count("title over the head: "), 2u);
  EXPECT_TRUE(served("title list: 2 titles, code 0"));
  EXPECT_TRUE(served("title 302 worn: code 0"));
  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept && kept->titles);
  EXPECT_EQ(kept->titles->at(301).state, 0u);
  EXPECT_EQ(kept->titles->at(302).state, 1u);
}

const TitlesCase kCases[] = {{"layout32", false}, {"layout64", true}};

INSTANTIATE_TEST_SUITE_P(Layouts, HostTitles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
