// The bounded receive queue over a real socket: a server that sends faster
// than the steps take is held back by the queue's limit, read from the
// client's own high-water mark; nothing is dropped or reordered, and a
// close while the receive thread waits for room ends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClientRecorder.h"
#include "support/ExpectedBytes.h"
#include "support/SaltedDigest.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

using namespace nettest;

namespace {

constexpr size_t kLimit = 16 * 1024;

// Numbered messages, each one's size its number's mark, in frames of 100,
// written from a thread of their own as the socket takes them.
TEST_F(NetTest, AHeldQueueLosesAndReordersNothing) {
  client.set_recv_queue_limit(kLimit);
  auto conn = connect_client();
  constexpr int kMessages = 20000;
  constexpr int kPerFrame = 100;
  const auto sizeOf = [](int i) { return 8 + static_cast<size_t>(i % 193); };
  std::vector<Bytes> frames;
  for (int at = 0; at < kMessages; at += kPerFrame) {
    std::vector<Bytes> msgs;
    for (int i = at; i < at + kPerFrame; ++i) msgs.push_back(testserver::message(kMsg, sizeOf(i)));
    frames.push_back(testserver::frame(testserver::concat(msgs)));
  }
  const Bytes wire = testserver::concat(frames);
  std::thread writer([&] { conn->send_bytes(wire); });
  const bool all = link.pumpUntil([&] { return rec.calls.size() >= size_t{kMessages}; });
  writer.join();
  ASSERT_TRUE(all) << rec.calls.size() << " of " << kMessages;
  ASSERT_EQ(rec.calls.size(), size_t{kMessages});
  for (int i = 0; i < kMessages; ++i)
    ASSERT_EQ(rec.calls[i], "msg:" + std::to_string(sizeOf(i))) << "message " << i;
  const auto counts = client.recv_counts();
  EXPECT_GT(counts.holds, 0u) << "the sender never ran ahead of the steps";
  EXPECT_LE(counts.queue_bytes_most, kLimit);
}

// A message larger than the limit waits for an empty queue and goes in
// alone.
TEST_F(NetTest, AMessageAboveTheLimitGoesInAlone) {
  client.set_recv_queue_limit(64);
  auto conn = connect_client();
  ASSERT_TRUE(link.deliver(
      {testserver::concat({testserver::message(kMsg, 40), testserver::message(kMsg, 300),
                           testserver::message(kMsg, 20)})}));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"msg:40", "msg:300", "msg:20"}));
  EXPECT_EQ(client.recv_counts().queue_bytes_most, 300u);
}

constexpr uint32_t kAccount = 1001;
constexpr uint32_t kRole = 77;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";

// The game server's endless stream of one player's stands, against a
// client logged in with its own c_tcp_client.
class StreamHold : public ::testing::Test {
 protected:
  void SetUp() override {
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kRole;
    role.name = u"Host";
    role.mapId = 10;
    role.pos = {2424, 0, 1616};
    account.roles.push_back(role);
    servers.addAccount(account);
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(
        "step arrive\n"
        "  on NET_SIC_load_complete\n"
        "  stand 9001 at 51 50\n"
        "  stream 9001\n",
        error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    client.register_net_cmd("NET_L2C_proof_result", &rec, &Recorder::on_msg);
    client.register_net_cmd("NET_SIS_join_game", &rec, &Recorder::on_msg);
    client.register_net_cmd("NET_SIS_synchronize_stand", &rec, &Recorder::on_other);
  }
  void TearDown() override {
    client.unregister_net_cmd("NET_L2C_proof_result", &rec, &Recorder::on_msg);
    client.unregister_net_cmd("NET_SIS_join_game", &rec, &Recorder::on_msg);
    client.unregister_net_cmd("NET_SIS_synchronize_stand", &rec, &Recorder::on_other);
    client.close();
    servers.login().stop();
    servers.game().stop();
    world.reset();
  }

  void send(const Bytes& msg) {
    client.send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  bool answered(size_t count) {
    return link.pumpUntil([&] { return rec.got.size() >= count; });
  }

  // Logs in, joins, enters with the role and starts the stream.
  void enter() {
    ASSERT_NE(link.connect(servers.login()), nullptr);
    send(plainProof(kUser, kPassword));
    ASSERT_TRUE(answered(1));
    const uint32_t code = testnet::u32At(rec.got.back(), 20);
    ASSERT_NE(link.connect(servers.game()), nullptr);
    send(Expected("NET_SIC_join_game").u32(kAccount).u32(code).u8(2).done());
    ASSERT_TRUE(answered(2));
    send(Expected("NET_SIC_select_role").u32(kRole).u32(0).done());
    send(Expected("NET_SIC_get_role_init_state").u32(0).done());
    send(Expected("NET_SIC_load_complete").done());
  }

  // Waits until the receive thread is held again.
  bool held(uint64_t holds) {
    return testnet::waitFor([&] { return client.recv_counts().holds > holds; });
  }

  c_tcp_client client;
  Recorder rec;
  testnet::ServerLink link{client};
  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
};

TEST_F(StreamHold, TheStreamIsHeldWithinTheLimitForManyStepsAndACloseEndsTheHold) {
  client.set_recv_queue_limit(kLimit);
  enter();
  constexpr int kSteps = 200;
  // Each step finds the receive thread held, and leaves it to fill the
  // queue and be held again.
  ASSERT_TRUE(held(0));
  for (int step = 0; step < kSteps; ++step) {
    const auto counts = client.recv_counts();
    client.step();
    ASSERT_GT(client.recv_counts().dispatched, counts.dispatched) << "step " << step;
    ASSERT_TRUE(held(counts.holds)) << "step " << step;
  }
  const auto counts = client.recv_counts();
  EXPECT_LE(counts.queue_bytes_most, kLimit);
  EXPECT_GT(world->streamed(), counts.queued) << "the server was not held back";
  // The receive thread waits for room; the close must not wait for a step.
  client.close();
  EXPECT_FALSE(client.is_connected());
}

}  // namespace
