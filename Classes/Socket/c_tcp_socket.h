// The TCP connection to the login or game server, at the byte level.
//
// Towards the server a frame is a u32 length and the message; from the
// server a frame is a u32 compressed length L, a u32 unpacked length U and
// L bytes of LZO1X data holding whole messages. Each frame may announce at
// most 16 MiB.
//
// The descriptor is non-blocking: the connect waits for the configured time
// at most, and send and receive wait in steps of 100 us, checking the
// suspend flag after each, so close() from another thread ends them within
// one step. Send and receive may run on two threads at once; close() waits
// for both to leave the descriptor before it closes it.
//
// A receive reads as much as the stream holds into the socket's own
// buffer and takes one frame from it; the frames that came with it are
// taken by the next receives without a system call. The buffer is the
// stream's, not a message's: messages still get pool buffers of their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "Base/c_mem_pool.h"
#include "Base/s_net_cmd.h"
#include "Socket/c_cmd_adapter.h"
#include "Socket/c_socket.h"

// How a read of a whole buffer ended.
enum class c_tcp_socket_io { done, suspended, closed, failed };

class c_tcp_socket : public c_socket {
 public:
  explicit c_tcp_socket(c_mem_pool* pool);
  ~c_tcp_socket() override;

  bool open() override { return true; }
  // Ends the connection at once (reset) and frees the descriptor.
  void close() override;

  // Resolves the host and connects to the first IPv6 address it offers, or
  // else its first IPv4 address, waiting at most timeout_ms for the
  // connection. SS_DONE or SS_DISCONNECTED.
  e_socket_status connect(const char* host, uint16_t port, int timeout_ms);
  // Writes one frame. SS_DONE or SS_ERROR. Compressed frames towards the
  // server are not supported.
  e_socket_status send(const s_net_cmd* msg, bool compressed);
  // Reads one frame and appends its messages to list, each in its own pool
  // buffer. SS_DONE (also when suspended, with
  // nothing appended), SS_DISCONNECTED or SS_ERROR. Only compressed frames
  // from the server are supported.
  e_socket_status receive(std::list<pooled_cmd>& list, bool compressed);
  // A whole frame, or a header that is refused, waits in the buffer: the
  // next receive answers without reading.
  bool frame_buffered();

  // Makes a receive or send in progress return at its next check.
  void suspend() { m_suspend = true; }
  // Makes a connect in progress give up at its next check; lasts for good.
  void cancel() { m_cancel = true; }
  bool is_ipv6() const { return _bIPV6; }
  // Messages copied out of frames, over the socket's life.
  uint64_t copies() const { return m_adapter.copies(); }
  // List nodes receive made for them, and the empty ones it fills first
  // (the receiving thread's own list, or none).
  uint64_t new_nodes() const { return m_adapter.new_nodes(); }
  void set_spare_nodes(std::list<pooled_cmd>* spare) {
    std::lock_guard<std::mutex> lock(m_recv_mutex);
    m_adapter.set_spare_nodes(spare);
  }

 private:
  e_socket_status connect_fd(int fd, const void* addr, unsigned addrlen, int timeout_ms,
                             const char*& why);
  c_tcp_socket_io fill(int fd, size_t n);
  void consume(size_t n);
  void forget_stream();
  void fail(const char* what, int err);

  c_cmd_adapter m_adapter;
  std::atomic<bool> m_suspend{false};
  std::atomic<bool> m_cancel{false};
  bool _bIPV6 = false;
  std::string m_peer;  // "host:port" of the last connect, for log lines
  std::mutex m_recv_mutex;
  std::mutex m_send_mutex;
  // Under m_recv_mutex: the bytes read and not yet taken are
  // m_stream[m_begin, m_end).
  std::vector<uint8_t> m_stream;
  size_t m_begin = 0;
  size_t m_end = 0;
};
