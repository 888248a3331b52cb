// The Linux host's main job, run as the program it is against the login
// and game servers of the test server, on the sample's launch files: it
// ends by itself, its trace shows the way, and its last line says how,
// with the reason when it failed.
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

// The sample's launch files and settings in folders of their own, and the
// servers with the sample's account.
struct Sample {
  Sample() {
    for (const char* file : {"AgentsID", "ios_version.json", "umeng_appkey.json"})
      resources.write(file, readFile(sample(file)));
    writable.write("ClientConfig.cfg", readFile(sample("ClientConfig.cfg")));
    EXPECT_TRUE(servers.addAccounts(readFile(sample("test_accounts.json"))));
    EXPECT_TRUE(servers.start());
  }
  std::string args(const std::string& accounts = sample("test_accounts.json")) const {
    return "--port " + std::to_string(servers.loginPort()) + " --resources " + resources.path() +
           " --writable " + writable.path() + " --accounts " + accounts;
  }

  TempFolder resources{"resources"};
  TempFolder writable{"writable"};
  GameServers servers;
};

TEST(Host, LogsInThroughADroppedFirstProof) {
  Sample s;
  GameServers& servers = s.servers;
  servers.script(Step::Proof, {{Reply::CloseBefore}});
  const HostRun run = runHost(s.args());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.last_line, "I/host: main job done");
  for (const char* line :
       {"I/host: stage: splash", "I/host: stage: update", "I/host: stage: server list",
        "I/host: stage: login", "I/host: login: platform test, user demo-user",
        "I/host: connected to the login server; the proof goes out (JSON)",
        "I/host: the connection was lost", "I/host: box \"连接服务器失败\": pressing \"确定\"",
        "I/host: received NET_L2C_proof_result: code 0, game server port"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(servers.requests(),
            (std::vector<std::string>{"NET_C2L_json_proof", "NET_C2L_json_proof"}));
  EXPECT_EQ(run.output.find("sample-token-not-real"), std::string::npos) << "the token stays";
}

TEST(Host, FailuresSayWhy) {
  struct Case {
    const char* label;
    std::function<void(Sample&)> setup;
    std::string accounts;
    std::string reason;  // after "main job failed: "; {port} stands for the port
  };
  const Case cases[] = {
      {"refused connects", [](Sample& h) { h.servers.login().refuse(); },
       sample("test_accounts.json"), "a second box came: could not log in at 127.0.0.1:{port}"},
      {"refused proof",
       [](Sample& h) {
         h.servers.script(Step::Proof, {{Reply::Refuse, 5}});
       },
       sample("test_accounts.json"), "the login server refused the proof with code 5"},
      {"no platform account", [](Sample&) {}, sample("ClientConfig.cfg"),
       "no platform account in " + sample("ClientConfig.cfg")},
  };
  for (const Case& c : cases) {
    Sample host;
    c.setup(host);
    std::string reason = c.reason;
    if (const size_t at = reason.find("{port}"); at != std::string::npos)
      reason.replace(at, 6, std::to_string(host.servers.loginPort()));
    const HostRun run = runHost(host.args(c.accounts));
    EXPECT_EQ(run.status, 1) << c.label;
    EXPECT_EQ(run.last_line, "E/host: main job failed: " + reason) << c.label << "\n" << run.output;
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
