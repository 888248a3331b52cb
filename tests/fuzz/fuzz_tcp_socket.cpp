// The socket's receive path on a real loopback connection: the server side
// writes the input as it is, as the whole byte stream of one connection,
// and ends it; c_tcp_socket::receive then reads frame after frame until the
// stream ends or a frame is refused. Every message it hands over must hold
// its whole size.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <list>

#include "FuzzSupport.h"
#include "Socket/c_tcp_socket.h"

namespace {

struct Loopback {
  int listener = -1;
  uint16_t port = 0;
};

Loopback listenLoopback() {
  Loopback out;
  out.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FUZZ_CHECK(out.listener >= 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  FUZZ_CHECK(::bind(out.listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
  FUZZ_CHECK(::listen(out.listener, 4) == 0);
  FUZZ_CHECK(::getsockname(out.listener, reinterpret_cast<sockaddr*>(&addr), &len) == 0);
  out.port = ntohs(addr.sin_port);
  return out;
}

void writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    FUZZ_CHECK(n > 0);
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static c_mem_pool* pool = new c_mem_pool;
  static c_tcp_socket* socket = new c_tcp_socket(pool);
  static const Loopback server = listenLoopback();

  FUZZ_CHECK(socket->connect("127.0.0.1", server.port, 5000) == SS_DONE);
  const int peer = ::accept4(server.listener, nullptr, nullptr, SOCK_CLOEXEC);
  FUZZ_CHECK(peer >= 0);
  writeAll(peer, data, size);
  ::shutdown(peer, SHUT_WR);

  // Each frame read takes at least its 8 header bytes from the stream.
  e_socket_status st = SS_DONE;
  for (size_t frames = 0; st == SS_DONE; ++frames) {
    FUZZ_CHECK(frames <= size / 8 + 1);
    std::list<pooled_cmd> got;
    st = socket->receive(got, true);
    for (const pooled_cmd& cmd : got) {
      FUZZ_CHECK(cmd->size >= sizeof(s_net_cmd));
      fuzz::touch(cmd.get(), cmd->size);
    }
  }
  FUZZ_CHECK(pool->held_blocks() == 0);
  // Resetting from this side leaves neither end in TIME_WAIT.
  const linger reset{1, 0};
  ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(peer);
  socket->close();
  fuzz::quietLog().endInput();
  return 0;
}
