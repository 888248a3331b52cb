// The Linux host's main job, run as the program it is against the login
// and game servers of the test server, on the sample's launch files and
// account: it ends by itself, its trace shows the way from the splash into
// the world and back from a drop, and its last line says how, with the
// reason when it failed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>

#include "BuildSettings.h"
#include "support/TempFolder.h"
#include "testserver/GameServers.h"

namespace {

using testserver::GameServers;
using testserver::Reply;
using testserver::Step;

struct HostRun {
  int status = -1;
  std::string output;
  std::string last_line;
};

std::string sample(const std::string& name) {
  return std::string(build_settings::kSourceDir) + "/data/sample/" + name;
}

HostRun runHost(const std::string& args) {
  const std::string command =
      std::string(build_settings::kBinaryDir) + "/app/kelvhost " + args + " 2>&1";
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::string out = run.output;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  run.last_line = out.substr(out.rfind('\n') + 1);
  return run;
}

// The sample's launch files, names and settings in folders of their own,
// and the servers with the sample's account.
struct Sample {
  Sample() {
    for (const char* file : {"AgentsID", "ios_version.json", "umeng_appkey.json", "namelist.txt"})
      resources.write(file, readFile(sample(file)));
    writable.write("ClientConfig.cfg", readFile(sample("ClientConfig.cfg")));
    EXPECT_TRUE(servers.addAccounts(readFile(sample("test_accounts.json"))));
    EXPECT_TRUE(servers.start());
  }
  std::string args(const std::string& accounts = sample("test_accounts.json")) const {
    return "--port " + std::to_string(servers.loginPort()) + " --resources " + resources.path() +
           " --writable " + writable.path() + " --accounts " + accounts + " --seconds 120";
  }

  TempFolder resources{"resources"};
  TempFolder writable{"writable"};
  GameServers servers;
};

// Where each line starts in the output, in this order; npos from the first
// missing one on.
void expectInOrder(const std::string& output, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    at = output.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << output;
  }
}

TEST(Host, LogsInCreatesARoleEntersTheWorldAndComesBackFromADrop) {
  Sample s;
  GameServers& servers = s.servers;
  servers.dropAtHeartbeat(1);
  const HostRun run = runHost(s.args());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.last_line, "I/host: main job done");
  expectInOrder(run.output,
                {"I/host: stage: splash",
                 "I/host: stage: update",
                 "I/host: stage: server list",
                 "I/host: server list: choosing the test server 127.0.0.1:",
                 "I/host: stage: login",
                 "I/host: login: user demo, no channel platform",
                 "I/host: connected to the login server; the proof goes out (plain)",
                 "I/host: received NET_L2C_proof_result: code 0, game server port",
                 "I/host: connected to the game server; the join goes out",
                 "I/host: stage: role selection",
                 "I/host: received NET_SIS_enum_role: code 0, 0 roles",
                 "I/host: no role yet: creating \"",
                 "I/host: received NET_SIS_create_role: code 0",
                 "I/host: choosing role 7001",
                 "I/host: stage: world",
                 "I/host: the connection was lost in the world; the Java side reports a network",
                 "I/host: reconnect attempt 1: the login is replayed silently",
                 "I/host: connected to the login server; the proof goes out (plain)",
                 "I/host: received NET_SIS_enum_role: code 0, 1 roles",
                 "I/host: received the role's initial state",
                 "I/host: the role 7001 is restored in place; the scene stays the world"});
  EXPECT_EQ(servers.requests(),
            (std::vector<std::string>{"NET_C2L_proof", "NET_SIC_join_game", "NET_SIC_enum_role",
                                      "NET_SIC_create_role", "NET_SIC_select_role",
                                      "NET_SIC_get_role_init_state", "NET_SIC_get_delay",
                                      "NET_C2L_proof", "NET_SIC_join_game", "NET_SIC_enum_role",
                                      "NET_SIC_select_role", "NET_SIC_get_role_init_state"}));
  EXPECT_EQ(servers.heartbeats(), 1);
  const auto roles = servers.roles(1001);
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0].classType, 1u) << "a warrior";
  EXPECT_FALSE(roles[0].name.empty()) << "named from the name lists";
  EXPECT_EQ(run.output.find("sample-password-not-real"), std::string::npos) << "the password stays";
}

TEST(Host, FailuresSayWhy) {
  struct Case {
    const char* label;
    std::function<void(Sample&)> setup;
    std::string accounts;
    std::string reason;  // after "main job failed: "
  };
  const Case cases[] = {
      {"refused connects", [](Sample& h) { h.servers.login().refuse(); },
       sample("test_accounts.json"), "a box came: \"连接服务器失败\""},
      {"refused proof",
       [](Sample& h) {
         h.servers.script(Step::Proof, {{Reply::Refuse, 5}});
       },
       sample("test_accounts.json"), "the login server refused the proof with code 5"},
      {"refused role",
       [](Sample& h) {
         h.servers.script(Step::Create, {{Reply::Refuse, 11}});
       },
       sample("test_accounts.json"), "the game server refused the new role with code 11"},
      {"no account", [](Sample&) {}, sample("ClientConfig.cfg"),
       "no account with a user and a password in " + sample("ClientConfig.cfg")},
  };
  for (const Case& c : cases) {
    Sample host;
    c.setup(host);
    const HostRun run = runHost(host.args(c.accounts));
    EXPECT_EQ(run.status, 1) << c.label;
    EXPECT_EQ(run.last_line, "E/host: main job failed: " + c.reason) << c.label << "\n"
                                                                     << run.output;
  }
}

TEST(Host, WrongOptionsSayWhich) {
  const std::string rest = " --resources r --writable w --accounts a";
  const std::pair<std::string, const char*> cases[] = {
      {"", "--port is missing"},
      {"--port", "--port needs a value"},
      {"--port 0" + rest, "--port takes a whole number from 1 to 65535, not \"0\""},
      {"--port 65536" + rest, "--port takes a whole number from 1 to 65535, not \"65536\""},
      {"--port 9 --seconds -1" + rest,
       "--seconds takes a whole number from 1 to 1000000, not \"-1\""},
      {"--bogus 1 --port 9", "unknown option --bogus"},
      {"--port 9 --writable w --accounts a", "--resources is missing"},
      {"--port 9 --resources r --accounts a", "--writable is missing"},
      {"--port 9 --resources r --writable w", "--accounts is missing"},
  };
  for (const auto& [args, reason] : cases) {
    const HostRun run = runHost(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.last_line, std::string("E/host: ") + reason +
                                 "; usage: kelvhost --port N --resources DIR --writable DIR "
                                 "--accounts FILE [--host H] [--seconds N]")
        << args;
  }
}

}  // namespace
