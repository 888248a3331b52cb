// The client's buffers and its pool, against the test server: nothing is
// held once a connection has ended, frames of millions of tiny messages do
// not make returns walk the worn pool, and pieces that never end hold no
// more than a joined message may. Every bound is read from the pool's own
// counters.
#include <gtest/gtest.h>

#include "ClientRecorder.h"
#include "Socket/c_cmd_adapter.h"
#include "platform/android/Log.h"

using namespace nettest;
using testserver::message;

namespace {

constexpr uint32_t MiB = 1u << 20;

Bytes repeated(const Bytes& msg, size_t times) {
  Bytes out;
  out.reserve(msg.size() * times);
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), msg.begin(), msg.end());
  return out;
}

// The pieces as frames of at most 16 MiB unpacked each.
Bytes framesOf(const Bytes& piece, size_t count) {
  const size_t perFrame = c_cmd_adapter::kMaxFrame / piece.size();
  std::vector<Bytes> frames;
  for (size_t sent = 0; sent < count; sent += perFrame)
    frames.push_back(testserver::frame(repeated(piece, std::min(perFrame, count - sent))));
  return testserver::concat(frames);
}

}  // namespace

TEST_F(NetTest, ThePoolHoldsNothingOnceAConnectionHasEnded) {
  const c_mem_pool& pool = *client.pool();
  for (bool lost : {false, true}) {
    const uint32_t blocks = pool.held_blocks();
    const uint64_t bytes = pool.held_bytes();
    auto conn = connect_client();
    send(kMsg, 40);
    send(kOther, 2000);
    conn->send_messages({message(kMsg, 30), message(kOther, 5000)});
    conn->send_pieced(message(kMsg, 3000), 700);
    const auto unfinished = testserver::pieces(message(kMsg, 900), 300);
    conn->send_messages({unfinished[0], unfinished[1]});
    ASSERT_TRUE(link.sync()) << lost;
    ASSERT_TRUE(conn->wait_received(2, testnet::kDeadline)) << lost;
    conn->send_messages({message(kMsg, 50), message(kMsg, 60)});  // may still be queued
    if (lost) {
      const int before = rec.disconnected;
      conn->reset();
      ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected > before; }));
    }
    client.close();
    EXPECT_TRUE(testnet::waitFor([&] {
      return pool.held_blocks() == blocks && pool.held_bytes() == bytes;
    })) << lost
        << ": " << pool.held_blocks() << " blocks held";
  }
}

// Two frames of about 70 KB that unpack to 16 MiB of 8-byte messages each.
// While the main thread gives back the first frame's two million messages,
// the receive thread takes blocks for the second, and the pool fills with
// blocks reused as often as the ones coming back.
TEST_F(NetTest, FramesOfMillionsOfTinyMessagesDoNotMakeReturnsWalkThePool) {
  auto conn = connect_client();
  const Bytes frame = testserver::frame(repeated(message(kOther, 8), c_cmd_adapter::kMaxFrame / 8));
  ASSERT_LT(frame.size(), 100u * 1024);
  ASSERT_TRUE(conn->send_bytes(testserver::concat({frame, frame})));
  ASSERT_TRUE(link.sync());
  const c_mem_pool& pool = *client.pool();
  // A collection looks at a few blocks per class it frees from, never at
  // the blocks it cannot free.
  EXPECT_LE(pool.walked_blocks(), 256 * uint64_t{pool.gc_times()})
      << pool.gc_times() << " collections";
  RecordProperty("collections", static_cast<int>(pool.gc_times()));
}

TEST_F(NetTest, PiecesThatNeverEndHoldNoMoreThanAJoinedMessageMay) {
  const struct {
    const char* what;
    size_t data;  // bytes per piece
    size_t pieces;
    bool abandoned;  // passes the bound of a joined message
  } cases[] = {
      {"large pieces", size_t{64} * 1024, 400, true},
      {"a million tiny pieces", 1, 1'000'000, false},
  };
  const c_mem_pool& pool = *client.pool();
  auto conn = connect_client();
  for (const auto& c : cases) {
    android::LogCapture log;
    const Bytes piece = testserver::piece(1, 0, Bytes(c.data, 'z'));
    ASSERT_TRUE(conn->send_bytes(framesOf(piece, c.pieces))) << c.what;
    ASSERT_TRUE(link.sync()) << c.what;
    EXPECT_LE(pool.held_bytes(), uint64_t{c_cmd_adapter::kMaxFrame} + 4096) << c.what;
    EXPECT_EQ(log.contains("pieces pass 16777216 bytes; pieced message abandoned"), c.abandoned)
        << c.what;

    const Bytes whole = message(kMsg, 1000, 5);
    rec.got.clear();
    ASSERT_TRUE(conn->send_pieced(whole, 300));
    ASSERT_TRUE(link.sync());
    EXPECT_EQ(rec.got, std::vector<Bytes>{whole}) << c.what;
    EXPECT_TRUE(log.contains("unfinished pieced message abandoned")) << c.what;
  }
}

TEST_F(NetTest, APiecedMessageOfSixteenMebibytesJoins) {
  auto conn = connect_client();
  const Bytes whole = message(kMsg, c_cmd_adapter::kMaxFrame, 9);
  ASSERT_TRUE(conn->send_pieced(whole, MiB));
  ASSERT_TRUE(link.sync());
  ASSERT_EQ(rec.got.size(), 1u);
  EXPECT_TRUE(rec.got[0] == whole);
}
