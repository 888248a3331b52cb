// The base of the client's socket objects: a descriptor and its kind, and
// the descriptor options every connection sets.
#pragma once

#include <atomic>

enum e_socket_status {
  SS_DONE = 0,  // success, or a receive cut short by a suspended socket
  SS_NOT_READY = 1,
  SS_DISCONNECTED = 2,  // the peer closed the connection, or the connect failed
  SS_ERROR = 3,         // an error on the descriptor
};

enum e_socket_type { ST_UDP = 0, ST_TCP = 1 };

class c_socket {
 public:
  explicit c_socket(e_socket_type type) : m_type(type) {}
  virtual ~c_socket() = default;
  c_socket(const c_socket&) = delete;
  c_socket& operator=(const c_socket&) = delete;

  virtual bool open() = 0;
  virtual void close() = 0;

  // Clears (on) or sets (off) the non-blocking flag; nothing without a descriptor.
  void set_block(bool on);
  // Off switches TCP_NODELAY on; on leaves the descriptor as it is.
  void set_nagle(bool on);
  // Switches SO_REUSEADDR on.
  void set_reuse(bool on);

 protected:
  e_socket_type m_type;
  std::atomic<int> m_socket{-1};
};
