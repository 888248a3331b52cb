/*
 * Opens a TCP connection and moves length-prefixed frames over it, plain ones out and compressed
 * ones in. connect resolves the host and sets up a non-blocking descriptor, which send and receive
 * then drive in short waits, each direction under its own mutex. Received bytes gather in one
 * stream buffer: fill tops it up, the adapter unpacks a frame from it, and consume steps past that
 * frame. The suspend flag breaks off the waits in send and fill; close raises it and connect
 * lowers it again.
 */
#include "Socket/c_tcp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/android/Log.h"

namespace {

constexpr long kStepNs = 100'000;           // one wait of send and receive: 100 us
constexpr size_t kStreamBytes = 64 * 1024;  // what one read may take; a larger frame grows it
constexpr int kConnectSliceMs = 10;         // how often a waiting connect looks at its cancel flag

// Waits up to ns for events on fd; the events seen, 0 on timeout.
short wait_fd(int fd, short events, long ns) {
  pollfd p{fd, events, 0};
  // ppoll takes nanoseconds, where poll would round a 100 us step to whole milliseconds. A 10 ms
  // slice becomes 0 s and 10,000,000 ns.
  const timespec ts{ns / 1'000'000'000, ns % 1'000'000'000};
  // An error such as EINTR counts as a timeout too; the callers loop and look at their flags
  // again.
  if (ppoll(&p, 1, &ts, nullptr) <= 0) return 0;
  // Error and hang-up bits can appear here unasked; the caller's next system call then tells what
  // happened.
  return p.revents;
}

uint32_t read_u32(const uint8_t* p) {
  uint32_t v;
  // A frame may start at any offset of the stream, so the value is copied rather than read through
  // a cast pointer. Its bytes keep the host's order.
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A suspended read ends the receive as done, with nothing appended.
e_socket_status status_of(c_tcp_socket_io r) {
  switch (r) {
    case c_tcp_socket_io::done:
    case c_tcp_socket_io::suspended:
      return SS_DONE;
    case c_tcp_socket_io::closed:
      return SS_DISCONNECTED;
    case c_tcp_socket_io::failed:
      return SS_ERROR;
  }
  return SS_ERROR;
}

struct resolved {
  sockaddr_storage addr{};
  socklen_t len = 0;
  bool ipv6 = false;
};

// The first IPv6 address the resolver offers, or else its first IPv4 one.
bool resolve(const char* host, uint16_t port, resolved& out, const char*& why) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  char service[16];
  std::snprintf(service, sizeof service, "%d", port);
  addrinfo* results = nullptr;
  const int rc = getaddrinfo(host, service, &hints, &results);
  if (rc != 0) {
    why = gai_strerror(rc);
    return false;
  }
  const addrinfo* pick = nullptr;
  for (const addrinfo* ai = results; ai && !pick; ai = ai->ai_next)
    if (ai->ai_family == AF_INET6) pick = ai;
  for (const addrinfo* ai = results; ai && !pick; ai = ai->ai_next)
    if (ai->ai_family == AF_INET) pick = ai;
  if (pick) {
    // The result list is freed below, so the address is copied out; sockaddr_storage has room for
    // either family.
    std::memcpy(&out.addr, pick->ai_addr, pick->ai_addrlen);
    out.len = pick->ai_addrlen;
    out.ipv6 = pick->ai_family == AF_INET6;
  }
  freeaddrinfo(results);
  // Set on success as well; connect reads it only after a failure, and connect_fd puts its own
  // reason there first.
  why = "no IPv4 or IPv6 address";
  return pick != nullptr;
}

}  // namespace

c_tcp_socket::c_tcp_socket(c_mem_pool* pool) : c_socket(ST_TCP), m_adapter(pool) {}

c_tcp_socket::~c_tcp_socket() { c_tcp_socket::close(); }

void c_tcp_socket::close() {
  // Raised before the locks are asked for: a receive waiting on a silent server holds its mutex
  // until it sees this flag.
  m_suspend = true;
  std::lock_guard<std::mutex> recv(m_recv_mutex);
  std::lock_guard<std::mutex> send(m_send_mutex);
  forget_stream();
  // The exchange leaves -1 behind, so a second close, such as the destructor's after an explicit
  // one, finds nothing to do.
  const int fd = m_socket.exchange(-1);
  if (fd < 0) return;
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

e_socket_status c_tcp_socket::connect(const char* host, uint16_t port, int timeout_ms) {
  m_peer = std::string(host) + ":" + std::to_string(port);
  resolved to;
  const char* why = nullptr;
  if (!resolve(host, port, to, why)) {
    android::log_print(android::LogPriority::Error, "net", "connect %s failed: %s", m_peer.c_str(),
                       why);
    return SS_DISCONNECTED;
  }
  _bIPV6 = to.ipv6;
  if (m_socket >= 0) close();
  // close leaves the flag raised, and send and fill give up while it is, so it must be lowered
  // after the old connection is gone.
  m_suspend = false;
  {
    std::lock_guard<std::mutex> recv(m_recv_mutex);
    // Bytes left from an earlier stream would be taken for the length of the new one's first
    // frame.
    forget_stream();
  }

  m_socket = ::socket(to.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_socket < 0) {
    fail("connect", errno);
    return SS_DISCONNECTED;
  }
  // Non-blocking before the connect, so that the time limit holds.
  set_block(false);
  set_nagle(false);
  set_reuse(true);
  // Linger switched on with zero seconds makes the close discard unsent data and reset the
  // connection.
  const linger reset_on_close{1, 0};
  setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &reset_on_close, sizeof reset_on_close);

  const e_socket_status st = connect_fd(m_socket, &to.addr, to.len, timeout_ms, why);
  if (st != SS_DONE) {
    android::log_print(android::LogPriority::Error, "net", "connect %s failed: %s", m_peer.c_str(),
                       why);
    close();
  }
  return st;
}

e_socket_status c_tcp_socket::connect_fd(int fd, const void* addr, unsigned addrlen, int timeout_ms,
                                         const char*& why) {
  if (::connect(fd, static_cast<const sockaddr*>(addr), addrlen) == 0) return SS_DONE;
  // EINPROGRESS is the usual answer of a non-blocking connect: the handshake goes on and the loop
  // below waits for it.
  if (errno != EINPROGRESS && errno != EAGAIN) {
    why = std::strerror(errno);
    return SS_DISCONNECTED;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!m_cancel) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The cast cuts off fractions, so less than one millisecond left already counts as timed out.
    if (left.count() <= 0) {
      why = "timed out";
      return SS_DISCONNECTED;
    }
    // With a limit of 25 ms the waits are about 10, 10 and 5 ms, and the cancel flag is read
    // before each.
    const long slice_ms = std::min<long>(left.count(), kConnectSliceMs);
    if (!wait_fd(fd, POLLOUT, slice_ms * 1'000'000)) continue;
    int err = 0;
    socklen_t len = sizeof err;
    // A descriptor turns writable when the connect fails as well as when it succeeds; SO_ERROR
    // tells the two apart.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == 0) return SS_DONE;
    why = std::strerror(err);
    return SS_DISCONNECTED;
  }
  why = "cancelled";
  return SS_DISCONNECTED;
}

e_socket_status c_tcp_socket::send(const s_net_cmd* msg, bool compressed) {
  if (compressed) {
    android::log_write(android::LogPriority::Error, "net",
                       "send: compressed frames towards the server are not supported");
    return SS_ERROR;
  }
  std::lock_guard<std::mutex> lock(m_send_mutex);
  const int fd = m_socket;
  if (fd < 0) return SS_ERROR;
  uint32_t size = msg->size;
  // Length and message go out in one call without being joined in a buffer. The cast is needed
  // because iovec has no const form; sendmsg only reads.
  iovec iov[2] = {{&size, sizeof size}, {const_cast<s_net_cmd*>(msg), size}};
  msghdr mh{};
  mh.msg_iov = iov;
  mh.msg_iovlen = 2;
  while (mh.msg_iovlen > 0) {
    // A frame may be partly sent at this point, so the stream cannot carry another one after this
    // return.
    if (m_suspend) return SS_ERROR;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE and
    // could end the process.
    const ssize_t n = ::sendmsg(fd, &mh, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINPROGRESS) {
        fail("send", errno);
        return SS_ERROR;
      }
      wait_fd(fd, POLLOUT, kStepNs);
      continue;
    }
    // Steps past what was sent. If 50 bytes of a 100-byte message's frame went out, 4 finish the
    // length, 46 come off the message, and 54 remain for the next call.
    for (size_t done = static_cast<size_t>(n); mh.msg_iovlen > 0 && done > 0;) {
      const size_t take = std::min(done, mh.msg_iov->iov_len);
      mh.msg_iov->iov_base = static_cast<char*>(mh.msg_iov->iov_base) + take;
      mh.msg_iov->iov_len -= take;
      done -= take;
      if (mh.msg_iov->iov_len == 0) {
        ++mh.msg_iov;
        --mh.msg_iovlen;
      }
    }
  }
  return SS_DONE;
}

e_socket_status c_tcp_socket::receive(std::list<pooled_cmd>& list, bool compressed) {
  if (!compressed) {
    android::log_write(android::LogPriority::Error, "net",
                       "receive: uncompressed frames from the server are not supported");
    return SS_ERROR;
  }
  std::lock_guard<std::mutex> lock(m_recv_mutex);
  const int fd = m_socket;
  if (fd < 0) return SS_ERROR;
  const c_tcp_socket_io r = fill(fd, 4);
  if (r != c_tcp_socket_io::done) return status_of(r);
  const uint32_t L = read_u32(m_stream.data() + m_begin);
  // Checked before the body is awaited, so an excessive length never makes fill grow the buffer.
  if (L > c_cmd_adapter::kMaxFrame) {
    android::log_print(android::LogPriority::Error, "net",
                       "%s: frame of %u compressed bytes, above the limit", m_peer.c_str(), L);
    return SS_ERROR;
  }
  // The total includes the four bytes already buffered: an L of 100 asks for 108.
  const c_tcp_socket_io body = fill(fd, size_t{L} + 8);
  if (body == c_tcp_socket_io::done) {
    // Taken only after the second fill, which may have moved or reallocated the buffer.
    const uint8_t* frame = m_stream.data() + m_begin;
    m_adapter.unpack(frame + 8, L, read_u32(frame + 4), list);
    // Must follow unpack, which reads from the buffer that consume may free.
    consume(size_t{L} + 8);
  }
  return status_of(body);
}

bool c_tcp_socket::frame_buffered() {
  std::lock_guard<std::mutex> lock(m_recv_mutex);
  const size_t have = m_end - m_begin;
  if (have < 4) return false;
  const uint32_t L = read_u32(m_stream.data() + m_begin);
  // With an L of 100, 108 buffered bytes make a whole frame and 107 do not.
  return L > c_cmd_adapter::kMaxFrame || have >= size_t{L} + 8;
}

// Makes the first n bytes of the stream's unread ones readable, reading
// as much as the buffer takes each time the descriptor is readable.
c_tcp_socket_io c_tcp_socket::fill(int fd, size_t n) {
  // Unread bytes move to the front only when n no longer fits behind them: in a buffer of 65,536,
  // a start of 65,000 and an n of 1,000 force the move.
  if (m_begin + n > m_stream.size()) {
    if (m_end > m_begin) std::memmove(m_stream.data(), m_stream.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    if (n > m_stream.size()) m_stream.resize(std::max(n, kStreamBytes));
  }
  while (!m_suspend) {
    if (m_end - m_begin >= n) return c_tcp_socket_io::done;
    if (wait_fd(fd, POLLIN, kStepNs)) {
      // Fewer than n bytes are held and n fits, so there is free room here and a result of 0 means
      // the peer closed, not an empty request.
      const ssize_t r = ::recv(fd, m_stream.data() + m_end, m_stream.size() - m_end, 0);
      if (r == 0) {
        android::log_print(android::LogPriority::Warn, "net", "%s closed the connection",
                           m_peer.c_str());
        return c_tcp_socket_io::closed;
      }
      if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        fail("receive", errno);
        return c_tcp_socket_io::failed;
      }
      if (r > 0) m_end += static_cast<size_t>(r);
    }
    // A suspend that arrives during the read wins over a complete frame; the bytes stay buffered.
    if (m_end - m_begin >= n) return m_suspend ? c_tcp_socket_io::suspended : c_tcp_socket_io::done;
  }
  return c_tcp_socket_io::suspended;
}

// An emptied buffer that a large frame grew goes back to its usual size.
void c_tcp_socket::consume(size_t n) {
  // n must not exceed the unread bytes; receive ensures that by calling this only after a fill of
  // the same size.
  m_begin += n;
  if (m_begin < m_end) return;
  m_begin = m_end = 0;
  if (m_stream.size() > kStreamBytes) forget_stream();
}

void c_tcp_socket::forget_stream() {
  // Swapping with an empty vector releases the memory, which clear would keep. Callers hold
  // m_recv_mutex.
  std::vector<uint8_t>().swap(m_stream);
  m_begin = m_end = 0;
}

void c_tcp_socket::fail(const char* what, int err) {
  if (m_suspend) return;  // a close in progress, not a failure of the connection
  android::log_print(android::LogPriority::Error, "net", "%s %s failed: %s", what, m_peer.c_str(),
                     std::strerror(err));
}
