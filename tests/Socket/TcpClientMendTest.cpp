// c_tcp_client against the test server: connect attempts (time-outs, IPv4
// and IPv6, overtaken attempts, a close while one is pending) and messages
// queued for an older connection.
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>

#include "ClientRecorder.h"
#include "platform/android/Log.h"

using namespace nettest;
using testserver::message;

namespace {

// With ai_family left at zero the lookup covers both address families, and one AF_INET6 entry
// anywhere in the list makes the answer true. A failed lookup counts as false, so the test that
// asks then runs instead of being skipped.
bool resolves_to_ipv6(const char* host) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  if (getaddrinfo(host, "1", &hints, &res) != 0) return false;
  bool v6 = false;
  for (const addrinfo* ai = res; ai; ai = ai->ai_next) v6 |= ai->ai_family == AF_INET6;
  // The list belongs to the caller and is freed once, after the walk; the early return above has
  // nothing to free.
  freeaddrinfo(res);
  return v6;
}

}  // namespace

// The login flow's habit: a last message to one server, then at once a
// connect to the next, before the send thread has had its turn.
TEST_F(NetTest, MessagesQueuedForOneConnectionNeverReachTheNext) {
  testserver::TestServer other;
  ASSERT_TRUE(other.start());
  testserver::TestServer* servers[] = {&server, &other};
  connect_client(server);
  for (int round = 1; round <= 10; ++round) {
    send(kOther, 100 + round);
    send(kOther, 200 + round);
    // The client starts on servers[0], so round 1 goes to index 1, round 2 to index 0, and each
    // connect changes servers. Nothing waits between the two sends and the connect, so they may
    // still be queued when it is made.
    testserver::TestServer& next = *servers[round % 2];
    auto conn = connect_client(next);
    ASSERT_NE(conn, nullptr);
    send(kThird, 12);
    ASSERT_TRUE(conn->wait_received(1, testnet::kDeadline)) << round;
    // A leftover would arrive ahead of the kThird message and show up at index 0; in round 1 it
    // would be a kOther of 101 or 201 bytes.
    EXPECT_EQ(conn->received()[0], message(kThird, 12)) << round;
  }
}

TEST_F(NetTest, AConnectThatGetsNoAnswerEndsAfterTheTimeout) {
  ASSERT_TRUE(client.initialize(0.3f, false, true));
  server.stall();
  android::LogCapture log;
  client.connect("127.0.0.1", server.port());
  // An attempt that never succeeded is reported through the disconnected count too.
  ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected == 1; }));
  EXPECT_EQ(rec.connected, 0);
  EXPECT_TRUE(log.contains("timed out"));
}

TEST_F(NetTest, AHostNameResolvingOnlyToIpv4Connects) {
  if (resolves_to_ipv6("localhost")) GTEST_SKIP() << "localhost resolves to IPv6 here too";
  client.connect("localhost", server.port());
  ASSERT_TRUE(link.pumpUntil([&] { return rec.connected == 1; }));
  auto conn = server.wait_connection(0);
  ASSERT_NE(conn, nullptr);
  send(kMsg, 10);
  EXPECT_TRUE(conn->wait_received(1, testnet::kDeadline));
}

TEST_F(NetTest, AnIpv6AddressIsConnectedOverIpv6) {
  testserver::TestServer v6;
  if (!v6.start("::1")) GTEST_SKIP() << "no IPv6 loopback here";
  client.connect("::1", v6.port());
  ASSERT_TRUE(link.pumpUntil([&] { return rec.connected == 1; }));
  auto conn = v6.wait_connection(0);
  ASSERT_NE(conn, nullptr);
  conn->send_messages({message(kMsg, 10)});
  ASSERT_TRUE(link.pumpUntil([&] { return rec.got.size() == 1; }));
}

// The earlier attempt ends (after its time limit) once the newer one is up.
TEST_F(NetTest, AnOvertakenAttemptLeavesTheNewConnectionAlone) {
  ASSERT_TRUE(client.initialize(0.3f, false, true));
  testserver::TestServer stalled;
  ASSERT_TRUE(stalled.start());
  stalled.stall();
  android::LogCapture log;
  std::atomic<int> first_failed{0};
  client.connect("127.0.0.1", stalled.port(), [&] { ++first_failed; });
  auto conn = connect_client();
  ASSERT_TRUE(testnet::waitFor([&] { return log.contains("failed: timed out"); }));
  // The log line shows that the old attempt has ended. The extra frames give a late report from it
  // time to reach the counters before they are checked.
  link.pumpFrames(20);
  EXPECT_EQ(rec.connected, 1);
  EXPECT_EQ(rec.disconnected, 0);
  EXPECT_EQ(first_failed, 0);
  send(kMsg, 10);
  ASSERT_TRUE(conn->wait_received(1, testnet::kDeadline));
  conn->send_messages({message(kMsg, 11)});
  EXPECT_TRUE(link.pumpUntil([&] { return rec.got.size() == 1; }));
}

// Both attempts fail, but one report is allowed: the refused connect gives it, and the stalled
// one, timing out later, must not raise the count to 2.
TEST_F(NetTest, AnOvertakenAttemptAddsNoReportToAFailedNewerOne) {
  ASSERT_TRUE(client.initialize(0.3f, false, true));
  testserver::TestServer stalled;
  ASSERT_TRUE(stalled.start());
  stalled.stall();
  server.refuse();
  android::LogCapture log;
  client.connect("127.0.0.1", stalled.port());
  client.connect("127.0.0.1", server.port());
  ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected == 1; }));
  ASSERT_TRUE(testnet::waitFor([&] { return log.contains("failed: timed out"); }));
  link.pumpFrames(20);
  EXPECT_EQ(rec.disconnected, 1);
  EXPECT_EQ(rec.connected, 0);
}

TEST_F(NetTest, CloseDuringAPendingAttemptReportsNothing) {
  ASSERT_TRUE(client.initialize(0.3f, false, true));
  server.stall();
  android::LogCapture log;
  client.connect("127.0.0.1", server.port());
  client.close();
  // The attempt runs on after close() until its time limit, so the test waits for that end before
  // it looks for a stray report.
  ASSERT_TRUE(testnet::waitFor([&] { return log.contains("failed: timed out"); }));
  link.pumpFrames(20);
  EXPECT_EQ(rec.connected, 0);
  EXPECT_EQ(rec.disconnected, 0);
}
