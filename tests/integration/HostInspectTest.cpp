// The host's inspection and PK-mode key, the client in its own process per
// case as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: player 9001 is inspected, his window opens
// with his level, guild (its name from the name cache) and worn pieces,
// and the PK-mode key sends the next two modes from the server's.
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

constexpr const char* kPlan[] = {"10:12,5", "10:inspect"};

class HostInspect : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(sampleTree("resources"),
               samplerun::freshWritable(std::string("inspect/") + (GetParam() ? "64" : "32")));
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_linesMutex);
      m_lines.push_back(line);
    });
    servers.setLayout64(GetParam());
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
  size_t servedCount(const std::string& part) {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const auto& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  std::mutex m_linesMutex;
  std::vector<std::string> m_lines;
};

TEST_P(HostInspect, InspectsLinAndSendsTwoPkModes) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  std::vector<std::string> told;
  for (const android::LogLine& line : log.lines())
    if (line.tag == "host") told.push_back(line.text);
  const std::vector<std::string> inOrder = {
      "inspect: asking for player 9001 Lin", "inspect: Lin, level 20, guild Wolves, power 4200",
      "inspect: worn 0: Bronze Sword",       "inspect: worn 9: Copper Ring",
      "keys: the PK-mode key sends guild",   "keys: the PK-mode key sends all"};
  auto at = told.begin();
  for (const std::string& line : inOrder) {
    at = std::find(at, told.end(), line);
    ASSERT_NE(at, told.end()) << "missing or out of order: " << line;
  }
  EXPECT_TRUE(served("inspect: the equipment of 9001, 2 pieces"));
  EXPECT_TRUE(served("inspect: the card of 9001"));
  EXPECT_EQ(servedCount(" NET_SIC_change_pk_value"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostInspect, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "layout64" : "layout32"; });

}  // namespace
