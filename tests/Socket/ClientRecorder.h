// What the network tests share: a test server on 127.0.0.1 with a port the
// system picks, a client initialised as the application object does, a
// recorder of what the client dispatched and reported, and the main loop
// driven by the test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "testserver/TestServer.h"

namespace nettest {

using testserver::Bytes;
using namespace std::chrono_literals;

inline Bytes bytes_of(const s_net_cmd* cmd) {
  const auto* p = reinterpret_cast<const uint8_t*>(cmd);
  return Bytes(p, p + cmd->size);
}

// Waits for a state that another thread produces, looking every 200 us.
inline bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds within = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(200us);
  }
  return true;
}

// Handlers and signal listeners that record what reached them, in order.
struct Recorder {
  std::vector<std::string> calls;  // "name:size" per handler call
  std::vector<Bytes> got;          // what the main handler was given
  int connected = 0;
  int disconnected = 0;
  std::thread::id main = std::this_thread::get_id();
  bool off_main_thread = false;

  unsigned int on_msg(s_net_cmd* cmd) {
    note("msg", cmd);
    got.push_back(bytes_of(cmd));
    return 0;
  }
  unsigned int on_other(s_net_cmd* cmd) { return note("other", cmd); }
  unsigned int on_marker(s_net_cmd* cmd) { return note("marker", cmd); }
  void on_connected() { ++connected; }
  void on_disconnected() { ++disconnected; }

  unsigned int note(const char* name, const s_net_cmd* cmd) {
    if (std::this_thread::get_id() != main) off_main_thread = true;
    calls.push_back(std::string(name) + ":" + std::to_string(cmd->size));
    return 0;
  }
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class NetTest : public ::testing::Test {
 protected:
  static constexpr const char* kMsg = "NET_SIS_test_message";
  static constexpr const char* kOther = "NET_SIS_test_other";
  static constexpr const char* kMarker = "NET_SIS_test_marker";

  void SetUp() override {
    ASSERT_TRUE(server.start());
    init_client(15.0f);
  }

  void init_client(float timeout) {
    ASSERT_TRUE(client.initialize(timeout, false, true));
    client._sig_connected.connect(&rec, &Recorder::on_connected);
    client._sig_disconnected.connect(&rec, &Recorder::on_disconnected);
    client.register_net_cmd(kMsg, &rec, &Recorder::on_msg);
    client.register_net_cmd(kMarker, &rec, &Recorder::on_marker);
  }

  // Calls step() once per frame until done; false when the time ran out.
  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds within = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
      client.step();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(200us);
    }
  }

  void pump_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      client.step();
      std::this_thread::sleep_for(200us);
    }
  }

  // Connects and waits for the connect report and the server's side.
  std::shared_ptr<testserver::Connection> connect_client(testserver::TestServer& to) {
    const int before = rec.connected;
    const size_t index = to.connection_count();
    client.connect("127.0.0.1", to.port());
    EXPECT_TRUE(pump_until([&] { return rec.connected > before; }));
    auto conn = to.wait_connection(index);
    EXPECT_NE(conn, nullptr);
    return conn;
  }
  std::shared_ptr<testserver::Connection> connect_client() { return connect_client(server); }

  // Sends a marker frame and pumps until it is dispatched, so everything
  // the server sent before it has been dispatched or dropped.
  void sync(testserver::Connection& conn) {
    const int before = rec.count("marker:8");
    ASSERT_TRUE(conn.send_messages({testserver::message(kMarker)}));
    ASSERT_TRUE(pump_until([&] { return rec.count("marker:8") > before; }));
  }

  void send(const char* name, size_t size = 8, e_network_priority prio = NP_NORMAL) {
    const Bytes msg = testserver::message(name, size);
    client.send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), prio, false);
  }

  testserver::TestServer server;
  Recorder rec;
  c_tcp_client client;
};

}  // namespace nettest
