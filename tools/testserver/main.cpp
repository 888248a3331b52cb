// The test server as a program, for the run command: listens on 127.0.0.1,
// writes the port it got to --port-file, and answers the client's
// "NET_SIC_get_delay" by sending it back twice: once in a frame of its own
// and once as NET_SIS_bin_content pieces. With --accounts FILE it is the
// login and game servers instead, over the accounts of the file, and the
// port file names the login server; --drop-first-proof closes the first
// login connection once its proof came, unanswered; --layout64 sends the
// _ex layouts. With --scenario FILE (and --accounts) the game server plays
// that world; --drop-after-map-change and --drop-while-dead close or reset
// the game connection once, right after the change of map or the death.
// Ends on SIGINT or SIGTERM, or after --lifetime seconds (300 by default).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "testserver/GameServers.h"
#include "testserver/Scenario.h"
#include "testserver/TestServer.h"
#include "testserver/WorldServer.h"

namespace {

struct options {
  std::string port_file;
  std::string accounts;
  std::string scenario;
  bool drop_first_proof = false;
  bool drop_at_heartbeat = false;
  bool layout64 = false;
  testserver::Reply::Kind drop_after_map_change = testserver::Reply::Answer;
  testserver::Reply::Kind drop_while_dead = testserver::Reply::Answer;
  uint16_t port = 0;
  long lifetime_s = 300;
};

bool drop_kind(const std::string& text, testserver::Reply::Kind& kind) {
  if (text == "close")
    kind = testserver::Reply::CloseAfter;
  else if (text == "reset")
    kind = testserver::Reply::ResetAfter;
  else
    return false;
  return true;
}

bool parse(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--drop-first-proof") {
      o.drop_first_proof = true;
      continue;
    }
    if (flag == "--drop-at-heartbeat") {
      o.drop_at_heartbeat = true;
      continue;
    }
    if (flag == "--layout64") {
      o.layout64 = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (flag == "--accounts")
      o.accounts = value;
    else if (flag == "--scenario")
      o.scenario = value;
    else if (flag == "--port-file")
      o.port_file = value;
    else if (flag == "--port")
      o.port = static_cast<uint16_t>(std::atoi(value.c_str()));
    else if (flag == "--lifetime")
      o.lifetime_s = std::atol(value.c_str());
    else if (flag == "--drop-after-map-change") {
      if (!drop_kind(value, o.drop_after_map_change)) return false;
    } else if (flag == "--drop-while-dead") {
      if (!drop_kind(value, o.drop_while_dead)) return false;
    } else {
      return false;
    }
  }
  // The drops need a world, a world and the layout the game servers.
  const bool drops = o.drop_after_map_change != testserver::Reply::Answer ||
                     o.drop_while_dead != testserver::Reply::Answer;
  const bool game = o.layout64 || !o.scenario.empty();
  return (!game || !o.accounts.empty()) && (!drops || !o.scenario.empty());
}

// The file is replaced whole, so a reader never sees half a port.
bool write_port(const std::string& path, uint16_t port) {
  return engine::FileUtils::getInstance()->writeStringToFile(std::to_string(port) + "\n", path);
}

void echo_delay(testserver::Connection& conn, const testserver::Bytes& msg) {
  conn.send_messages({msg});
  conn.send_pieced(msg, 3);
}

void log_line(const std::string& line) {
  android::log_print(android::LogPriority::Info, "testserver", "%s", line.c_str());
}

bool start_game_servers(testserver::GameServers& servers,
                        std::unique_ptr<testserver::WorldServer>& world, const options& opt) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!servers.addAccounts(files->getStringFromFile(opt.accounts))) {
    android::log_print(android::LogPriority::Error, "testserver", "cannot read accounts from %s",
                       opt.accounts.c_str());
    return false;
  }
  if (!opt.scenario.empty()) {
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(files->getStringFromFile(opt.scenario), error);
    if (!scenario) {
      android::log_print(android::LogPriority::Error, "testserver", "%s:%d: %s",
                         opt.scenario.c_str(), error.line, error.message.c_str());
      return false;
    }
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    world->dropAfterMapChange(opt.drop_after_map_change);
    world->dropWhileDead(opt.drop_while_dead);
    world->setTrace(log_line);
  }
  servers.setLayout64(opt.layout64);
  if (opt.drop_first_proof)
    servers.script(testserver::Step::Proof, {{testserver::Reply::CloseBefore}});
  if (opt.drop_at_heartbeat) servers.dropAtHeartbeat(1);
  servers.setTrace([](const std::string& line) { log_line("received " + line); });
  if (!servers.start()) return false;
  android::log_print(android::LogPriority::Info, "testserver", "game server on 127.0.0.1:%u",
                     servers.gamePort());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  options opt;
  if (!parse(argc, argv, opt)) {
    std::fprintf(stderr,
                 "usage: testserver [--drop-first-proof] [--drop-at-heartbeat] [--accounts FILE "
                 "[--layout64] [--scenario FILE [--drop-after-map-change close|reset] "
                 "[--drop-while-dead close|reset]]] [--port-file FILE] [--port N] "
                 "[--lifetime SECONDS]\n");
    return 2;
  }
  // Signals are taken by sigtimedwait below, never by a handler.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  testserver::TestServer server;
  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  uint16_t port = 0;
  if (opt.accounts.empty()) {
    server.handle("NET_SIC_get_delay", echo_delay);
    if (!server.start("127.0.0.1", opt.port)) return 1;
    port = server.port();
  } else if (!start_game_servers(servers, world, opt)) {
    return 1;
  } else {
    port = servers.loginPort();
  }
  android::log_print(android::LogPriority::Info, "testserver", "listening on 127.0.0.1:%u", port);
  // The file utilities log why a port file could not be written.
  const bool written = opt.port_file.empty() || write_port(opt.port_file, port);
  const timespec lifetime{opt.lifetime_s, 0};
  if (written && sigtimedwait(&stop_signals, nullptr, &lifetime) < 0)
    android::log_write(android::LogPriority::Info, "testserver", "lifetime over");
  server.stop();
  // The world's handlers end with the game server, before the world goes.
  servers.login().stop();
  servers.game().stop();
  return written ? 0 : 1;
}
