// What the client tests share: a recorder of what the client dispatched
// and reported, and a fixture that links a client of its own to the test
// server through testnet::ServerLink.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Socket/c_tcp_client.h"
#include "support/ServerLink.h"

namespace nettest {

using testnet::Bytes;
using namespace std::chrono_literals;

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
    got.push_back(testnet::bytesOf(cmd));
    return 0;
  }
  unsigned int on_other(s_net_cmd* cmd) { return note("other", cmd); }
  void on_connected() { ++connected; }
  void on_disconnected() { ++disconnected; }

  unsigned int note(const char* name, const s_net_cmd* cmd) {
    if (std::this_thread::get_id() != main) off_main_thread = true;
    calls.push_back(std::string(name) + ":" + std::to_string(cmd->size));
    return 0;
  }
};

class NetTest : public ::testing::Test {
 protected:
  static constexpr const char* kMsg = "NET_SIS_test_message";
  static constexpr const char* kOther = "NET_SIS_test_other";
  static constexpr const char* kThird = "NET_SIS_test_third";

  void SetUp() override {
    ASSERT_TRUE(link.start());
    client._sig_connected.connect(&rec, &Recorder::on_connected);
    client._sig_disconnected.connect(&rec, &Recorder::on_disconnected);
    client.register_net_cmd(kMsg, &rec, &Recorder::on_msg);
  }

  std::shared_ptr<testserver::Connection> connect_client(testserver::TestServer& to) {
    auto conn = link.connect(to);
    EXPECT_NE(conn, nullptr);
    return conn;
  }
  std::shared_ptr<testserver::Connection> connect_client() { return connect_client(server); }

  void send(const char* name, size_t size = 8, e_network_priority prio = NP_NORMAL) {
    const Bytes msg = testserver::message(name, size);
    client.send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), prio, false);
  }

  c_tcp_client client;
  Recorder rec;
  testnet::ServerLink link{client};
  testserver::TestServer& server = link.server();
};

}  // namespace nettest
