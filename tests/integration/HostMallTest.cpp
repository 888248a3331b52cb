// The host's mall on the field, the client in its own process per case as
// the host runs it, against the test server's sample world over 127.0.0.1
// in both layouts: the mall's script loaded, the mall opened, each sheet's
// goods on the shelf told with their prices around the time the login
// gave, and two potions bought at the sale's price, reaching the bag and
// the purse.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
constexpr uint32_t kSmallHp = 1001001;

struct MallCase {
  const char* label;
  bool layout64;
};

class HostMall : public ::testing::TestWithParam<MallCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(sampleTree("resources"),
               samplerun::freshWritable(std::string("mall/") + GetParam().label));
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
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
    ASSERT_TRUE(hostPlanStep("10:mall", step));
    p.walks.push_back(step);
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application::getInstance()->initGLContextAttrs();
    HostJob job(p);
    samplerun::launchAndRun(job);
  }

  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
};

std::vector<std::string> hostLines(const android::LogCapture& log) {
  std::vector<std::string> lines;
  for (const android::LogLine& line : log.lines())
    if (line.tag == "host") lines.push_back(line.text);
  return lines;
}

TEST_P(HostMall, ListsEachSheetAndBuysTwoPotionsOnSale) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  const std::vector<std::string> told = hostLines(log);
  const std::vector<std::string> inOrder = {
      "mall: opening the mall",
      "mall sheet 0: Small HP Potion at 10 gold, 8 on sale; Small MP Potion at 12 gold",
      "mall sheet 1: Return Scroll at 5 yuanbao",
      "mall sheet 2: Jade Ring at 200 yuanbao",
      "mall sheet 3: Sun Water at 20 honour",
      "mall sheet 4: nothing on the shelf",
      "mall sheet 5: Wolf Bracer at 50 gold",
      "mall: buying 2 of Small HP Potion at 10 gold, 8 on sale",
      "mall: the purchase's result: 0",
  };
  auto at = told.begin();
  for (const std::string& line : inOrder) {
    at = std::find(at, told.end(), line);
    ASSERT_NE(at, told.end()) << "missing or out of order: " << line;
  }
  EXPECT_NE(std::find(told.begin(), told.end(), "chat: You got Small HP Potion*2"), told.end());
  EXPECT_NE(std::find(told.begin(), told.end(), "gold 1484"), told.end());

  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept && kept->inventory);
  EXPECT_EQ(kept->inventory->purses.gold, 1500 - 16);
  int bought = 0;
  for (const auto& [slot, item] : kept->inventory->containers.at(testserver::kBag))
    if (item.typeId == kSmallHp && item.count == 2) ++bought;
  EXPECT_EQ(bought, 1) << "a new stack of two in the bag";
}

const MallCase kCases[] = {{"layout32", false}, {"layout64", true}};

INSTANTIATE_TEST_SUITE_P(Layouts, HostMall, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
