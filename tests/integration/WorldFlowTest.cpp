// The whole client in its own process per case, as the host runs it: the
// application object launched on the sample tree, the host's job playing
// the Java side and the player, the test server's login and game servers
// with the sample world's scenario, real sockets on 127.0.0.1.
//
// Each case goes from the splash to a clean exit through the SDK's exit
// event: login, role selection, the field at (5,5), the walk east, the
// players appearing, moving and leaving, death and revive, the portal to
// the lake, asked for by the client standing on its trigger. The client's
// state is taken at each step of the job; the roles in view are compared
// with the server's once what it sent has arrived. Frames are fixed 1/30 s
// ticks, as fast as the machine runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "Framework/World.h"
#include "GameApplication.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/Scene/SceneManager.h"
#include "HostJob.h"
#include "Map/MapManager.h"
#include "Role/ERoleAttribute.h"
#include "Role/RoleManager.h"
#include "SampleRun.h"
#include "Script/CppLua.h"
#include "Socket/c_tcp_client.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "support/Deadline.h"
#include "support/UpdateStage.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

struct MapManagerTestAccess {
  // The server's triggers: those with a node and those waiting for one.
  static std::vector<unsigned> serverTriggers(const MapManager* maps) {
    std::vector<unsigned> ids;
    for (const auto& [id, node] : maps->_mapTriggerNode) ids.push_back(id);
    for (const auto& [key, wait] : maps->_mapTriggerWait)
      if (std::find(ids.begin(), ids.end(), wait.id) == ids.end()) ids.push_back(wait.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

namespace {

using testserver::Reply;

using samplerun::readText;
using samplerun::sampleTree;
using samplerun::sourceFile;

constexpr unsigned kField = 10;
constexpr unsigned kLake = 11;

// The client's state at one step of the job.
struct Snapshot {
  HostStep::Kind kind = HostStep::Exit;
  SCENE_TYPE scene = ET_NULL;
  unsigned map = 0;
  CCMapPoint tile;
  bool dead = false;
  bool reviveOpen = false;
  int64_t hp = 0;
  size_t itemHandlers = 0;  // bound to one of the inventory's messages
};

std::set<uint32_t> clientRoles() {
  std::set<uint32_t> ids;
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap())
    if (role) ids.insert(id);
  return ids;
}

const std::set<std::string> kTimed = {"NET_SIC_mouse_walk",    "NET_SIC_mouse_run",
                                      "NET_SIC_stand",         "NET_SIC_change_face",
                                      "NET_SIC_get_delay",     "NET_SIC_role_set_some_name",
                                      "NET_SIC_get_guild_name"};

std::vector<std::string> repeated(const char* name, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), name);
}

// The first game connection: the join, the role list, the new role and
// its choice, the role state, then the world's nine state requests and its
// load report.
std::vector<std::string> entry() {
  std::vector<std::string> out = {"NET_SIC_join_game",    "NET_SIC_enum_role",
                                  "NET_SIC_create_role",  "NET_SIC_select_role",
                                  "NET_SIC_get_raid_att", "NET_SIC_get_role_init_state"};
  // The world's opening asks for the reward lists first.
  out.push_back("NET_SIC_get_reward_data");
  // The friends' reset asks for the own role card.
  out.push_back("NET_SIC_get_role_card");
  for (const auto& n : repeated("NET_SIC_get_role_init_state", 9)) out.push_back(n);
  out.push_back("NET_SIC_get_Castle_data");
  out.push_back("NET_SIC_load_complete");
  out.push_back("NET_SIC_get_role_titles");
  return out;
}

// A silent replay: join, list, choice and role state once each, then the
// world's requests again. The player's stand where the choice put it is
// left out: it comes only when the choice's map is the one the client is
// on, which after a reset right after a map change follows the timing.
std::vector<std::string> replay() {
  std::vector<std::string> out = {"NET_SIC_join_game", "NET_SIC_enum_role", "NET_SIC_select_role",
                                  "NET_SIC_get_role_init_state"};
  out.push_back("NET_SIC_get_role_card");  // the friends' reset
  for (const auto& n : repeated("NET_SIC_get_role_init_state", 9)) out.push_back(n);
  out.push_back("NET_SIC_get_Castle_data");
  out.push_back("NET_SIC_load_complete");
  out.push_back("NET_SIC_get_role_titles");
  return out;
}

// How the game connection drops after the change of map and while the
// role is dead: CloseAfter, ResetAfter, or Answer for no drop.
struct FlowCase {
  const char* label;
  bool layout64;
  bool heartbeat;  // the game connection closed at the first heartbeat
  Reply::Kind afterMapChange;
  Reply::Kind whileDead;
  int drops() const {
    return (heartbeat ? 1 : 0) + (afterMapChange != Reply::Answer ? 1 : 0) +
           (whileDead != Reply::Answer ? 1 : 0);
  }
};

class WorldFlow : public ::testing::TestWithParam<FlowCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    m_writable = samplerun::freshWritable(std::string("flows/") + GetParam().label);
    hostWiring(sampleTree("resources"), m_writable);
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    world->setTrace(
        [](const std::string& line) { std::fprintf(stderr, "SRV %s\n", line.c_str()); });
    const FlowCase& c = GetParam();
    servers.setLayout64(c.layout64);
    if (c.heartbeat) servers.dropAtHeartbeat(1);
    if (c.afterMapChange != Reply::Answer) world->dropAfterMapChange(c.afterMapChange);
    if (c.whileDead != Reply::Answer) world->dropWhileDead(c.whileDead);
    ASSERT_TRUE(servers.start());
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  static HostPlan plan(uint16_t port) {
    HostPlan p = samplerun::demoPlan(port);
    HostWalk items;
    items.map = kLake;
    items.kind = HostWalk::Items;
    p.walks = {{kField, CCMapPoint(12, 5)}, {kField, CCMapPoint(34, 6)}, items};
    p.finalMap = kLake;
    return p;
  }

  uint32_t roleId() const {
    const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
    return me ? me->_id : 0;
  }

  // The server's view of the role, once what it sent has arrived: ticks
  // until the client's roles are the server's, or a generous deadline.
  bool viewsAgree(std::string& why) {
    const auto deadline = testwait::deadline();
    for (;;) {
      const auto kept = world->kept(roleId());
      std::set<uint32_t> server;
      if (kept) {
        for (const auto& [id, player] : kept->view) server.insert(id);
        for (const auto& [id, creature] : kept->creatures) server.insert(id);
      }
      const std::set<uint32_t> client = clientRoles();
      if (client == server) return true;
      if (std::chrono::steady_clock::now() > deadline) {
        why = "client " + text(client) + ", server " + text(server);
        return false;
      }
      engine::Director::getInstance()->tick(1.0f / 30);
      std::this_thread::yield();
    }
  }
  // The newest game connection has its load report: the entry's or the
  // replay's requests are all out before the job goes on (the exit drops
  // what the client has not sent yet).
  bool requestsIn() {
    const auto deadline = testwait::deadline();
    for (;;) {
      const size_t count = servers.game().connection_count();
      if (count > 0) {
        const auto names = world->received(count - 1);
        if (std::find(names.begin(), names.end(), "NET_SIC_load_complete") != names.end())
          return true;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::Director::getInstance()->tick(1.0f / 30);
      std::this_thread::yield();
    }
  }
  static std::string text(const std::set<uint32_t>& ids) {
    std::string out = "{";
    for (uint32_t id : ids) out.append(" ").append(std::to_string(id));
    return out + " }";
  }

  // Launches the application and runs frames until the process exit is
  // asked for; the steps' states in order.
  void run() {
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application* app = engine::Application::getInstance();
    app->initGLContextAttrs();
    bool stepped = false;
    HostJob job(plan(servers.loginPort()), [&](const HostStep& step) {
      Snapshot s;
      s.kind = step.kind;
      s.scene = SceneManager::getInstance()->getCurScene();
      s.map = MapManager::getInstance()->getCurMapId();
      if (LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer()) {
        s.tile = me->getMapTitlePoint();
        s.dead = me->getAttribute(ERA_DEAD) == 1;
        s.hp = me->getAttribute(ERA_HP);
      }
      s.reviveOpen = CppLua::getInstance()->GetUsedLayer("RelifeAskBox") != nullptr;
      s.itemHandlers = c_tcp_client::getSingleton().handler_count("NET_SIS_item_add");
      snapshots.push_back(s);
      stepped = true;
    });
    // The content server, with nothing new for the app the job runs.
    UpdateStage content;
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    const auto deadline = testwait::deadline();
    while (!android::recordedProcessExit().has_value()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << "stuck at the " << hostStageName(job.stage()) << " stage after " << snapshots.size()
          << " steps";
      director->tick(1.0f / 30);
      job.frame();
      ASSERT_EQ(job.failure(), "");
      if (stepped && !job.exiting()) {
        stepped = false;
        std::string why;
        EXPECT_TRUE(viewsAgree(why)) << "after step " << snapshots.size() << ": " << why;
        if (snapshots.back().kind != HostStep::LoggedIn &&
            snapshots.back().kind != HostStep::RoleChosen) {
          EXPECT_TRUE(requestsIn()) << "after step " << snapshots.size();
        }
      }
      std::this_thread::yield();
    }
    EXPECT_EQ(android::recordedProcessExit(), 0);
    // What the loaders' last stages handed to the main thread (the chunks'
    // own references among them) runs before the test's process ends.
    engine::Scheduler* scheduler = director->getScheduler();
    for (int i = 0; i < 100 && scheduler->pendingMainThreadFunctions() > 0; ++i) director->tick(0);
    summary = job.summary();
    drops = job.drops();
    handled = job.watched();
  }

  std::vector<HostStep::Kind> kinds() const {
    std::vector<HostStep::Kind> out;
    for (const Snapshot& s : snapshots) out.push_back(s.kind);
    return out;
  }
  const Snapshot* first(HostStep::Kind kind) const {
    for (const Snapshot& s : snapshots)
      if (s.kind == kind) return &s;
    return nullptr;
  }
  size_t count(HostStep::Kind kind) const {
    const auto all = kinds();
    return static_cast<size_t>(std::count(all.begin(), all.end(), kind));
  }

  std::string m_writable;
  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  std::vector<Snapshot> snapshots;
  std::string summary;
  int drops = 0;
  std::map<std::string, int> handled;
};

TEST_P(WorldFlow, FromTheSplashToTheLakeAndOut) {
  const FlowCase& c = GetParam();
  run();
  if (HasFatalFailure()) return;
  SCOPED_TRACE(summary);

  const Snapshot* entered = first(HostStep::EnteredMap);
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->scene, ET_World);
  EXPECT_EQ(entered->map, kField);
  EXPECT_EQ(entered->tile, CCMapPoint(5, 5));
  EXPECT_FALSE(entered->dead);

  const Snapshot* died = first(HostStep::Died);
  ASSERT_NE(died, nullptr);
  EXPECT_TRUE(died->dead);
  const Snapshot* revived = first(HostStep::Revived);
  ASSERT_NE(revived, nullptr);
  // A drop in the step that brought the death closes the question with the
  // connection; the restore asks it again.
  bool asked = false;
  for (const Snapshot* s = died; s < revived; ++s) asked = asked || s->reviveOpen;
  EXPECT_TRUE(asked) << "the revive question names the killer";
  EXPECT_FALSE(revived->dead);
  EXPECT_EQ(count(HostStep::Died), 1u) << "a dead role stays dead across a drop";
  EXPECT_EQ(count(HostStep::Revived), 1u);

  const Snapshot* walked = first(HostStep::Walked);
  ASSERT_NE(walked, nullptr);
  EXPECT_EQ(walked->tile, CCMapPoint(12, 5));
  EXPECT_EQ(walked->map, kField);

  const Snapshot* changed = first(HostStep::MapChanged);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(count(HostStep::MapChanged), 1u) << "the change completes once";
  EXPECT_EQ(changed->map, kLake);
  EXPECT_EQ(changed->tile, CCMapPoint(4, 4));
  EXPECT_EQ(changed->scene, ET_World);

  EXPECT_EQ(drops, c.drops());
  EXPECT_EQ(count(HostStep::Restored), static_cast<size_t>(c.drops()));
  EXPECT_EQ(world->drops(), c.drops() - (c.heartbeat ? 1 : 0));
  EXPECT_EQ(world->refused(), 0) << "every move and stand within a step of the kept place";

  // What the server keeps is what the client shows.
  const auto kept = world->kept(roleId());
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->mapId, kLake);
  EXPECT_FALSE(kept->dead);
  EXPECT_EQ(MapManager::getInstance()->getCurMapId(), kLake);
  std::vector<unsigned> triggers;
  for (const auto& [id, trigger] : kept->triggers) triggers.push_back(id);
  EXPECT_EQ(MapManagerTestAccess::serverTriggers(MapManager::getInstance()), triggers)
      << "the triggers are the server's, each once";

  // What the game server received, per connection: the entry, or the
  // replay, exactly in order; then, over all connections, the state
  // requests and the one revive. Moves, faces, heartbeats and name queries
  // follow the frames' timing and are left out throughout.
  // The client closed its last connection at the exit: once the server has
  // seen the close it has read everything before it.
  const size_t last = servers.game().connection_count() - 1;
  ASSERT_TRUE(servers.game().wait_connection(last)->wait_closed(testwait::kDeadline));
  std::multiset<std::string> tails;
  size_t connections = 0;
  for (size_t i = 0; !world->received(i).empty(); ++i, ++connections) {
    std::vector<std::string> got;
    size_t stands = 0;
    for (const auto& name : world->received(i)) {
      if (name == "NET_SIC_stop_walk" && i > 0)
        ++stands;
      else if (!kTimed.count(name))
        got.push_back(name);
    }
    EXPECT_LE(stands, 1u) << "connection " << i;
    const auto expected = i == 0 ? entry() : replay();
    std::string all;
    for (const auto& name : got) all += " " + name;
    ASSERT_GE(got.size(), expected.size()) << "connection " << i << ":" << all;
    EXPECT_EQ(std::vector<std::string>(got.begin(),
                                       got.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected)
        << "connection " << i;
    tails.insert(got.begin() + static_cast<std::ptrdiff_t>(expected.size()), got.end());
  }
  EXPECT_EQ(connections, static_cast<size_t>(c.drops() + 1));
  // A revive asked for just before a drop while dead is asked again after it.
  EXPECT_GE(tails.count("NET_SIC_role_revive"), 1u);
  EXPECT_LE(tails.count("NET_SIC_role_revive"), c.whileDead != Reply::Answer ? 2u : 1u);
  const size_t revives = tails.count("NET_SIC_role_revive");
  const size_t requests = tails.count("NET_SIC_get_remote_role_state");
  EXPECT_GE(requests, 2u) << "one per player coming into view";
  EXPECT_LE(requests, static_cast<size_t>(2 + c.drops())) << "and one per replayed view";
  EXPECT_EQ(tails.count("NET_SIC_role_map_trigger"), 1u)
      << "the portal taken once, through the client's request";
  // Each item list asks for the key settings (a connection dropped before
  // its list came asks for none); the bag's acts are asked for once each,
  // or not at all when a drop took them.
  const size_t keys = tails.count("NET_SIC_key_info");
  EXPECT_GE(keys, 1u);
  EXPECT_LE(keys, connections) << "at most one item list per connection";
  size_t acts = 0;
  for (const char* name :
       {"NET_SIC_equip", "NET_SIC_item_position_change", "NET_SIC_stack_item",
        "NET_SIC_item_reorder", "NET_SIC_item_reorder_extend", "NET_SIC_role_putdown_item"}) {
    EXPECT_LE(tails.count(name), 1u) << name;
    acts += tails.count(name);
  }
  EXPECT_EQ(tails.size(), revives + requests + 1 + keys + acts) << "nothing else";

  // The inventory the client holds is the server's: each record once, in
  // its container and slot with its count, none left locked, whatever the
  // drops resent.
  ASSERT_TRUE(kept->inventory.has_value());
  PackageManager* items = PackageManager::getInstance();
  size_t records = 0;
  for (const auto& [container, slots] : kept->inventory->containers) {
    PackageManager::ItemMap* map = items->getItemMap(static_cast<EItemConType>(container));
    ASSERT_NE(map, nullptr) << "container " << container;
    EXPECT_EQ(map->size(), slots.size()) << "container " << container;
    for (const auto& [slot, record] : slots) {
      const tagStallGoodsInfo* held = PackageManager::getItem(*map, slot);
      ASSERT_NE(held, nullptr) << "container " << container << " slot " << slot;
      EXPECT_EQ(held->n64_Serial, record.serial);
      EXPECT_EQ(held->typeID, record.typeId);
      EXPECT_EQ(held->goodsNum, record.equip ? 1 : record.count);
      EXPECT_FALSE(held->m_bLock) << "container " << container << " slot " << slot;
      ++records;
    }
  }
  EXPECT_GT(records, 0u);
  EXPECT_EQ(items->_jinBi, kept->inventory->purses.gold);
  for (const Snapshot& s : snapshots) EXPECT_LE(s.itemHandlers, 1u) << "bound once";
  EXPECT_EQ(snapshots.back().itemHandlers, 1u) << "bound while the world is open";

  // No handler runs twice for a message: the client handled each of the
  // world's messages as often as the world sent it, or at most as often
  // when a reset may have thrown away what was on the way, or the world
  // wrote on a connection the heartbeat's drop had closed.
  const bool reset =
      c.heartbeat || c.afterMapChange == Reply::ResetAfter || c.whileDead == Reply::ResetAfter;
  for (const char* name :
       {"NET_SIS_synchronize_walk", "NET_SIS_remove_remote", "NET_SIS_role_dead",
        "NET_SIS_role_revive", "NET_SIS_SendAll_Trigger", "NET_SIS_json_base_msg"}) {
    int sent = 0;
    for (size_t i = 0; i < connections; ++i) {
      const auto names = world->sent(i);
      sent += static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    const int got = handled.count(name) ? handled.at(name) : 0;
    if (reset)
      EXPECT_LE(got, sent) << name;
    else
      EXPECT_EQ(got, sent) << name;
  }
}

// Each layout with the three drops, then each drop phase alone, closed and
// reset.
const FlowCase kFlows[] = {
    {"ThirtyTwoBitThreeDrops", false, true, Reply::CloseAfter, Reply::ResetAfter},
    {"SixtyFourBitThreeDrops", true, true, Reply::ResetAfter, Reply::CloseAfter},
    {"NoDrop", false, false, Reply::Answer, Reply::Answer},
    {"HeartbeatClose", true, true, Reply::Answer, Reply::Answer},
    {"CloseAfterMapChange", false, false, Reply::CloseAfter, Reply::Answer},
    {"ResetAfterMapChange", true, false, Reply::ResetAfter, Reply::Answer},
    {"CloseWhileDead", true, false, Reply::Answer, Reply::CloseAfter},
    {"ResetWhileDead", false, false, Reply::Answer, Reply::ResetAfter},
};

INSTANTIATE_TEST_SUITE_P(Flows, WorldFlow, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
