// A real connection for the tests: the project's test server on 127.0.0.1
// and the game's TCP client connected to it. The main loop is the client's
// step(), driven here until a condition holds or a generous deadline passes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "Socket/c_tcp_client.h"
#include "testserver/TestServer.h"

namespace testnet {

class ServerLink {
 public:
  ServerLink() {
    static bool initialized = c_tcp_client::getSingleton().initialize(15.0f, false, true);
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(m_server.start());
    EXPECT_TRUE(client().connect("127.0.0.1", m_server.port()));
    m_conn = m_server.wait_connection(0);
    EXPECT_NE(m_conn, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return client().is_connected(); }));
    client().step();  // the connect report
  }
  ~ServerLink() {
    client().close();
    m_server.stop();
  }

  c_tcp_client& client() const { return c_tcp_client::getSingleton(); }
  testserver::TestServer& server() { return m_server; }
  testserver::Connection& conn() { return *m_conn; }

  // Runs the client's main-thread pump until done() holds; false on timeout.
  template <class Done>
  bool pumpUntil(Done done, std::chrono::seconds within = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client().step();
      std::this_thread::yield();
    }
    return true;
  }

 private:
  testserver::TestServer m_server;
  std::shared_ptr<testserver::Connection> m_conn;
};

inline testserver::Bytes bytesOf(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  return testserver::Bytes(p, p + size);
}

inline void appendU32(testserver::Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void appendUtf16(testserver::Bytes& out, const std::u16string& text, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    char16_t unit = i < text.size() ? text[i] : u'\0';
    out.push_back(static_cast<uint8_t>(unit));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

inline uint32_t u32At(const testserver::Bytes& bytes, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace testnet
