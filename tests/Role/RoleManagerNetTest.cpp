// The role manager's requests over a real connection to the test server:
// the mount data asked for at the start, the batched state requests byte
// for byte, and the blocks that keep an unanswered id from being asked
// again for five seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "Base/message_id.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "testserver/RemoteRoles.h"

namespace {

using testnet::appendU32;
using testserver::Bytes;

Bytes requestBytes(const std::vector<uint32_t>& ids) {
  Bytes out;
  appendU32(out, message_id_crc("NET_SIC_get_remote_role_state"));
  appendU32(out, static_cast<uint32_t>(12 + 4 * ids.size()));
  appendU32(out, static_cast<uint32_t>(ids.size()));
  for (uint32_t id : ids) appendU32(out, id);
  return out;
}

class RoleManagerNetTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    ASSERT_TRUE(link.start());
    conn = link.connect();
    ASSERT_NE(conn, nullptr);
    startWorld(1, {2400, 1600});
    ASSERT_TRUE(conn->wait_received(1, testnet::kDeadline));
  }

  // The server's readers end before the remote-role side goes.
  void TearDown() override {
    link.server().stop();
    RoleTest::TearDown();
  }

  // A network pump, then the role manager and the engine.
  void netFrame(float dt) {
    link.client().step();
    frame(dt);
  }
  bool received(size_t count) { return conn->wait_received(count, testnet::kDeadline); }

  testnet::ServerLink link;
  testserver::RemoteRoles side{link.server()};
  std::shared_ptr<testserver::Connection> conn;
};

TEST_F(RoleManagerNetTest, TheStartAsksForTheMountData) {
  Bytes expected;
  appendU32(expected, message_id_crc("NET_SIC_get_raid_att"));
  appendU32(expected, 8);
  EXPECT_EQ(conn->received()[0], expected);
}

TEST_F(RoleManagerNetTest, TwoHundredAndFiftyIdsGoOutInTwoFrames) {
  std::vector<uint32_t> ids;
  for (uint32_t id = 5000; id < 5250; ++id) ids.push_back(id);
  std::vector<uint32_t> shuffled = ids;
  std::reverse(shuffled.begin(), shuffled.end());
  std::rotate(shuffled.begin(), shuffled.begin() + 77, shuffled.end());
  for (uint32_t id : shuffled) roles->findRole(id, true, true);
  netFrame(0.1f);
  ASSERT_TRUE(received(2));
  EXPECT_EQ(conn->received()[1], requestBytes({ids.begin(), ids.begin() + 200}));
  netFrame(0.1f);
  ASSERT_TRUE(received(3));
  EXPECT_EQ(conn->received()[2], requestBytes({ids.begin() + 200, ids.end()}));
  // The server records a message before its handler has run.
  ASSERT_TRUE(testnet::waitFor([&] { return side.requests().size() >= 2; }));
  EXPECT_EQ(side.requests().size(), 2u);
  EXPECT_EQ(side.refused(), 0u) << "the server found both well formed";
}

TEST_F(RoleManagerNetTest, AnIdIsAskedOnceInAFrameAndAgainOnlyAfterFiveSeconds) {
  roles->findRole(7, true, true);
  roles->findRole(7, true, true);
  netFrame(0.5f);
  for (int i = 0; i < 10; ++i) {  // 5 seconds: not more than 5
    roles->findRole(7, true, true);
    netFrame(0.5f);
  }
  roles->findRole(8, true, true);
  netFrame(0.5f);  // 5.5 seconds: the block of 7 ends
  roles->findRole(7, true, true);
  netFrame(0.5f);
  ASSERT_TRUE(received(4));
  const std::vector<Bytes> sent = conn->received();
  EXPECT_EQ(sent[1], requestBytes({7}));
  EXPECT_EQ(sent[2], requestBytes({8}));
  EXPECT_EQ(sent[3], requestBytes({7}));
  link.sync();
  EXPECT_EQ(conn->received().size(), 4u);
}

TEST_F(RoleManagerNetTest, NothingIsSentWhenNothingIsQueued) {
  netFrame(0.1f);
  roles->findRole(9, true, true);
  netFrame(0.1f);
  ASSERT_TRUE(received(2));
  EXPECT_EQ(conn->received()[1], requestBytes({9})) << "the empty frame sent nothing";
}

// The test server checks each request before it answers: a count of 1 to
// 200 that the size agrees with, the ids strictly ascending.
TEST_F(RoleManagerNetTest, TheServerRefusesMalformedRequests) {
  std::vector<uint32_t> tooMany(201);
  for (uint32_t i = 0; i < tooMany.size(); ++i) tooMany[i] = i + 1;
  Bytes countOverSize = requestBytes({4, 5});
  countOverSize[8] = 3;
  const Bytes malformed[] = {requestBytes({}), requestBytes(tooMany), requestBytes({5, 4}),
                             requestBytes({4, 4}), countOverSize};
  for (const Bytes& request : malformed)
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(request.data()), NP_NORMAL, true);
  const Bytes good = requestBytes({4, 5});
  link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(good.data()), NP_NORMAL, true);
  ASSERT_TRUE(testnet::waitFor([&] { return !side.requests().empty(); }));
  EXPECT_EQ(side.refused(), std::size(malformed));
  const std::vector<std::vector<uint32_t>> answered{{4, 5}};
  EXPECT_EQ(side.requests(), answered);
}

}  // namespace
