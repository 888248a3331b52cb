// The project's test server: the server side of the client's frames on a
// loopback address, with a port the operating system picks.
//
// Handlers are registered by message name; each runs on the reader thread
// of the connection that sent the message and answers through it. Faults
// are injected through the connections (split, pieced, lying or corrupt
// frames, close, reset, held reads) and through the server itself (refuse
// new connections, or stall them so that a connect never completes).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testserver/Connection.h"
#include "testserver/Frames.h"

namespace testserver {

class TestServer {
 public:
  using Handler = std::function<void(Connection&, const Bytes& msg)>;

  TestServer() = default;
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Listens on the address (127.0.0.1 or ::1; no other address is ever
  // used) and the port, 0 for one the system picks. False on failure.
  bool start(const std::string& address = "127.0.0.1", uint16_t port = 0);
  // Closes every connection and the listener.
  void stop();
  uint16_t port() const { return m_port; }

  // Replaces the handler of the message with this name.
  void handle(const char* name, Handler handler);
  void unhandle(const char* name);
  // Sees every message after its handler, on the same thread, whether a
  // handler took it or not; one at a time, an empty one none.
  void observe(Handler observer);

  // The index-th connection accepted, waiting for it; none after `within`
  // (by default as long as a test's own generous limit).
  std::shared_ptr<Connection> wait_connection(
      size_t index, std::chrono::milliseconds within = std::chrono::seconds(150));
  size_t connection_count() const;

  // Closes the listener: later connects are refused.
  void refuse();
  // Stops accepting and fills the listener's queue: later connects hang
  // until they give up.
  void stall();

 private:
  friend class Connection;
  void accept_loop();
  void end_accepting();
  void dispatch(Connection& conn, const Bytes& msg);

  int m_listen_fd = -1;
  int m_wake_fd = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_accept_end{false};
  std::thread m_acceptor;
  std::vector<int> m_fillers;  // connects that keep a stalled listener's queue full

  std::mutex m_handlers_mutex;
  std::map<uint32_t, Handler> m_handlers;
  Handler m_observer;

  mutable std::mutex m_conns_mutex;
  std::condition_variable m_conns_cv;
  std::vector<std::shared_ptr<Connection>> m_conns;
};

}  // namespace testserver
