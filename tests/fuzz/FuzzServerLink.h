// A game client connected to the project's test server on 127.0.0.1, for
// the targets that feed the client whole frames. deliver() sends the frames
// and then one holding a marker message, and drives the client's main loop
// until the marker has been dispatched: everything sent before it has then
// been handled or dropped. A marker that never comes is a hang.
#pragma once

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "Base/message_id.h"
#include "FuzzSupport.h"
#include "Socket/c_tcp_client.h"
#include "testserver/TestServer.h"

namespace fuzz {

class ServerLink {
 public:
  static constexpr const char* kMarker = "NET_SIS_fuzz_marker";

  explicit ServerLink(c_tcp_client& client) : m_client(client) {
    FUZZ_CHECK(m_client.initialize(15.0f, false, true));
    FUZZ_CHECK(m_server.start());
    m_client.register_net_cmd(kMarker, this, &ServerLink::onMarker);
    m_client.connect("127.0.0.1", m_server.port());
    pumpUntil([&] { return m_client.is_connected(); });
    m_conn = m_server.wait_connection(0);
    FUZZ_CHECK(m_conn != nullptr);
    m_client.step();  // the connect report
  }

  // Each payload (messages back to back) goes as one compressed frame.
  void deliver(const std::vector<Bytes>& payloads) {
    std::vector<Bytes> frames;
    for (const Bytes& p : payloads) frames.push_back(testserver::frame(p));
    frames.push_back(testserver::frame(testserver::message(kMarker)));
    const int before = m_markers;
    FUZZ_CHECK(m_conn->send_bytes(testserver::concat(frames)));
    pumpUntil([&] { return m_markers > before; });
    FUZZ_CHECK(m_client.is_connected());
  }

 private:
  unsigned int onMarker(s_net_cmd*) {
    ++m_markers;
    return 0;
  }

  template <class Done>
  void pumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        fail(__FILE__, __LINE__, "no answer in 10 s");
      m_client.step();
      std::this_thread::yield();
    }
  }

  c_tcp_client& m_client;
  testserver::TestServer m_server;
  std::shared_ptr<testserver::Connection> m_conn;
  int m_markers = 0;
};

}  // namespace fuzz
