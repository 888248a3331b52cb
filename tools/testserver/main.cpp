// The test server as a program, for the run command: listens on 127.0.0.1,
// writes the port it got to --port-file, and answers the client's
// "NET_SIC_get_delay" by sending it back twice: once in a frame of its own
// and once as NET_SIS_bin_content pieces. With --accounts FILE it is the
// login and game servers instead, over the accounts of the file, and the
// port file names the login server; --drop-first-proof closes the first
// login connection once its proof came, unanswered. Ends on SIGINT or
// SIGTERM, or after --lifetime seconds (300 by default).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "testserver/GameServers.h"
#include "testserver/TestServer.h"

namespace {

struct options {
  std::string port_file;
  std::string accounts;
  bool drop_first_proof = false;
  bool drop_at_heartbeat = false;
  uint16_t port = 0;
  long lifetime_s = 300;
};

bool parse(int argc, char** argv, options& o) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--drop-first-proof")
      o.drop_first_proof = true;
    else if (flag == "--drop-at-heartbeat")
      o.drop_at_heartbeat = true;
    else
      break;
  }
  for (; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--accounts")
      o.accounts = argv[i + 1];
    else if (key == "--port-file")
      o.port_file = argv[i + 1];
    else if (key == "--port")
      o.port = static_cast<uint16_t>(std::atoi(argv[i + 1]));
    else if (key == "--lifetime")
      o.lifetime_s = std::atol(argv[i + 1]);
    else
      return false;
  }
  return i == argc;
}

// The file is replaced whole, so a reader never sees half a port.
bool write_port(const std::string& path, uint16_t port) {
  return engine::FileUtils::getInstance()->writeStringToFile(std::to_string(port) + "\n", path);
}

void echo_delay(testserver::Connection& conn, const testserver::Bytes& msg) {
  conn.send_messages({msg});
  conn.send_pieced(msg, 3);
}

bool start_game_servers(testserver::GameServers& servers, const options& opt) {
  const std::string accounts = engine::FileUtils::getInstance()->getStringFromFile(opt.accounts);
  if (!servers.addAccounts(accounts)) {
    android::log_print(android::LogPriority::Error, "testserver", "cannot read accounts from %s",
                       opt.accounts.c_str());
    return false;
  }
  if (opt.drop_first_proof)
    servers.script(testserver::Step::Proof, {{testserver::Reply::CloseBefore}});
  if (opt.drop_at_heartbeat) servers.dropAtHeartbeat(1);
  servers.setTrace([](const std::string& line) {
    android::log_print(android::LogPriority::Info, "testserver", "received %s", line.c_str());
  });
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
                 "usage: testserver [--drop-first-proof] [--drop-at-heartbeat] [--accounts FILE] "
                 "[--port-file FILE] [--port N] [--lifetime SECONDS]\n");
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
  uint16_t port = 0;
  if (opt.accounts.empty()) {
    server.handle("NET_SIC_get_delay", echo_delay);
    if (!server.start("127.0.0.1", opt.port)) return 1;
    port = server.port();
  } else if (!start_game_servers(servers, opt)) {
    return 1;
  } else {
    port = servers.loginPort();
  }
  android::log_print(android::LogPriority::Info, "testserver", "listening on 127.0.0.1:%u", port);
  // The file utilities log why a port file could not be written.
  if (!opt.port_file.empty() && !write_port(opt.port_file, port)) return 1;
  const timespec lifetime{opt.lifetime_s, 0};
  if (sigtimedwait(&stop_signals, nullptr, &lifetime) < 0)
    android::log_write(android::LogPriority::Info, "testserver", "lifetime over");
  server.stop();
  return 0;
}
