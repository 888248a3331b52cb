// c_tcp_client against the test server: connect and loss reports, send
// order, handlers on the main thread (and handlers that change the list),
// pieced messages and bad frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "ClientRecorder.h"
#include "Proto/NetCore.h"
#include "platform/android/Log.h"

using namespace nettest;
using testserver::Bytes;
using testserver::message;

TEST_F(NetTest, ConnectIsReportedOnTheNextStepAfterSuccess) {
  client.connect("127.0.0.1", server.port());
  // waitFor runs no step, so the connection can be up while the handler count is still 0; the
  // single step() below makes the report.
  ASSERT_TRUE(testnet::waitFor([&] { return client.is_connected(); }));
  EXPECT_EQ(rec.connected, 0);
  client.step();
  EXPECT_EQ(rec.connected, 1);
  link.pumpFrames(5);
  EXPECT_EQ(rec.connected, 1);
  EXPECT_EQ(rec.disconnected, 0);
}

TEST_F(NetTest, FailedConnectIsReportedOnceAndNeverAsConnected) {
  server.refuse();
  const std::string too_long(200, 'h');
  for (const std::string& host : {std::string("127.0.0.1"), too_long}) {
    // The disconnected count starts again for each host. The connected count is left alone, as it
    // has to stay 0 through both.
    rec.disconnected = 0;
    std::atomic<int> failed{0};
    client.connect(host.c_str(), server.port(), [&] { ++failed; });
    ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected > 0; })) << host;
    link.pumpFrames(20);
    EXPECT_EQ(rec.disconnected, 1) << host;
    EXPECT_EQ(rec.connected, 0) << host;
    EXPECT_EQ(failed, 1) << host;
  }
}

// The loss comes once as an orderly close and once as a reset, and both must give the same single
// report.
TEST_F(NetTest, LostConnectionIsReportedOnce) {
  for (bool reset : {false, true}) {
    auto conn = connect_client();
    const int before = rec.disconnected;
    reset ? conn->reset() : conn->close();
    ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected > before; })) << reset;
    link.pumpFrames(20);
    EXPECT_EQ(rec.disconnected, before + 1) << reset;
    EXPECT_FALSE(client.is_connected());
  }
  // The counters run on across the rounds: one connect in each makes 2.
  EXPECT_EQ(rec.connected, 2);
}

// The loss is seen by the receive thread before any step runs: what the
// peer sent before closing still reaches the handlers, ahead of the report.
TEST_F(NetTest, WhatArrivedBeforeALossIsDispatchedBeforeItsReport) {
  struct Watch {
    const Recorder* rec;
    std::vector<std::string> seen;
    // Copies the calls made so far at the moment of the report, so a message dispatched after it
    // would be absent from seen.
    void on_disconnected() { seen = rec->calls; }
  } watch{&rec, {}};
  client._sig_disconnected.connect(&watch, &Watch::on_disconnected);
  client.register_net_cmd(kOther, &rec, &Recorder::on_other);
  auto conn = connect_client();
  rec.calls.clear();
  ASSERT_TRUE(conn->send_messages({message(kMsg, 12), message(kOther, 16), message(kMsg, 20)}));
  conn->close();
  // No step runs during this wait, so the three messages and the loss are all pending together,
  // and the one step() below has to deliver them in order.
  ASSERT_TRUE(testnet::waitFor([&] { return !client.is_connected(); }));
  client.step();
  EXPECT_EQ(rec.disconnected, 1);
  EXPECT_EQ(watch.seen, (std::vector<std::string>{"msg:12", "other:16", "msg:20"}));
  client._sig_disconnected.disconnect(&watch, &Watch::on_disconnected);
}

// The kOther messages of 12 and 16 bytes are sent while no connection is up. Had either been kept,
// it would arrive ahead of the kMsg on the following connection, where the checks at the end would
// find it.
TEST_F(NetTest, NothingIsSentBeforeAConnectionOrAfterItsLoss) {
  send(kOther, 12);
  auto conn = connect_client();
  send(kMsg, 20);
  ASSERT_TRUE(conn->wait_received(1, testnet::kDeadline));
  conn->close();
  ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected == 1; }));
  send(kOther, 16);
  auto next = connect_client();
  send(kMsg, 24);
  ASSERT_TRUE(next->wait_received(1, testnet::kDeadline));
  EXPECT_EQ(conn->received(), (std::vector<Bytes>{message(kMsg, 20)}));
  EXPECT_EQ(next->received()[0], message(kMsg, 24));
}

// The priorities are idle, critical, normal, so sorting by them would put the 16-byte message
// first; the expected order is that of the calls.
TEST_F(NetTest, MessagesGoOutInCallOrderWhateverThePriority) {
  auto conn = connect_client();
  send(kMsg, 8, NP_IDLE);
  send(kOther, 16, NP_CRITICAL);
  send(kThird, 24, NP_NORMAL);
  ASSERT_TRUE(conn->wait_received(3, testnet::kDeadline));
  EXPECT_EQ(conn->received(),
            (std::vector<Bytes>{message(kMsg, 8), message(kOther, 16), message(kThird, 24)}));
}

TEST_F(NetTest, HandlersRunOnTheMainThreadInRegistrationOrder) {
  // The fixture has on_msg registered for kMsg already, so this handler is second in the list and
  // the expected calls are msg, then other.
  client.register_net_cmd(kMsg, &rec, &Recorder::on_other);
  auto conn = connect_client();
  conn->send_messages({message(kMsg, 10)});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"msg:10", "other:10"}));

  // A registration is matched by object and method together: rec stays registered through on_other
  // when on_msg is taken out.
  client.unregister_net_cmd(kMsg, &rec, &Recorder::on_msg);
  rec.calls.clear();
  conn->send_messages({message(kMsg, 11)});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"other:11"}));

  client.unregister_net_cmd(kMsg, &rec, &Recorder::on_other);
  client.unregister_net_cmd(kMsg, &rec, &Recorder::on_other);  // not registered: nothing
  rec.calls.clear();
  conn->send_messages({message(kMsg, 12)});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{}));
  EXPECT_FALSE(rec.off_main_thread);
}

namespace {

// Handlers that change the handler table while they are dispatched.
struct Meddler {
  c_tcp_client* client;
  Recorder* rec;
  const char* name;
  // Needed by reconnect alone; tests that use the other handlers leave it at 0.
  uint16_t port = 0;
  // Takes itself out of the list that is being walked for the current message.
  unsigned int leave(s_net_cmd* cmd) {
    rec->note("leave", cmd);
    client->unregister_net_cmd(name, this, &Meddler::leave);
    return 0;
  }
  // Takes out the recorder's on_other, which the test registers right behind this handler, before
  // its turn has come.
  unsigned int remove_next(s_net_cmd* cmd) {
    rec->note("remove_next", cmd);
    client->unregister_net_cmd(name, rec, &Recorder::on_other);
    return 0;
  }
  // Replaces itself with the recorder's on_other, so it runs for one message and the next one
  // shows whether the new handler is in place.
  unsigned int add(s_net_cmd* cmd) {
    rec->note("add", cmd);
    client->unregister_net_cmd(name, this, &Meddler::add);
    client->register_net_cmd(name, rec, &Recorder::on_other);
    return 0;
  }
  // Closes the client from inside the step() that is dispatching, with further messages still
  // queued.
  unsigned int close(s_net_cmd* cmd) {
    rec->note("close", cmd);
    client->close();
    return 0;
  }
  // Connects again from inside the dispatch without closing first, so the connection being
  // dispatched is replaced by the new one.
  unsigned int reconnect(s_net_cmd* cmd) {
    rec->note("reconnect", cmd);
    client->connect("127.0.0.1", port);
    return 0;
  }
};

}  // namespace

TEST_F(NetTest, AHandlerLeavingDuringItsCallDoesNotDisturbTheNext) {
  // Taking on_msg out and registering it again below puts the meddler ahead of it, since handlers
  // run in registration order.
  client.unregister_net_cmd(kMsg, &rec, &Recorder::on_msg);
  Meddler m{&client, &rec, kMsg};
  client.register_net_cmd(kMsg, &m, &Meddler::leave);
  client.register_net_cmd(kMsg, &rec, &Recorder::on_msg);
  auto conn = connect_client();
  conn->send_messages({message(kMsg, 9), message(kMsg, 10)});
  ASSERT_TRUE(link.sync());
  // Message 9 reaches both handlers although the first one leaves during its call; message 10
  // finds on_msg alone.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"leave:9", "msg:9", "msg:10"}));
}

TEST_F(NetTest, AHandlerRemovedBeforeItsTurnIsNotCalled) {
  client.unregister_net_cmd(kMsg, &rec, &Recorder::on_msg);
  Meddler m{&client, &rec, kMsg};
  client.register_net_cmd(kMsg, &m, &Meddler::remove_next);
  client.register_net_cmd(kMsg, &rec, &Recorder::on_other);
  auto conn = connect_client();
  conn->send_messages({message(kMsg, 9)});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"remove_next:9"}));
}

TEST_F(NetTest, AHandlerAddedDuringDispatchIsFirstCalledForTheNextMessage) {
  client.unregister_net_cmd(kMsg, &rec, &Recorder::on_msg);
  Meddler m{&client, &rec, kMsg};
  client.register_net_cmd(kMsg, &m, &Meddler::add);
  auto conn = connect_client();
  conn->send_messages({message(kMsg, 9), message(kMsg, 10)});
  ASSERT_TRUE(link.sync());
  // For message 9 on_other joins the list while it is being walked and is not called; message 10
  // is its first.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"add:9", "other:10"}));
}

TEST_F(NetTest, AHandlerThatClosesOrConnectsLeavesTheRestUndispatched) {
  Meddler m{&client, &rec, kOther, server.port()};
  for (auto handler : {&Meddler::close, &Meddler::reconnect}) {
    client.register_net_cmd(kOther, &m, handler);
    rec.calls.clear();
    const int connected = rec.connected;
    auto conn = connect_client();
    // Message 9 triggers the handler. The two kMsg messages behind it would be noted by on_msg if
    // they were still dispatched, making more than one call.
    conn->send_messages({message(kOther, 9), message(kMsg, 10), message(kMsg, 11)});
    ASSERT_TRUE(link.pumpUntil([&] { return rec.calls.size() == 1; }));
    ASSERT_TRUE(conn->wait_closed(testnet::kDeadline));
    // connect_client() adds one connect and reconnect a second. From a count of 0, close expects
    // 1; the next round starts at 1 and expects 3.
    const int expected = connected + (handler == &Meddler::reconnect ? 2 : 1);
    ASSERT_TRUE(link.pumpUntil([&] { return rec.connected == expected; }));
    link.pumpFrames(20);
    EXPECT_EQ(rec.calls.size(), 1u);
    // Ending a connection by the client's own close or connect is not reported as a loss.
    EXPECT_EQ(rec.disconnected, 0);
    client.unregister_net_cmd(kOther, &m, handler);
  }
}

TEST_F(NetTest, CloseWhileTheReceiveWaitsReturnsAndReportsNothing) {
  auto conn = connect_client();
  // The server has sent nothing, so the receive side is waiting for data when close() is called
  // and has to be ended without any arriving.
  client.close();
  EXPECT_FALSE(client.is_connected());
  EXPECT_TRUE(conn->wait_closed(testnet::kDeadline));
  link.pumpFrames(20);
  EXPECT_EQ(rec.disconnected, 0);
}

TEST_F(NetTest, PiecedMessageIsJoinedAndDispatchedByItsOwnId) {
  auto conn = connect_client();
  const Bytes big = message(kMsg, 1000, 3);
  conn->send_pieced(big, 300);  // flags 0, 1, 1, 2
  ASSERT_TRUE(link.sync());
  ASSERT_EQ(rec.got.size(), 1u);
  // The 300, 300, 300 and 100 bytes come out as one message, equal to the original with its own
  // header; the pieces themselves reach no handler.
  EXPECT_EQ(rec.got[0], big);
}

TEST_F(NetTest, ANewFirstPieceAbandonsTheUnfinishedMessage) {
  android::LogCapture log;
  auto conn = connect_client();
  const Bytes first = message(kMsg, 500, 1);
  const Bytes second = message(kMsg, 400, 2);
  const auto first_pieces = testserver::pieces(first, 200);
  conn->send_messages({first_pieces[0]});
  // The pieces are 200, 200 and 100 bytes, and the last is never sent. The first piece of the
  // second message therefore arrives while 400 bytes are waiting, and none of them may end up in
  // the result.
  conn->send_messages({first_pieces[1]});
  conn->send_pieced(second, 150);
  ASSERT_TRUE(link.sync());
  ASSERT_EQ(rec.got.size(), 1u);
  EXPECT_EQ(rec.got[0], second);
  EXPECT_TRUE(log.contains("abandoned"));
}

TEST_F(NetTest, TheLastPieceIsQueuedAheadOfItsFramesOtherMessages) {
  auto conn = connect_client();
  const Bytes big = message(kOther, 100);
  const auto parts = testserver::pieces(big, 60);
  client.register_net_cmd(kOther, &rec, &Recorder::on_other);
  conn->send_messages({parts[0]});
  // The closing piece is last in its frame, behind messages 9 and 10, yet the message it completes
  // is dispatched before them. Code that relies on order must not expect wire order here.
  conn->send_messages({message(kMsg, 9), message(kMsg, 10), parts[1]});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"other:100", "msg:9", "msg:10"}));
}

TEST_F(NetTest, PiecesThatDoNotAddUpAreDropped) {
  const Bytes inner = message(kMsg, 40);
  const Bytes data = Bytes(inner.begin(), inner.end());
  Bytes lying_inner = inner;
  lying_inner[4] = 200;  // the joined message announces more than it holds
  // The inner message is 40 bytes, so totals of 41 and 39 miss by one on either side, and 4 bytes
  // cannot hold the 8-byte header. In the last case a piece with a 4-byte body comes between two
  // good halves of 20, and the closing half must not complete the message.
  const struct {
    const char* what;
    std::vector<Bytes> frames;
  } cases[] = {
      {"total above the data", {testserver::piece(2, 41, data)}},
      {"total below the data", {testserver::piece(2, 39, data)}},
      {"total below a header", {testserver::piece(2, 4, Bytes(data.begin(), data.begin() + 4))}},
      {"inner size past the total", {testserver::piece(2, 40, lying_inner)}},
      {"piece shorter than its header",
       {testserver::piece(0, 40, Bytes(data.begin(), data.begin() + 20)),
        message(message_id_crc("NET_SIS_bin_content"), Bytes{2, 0, 0, 0}),
        testserver::piece(2, 40, Bytes(data.begin() + 20, data.end()))}},
  };
  auto conn = connect_client();
  for (const auto& c : cases) {
    for (const Bytes& f : c.frames) conn->send_messages({f});
    ASSERT_TRUE(link.sync());
    // rec.got is not cleared between the cases, because none of them may add to it.
    EXPECT_TRUE(rec.got.empty()) << c.what;
    EXPECT_TRUE(client.is_connected()) << c.what;
  }
}

TEST_F(NetTest, BadFramesAreDroppedAndTheConnectionStaysUp) {
  using testserver::frame;
  using testserver::raw_frame;
  const Bytes a = message(kMsg, 12, 1);
  const Bytes b = message(kMsg, 20, 2);
  const std::vector<Bytes> both = {a, b};
  const Bytes two = testserver::concat(both);
  const Bytes packed = testserver::lzo_compress(two);
  // The first message takes 12 bytes and the size field is 4 bytes into a header, so the second
  // message's size is written at offset 16.
  auto with_second_size = [&](uint32_t size) {
    Bytes p = two;
    std::memcpy(p.data() + 12 + 4, &size, 4);
    return frame(p);
  };
  const Bytes garbage(24, 0xFF);
  Bytes no_end = packed;  // the stream's end marker damaged
  no_end.back() ^= 0x5A;
  // The two messages unpack to 32 bytes, so 31 is one short, and a second size of 21 is one past
  // its real 20. A frame that fails to unpack keeps nothing; where just the second size is bad,
  // the first message is still dispatched. The good frame comes last, to show that reading is
  // still in step after the bad ones.
  const struct {
    const char* what;
    Bytes frame;
    size_t kept;  // messages of the frame still dispatched
  } cases[] = {
      {"empty frame", raw_frame(0, 0, {}), 0},
      {"not LZO data", raw_frame(uint32_t(garbage.size()), 32, garbage), 0},
      {"damaged LZO data", raw_frame(uint32_t(no_end.size()), 32, no_end), 0},
      {"unpacked length too small", raw_frame(uint32_t(packed.size()), 31, packed), 0},
      {"truncated LZO data",
       raw_frame(uint32_t(packed.size() - 3), 32, Bytes(packed.begin(), packed.end() - 3)), 0},
      {"unpacked length above 16 MiB", raw_frame(uint32_t(packed.size()), (16u << 20) + 1, packed),
       0},
      {"second message of size 0", with_second_size(0), 1},
      {"second message of size 4", with_second_size(4), 1},
      {"second message past the end", with_second_size(21), 1},
      {"well formed", frame(two), 2},
  };
  auto conn = connect_client();
  for (const auto& c : cases) {
    rec.got.clear();
    ASSERT_TRUE(conn->send_bytes(c.frame));
    ASSERT_TRUE(link.sync());
    const std::vector<Bytes> expected(both.begin(), both.begin() + c.kept);
    EXPECT_EQ(rec.got, expected) << c.what;
    EXPECT_TRUE(client.is_connected()) << c.what;
  }
  EXPECT_EQ(rec.disconnected, 0);
}

TEST_F(NetTest, ACompressedLengthAbove16MiBEndsTheConnection) {
  android::LogCapture log;
  auto conn = connect_client();
  // The compressed length is one above 16777216 and no body follows, so the client must decide
  // from the header alone. An unpacked length that is too large costs just its frame; this one
  // costs the connection.
  ASSERT_TRUE(conn->send_bytes(testserver::raw_frame((16u << 20) + 1, 8, {})));
  ASSERT_TRUE(link.pumpUntil([&] { return rec.disconnected == 1; }));
  EXPECT_TRUE(log.contains("above the limit"));
}

TEST_F(NetTest, FramesSplitOverManyWritesAreReadWhole) {
  const Bytes msg = message(kMsg, 200, 9);
  const Bytes f = testserver::frame(msg);
  // The length prefix is 4 bytes: the first case splits it, the second sends it whole and breaks
  // up what follows. The sizes listed for single bytes stop one short of the frame, leaving its
  // last byte over.
  const struct {
    const char* what;
    std::vector<size_t> writes;
  } cases[] = {
      {"length prefix as 1 byte then 3", {1, 3}},
      {"body in pieces", {4, 4, 1, 5, 2}},
      {"single bytes", std::vector<size_t>(f.size() - 1, 1)},
  };
  auto conn = connect_client();
  for (const auto& c : cases) {
    rec.got.clear();
    // The pause is shorter when there are more than 8 writes, so that sending byte by byte does
    // not take long.
    ASSERT_TRUE(conn->send_split(f, c.writes, c.writes.size() > 8 ? 100us : 2ms));
    ASSERT_TRUE(link.sync());
    ASSERT_EQ(rec.got.size(), 1u) << c.what;
    EXPECT_EQ(rec.got[0], msg) << c.what;
  }
}

TEST_F(NetTest, ManyMessagesInOneFrameKeepTheirOrder) {
  auto conn = connect_client();
  std::vector<Bytes> msgs;
  // Sizes run from 32 to 221 in steps of 3 and the fill is the index, so no two messages are alike
  // and a swap or a loss shows in the comparison.
  for (int i = 0; i < 64; ++i) msgs.push_back(message(kMsg, 32 + i * 3, uint8_t(i)));
  conn->send_messages(msgs);
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(rec.got, msgs);
}
