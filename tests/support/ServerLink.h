// A real connection for the tests and the fuzz targets: the project's test
// server on 127.0.0.1 with a port the system picks, and a game client
// connected to it. The main loop is the client's step(), driven here until
// a condition holds or a generous deadline passes; a marker message sent
// after other frames shows, once dispatched, that everything before it was
// handled or dropped. Nothing here asserts: each step says whether it
// worked, for the caller's own checks (gtest or FUZZ_CHECK).
#pragma once

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Base/message_id.h"
#include "Socket/c_tcp_client.h"
#include "support/Deadline.h"
#include "testserver/TestServer.h"

namespace testnet {

using testserver::Bytes;
using namespace std::chrono_literals;

using testwait::kDeadline;

// Waits, without pumping, for a state that another thread produces.
template <class Done>
bool waitFor(Done done, std::chrono::milliseconds within = kDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class ServerLink {
 public:
  static constexpr const char* kMarker = "NET_SIS_link_marker";

  // The client must outlive the link.
  explicit ServerLink(c_tcp_client& client = c_tcp_client::getSingleton()) : m_client(client) {
    m_client.register_net_cmd(kMarker, this, &ServerLink::onMarker);
    m_client._sig_connected.connect(this, &ServerLink::onConnected);
  }
  ~ServerLink() {
    m_client.unregister_net_cmd(kMarker, this, &ServerLink::onMarker);
    m_client._sig_connected.disconnect(this, &ServerLink::onConnected);
    m_client.close();
    m_server.stop();
  }
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // Initialises the client as the application object does and starts the
  // server.
  bool start() { return m_client.initialize(15.0f, false, true) && m_server.start(); }

  // Connects, then waits for the connect report and the server's side of
  // the connection; none when either does not come.
  std::shared_ptr<testserver::Connection> connect(testserver::TestServer& to) {
    const int before = m_connects;
    const size_t index = to.connection_count();
    m_client.connect("127.0.0.1", to.port());
    if (!pumpUntil([&] { return m_connects > before; })) return nullptr;
    m_conn = to.wait_connection(index);
    return m_conn;
  }
  std::shared_ptr<testserver::Connection> connect() { return connect(m_server); }

  // Runs the main loop until done() holds; false when the time ran out.
  template <class Done>
  bool pumpUntil(Done done, std::chrono::milliseconds within = kDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
      m_client.step();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }
  void pumpFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      m_client.step();
      std::this_thread::yield();
    }
  }

  // A marker over the last connection, pumped until it is dispatched.
  bool sync(std::chrono::milliseconds within = kDeadline) {
    const int before = m_markers;
    return m_conn && m_conn->send_messages({testserver::message(kMarker)}) &&
           pumpUntil([&] { return m_markers > before; }, within);
  }

  // Each payload (messages back to back) as one compressed frame, all in
  // one write, then a marker; false when the marker never came or the
  // connection was lost.
  bool deliver(const std::vector<Bytes>& payloads) {
    std::vector<Bytes> frames;
    for (const Bytes& p : payloads) frames.push_back(testserver::frame(p));
    frames.push_back(testserver::frame(testserver::message(kMarker)));
    const int before = m_markers;
    return m_conn && m_conn->send_bytes(testserver::concat(frames)) &&
           pumpUntil([&] { return m_markers > before; }) && m_client.is_connected();
  }

  c_tcp_client& client() const { return m_client; }
  testserver::TestServer& server() { return m_server; }
  // The last connection made by connect().
  testserver::Connection& conn() { return *m_conn; }

 private:
  unsigned int onMarker(s_net_cmd*) {
    ++m_markers;
    return 0;
  }
  void onConnected() { ++m_connects; }

  c_tcp_client& m_client;
  testserver::TestServer m_server;
  std::shared_ptr<testserver::Connection> m_conn;
  int m_markers = 0;
  int m_connects = 0;
};

inline Bytes bytesOf(const s_net_cmd* cmd) {
  const auto* p = reinterpret_cast<const uint8_t*>(cmd);
  return Bytes(p, p + cmd->size);
}

inline void appendU32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void appendUtf16(Bytes& out, const std::u16string& text, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    char16_t unit = i < text.size() ? text[i] : u'\0';
    out.push_back(static_cast<uint8_t>(unit));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

inline uint32_t u32At(const Bytes& bytes, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace testnet
