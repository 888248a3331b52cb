// A whole battle with its loot, the client in its own process as the host
// runs it, against the test server's sample world over 127.0.0.1: hang-up
// fighting on, three wolves of the lake killed, each drop reported and
// picked up in turn by the local player's own loop, walking there over the
// real path search and asking from the item's tile, the first pick-up
// refused and asked again, each item reaching the bag, and hang-up off
// once nothing is left to pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameApplication.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "HostJob.h"
#include "Role/RoleManager.h"
#include "GameLogic/GroundItem.h"
#include "SampleRun.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "support/Deadline.h"
#include "support/UpdateStage.h"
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
    ASSERT_TRUE(servers.addAccounts(readText(sourceFile("test_accounts.json"))));
    testserver::ScenarioError error;
    auto scenario = samplerun::sampleScenario(error);
    ASSERT_TRUE(scenario.has_value()) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, *scenario);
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
    UpdateStage::Setup setup;
    setup.from = sampleTree("content") + "/";
    UpdateStage content(setup);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    const auto deadline = testwait::deadline();
    int dbg = 0;
    while (!android::recordedProcessExit().has_value()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << "stuck at the " << hostStageName(job.stage()) << " stage";
      director->tick(1.0f / 30);
      job.frame();
      ASSERT_EQ(job.failure(), "");
      if (++dbg % 150 == 0) {
        GroundItemManager* g = GroundItemManager::getInstance();
        std::fprintf(stderr, "DBG used %zu my %zu pick %zu first %p residue %lld takeup %d hang %d\n",
                     g->usedItems().size(), g->getMyItems().size(), g->pickItems().size(),
                     (void*)g->GetFirstMyPickItem(),
                     (long long)PackageManager::getInstance()->ResidueWeightInPackage(),
                     (int)AutoGameSetMgr::getInstance()->IsAutoItemTakeUp(1001004),
                     (int)SkillManager::getInstance()->getHangUp());
        if (auto* me = RoleManager::getInstance()->getLocalPlayer()) {
          auto t = me->getMapTitlePoint();
          GroundItem* f = g->GetFirstMyPickItem();
          std::fprintf(stderr, "DBG me %d,%d item %s\n", t._X, t._Y,
                       f ? (std::to_string(f->getPosition().x) + "," + std::to_string(f->getPosition().y)).c_str() : "-");
        }
        for (const auto& l : lines()) if (l.find("pick") != std::string::npos || l.find("#1 NET_SIC_m") != std::string::npos|| l.find("#1 NET_SIC_st") != std::string::npos) std::fprintf(stderr, "DBGS %s\n", l.c_str());
      }
      std::this_thread::yield();
    }
    EXPECT_EQ(android::recordedProcessExit(), 0);
    hangUpAtExit = SkillManager::getInstance()->getHangUp();
    engine::Scheduler* scheduler = director->getScheduler();
    for (int i = 0; i < 100 && scheduler->pendingMainThreadFunctions() > 0; ++i) director->tick(0);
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
  // alone), then off.
  std::vector<std::string> battle;
  std::set<std::string> killed;
  for (const HostStep& s : steps) {
    if (s.kind == HostStep::Battle) battle.push_back(s.line);
    if (s.kind == HostStep::Killed && s.map == kLake) killed.insert(s.line.substr(0, 12));
  }
  EXPECT_EQ(battle, (std::vector<std::string>{"automatic battle on",
                                              "automatic battle off after 3 kills"}));
  EXPECT_EQ(killed, (std::set<std::string>{"monster 8003", "monster 8005", "monster 8006"}));
  EXPECT_FALSE(hangUpAtExit);

  // Each kill's drops, each picked up after it fell by a request from the
  // item's own tile: the loop walked there.
  const std::vector<std::string> told = lines();
  for (const auto& l : told) std::fprintf(stderr, "SRV %s\n", l.c_str());
  for (const auto& l : log.lines())
    if (l.tag == "host") std::fprintf(stderr, "HOST %s\n", l.text.c_str());
  for (const auto& l : told) std::fprintf(stderr, "SRV %s\n", l.c_str());
  for (const auto& l : log.lines()) if (l.tag == "host") std::fprintf(stderr, "HOST %s\n", l.text.c_str());
  const struct {
    int64_t serial;
    uint32_t monster;
    const char* tile;
  } drops[] = {{6002, 8003, "(12, 9)"}, {6003, 8003, "(13, 9)"}, {6004, 8005, "(10, 4)"},
               {6005, 8006, "(14, 6)"}};
  for (const auto& d : drops) {
    SCOPED_TRACE(d.serial);
    const std::string serial = std::to_string(d.serial);
    const size_t fell =
        find(told, "monster " + std::to_string(d.monster) + " dropped " + serial + " ");
    ASSERT_NE(fell, std::string::npos);
    EXPECT_NE(told[fell].find(std::string(" at ") + d.tile), std::string::npos) << told[fell];
    const size_t taken = find(told, "pick-up of " + serial + " by the role at " + d.tile +
                                        ": into bag slot", fell);
    EXPECT_NE(taken, std::string::npos) << "picked up after it fell, standing on it";
  }
  // The first pick-up is refused (the bag would not take it) and asked again.
  size_t refused = find(told, "pick-up of ");
  ASSERT_NE(refused, std::string::npos);
  ASSERT_NE(told[refused].find(": refused with code 5"), std::string::npos) << told[refused];
  const std::string first = told[refused].substr(0, told[refused].find(':'));
  EXPECT_NE(find(told, first + ": into bag slot", refused), std::string::npos);

  // The kept world: the drops are in the bag, none left on the lake.
  const auto kept = world->kept(7001);
  ASSERT_TRUE(kept && kept->inventory);
  for (const auto& d : drops) {
    auto inventory = *kept->inventory;
    const testserver::ItemRecord* held = inventory.find(d.serial);
    ASSERT_NE(held, nullptr) << d.serial;
    EXPECT_EQ(held->container, testserver::kBag);
    EXPECT_FALSE(kept->ground.at(kLake).contains(d.serial)) << d.serial;
  }
  // The host's trace: each drop with its name and tile, the refusal with
  // its chat text, each item in the bag.
  for (const char* line : {"Red Potion*2 dropped at 14,6", "Blue Potion*1 dropped at 12,9",
                           "Red Potion*1 dropped at 13,9", "Red Potion*1 dropped at 10,4",
                           "picked up Red Potion*2 at 14,6: in the bag at slot "})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_EQ(log.count(" refused: "), 1u);
}

}  // namespace
