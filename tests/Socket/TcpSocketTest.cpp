// c_tcp_socket against plain sockets: the bytes it writes, refused and
// reset peers, a suspended receive, and frames of several messages.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <future>

#include "Socket/c_tcp_socket.h"
#include "support/ServerLink.h"

using namespace testnet;
using testserver::message;

namespace {

// Each test gets its own server, pool and socket. SetUp starts the server, but connecting is left
// to the tests, since some need a raw listener or a refused connect instead.
class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }

  // Returns the server's end of the connection, index 0 being the first one this server accepts. A
  // failed connect is recorded here, but the test goes on, because an ASSERT cannot be used in a
  // function that returns a value.
  std::shared_ptr<testserver::Connection> connect_socket() {
    EXPECT_EQ(socket.connect("127.0.0.1", server.port(), 5000), SS_DONE);
    return server.wait_connection(0);
  }

  // Declared before the socket, which is given its address: members are destroyed in reverse
  // order, so the pool outlives the socket.
  c_mem_pool pool;
  testserver::TestServer server;
  c_tcp_socket socket{&pool};
};

// A plain listener, to see the exact bytes the socket writes.
struct RawListener {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  uint16_t port = 0;
  RawListener() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), len), 0);
    EXPECT_EQ(::listen(fd, 1), 0);
    // The address was zeroed, so bind asked for port 0 and the kernel picked a free one. Only
    // getsockname can tell which.
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~RawListener() { ::close(fd); }
  Bytes read_from_accepted(size_t n) {
    const int c = ::accept(fd, nullptr, nullptr);
    Bytes out(n);
    size_t got = 0;
    // TCP may hand over the bytes in pieces, so the loop reads on until n have come. If the peer
    // closes early the result is shorter, and the comparison fails rather than waiting for more.
    while (got < n) {
      const ssize_t r = ::recv(c, out.data() + got, n - got, 0);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    ::close(c);
    out.resize(got);
    return out;
  }
};

}  // namespace

TEST_F(SocketTest, SendWritesTheLengthThenTheMessage) {
  RawListener raw;
  ASSERT_EQ(socket.connect("127.0.0.1", raw.port, 5000), SS_DONE);
  const Bytes msg = message("NET_SIC_join_game", 12, 0x10);
  ASSERT_EQ(socket.send(reinterpret_cast<const s_net_cmd*>(msg.data()), false), SS_DONE);
  // The leading length does not count itself: 16 bytes go out, and it says 12, which is 4 for the
  // id, 4 for the size and 4 for the body. Numbers are little-endian. The body starts at the 0x10
  // passed to message() and rises by 7.
  const Bytes golden = {12,   0,    0,    0,                  // length
                        0x47, 0x0F, 0x28, 0x11, 12, 0, 0, 0,  // id, size
                        0x10, 0x17, 0x1E, 0x25};              // body
  EXPECT_EQ(raw.read_from_accepted(golden.size()), golden);
}

TEST_F(SocketTest, ARefusedConnectIsDisconnected) {
  server.refuse();
  EXPECT_EQ(socket.connect("127.0.0.1", server.port(), 5000), SS_DISCONNECTED);
}

TEST_F(SocketTest, ASuspendedReceiveReturnsDoneWithNothing) {
  auto conn = connect_socket();
  std::list<pooled_cmd> got;
  // The peer sends nothing, so the receive needs a thread of its own. suspend() may run before or
  // after it starts to wait, and both orders have to end it.
  auto result = std::async(std::launch::async, [&] { return socket.receive(got, true); });
  socket.suspend();
  ASSERT_EQ(result.wait_for(testnet::kDeadline), std::future_status::ready);
  EXPECT_EQ(result.get(), SS_DONE);
  EXPECT_TRUE(got.empty());
}

TEST_F(SocketTest, APeerThatClosesOrResetsEndsTheReceive) {
  const struct {
    bool reset;
    e_socket_status expected;
  } cases[] = {{false, SS_DISCONNECTED}, {true, SS_ERROR}};
  for (const auto& c : cases) {
    // A new server and socket for each case, so that connection 0 is the one made in this round.
    testserver::TestServer peer;
    ASSERT_TRUE(peer.start());
    c_tcp_socket s(&pool);
    ASSERT_EQ(s.connect("127.0.0.1", peer.port(), 5000), SS_DONE);
    auto conn = peer.wait_connection(0);
    ASSERT_NE(conn, nullptr);
    c.reset ? conn->reset() : conn->close();
    std::list<pooled_cmd> got;
    EXPECT_EQ(s.receive(got, true), c.expected) << c.reset;
  }
}

TEST_F(SocketTest, WritingToAResetPeerFailsWithoutEndingTheProcess) {
  auto conn = connect_socket();
  conn->reset();
  std::list<pooled_cmd> got;
  // The receive comes first to make sure the reset has arrived. Until then a send could still
  // succeed, as the kernel would just buffer the bytes.
  ASSERT_EQ(socket.receive(got, true), SS_ERROR);
  const Bytes msg = message("NET_SIC_get_delay");
  // Writing to a reset connection can raise SIGPIPE, whose default action ends the process, so
  // getting a status back at all is half of what is tested.
  EXPECT_EQ(socket.send(reinterpret_cast<const s_net_cmd*>(msg.data()), false), SS_ERROR);
}

TEST_F(SocketTest, ReceiveAppendsEachMessageOfAFrameInItsOwnBuffer) {
  auto conn = connect_socket();
  const Bytes a = message("NET_SIS_a", 12, 1);
  const Bytes b = message("NET_SIS_b", 20, 2);
  conn->send_messages({a, b});
  std::list<pooled_cmd> got;
  ASSERT_EQ(socket.receive(got, true), SS_DONE);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(bytesOf(got.front().get()), a);
  EXPECT_EQ(bytesOf(got.back().get()), b);
  // The first message has 12 bytes, yet its node has size 32, equal to the 12 + 20 of both
  // messages in the frame.
  EXPECT_EQ(c_mem_pool::node_of(got.front().get())->size, 32u);
}
