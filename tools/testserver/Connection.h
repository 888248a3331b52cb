// One client connection accepted by the test server.
//
// A reader thread takes the client's frames apart, records every message
// and hands it to the server's handler for its id (on that thread). Sends
// may come from any thread, handlers included; each send is written whole
// before the next starts. close() and reset() may be called from a handler.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "testserver/Frames.h"

namespace testserver {

class TestServer;

class Connection {
 public:
  Connection(TestServer& server, int fd, size_t index);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The order in which the server accepted it, from 0.
  size_t index() const { return m_index; }

  // Writes the bytes as they are, in one write.
  bool send_bytes(const Bytes& bytes);
  // Writes the bytes in several writes of the given sizes, pausing `gap`
  // between them so that each arrives on its own; what the sizes leave goes
  // last. Sizes of 1 give single bytes.
  bool send_split(const Bytes& bytes, const std::vector<size_t>& sizes,
                  std::chrono::microseconds gap = std::chrono::milliseconds(2));
  // One compressed frame holding the messages in order.
  bool send_messages(const std::vector<Bytes>& msgs);
  // The message as NET_SIS_bin_content pieces, one frame each.
  bool send_pieced(const Bytes& msg, size_t piece_data);

  // Ends the sending direction: the client reads the end of the stream.
  void close();
  // Resets the connection: the client's next read fails.
  void reset();
  // While held, the server reads nothing more, so the client's writes back up.
  void hold_reads(bool hold);

  // The messages the client sent, in order.
  std::vector<Bytes> received() const;
  bool wait_received(size_t count, std::chrono::milliseconds within);
  // True once the client closed or reset its end.
  bool wait_closed(std::chrono::milliseconds within);

 private:
  friend class TestServer;
  // Ends the reader thread; the server calls it before it goes away.
  void halt();
  void read_loop();
  bool wait_readable();
  void take_messages(Bytes& pending);
  void wake();
  bool write_all(const uint8_t* data, size_t n);

  TestServer& m_server;
  const size_t m_index;
  int m_fd;
  int m_wake_fd;
  std::mutex m_write_mutex;  // guards writes and the closing of m_fd
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_reset{false};
  std::atomic<bool> m_hold{false};

  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<Bytes> m_received;
  bool m_peer_closed = false;

  std::thread m_reader;
};

}  // namespace testserver
