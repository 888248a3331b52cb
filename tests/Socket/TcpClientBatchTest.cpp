// The receive path in batches: frames that come in one read keep their
// order (and a joined message its place), a step dispatches what was
// queued when it began, and what a message costs, from the pool's and the
// client's own counters: a batch of frames is queued whole by the receive
// thread, then one step hands it to the handler. Per message: one copy (out
// of the unpacked frame), one pool buffer, no new block once the pool is
// warm, and no lock of the client's own; per frame, a few. The figures are
// printed and recorded as the test's properties.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ClientRecorder.h"

using namespace nettest;
using testserver::message;

namespace {

constexpr int kFrames = 32;
constexpr int kPerFrame = 64;
constexpr int kMessages = kFrames * kPerFrame;

struct Counts {
  c_tcp_client::s_recv_counts client;
  uint64_t lends, locks, mallocs;
};

Counts countsOf(const c_tcp_client& client) {
  const c_mem_pool& pool = *client.pool();
  return {client.recv_counts(), pool.lend_count(), pool.lock_count(), pool.malloc_count()};
}

Bytes batch() {
  std::vector<Bytes> frames;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<Bytes> msgs;
    for (int m = 0; m < kPerFrame; ++m) msgs.push_back(message("NET_SIS_test_message", 32 + m));
    frames.push_back(testserver::frame(testserver::concat(msgs)));
  }
  return testserver::concat(frames);
}

}  // namespace

TEST_F(NetTest, TheReceivePathCountsPerMessage) {
  auto conn = connect_client();
  const Bytes wire = batch();
  Counts before{};
  Counts after{};
  // The first round warms the pool; the second is counted.
  for (int round = 0; round < 2; ++round) {
    rec.got.clear();
    before = countsOf(client);
    ASSERT_TRUE(conn->send_bytes(wire));
    ASSERT_TRUE(testnet::waitFor(
        [&] { return client.recv_counts().queued - before.client.queued == kMessages; }));
    client.step();
    ASSERT_EQ(rec.got.size(), static_cast<size_t>(kMessages)) << round;
    after = countsOf(client);
  }
  const auto per = [](uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / kMessages;
  };
  const double copies = per(before.client.copies, after.client.copies);
  const double lends = per(before.lends, after.lends);
  const double mallocs = per(before.mallocs, after.mallocs);
  const double poolLocks = per(before.locks, after.locks);
  const double queueLocks = per(before.client.queue_locks, after.client.queue_locks);
  const double lookups = per(before.client.handler_lookups, after.client.handler_lookups);
  std::printf(
      "per message: %.4f copies, %.4f pool buffers, %.4f new blocks, %.4f pool locks, "
      "%.4f queue locks, %.4f handler lookups\n",
      copies, lends, mallocs, poolLocks, queueLocks, lookups);
  for (auto [name, value] : {std::pair{"copies", copies},
                             {"pool_buffers", lends},
                             {"new_blocks", mallocs},
                             {"pool_locks", poolLocks},
                             {"queue_locks", queueLocks},
                             {"handler_lookups", lookups}}) {
    RecordProperty(name, std::to_string(value));
  }
  EXPECT_EQ(after.client.copies - before.client.copies, uint64_t{kMessages});
  // One buffer per message, one to unpack each frame into.
  EXPECT_EQ(after.lends - before.lends, uint64_t{kMessages + kFrames});
  EXPECT_EQ(after.mallocs, before.mallocs);
  // Taken and given back: two pool locks per buffer.
  EXPECT_EQ(after.locks - before.locks, 2 * uint64_t{kMessages + kFrames});
  // The receive thread queues once per read, step() takes the queue once
  // and finds the one handler once.
  EXPECT_LE(after.client.queue_locks - before.client.queue_locks, uint64_t{kFrames + 1});
  EXPECT_EQ(after.client.handler_lookups - before.client.handler_lookups, 1u);
}

// One write of four frames: the joined message goes ahead of the other
// messages of the frame with its last piece, after the frames before it.
TEST_F(NetTest, FramesOfOneReadKeepTheirOrderAroundAJoinedMessage) {
  auto conn = connect_client();
  client.register_net_cmd(kOther, &rec, &Recorder::on_other);
  const auto parts = testserver::pieces(message(kOther, 100), 60);
  ASSERT_TRUE(conn->send_bytes(
      testserver::concat({testserver::frame(parts[0]), testserver::frame(message(kMsg, 9)),
                          testserver::frame(testserver::concat({message(kMsg, 10), parts[1]})),
                          testserver::frame(message(kMsg, 11))})));
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"msg:9", "other:100", "msg:10", "msg:11"}));
}

// A message queued while a step's handler runs waits for the next step.
TEST_F(NetTest, AStepDispatchesWhatWasQueuedWhenItBegan) {
  auto conn = connect_client();
  struct Holder {
    c_tcp_client* client;
    testserver::Connection* conn;
    Recorder* rec;
    bool held = false;
    unsigned int hold(s_net_cmd* cmd) {
      rec->note("other", cmd);
      if (held) return 0;
      held = true;
      const uint64_t queued = client->recv_counts().queued;
      conn->send_messages({testserver::message("NET_SIS_test_message", 12)});
      EXPECT_TRUE(testnet::waitFor([&] { return client->recv_counts().queued > queued; }));
      return 0;
    }
  } holder{&client, conn.get(), &rec};
  client.register_net_cmd(kOther, &holder, &Holder::hold);
  conn->send_messages({message(kOther, 9)});
  ASSERT_TRUE(testnet::waitFor([&] { return client.recv_counts().queued > 0; }));
  client.step();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"other:9"}));
  client.step();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"other:9", "msg:12"}));
  client.unregister_net_cmd(kOther, &holder, &Holder::hold);
}

// What a message costs once the path is warm, from the pool's and the
// client's own counters: one copy, no new pool block and no new list node
// (the nodes a step is done with go back to the receive thread, a batch
// later), two pool locks for its buffer and the frame's, and a queue lock
// per frame. The figures are printed and recorded as the test's properties.
TEST_F(NetTest, AWarmReceivePathAllocatesNothingPerMessage) {
  auto conn = connect_client();
  const Bytes wire = batch();
  Counts before{};
  Counts after{};
  // Nodes come back one batch late: the fourth round is the first to find
  // the spare nodes from its first frame on.
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    rec.got.clear();
    before = countsOf(client);
    ASSERT_TRUE(conn->send_bytes(wire));
    ASSERT_TRUE(testnet::waitFor(
        [&] { return client.recv_counts().queued - before.client.queued == kMessages; }));
    client.step();
    ASSERT_EQ(rec.got.size(), static_cast<size_t>(kMessages)) << round;
    after = countsOf(client);
  }
  const auto per = [](uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / kMessages;
  };
  const double copies = per(before.client.copies, after.client.copies);
  const double newBlocks = per(before.mallocs, after.mallocs);
  const double newNodes = per(before.client.new_nodes, after.client.new_nodes);
  const double poolLocks = per(before.locks, after.locks);
  const double queueLocks = per(before.client.queue_locks, after.client.queue_locks);
  std::printf(
      "per message, warm: %.4f copies, %.4f allocations (%.4f new blocks, %.4f new list nodes), "
      "%.4f locks (%.4f pool, %.4f queue)\n",
      copies, newBlocks + newNodes, newBlocks, newNodes, poolLocks + queueLocks, poolLocks,
      queueLocks);
  for (auto [name, value] : {std::pair{"copies", copies},
                             {"new_blocks", newBlocks},
                             {"new_list_nodes", newNodes},
                             {"pool_locks", poolLocks},
                             {"queue_locks", queueLocks}}) {
    RecordProperty(name, std::to_string(value));
  }
  EXPECT_EQ(after.client.copies - before.client.copies, uint64_t{kMessages});
  EXPECT_EQ(after.mallocs, before.mallocs);
  EXPECT_EQ(after.client.new_nodes, before.client.new_nodes);
  EXPECT_EQ(after.locks - before.locks, 2 * uint64_t{kMessages + kFrames});
  // One per frame as the receive thread queues it, one for the step.
  EXPECT_LE(after.client.queue_locks - before.client.queue_locks, uint64_t{kFrames + 1});
}
