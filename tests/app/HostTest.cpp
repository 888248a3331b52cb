// The Linux host's main job, run as the program it is against the test
// server: it ends by itself, and its last line says how, with the reason
// when it failed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>

#include "BuildSettings.h"
#include "testserver/TestServer.h"

namespace {

using testserver::Bytes;
using testserver::Connection;
using testserver::TestServer;

struct HostRun {
  int status = -1;
  std::string last_line;
};

HostRun runHost(const std::string& args) {
  const std::string command =
      std::string(build_settings::kBinaryDir) + "/app/kelvhost " + args + " 2>&1";
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  run.last_line = output.substr(output.rfind('\n') + 1);
  return run;
}

std::string portArgs(const TestServer& server) { return "--port " + std::to_string(server.port()); }

TEST(Host, EndsOnceTheAnswersCame) {
  TestServer server;
  server.handle("NET_SIC_get_delay", [](Connection& conn, const Bytes& msg) {
    conn.send_messages({msg});
    conn.send_pieced(msg, 3);
  });
  ASSERT_TRUE(server.start());
  const HostRun run = runHost(portArgs(server));
  EXPECT_EQ(run.status, 0) << run.last_line;
  EXPECT_EQ(run.last_line, "I/host: main job done");
}

TEST(Host, FailuresSayWhy) {
  struct Case {
    const char* label;
    std::function<void(TestServer&)> setup;
    const char* args;
    std::string reason;  // after "main job failed: "; {port} stands for the port
  };
  const Case cases[] = {
      {"refused", [](TestServer& s) { s.refuse(); }, "", "could not connect to 127.0.0.1:{port}"},
      {"never accepted", [](TestServer& s) { s.stall(); }, "--seconds 1",
       "timed out after 1 s: not connected to 127.0.0.1:{port}"},
      {"closed unanswered",
       [](TestServer& s) {
         s.handle("NET_SIC_get_delay", [](Connection& conn, const Bytes&) { conn.close(); });
       },
       "", "the connection to 127.0.0.1:{port} was lost: 0 of 2 answers to NET_SIC_get_delay"},
      {"too few answers",
       [](TestServer& s) {
         s.handle("NET_SIC_get_delay",
                  [](Connection& conn, const Bytes& msg) { conn.send_messages({msg}); });
       },
       "--seconds 2", "timed out after 2 s: 1 of 2 answers to NET_SIC_get_delay"},
  };
  for (const auto& c : cases) {
    TestServer server;
    ASSERT_TRUE(server.start());
    c.setup(server);
    std::string reason = c.reason;
    if (const size_t at = reason.find("{port}"); at != std::string::npos)
      reason.replace(at, 6, std::to_string(server.port()));
    const HostRun run = runHost(portArgs(server) + " " + c.args);
    EXPECT_EQ(run.status, 1) << c.label;
    EXPECT_EQ(run.last_line, "E/host: main job failed: " + reason) << c.label;
  }
}

TEST(Host, WrongOptionsSayWhich) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "--port is missing"},
      {"--port", "--port needs a value"},
      {"--port 0", "--port takes a whole number from 1 to 65535, not \"0\""},
      {"--port 65536", "--port takes a whole number from 1 to 65535, not \"65536\""},
      {"--port 9 --fps 6x", "--fps takes a whole number from 1 to 1000000, not \"6x\""},
      {"--port 9 --seconds -1", "--seconds takes a whole number from 1 to 1000000, not \"-1\""},
      {"--bogus 1 --port 9", "unknown option --bogus"},
  };
  for (const auto& [args, reason] : cases) {
    const HostRun run = runHost(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.last_line, std::string("E/host: ") + reason + "; usage: kelvhost --port N " +
                                 "[--host H] [--fps N] [--seconds N] [--answers N]")
        << args;
  }
}

}  // namespace
