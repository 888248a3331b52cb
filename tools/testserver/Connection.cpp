// The reader thread polls the socket together with an eventfd, so that a
// stop, a reset or a change of the read hold wakes it at once.
#include "testserver/Connection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/android/Log.h"
#include "testserver/TestServer.h"

namespace testserver {
namespace {

// Serves one client socket from two sides: senders write under m_write_mutex, while the reader
// thread cuts the incoming bytes into messages, stores them under m_mutex and passes them to the
// server. Other threads steer the reader through m_stop, m_reset and m_hold; the flag is set first
// and wake() called after it, so that the woken loop finds it. A reset is carried out by the
// reader itself, once its loop has ended.
constexpr uint32_t kMaxClientFrame = 16u << 20;

}  // namespace

Connection::Connection(TestServer& server, int fd, size_t index)
    : m_server(server), m_index(index), m_fd(fd), m_wake_fd(eventfd(0, EFD_CLOEXEC)) {
  m_reader = std::thread([this] { read_loop(); });
}

Connection::~Connection() {
  halt();
  std::lock_guard<std::mutex> lock(m_write_mutex);
  if (m_fd >= 0) ::close(m_fd);
  ::close(m_wake_fd);
}

// Must not be called from a handler: the reader thread cannot join itself. A second call finds
// nothing to join.
void Connection::halt() {
  m_stop = true;
  wake();
  if (m_reader.joinable()) m_reader.join();
}

void Connection::wake() {
  const uint64_t one = 1;
  if (::write(m_wake_fd, &one, sizeof one) < 0) return;
}

// Callers hold m_write_mutex. send() may take fewer bytes than asked, hence the loop; MSG_NOSIGNAL
// makes a write to a gone client fail instead of raising SIGPIPE.
bool Connection::write_all(const uint8_t* data, size_t n) {
  if (m_fd < 0) return false;
  while (n > 0) {
    const ssize_t w = ::send(m_fd, data, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool Connection::send_bytes(const Bytes& bytes) {
  std::lock_guard<std::mutex> lock(m_write_mutex);
  return write_all(bytes.data(), bytes.size());
}

bool Connection::send_split(const Bytes& bytes, const std::vector<size_t>& sizes,
                            std::chrono::microseconds gap) {
  std::lock_guard<std::mutex> lock(m_write_mutex);
  size_t at = 0;
  for (size_t n : sizes) {
    // Ten bytes with sizes 4 and 20 go out as 4 and 6, and the last write has nothing left.
    n = std::min(n, bytes.size() - at);
    if (!write_all(bytes.data() + at, n)) return false;
    at += n;
    std::this_thread::sleep_for(gap);
  }
  return write_all(bytes.data() + at, bytes.size() - at);
}

bool Connection::send_messages(const std::vector<Bytes>& msgs) {
  return send_bytes(frame(concat(msgs)));
}

bool Connection::send_pieced(const Bytes& msg, size_t piece_data) {
  std::vector<Bytes> frames;
  for (const Bytes& p : pieces(msg, piece_data)) frames.push_back(frame(p));
  return send_bytes(concat(frames));
}

void Connection::close() {
  std::lock_guard<std::mutex> lock(m_write_mutex);
  if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
}

void Connection::reset() {
  m_reset = true;
  wake();
}

void Connection::hold_reads(bool hold) {
  m_hold = hold;
  wake();
}

std::vector<Bytes> Connection::received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_received;
}

bool Connection::wait_received(size_t count, std::chrono::milliseconds within) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_cv.wait_for(lock, within, [&] { return m_received.size() >= count; });
}

bool Connection::wait_closed(std::chrono::milliseconds within) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_cv.wait_for(lock, within, [&] { return m_peer_closed; });
}

// Waits for the client's bytes or a wake-up; true when bytes are there.
bool Connection::wait_readable() {
  pollfd p[2] = {{m_fd, POLLIN, 0}, {m_wake_fd, POLLIN, 0}};
  const nfds_t n = m_hold ? 1 : 2;
  pollfd* first = m_hold ? &p[1] : &p[0];
  if (::poll(first, n, -1) <= 0) return false;
  // Reading sets the eventfd's counter back to 0; otherwise the next poll() would return at once.
  if (p[1].revents) {
    uint64_t count;
    if (::read(m_wake_fd, &count, sizeof count) < 0) return false;
  }
  return !m_hold && p[0].revents != 0;
}

void Connection::read_loop() {
  Bytes pending;
  std::vector<uint8_t> buf(size_t{64} * 1024);
  bool peer_closed = false;
  while (!m_stop && !m_reset && !peer_closed) {
    if (!wait_readable()) continue;
    const ssize_t n = ::recv(m_fd, buf.data(), buf.size(), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      peer_closed = true;
      break;
    }
    pending.insert(pending.end(), buf.begin(), buf.begin() + n);
    take_messages(pending);
  }
  if (m_reset) {
    // Waits for a send in progress, so that the descriptor is not closed under it. The linger time
    // of 0 makes close() send a reset, and -1 keeps later sends and the destructor off the old
    // number.
    std::lock_guard<std::mutex> lock(m_write_mutex);
    const linger reset_on_close{1, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset_on_close, sizeof reset_on_close);
    ::close(m_fd);
    m_fd = -1;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // Stays false after a stop or a reset from this side.
  m_peer_closed = peer_closed;
  m_cv.notify_all();
}

// Takes every whole client frame (u32 length, message) off the front.
void Connection::take_messages(Bytes& pending) {
  size_t at = 0;
  while (pending.size() - at >= 4) {
    uint32_t L;
    std::memcpy(&L, pending.data() + at, 4);
    // A message has at least its 8-byte header; the upper limit keeps a wrong length from making
    // `pending` grow while it waits for the rest.
    if (L < 8 || L > kMaxClientFrame) {
      android::log_print(android::LogPriority::Error, "testserver",
                         "client frame of %u bytes; resetting the connection", L);
      m_reset = true;
      break;
    }
    // With 30 bytes pending and a first message of 20, `at` becomes 24; the 6 bytes left stay for
    // the next recv().
    if (pending.size() - at - 4 < L) break;
    Bytes msg(pending.begin() + at + 4, pending.begin() + at + 4 + L);
    at += 4 + L;
    {
      // The lock ends before dispatch(), so a handler may call received() and finds its own
      // message there.
      std::lock_guard<std::mutex> lock(m_mutex);
      m_received.push_back(msg);
    }
    m_cv.notify_all();
    m_server.dispatch(*this, msg);
  }
  pending.erase(pending.begin(), pending.begin() + at);
}

}  // namespace testserver
