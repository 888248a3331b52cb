// The server binds only loopback addresses: nothing it sends leaves the
// machine.
#include "testserver/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Base/message_id.h"
#include "platform/android/Log.h"

namespace testserver {
namespace {

// Runs a loopback listener whose acceptor thread turns each accepted socket into a Connection and
// hands messages to handlers keyed by the CRC of their name. start() brings up the listener, the
// wake descriptor and the thread; stop(), refuse() and stall() each end that thread first through
// end_accepting(), and only then touch the listener. The connection list and the handler table
// have a mutex each, because the acceptor, the readers and the test's own threads meet there.
constexpr int kStallMaxFillers = 64;
constexpr int kStallProbeMs = 50;

// Only loopback addresses: nothing this server sends leaves the machine.
bool loopback_address(const std::string& text, sockaddr_storage& addr, socklen_t& len) {
  // Both views overlay the same zeroed storage, so the family is written only after a parse
  // succeeds, and len follows it for bind().
  addr = {};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    len = sizeof *v4;
    return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
  }
  if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    len = sizeof *v6;
    return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
  }
  return false;
}

// Needs ss_family set already, as loopback_address() does; anything but AF_INET is written as
// IPv6.
void set_port(sockaddr_storage& addr, uint16_t port) {
  if (addr.ss_family == AF_INET)
    reinterpret_cast<sockaddr_in*>(&addr)->sin_port = htons(port);
  else
    reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port = htons(port);
}

// A connect to the address that completes within the probe time; the
// descriptor is kept either way. False when it did not complete.
bool probe_connect(const sockaddr_storage& addr, socklen_t len, std::vector<int>& keep) {
  const int fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Kept before the connect is tried, since a pending connect has to stay open to hold its place
  // in the queue; stop() closes it.
  keep.push_back(fd);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, kStallProbeMs) > 0;
}

}  // namespace

TestServer::~TestServer() { stop(); }

bool TestServer::start(const std::string& address, uint16_t port) {
  sockaddr_storage addr{};
  socklen_t len = 0;
  if (!loopback_address(address, addr, len)) {
    android::log_print(android::LogPriority::Error, "testserver",
                       "start: %s is not a loopback address", address.c_str());
    return false;
  }
  set_port(addr, port);
  m_listen_fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(m_listen_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // With port 0 the system picks the port during bind(), so getsockname() overwrites addr and
  // m_port is read from there.
  if (m_listen_fd < 0 || ::bind(m_listen_fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::listen(m_listen_fd, 64) != 0 ||
      getsockname(m_listen_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    android::log_print(android::LogPriority::Error, "testserver", "start on %s:%u failed: %s",
                       address.c_str(), port, std::strerror(errno));
    if (m_listen_fd >= 0) ::close(m_listen_fd);
    m_listen_fd = -1;
    return false;
  }
  m_port = ntohs(addr.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&addr)->sin_port
                                           : reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
  // The wake descriptor and the cleared flag must be in place before the thread starts, because
  // accept_loop() uses both at once; an earlier end_accepting() leaves the flag true.
  m_wake_fd = eventfd(0, EFD_CLOEXEC);
  m_accept_end = false;
  m_acceptor = std::thread([this] { accept_loop(); });
  return true;
}

void TestServer::stop() {
  end_accepting();
  if (m_listen_fd >= 0) ::close(m_listen_fd);
  m_listen_fd = -1;
  std::vector<std::shared_ptr<Connection>> conns;
  {
    std::lock_guard<std::mutex> lock(m_conns_mutex);
    // Swapped out under the lock and halted without it, so m_conns_mutex stays free for other
    // threads while halt() runs.
    conns.swap(m_conns);
  }
  for (auto& c : conns) c->halt();
  conns.clear();
  for (int fd : m_fillers) ::close(fd);
  m_fillers.clear();
  if (m_wake_fd >= 0) ::close(m_wake_fd);
  m_wake_fd = -1;
}

void TestServer::end_accepting() {
  // The flag goes up before the write: the loop tests it again right after waking, and would
  // otherwise go back to poll().
  m_accept_end = true;
  if (m_wake_fd >= 0) {
    const uint64_t one = 1;
    if (::write(m_wake_fd, &one, sizeof one) < 0) return;
  }
  if (m_acceptor.joinable()) m_acceptor.join();
}

void TestServer::accept_loop() {
  while (!m_accept_end) {
    pollfd p[2] = {{m_listen_fd, POLLIN, 0}, {m_wake_fd, POLLIN, 0}};
    // The wake counter is not read back, as a wake only comes once m_accept_end is set and the
    // loop then ends.
    if (::poll(p, 2, -1) <= 0 || p[1].revents) continue;
    const int fd = ::accept4(m_listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard<std::mutex> lock(m_conns_mutex);
    // The size before the push is the new connection's index, the same one wait_connection()
    // takes.
    m_conns.push_back(std::make_shared<Connection>(*this, fd, m_conns.size()));
    m_conns_cv.notify_all();
  }
}

void TestServer::refuse() {
  end_accepting();
  if (m_listen_fd >= 0) ::close(m_listen_fd);
  m_listen_fd = -1;
}

void TestServer::stall() {
  // The acceptor has to be gone first, or it would keep emptying the queue that the probes below
  // try to fill.
  end_accepting();
  if (m_listen_fd < 0) return;
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  getsockname(m_listen_fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::listen(m_listen_fd, 0);
  // Fill the queue until a connect no longer completes.
  for (int i = 0; i < kStallMaxFillers; ++i)
    if (!probe_connect(addr, len, m_fillers)) return;
  android::log_write(android::LogPriority::Error, "testserver", "stall: the queue never filled");
}

void TestServer::handle(const char* name, Handler handler) {
  std::lock_guard<std::mutex> lock(m_handlers_mutex);
  m_handlers[message_id_crc(name)] = std::move(handler);
}

void TestServer::unhandle(const char* name) {
  std::lock_guard<std::mutex> lock(m_handlers_mutex);
  m_handlers.erase(message_id_crc(name));
}

void TestServer::observe(Handler observer) {
  std::lock_guard<std::mutex> lock(m_handlers_mutex);
  m_observer = std::move(observer);
}

void TestServer::dispatch(Connection& conn, const Bytes& msg) {
  // Copies are taken under the lock and called after it is released, so a handler may itself call
  // handle(), unhandle() or observe() without deadlocking, and replacing a running handler does
  // not destroy it.
  Handler handler;
  Handler observer;
  {
    std::lock_guard<std::mutex> lock(m_handlers_mutex);
    auto it = m_handlers.find(id_of(msg));
    if (it != m_handlers.end()) handler = it->second;
    observer = m_observer;
  }
  if (handler) handler(conn, msg);
  if (observer) observer(conn, msg);
}

std::shared_ptr<Connection> TestServer::wait_connection(size_t index,
                                                        std::chrono::milliseconds within) {
  std::unique_lock<std::mutex> lock(m_conns_mutex);
  // The predicate also covers a connection that was accepted before the call; the shared pointer
  // returned keeps it alive after stop() drops the list.
  if (!m_conns_cv.wait_for(lock, within, [&] { return m_conns.size() > index; })) return nullptr;
  return m_conns[index];
}

size_t TestServer::connection_count() const {
  std::lock_guard<std::mutex> lock(m_conns_mutex);
  return m_conns.size();
}

}  // namespace testserver
