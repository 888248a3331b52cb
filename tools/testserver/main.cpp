// The test server as a program, for the run command: listens on 127.0.0.1,
// writes the port it got to --port-file, and answers the client's
// "NET_SIC_get_delay" by sending it back twice: once in a frame of its own
// and once as NET_SIS_bin_content pieces. With --accounts FILE it is the
// login and game servers instead, over the accounts of the file, and the
// port file names the login server (on --port, when given); --drop-first-proof
// closes the first login connection once its proof came, unanswered;
// --layout64 sends the _ex layouts. With --scenario FILE (and --accounts)
// the game server plays that world; --drop-after-map-change and
// --drop-while-dead close or reset the game connection once, right after
// the change of map or the death. With --content DIR its HTTP side serves
// the files of DIR as the content server and writes its base address to
// --content-url-file. Ends on SIGINT or SIGTERM, or after --lifetime
// seconds (300 by default).
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "commandline/CommandLine.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "testserver/GameServers.h"
#include "testserver/HttpServer.h"
#include "testserver/Scenario.h"
#include "testserver/TestServer.h"
#include "testserver/WorldServer.h"

namespace {

struct options {
  std::string port_file;
  std::string accounts;
  std::string scenario;
  std::string content;
  std::string content_url_file;
  bool drop_first_proof = false;
  bool drop_at_heartbeat = false;
  bool layout64 = false;
  std::string drop_after_map_change;  // "close", "reset" or none
  std::string drop_while_dead;
  int port = 0;
  long lifetime_s = 300;
};

void add_options(CLI::App& app, options& o) {
  app.add_option("--port-file", o.port_file, "Write the port listened on to FILE, as one line")
      ->type_name("FILE");
  app.add_option("--port", o.port, "Listen on port N, 0 to 65535 (0, the default: any free one)")
      ->check(CLI::Range(0, 65535).description(""))
      ->type_name("N");
  app.add_option("--lifetime", o.lifetime_s, "End after SECONDS, 0 to 1000000 (default 300)")
      ->check(CLI::Range(0L, 1000000L).description(""))
      ->type_name("SECONDS");
  app.add_flag("--drop-first-proof", o.drop_first_proof,
               "Close the first login connection once its proof came, unanswered");
  app.add_flag("--drop-at-heartbeat", o.drop_at_heartbeat,
               "Drop the game connection at the first heartbeat");
  CLI::Option* accounts =
      app.add_option("--accounts", o.accounts, "Be the login and game servers over these accounts")
          ->type_name("FILE");
  app.add_flag("--layout64", o.layout64, "Send the _ex layouts")->needs(accounts);
  CLI::Option* scenario =
      app.add_option("--scenario", o.scenario, "Play this world on the game server")
          ->needs(accounts)
          ->type_name("FILE");
  app.add_option("--drop-after-map-change", o.drop_after_map_change,
                 "Close or reset the game connection once, right after the map change")
      ->check(CLI::IsMember({"close", "reset"}).description(""))
      ->needs(scenario)
      ->type_name("close|reset");
  app.add_option("--drop-while-dead", o.drop_while_dead,
                 "Close or reset the game connection once, while the role is dead")
      ->check(CLI::IsMember({"close", "reset"}).description(""))
      ->needs(scenario)
      ->type_name("close|reset");
  CLI::Option* content = app.add_option("--content", o.content,
                                        "Serve the files of DIR over HTTP as the content server")
                             ->check(CLI::ExistingDirectory.description(""))
                             ->type_name("DIR");
  app.add_option("--content-url-file", o.content_url_file,
                 "Write the content server's base address to FILE, as one line")
      ->needs(content)
      ->type_name("FILE");
}

testserver::Reply::Kind drop_kind(const std::string& text) {
  if (text == "close") return testserver::Reply::CloseAfter;
  if (text == "reset") return testserver::Reply::ResetAfter;
  return testserver::Reply::Answer;
}

// The file is replaced whole, so a reader never sees half a port.
bool write_line(const std::string& path, const std::string& line) {
  return engine::FileUtils::getInstance()->writeStringToFile(line + "\n", path);
}

void echo_delay(testserver::Connection& conn, const testserver::Bytes& msg) {
  conn.send_messages({msg});
  conn.send_pieced(msg, 3);
}

void log_line(const std::string& line) {
  android::log_print(android::LogPriority::Info, "testserver", "%s", line.c_str());
}

bool start_game_servers(testserver::GameServers& servers,
                        std::unique_ptr<testserver::WorldServer>& world, const options& opt,
                        uint16_t login_port) {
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
    world->dropAfterMapChange(drop_kind(opt.drop_after_map_change));
    world->dropWhileDead(drop_kind(opt.drop_while_dead));
    world->setTrace(log_line);
  }
  servers.setLayout64(opt.layout64);
  if (opt.drop_first_proof)
    servers.script(testserver::Step::Proof, {{testserver::Reply::CloseBefore}});
  if (opt.drop_at_heartbeat) servers.dropAtHeartbeat(1);
  servers.setTrace([](const std::string& line) { log_line("received " + line); });
  if (!servers.start(login_port)) return false;
  android::log_print(android::LogPriority::Info, "testserver", "game server on 127.0.0.1:%u",
                     servers.gamePort());
  return true;
}

// The content server's answers are traced, so a run's log shows which
// pictures the client fetched.
bool start_content(testserver::HttpServer& content, const options& opt) {
  content.setTrace([](const std::string& line) { log_line("content: " + line); });
  std::string folder = opt.content;
  if (folder.back() != '/') folder += '/';
  if (!content.start(folder)) return false;
  android::log_print(android::LogPriority::Info, "testserver", "content server on %s serving %s",
                     content.url("/").c_str(), folder.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  options opt;
  CLI::App app{
      "The project's test server: the login and game servers, or a frame echo, and the "
      "content server.",
      "testserver"};
  add_options(app, opt);
  if (const auto code = commandline::parse(app, argc, argv)) return *code;
  // Signals are taken by sigtimedwait below, never by a handler.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  testserver::TestServer server;
  testserver::GameServers servers;
  testserver::HttpServer content;
  std::unique_ptr<testserver::WorldServer> world;
  const auto port_wanted = static_cast<uint16_t>(opt.port);
  uint16_t port = 0;
  if (opt.accounts.empty()) {
    server.handle("NET_SIC_get_delay", echo_delay);
    if (!server.start("127.0.0.1", port_wanted)) return 1;
    port = server.port();
  } else if (!start_game_servers(servers, world, opt, port_wanted)) {
    return 1;
  } else {
    port = servers.loginPort();
  }
  android::log_print(android::LogPriority::Info, "testserver", "listening on 127.0.0.1:%u", port);
  if (!opt.content.empty() && !start_content(content, opt)) return 1;
  // The file utilities log why a port file could not be written.
  const bool written =
      (opt.port_file.empty() || write_line(opt.port_file, std::to_string(port))) &&
      (opt.content_url_file.empty() || write_line(opt.content_url_file, content.url("/")));
  const timespec lifetime{opt.lifetime_s, 0};
  if (written && sigtimedwait(&stop_signals, nullptr, &lifetime) < 0)
    android::log_write(android::LogPriority::Info, "testserver", "lifetime over");
  content.stop();
  server.stop();
  // The world's handlers end with the game server, before the world goes.
  servers.login().stop();
  servers.game().stop();
  return written ? 0 : 1;
}
