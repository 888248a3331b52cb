// A whole battle with its loot, the client in its own process as the host
// runs it, against the test server's sample world over 127.0.0.1: hang-up
// fighting on, three wolves of the lake killed, each drop reported and
// picked up in turn by the local player's own loop, walking there over the
// real path search and asking from the item's tile, the first pick-up
// refused (the item leaves the client's map), each item reaching the bag, and hang-up off
// once nothing is left to pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GameLogic/SkillManager.h"
#include "HostJob.h"
#include "SampleRun.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using samplerun::readText;
using samplerun::sampleTree;
using samplerun::sourceFile;

constexpr unsigned kField = 10;
constexpr unsigned kLake = 11;

class HostLoot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(sampleTree("resources"), samplerun::freshWritable("loot/battle"));
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_linesMutex);
      m_lines.push_back(line);
    });
    // The lake's load report is the reconnect's, as in the sample run.
    world->dropAfterMapChange(testserver::Reply::CloseAfter);
    ASSERT_TRUE(servers.start());
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  void run() {
    HostPlan p = samplerun::demoPlan(servers.loginPort());
    HostWalk battle;
    battle.map = kLake;
    battle.kind = HostWalk::Battle;
    battle.kills = 3;
    p.walks = {{kField, CCMapPoint(12, 5)}, {kField, CCMapPoint(34, 6)}, battle};
    p.finalMap = kLake;
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application* app = engine::Application::getInstance();
    app->initGLContextAttrs();
    HostJob job(p, [this](const HostStep& s) { steps.push_back(s); });
    samplerun::launchAndRun(job);
    hangUpAtExit = SkillManager::getInstance()->getHangUp();
  }

  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return m_lines;
  }

  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  std::mutex m_linesMutex;
  std::vector<std::string> m_lines;
  std::vector<HostStep> steps;
  bool hangUpAtExit = true;
};

// The index of the first line starting with `text` from `from`; npos when none.
size_t find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(text, 0) == 0) return i;
  return std::string::npos;
}

TEST_F(HostLoot, TheHangUpLoopKillsThreeWolvesAndPicksUpTheirDropsInTurn) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  // Hang-up on, three kills (the wolf another player hit first is left
  // alone), then off; a blow already on its way may kill one more.
  std::vector<std::string> battle;
  std::set<uint32_t> killed;  // before the battle ended
  for (const HostStep& s : steps) {
    if (s.kind == HostStep::Battle) battle.push_back(s.line);
    if (s.kind == HostStep::Killed && s.map == kLake && battle.size() == 1)
      killed.insert(static_cast<uint32_t>(std::stoul(s.line.substr(8, 4))));
  }
  EXPECT_EQ(battle, (std::vector<std::string>{"automatic battle on",
                                              "automatic battle off after 3 kills"}));
  EXPECT_EQ(killed.size(), 3u);
  EXPECT_FALSE(killed.contains(8004));
  EXPECT_FALSE(hangUpAtExit);

  // The first pick-up is refused: the picker not found, the item leaves
  // the client's map and is not asked for again.
  const std::vector<std::string> told = lines();
  const size_t refused = find(told, "pick-up of ");
  ASSERT_NE(refused, std::string::npos);
  ASSERT_NE(told[refused].find(": refused with code 3"), std::string::npos) << told[refused];
  const std::string first = told[refused].substr(0, told[refused].find(" by "));
  EXPECT_EQ(find(told, first + " ", refused + 1), std::string::npos);
  EXPECT_EQ(log.count(" refused: 拾取玩家没找到"), 1u);
  // Each drop of a kill before the battle ended is picked up after it
  // fell, by a request from the item's own tile (the loop walked there),
  // and lies in the bag, no longer on the lake.
  const struct {
    int64_t serial;
    uint32_t monster;
    const char* tile;
    const char* told;  // in the host's trace
  } drops[] = {{6001, 8002, "(8, 6)", "Blue Potion*1 at 8,6"},
               {6002, 8003, "(12, 9)", "Blue Potion*1 at 12,9"},
               {6003, 8003, "(13, 9)", "Red Potion*1 at 13,9"},
               {6004, 8005, "(10, 4)", "Red Potion*1 at 10,4"},
               {6005, 8006, "(14, 6)", "Red Potion*2 at 14,6"}};
  const auto kept = world->kept(7001);
  ASSERT_TRUE(kept && kept->inventory);
  auto inventory = *kept->inventory;
  size_t picked = 0;
  for (const auto& d : drops) {
    const std::string serial = std::to_string(d.serial);
    if (!killed.contains(d.monster) || first == "pick-up of " + serial) continue;
    SCOPED_TRACE(serial);
    ++picked;
    const size_t fell =
        find(told, "monster " + std::to_string(d.monster) + " dropped " + serial + " ");
    ASSERT_NE(fell, std::string::npos);
    EXPECT_NE(told[fell].find(std::string(" at ") + d.tile), std::string::npos) << told[fell];
    EXPECT_NE(
        find(told, "pick-up of " + serial + " by the role at " + d.tile + ": into bag slot", fell),
        std::string::npos)
        << "picked up after it fell, standing on it";
    const testserver::ItemRecord* held = inventory.find(d.serial);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->container, testserver::kBag);
    EXPECT_FALSE(kept->ground.at(kLake).contains(d.serial));
    // The host's trace: the drop with its name, count and tile, then the
    // item in the bag.
    const std::string text = d.told;
    const std::string dropped =
        text.substr(0, text.find(" at ")) + " dropped" + text.substr(text.find(" at "));
    EXPECT_TRUE(log.contains(dropped)) << dropped;
    EXPECT_TRUE(log.contains("picked up " + text + ": in the bag at slot ")) << text;
  }
  EXPECT_GE(picked, 3u);
}

}  // namespace
