// The host's fight at the lake, the whole client in its own process per
// case as the host runs it, against the test server's sample world over
// 127.0.0.1: the book the server's list fills, each attack a skill the
// class rules chose and the server answers (the cast, then its cooldown),
// a skill taught by the first cast, a refused cast whose lock is
// released, and a drop between a cast and its answer, after which the
// same skill goes out again once the world is restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "GameApplication.h"
#include "GameLogic/SkillManager.h"
#include "HostJob.h"
#include "Role/RoleManager.h"
#include "SampleRun.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "support/Deadline.h"
#include "support/UpdateStage.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::CastRequest;
using testserver::Reply;

using samplerun::readText;
using samplerun::sampleTree;
using samplerun::sourceFile;

constexpr unsigned kField = 10;
constexpr unsigned kLake = 11;
constexpr uint32_t kBasicAttack = 101;
constexpr uint32_t kCrushingBlow = 1010601;
constexpr uint32_t kCrushingBlow2 = 1010602;

struct FightCase {
  const char* label;
  bool layout64;
  bool dropAtCast;  // the game connection closed at the lake's first cast, unanswered
};

class HostFight : public ::testing::TestWithParam<FightCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    m_writable = samplerun::freshWritable(std::string("fights/") + GetParam().label);
    hostWiring(sampleTree("resources"), m_writable);
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    world->setTrace([this](const std::string& line) {
      std::fprintf(stderr, "SRV %s\n", line.c_str());
      std::lock_guard<std::mutex> lock(m_linesMutex);
      m_lines.push_back(line);
    });
    servers.setLayout64(GetParam().layout64);
    // The lake's load report is the reconnect's, as in the sample run.
    world->dropAfterMapChange(Reply::CloseAfter);
    if (GetParam().dropAtCast) world->dropAtCast(Reply::CloseAfter);
    ASSERT_TRUE(servers.start());
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  static HostPlan plan(uint16_t port) {
    HostPlan p = samplerun::demoPlan(port);
    HostWalk first;
    first.map = kLake;
    first.kind = HostWalk::Fight;
    first.monster = 8002;
    HostWalk second = first;
    second.monster = 8003;
    p.walks = {{kField, CCMapPoint(12, 5)}, {kField, CCMapPoint(34, 6)}, first, second};
    p.finalMap = kLake;
    return p;
  }

  // Launches the application and runs frames until the process exit is
  // asked for.
  void run() {
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application* app = engine::Application::getInstance();
    app->initGLContextAttrs();
    HostJob job(plan(servers.loginPort()));
    // The content server has the maps' ground pictures the fights need.
    samplerun::launchAndRun(job, [this] {
      if (SkillManager::getInstance()->getSkillData(static_cast<int>(kBasicAttack)))
        book = hostBookLine(*SkillManager::getInstance());
    });
    drops = job.drops();
  }

  // The casts of every game connection, in order, with the connection.
  std::vector<std::pair<size_t, CastRequest>> casts() {
    std::vector<std::pair<size_t, CastRequest>> out;
    for (size_t c = 0; c < servers.game().connection_count(); ++c)
      for (const CastRequest& cast : world->casts(c)) out.emplace_back(c, cast);
    return out;
  }
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return m_lines;
  }

  std::string m_writable;
  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  std::mutex m_linesMutex;
  std::vector<std::string> m_lines;
  std::string book;
  int drops = 0;
};

TEST_P(HostFight, CastsTheChosenSkillsAndFollowsTheServersAnswers) {
  const FightCase& c = GetParam();
  run();
  if (HasFatalFailure()) return;
  const auto all = casts();
  ASSERT_FALSE(all.empty());
  // Every cast is an attack on a lake wolf from the tile beside it: the
  // map, the wolf, no serial, flag or flight, the source that tile's
  // centre, the destination the wolf's.
  for (const auto& [connection, cast] : all) {
    SCOPED_TRACE("skill " + std::to_string(cast.skill) + " at " + std::to_string(cast.target));
    EXPECT_EQ(cast.mapId, kLake);
    EXPECT_TRUE(cast.skill == kBasicAttack || cast.skill == kCrushingBlow ||
                cast.skill == kCrushingBlow2);
    EXPECT_EQ(cast.serial, 0u);
    EXPECT_EQ(cast.flyTime, 0);
    EXPECT_EQ(cast.srcFlag, 0.0f);
    EXPECT_EQ(cast.dstY, 0.0f);
    ASSERT_TRUE(cast.target == 8002 || cast.target == 8003);
    const testserver::Tile wolf =
        cast.target == 8002 ? testserver::Tile{8, 6} : testserver::Tile{12, 9};
    EXPECT_EQ(cast.dstX, testserver::centreX(wolf));
    EXPECT_EQ(cast.dstZ, testserver::centreZ(wolf));
    const testserver::Tile from = testserver::tileOf(cast.srcX, cast.srcZ);
    EXPECT_EQ(cast.srcX, testserver::centreX(from));
    EXPECT_EQ(cast.srcZ, testserver::centreZ(from));
    EXPECT_EQ(std::max(std::abs(from.x - wolf.x), std::abs(from.y - wolf.y)), 1);
  }
  // The answered casts: the first at the wolf is Crushing Blow, the toggle
  // the warrior's rules take while it is ready; while it cools the basic
  // attack goes out, refused as the first cast's step says; the level step
  // brings its second level.
  std::vector<CastRequest> answered;
  for (const auto& [connection, cast] : all)
    if (!c.dropAtCast || connection != all.front().first) answered.push_back(cast);
  ASSERT_GE(answered.size(), 3u);
  EXPECT_EQ(answered[0].skill, kCrushingBlow);
  EXPECT_EQ(answered[0].target, 8002u);
  EXPECT_EQ(answered[1].skill, kBasicAttack);
  EXPECT_TRUE(std::any_of(answered.begin() + 2, answered.end(),
                          [](const CastRequest& one) { return one.skill == kCrushingBlow2; }));
  const std::vector<std::string> told = lines();
  const auto has = [&](const std::string& text) {
    return std::any_of(told.begin(), told.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("skill list: 3 skills"));
  EXPECT_TRUE(has("skill 1010601 at 8002: cast, cooldown 1500 ms"));
  EXPECT_TRUE(has("skill 101 at 8002: refused with code 4"));
  EXPECT_TRUE(has("step learn: NET_SIS_add_skill"));
  EXPECT_TRUE(has("step level: NET_SIS_update_skill"));
  // The book at the end: Half Moon taught, Crushing Blow at level 2.
  EXPECT_EQ(book, "skills: Basic Attack, Half Moon 1, Crushing Blow 2 (key 1), Iron Skin 1");
  if (!c.dropAtCast) {
    EXPECT_EQ(drops, 1);
    return;
  }
  // The unanswered cast's skill goes out again on the restored connection:
  // its lock did not outlive the connection.
  EXPECT_EQ(drops, 2);
  EXPECT_TRUE(has("the connection closed before the cast's answer"));
  // The unanswered cast was Crushing Blow, the first at the wolf; the
  // restored connection's first is Crushing Blow again.
  EXPECT_EQ(all.front().second.skill, kCrushingBlow);
  EXPECT_EQ(all.front().second.target, 8002u);
  EXPECT_GT(all.size(), answered.size());
}

const FightCase kCases[] = {
    {"casts32", false, false},
    {"casts64", true, false},
    {"dropAtCast32", false, true},
    {"dropAtCast64", true, true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, HostFight, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
