// A game server flooding the world: 10,000 players appear by the role,
// walk a tile and leave in one burst, over the test server's world and the
// client's own world handlers and role manager. No step dispatches more
// than was queued when it began, and the client ends with the roles in view
// the server keeps. A flood ten times larger costs the node tree no more
// upkeep per message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Framework/World.h"
#include "platform/engine/nodes/Node.h"
#include "support/Deadline.h"
#include "support/ExpectedBytes.h"
#include "support/RoleTest.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kAccount = 1001;
constexpr uint32_t kRole = 77;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";
constexpr int kPlayers = 10000;

// The answers the login needs, by name.
struct Answers {
  std::vector<Bytes> got;
  unsigned int on(s_net_cmd* cmd) {
    got.push_back(testnet::bytesOf(cmd));
    return 0;
  }
  size_t count(const char* name) const {
    size_t n = 0;
    for (const Bytes& b : got) n += testserver::id_of(b) == message_id_crc(name);
    return n;
  }
  const Bytes* last(const char* name) const {
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (testserver::id_of(*it) == message_id_crc(name)) return &*it;
    return nullptr;
  }
};

const char* const kAnswers[] = {"NET_L2C_proof_result", "NET_SIS_join_game",
                                "NET_SIS_get_role_init_state_att"};

class FloodTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kRole;
    role.name = u"Host";
    role.mapId = 10;
    role.pos = {at.x, 0, at.y};
    account.roles.push_back(role);
    servers.addAccount(account);
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    for (const char* name : kAnswers) client().register_net_cmd(name, &answers, &Answers::on);
  }
  void TearDown() override {
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    for (const char* name : kAnswers) client().unregister_net_cmd(name, &answers, &Answers::on);
    client().close();
    servers.login().stop();
    servers.game().stop();
    world.reset();
    RoleTest::TearDown();
  }

  c_tcp_client& client() { return link.client(); }
  void send(const Bytes& msg) {
    client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  bool answered(const char* name, size_t count) {
    return link.pumpUntil([&] { return answers.count(name) >= count; });
  }

  // Logs in, joins and chooses the role; then the world opens on it.
  void enter() {
    ASSERT_NE(testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kRole}), nullptr);
    send(Expected("NET_SIC_get_role_init_state").u32(0).done());
    ASSERT_TRUE(answered("NET_SIS_get_role_init_state_att", 1));
    startWorld(kRole, at);
    World::getInstance()->open();
  }

  std::set<uint32_t> clientRoles() {
    std::set<uint32_t> ids;
    for (const auto& [id, role] : roles->getRoleMap())
      if (role) ids.insert(id);
    return ids;
  }
  std::set<uint32_t> serverView() {
    std::set<uint32_t> ids;
    const auto kept = world->kept(kRole);
    if (kept)
      for (const auto& [id, p] : kept->view) ids.insert(id);
    return ids;
  }

  void play(const std::string& text) {
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(text, error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
  }
  void changeFace() {
    Expected face("NET_SIC_change_face");
    send(face.u32(0).u32(0).u32(0).u32(0).u32(0).done());
  }

  struct Settled {
    uint64_t steps = 0;
    uint64_t mostInOneStep = 0;
    uint64_t mostSortedInOneStep = 0;  // children, by a step and its frame
  };
  // Steps and frames until the marker is in the server's view and the
  // client's roles are the server's; no step takes what came after its
  // batch.
  void settle(uint32_t marker, Settled& out) {
    const auto settled = [&] {
      const std::set<uint32_t> server = serverView();
      return server.contains(marker) && clientRoles() == server;
    };
    const auto deadline = testwait::deadline();
    while (!settled()) {
      if (std::chrono::steady_clock::now() > deadline) {
        std::string ids;
        for (uint32_t id : clientRoles()) ids += " " + std::to_string(id);
        ids += " /";
        for (uint32_t id : serverView()) ids += " " + std::to_string(id);
        FAIL() << "the roles in view, the client's and the server's:" << ids << " steps "
               << (world->stepsDone().size());
      }
      const uint64_t before = client().recv_counts().dispatched;
      const uint64_t sorted = engine::Node::childrenSorted();
      client().step();
      const auto counts = client().recv_counts();
      const uint64_t after = counts.dispatched;
      ASSERT_LE(after, counts.queued_at_batch) << "a step took messages queued after it began";
      out.mostInOneStep = std::max(out.mostInOneStep, after - before);
      ++out.steps;
      frame(1.0f / 30);
      out.mostSortedInOneStep =
          std::max(out.mostSortedInOneStep, engine::Node::childrenSorted() - sorted);
    }
  }

  const engine::Vec2 at{2424, 1616};  // the centre of tile (50, 50)
  testserver::GameServers servers;
  testnet::ServerLink link;
  std::unique_ptr<testserver::WorldServer> world;
  Answers answers;
};

TEST_F(FloodTest, AStepTakesWhatWasQueuedAndTheRolesEndAsTheServerSays) {
  play(
      "step flood\n"
      "  on NET_SIC_load_complete\n"
      "  stand 9001 at 51 50\n"
      "  flood " +
      std::to_string(kPlayers) +
      "\n"
      "step after\n"
      "  on NET_SIC_change_face\n"
      "  stand 9002 at 52 50\n");
  enter();
  send(Expected("NET_SIC_load_complete").done());
  // After the flood on the same connection: once 9002 is in view, the
  // burst was dispatched.
  changeFace();
  Settled run;
  settle(9002, run);
  EXPECT_EQ(serverView(), (std::set<uint32_t>{9001, 9002}));
  EXPECT_GE(client().recv_counts().dispatched, 2u * kPlayers);
  std::printf("%llu steps, at most %llu messages in one\n",
              static_cast<unsigned long long>(run.steps),
              static_cast<unsigned long long>(run.mostInOneStep));
}

// The node tree's upkeep from a flood of 5,000 players and then one of
// 50,000 on the same connection. Adding, reordering and removing a role
// must not search the roles in view: the children searched per message
// stay flat, where a search per message would make the larger flood's
// figure about ten times the smaller's. Sorting is the frame's: each
// child is sorted at most once per step, never once per message. (400,000
// players take too long under the sanitizers; ten times as many show the
// same.)
TEST_F(FloodTest, TheTreesUpkeepPerMessageDoesNotGrowWithTheFlood) {
  constexpr int kSmall = kPlayers / 2;
  constexpr int kLarge = 10 * kSmall;
  play(
      "step small\n"
      "  on NET_SIC_load_complete\n"
      "  flood " +
      std::to_string(kSmall) +
      "\n"
      "step small-end\n"
      "  on NET_SIC_change_face\n"
      "  stand 9002 at 52 50\n"
      "step large\n"
      "  on NET_SIC_change_face\n"
      "  flood " +
      std::to_string(kLarge) +
      "\n"
      "step large-end\n"
      "  on NET_SIC_change_face\n"
      "  stand 9003 at 53 50\n");
  enter();
  struct Phase {
    uint64_t searched = 0;
    uint64_t messages = 0;
    Settled run;
    double perMessage() const {
      return static_cast<double>(searched) / static_cast<double>(messages);
    }
  };
  const auto measure = [&](uint32_t marker, Phase& phase) {
    const uint64_t searched = engine::Node::childrenSearched();
    const uint64_t messages = client().recv_counts().dispatched;
    settle(marker, phase.run);
    phase.searched = engine::Node::childrenSearched() - searched;
    phase.messages = client().recv_counts().dispatched - messages;
  };
  Phase small, large;
  send(Expected("NET_SIC_load_complete").done());
  changeFace();
  measure(9002, small);
  changeFace();
  changeFace();
  measure(9003, large);
  ASSERT_GE(small.messages, 2u * kSmall);
  ASSERT_GE(large.messages, 2u * kLarge);
  std::printf(
      "children searched per message: %.3f for %d players, %.3f for %d; most sorted in one "
      "step: %llu, %llu\n",
      small.perMessage(), kSmall, large.perMessage(), kLarge,
      static_cast<unsigned long long>(small.run.mostSortedInOneStep),
      static_cast<unsigned long long>(large.run.mostSortedInOneStep));
  RecordProperty("small_searched_per_message", std::to_string(small.perMessage()));
  RecordProperty("large_searched_per_message", std::to_string(large.perMessage()));
  EXPECT_LE(large.perMessage(), 2 * small.perMessage() + 1);
  // A role's node and its head bar, each in its own layer, and a few more.
  EXPECT_LE(small.run.mostSortedInOneStep, 3u * kSmall);
  EXPECT_LE(large.run.mostSortedInOneStep, 3u * kLarge);
}

}  // namespace
