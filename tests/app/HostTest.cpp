// The Linux host's main job, run as the program it is against the login
// and game servers of the test server and its world, on the sample tree
// and account: it ends by itself, its trace shows the way from the splash
// into the world, through the sample world and its drops, and its last
// line says how, with the reason when it failed. Its exit does not wait
// for downloads under way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "support/Deadline.h"
#include "support/TempFolder.h"
#include "support/UpdateStage.h"
#include "testserver/GameServers.h"
#include "testserver/HttpServer.h"
#include "testserver/PlayerMoves.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::GameServers;
using testserver::Reply;
using testserver::Step;

struct HostRun {
  int status = -1;
  std::string output;
  std::string last_line;
  // From the job's last line to the end of the output: the process's way
  // out, past the application's destructor.
  double exit_seconds = -1;
};

constexpr const char* kLastJobLine = "/host: main job ";

std::string sample(const std::string& name) {
  return std::string(build_settings::kSourceDir) + "/data/sample/" + name;
}

// The host is killed when it outlives the generous overall limit.
HostRun runHost(const std::string& args) {
  const std::string command = "timeout -s KILL " + std::to_string(testwait::kDeadline.count()) +
                              " " + std::string(build_settings::kBinaryDir) + "/app/kelvhost " +
                              args + " 2>&1";
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  ssize_t n;
  std::chrono::steady_clock::time_point exited;
  bool exiting = false;
  // Read as it comes, so the job's last line is seen when it is written.
  while ((n = ::read(fileno(pipe), buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<size_t>(n));
    if (!exiting && run.output.find(kLastJobLine) != std::string::npos) {
      exiting = true;
      exited = std::chrono::steady_clock::now();
    }
  }
  if (exiting)
    run.exit_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - exited).count();
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The job's last line: a loader thread may still log after it.
  const size_t job = run.output.rfind(kLastJobLine);
  if (job == std::string::npos) return run;
  const size_t start = run.output.rfind('\n', job);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  run.last_line = run.output.substr(from, run.output.find('\n', job) - from);
  return run;
}

// The sample tree's resources, a copy of its writable folder, and the
// servers with the sample's account and world.
struct Sample {
  // The content server: the sample's packages, as in the run command, with
  // nothing new for the host's app.
  static UpdateStage::Setup hostContent() {
    UpdateStage::Setup setup;
    setup.applicationId = "com.kelvgame.client";
    setup.version = "1.0.0";
    setup.from = tree("content") + "/";
    return setup;
  }
  explicit Sample(const UpdateStage::Setup& setup = hostContent()) : content(setup) {
    std::filesystem::copy(tree("writable"), writable.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(servers.addAccounts(readFile(sample("test_accounts.json"))));
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(readFile(sample("world.scenario")), error);
    EXPECT_TRUE(scenario.has_value()) << error.line << ": " << error.message;
    if (scenario) world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    EXPECT_TRUE(servers.start());
  }
  static std::string tree(const std::string& name) {
    return std::string(build_settings::kBinaryDir) + "/sample/" + name;
  }
  std::string args(const std::string& accounts = sample("test_accounts.json"),
                   long seconds = testwait::kDeadline.count()) const {
    return "--port " + std::to_string(servers.loginPort()) + " --resources " + tree("resources") +
           " --writable " + writable.path() + " --accounts " + accounts + " --seconds " +
           std::to_string(seconds) +
           " --walk 10:12,5 --walk 10:34,6 --walk 11:monster:8002 --final-map 11 --camera " +
           camera.path() + " --content-server " + content.server.url("/");
  }

  TempFolder writable{"writable"};
  TempFolder camera{"camera"};
  GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
  UpdateStage content;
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

TEST(Host, PlaysTheSampleWorldThroughThreeDropsAndExits) {
  Sample s;
  GameServers& servers = s.servers;
  servers.script(Step::Proof, {{Reply::CloseBefore}});
  servers.dropAtHeartbeat(1);
  s.world->dropAfterMapChange(Reply::CloseAfter);
  s.world->dropWhileDead(Reply::ResetAfter);
  const HostRun run = runHost(s.args());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.last_line, "I/host: main job done");
  expectInOrder(run.output, {"I/host: stage: splash",
                             "I/host: stage: update",
                             "I/host: stage: server list",
                             "I/host: server list: choosing the test server 127.0.0.1:",
                             "I/host: stage: login",
                             "I/host: login: user demo, no channel platform",
                             "I/host: connected to the login server; the proof goes out (plain)",
                             "I/host: box: \"连接服务器失败\", answered with \"确定\"",
                             "I/host: box: closed by its OK",
                             "I/host: connected to the login server; the proof goes out (plain)",
                             "I/host: logged in: game server port",
                             "I/host: connected to the game server; the join goes out",
                             "I/host: stage: role selection",
                             "I/host: received NET_SIS_enum_role: code 0, 0 roles",
                             "I/host: no role yet: creating \"",
                             "I/host: received NET_SIS_create_role: code 0",
                             "I/host: role chosen: 7001",
                             "I/host: stage: world",
                             "I/host: entered map 10 at 5,5",
                             "I/host: player 9001 Lin came into view at 8,5",
                             "I/host: level 11",
                             "I/host: experience 5400",
                             "I/host: died",
                             "I/host: connection dropped while dead, restored: role 7001 ",
                             "I/host: revived",
                             "I/host: HP 1200/1200",
                             "I/host: walked to 12,5",
                             "I/host: walked to 34,6",
                             "I/host: map change to 11 at 4,4",
                             "I/host: connection dropped after the map change, restored: role 7001 "
                             "in place on map 11",
                             "I/host: exit: the Java side reports the SDK's exit event",
                             "I/host: summary: 13 steps, 3 drops; messages:",
                             "I/host: main job done"});
  // The inventory as its list first comes, and what the shore gives.
  expectInOrder(run.output,
                {"I/host: entered map 10 at 5,5",
                 "I/host: bag 8 of 40; worn: Bronze Sword (0), Cloth Armour (2); gold 1500",
                 "I/host: map change to 11 at 4,4", "I/host: chat: You got Wolf Fang*1",
                 "I/host: gold 1620"});
  // The book as the server's list fills it, with the key of the sample's
  // settings file; at the lake each cast with its target and the server's
  // cooldown, the skill the first cast teaches, the refused cast once its
  // lock is released, the level the refusal's step brings, and the wolf's
  // casts at the role.
  expectInOrder(run.output,
                {"I/host: entered map 10 at 5,5",
                 "I/host: skills: Basic Attack, Crushing Blow 1 (key 1), Iron Skin 1",
                 "I/host: map change to 11 at 4,4",
                 "I/host: tapped monster 8002 森林狼 at 8,6, then the attack button",
                 "I/host: Crushing Blow on 森林狼: ready again in 1.5 s",
                 "I/host: learned: Half Moon 1", "I/host: chat: Half Moon已开启",
                 "I/host: Basic Attack on 森林狼: refused (距离太远), its cooldown released",
                 "I/host: monster 8002 森林狼 died at 8,6"});
  expectInOrder(run.output,
                {"I/host: learned: Half Moon 1", "I/host: 森林狼 casts Basic Attack at the role",
                 "I/host: 森林狼 casts Basic Attack at the role, landing far away",
                 "I/host: Crushing Blow now at level 2",
                 "I/host: centred notice: \"Crushing Blow升到2级\" for 2 s"});
  // The head bar a player comes with shows the sample package's bar.
  expectInOrder(run.output, {"I/host: player 9001 Lin came into view at 8,5",
                             "I/host: head bar over player 9001 Lin: Lin, HP 500/500, bar 100 %"});
  // The update's states of both halves as the job samples them each frame
  // (the server list is pushed in the frame the common half ends, so its
  // stage line may come first), all before the login.
  expectInOrder(run.output, {"I/host: stage: update", "I/host: update: D_VERSION ",
                             "I/host: update: D_SERVERLIST ", "I/host: update: D_UPDATELIST ",
                             "I/host: update: UPDATE_END ",
                             "I/host: update: nothing to fetch, the files are current",
                             "I/host: stage: update", "I/host: update: D_PRIVATE_MD5 ",
                             "I/host: update: UPDATE_PRIVATE_END ", "I/host: stage: login"});
  EXPECT_LT(run.output.rfind("I/host: update: "), run.output.find("I/host: stage: login"));
  size_t restored = 0;
  for (size_t at = 0; (at = run.output.find(", restored: role 7001 ", at)) != std::string::npos;
       ++at)
    ++restored;
  EXPECT_EQ(restored, 3u);
  EXPECT_EQ(s.world->refused(), 0) << "every move and stand within a step of the kept place";
  const auto requests = servers.requests();
  const auto count = [&](const char* name) {
    return std::count(requests.begin(), requests.end(), name);
  };
  EXPECT_EQ(count("NET_C2L_proof"), 5)
      << "the login, its retry after the box and three silent replays";
  EXPECT_EQ(count("NET_SIC_create_role"), 1);
  EXPECT_EQ(count("NET_SIC_select_role"), 4);
  EXPECT_EQ(s.world->stepsDone(),
            (std::vector<std::string>{"arrive", "asked", "walk", "revive", "portal", "lake",
                                      "shore", "learn", "level"}));
  EXPECT_NE(run.output.find("I/host: monster 8004 森林狼: body package 1101"), std::string::npos)
      << "the lake's wolves come into view";
  const auto kept = s.world->kept(7001);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->mapId, 11u);
  EXPECT_FALSE(kept->dead);
  const auto roles = servers.roles(1001);
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0].classType, 1u) << "a warrior";
  EXPECT_FALSE(roles[0].name.empty()) << "named from the name lists";
  EXPECT_EQ(run.output.find("sample-password-not-real"), std::string::npos) << "the password stays";
  // The main window's board shows the server's rising notice as laid out,
  // and its script link answers the tap.
  expectInOrder(run.output, {"I/host: notice board: line 1 rose into the band",
                             "I/host: notice board: line 1 shows '",
                             "I/host: notice link 'Forest' tapped: NoticeLink.Open",
                             "I/host: notice board: line 1 left the band"});
  // The window's 960 x 640 frame shows the design size, 1280 x 853 points.
  expectInOrder(run.output, {"I/host: screenshot saved: serverlist.jpg, 1280 x 853 JPEG",
                             "I/host: screenshot saved: login.jpg, 1280 x 853 JPEG",
                             "I/host: screenshot saved: roleselection.jpg, 1280 x 853 JPEG",
                             "I/host: screenshot saved: world.jpg, 1280 x 853 JPEG"});
  for (const char* name : {"serverlist.jpg", "login.jpg", "roleselection.jpg", "world.jpg"})
    EXPECT_EQ(readFile(s.camera.path() + name).substr(0, 3), "\xFF\xD8\xFF") << name;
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
      {"refused move",
       [](Sample& h) {
         h.servers.game().handle(
             "NET_SIC_mouse_run", [](testserver::Connection& conn, const auto&) {
               conn.send_messages({testserver::PlayerMoves::moveFailed(264, 176, 0, -1)});
             });
       },
       sample("test_accounts.json"), "the game server refused a move; it keeps the role at 5,5"},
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

// Every ground picture trickles, a byte a second, so no download ends
// while the host runs: the job waits on the last map for the loaders to
// be idle until its own time limit ends it, with the downloads under way.
// The process then ends them rather than waiting for them, well within the
// overall limit (a trickle outlasts it), and leaves nothing leaked (the
// debug preset's LeakSanitizer fails a leaking process with its report).
TEST(Host, ExitsWhileTheContentServerTricklesAndLeaksNothing) {
  const std::string folder = Sample::tree("content") + "/";
  UpdateStage::Setup setup = Sample::hostContent();
  setup.trickleGap = std::chrono::seconds(1);
  Sample s(setup);
  testserver::HttpServer& content = s.content.server;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      content.reply("/" + std::filesystem::relative(entry.path(), folder).string(),
                    {200, "", testserver::HttpBody::Trickle});
  const HostRun run = runHost(s.args(sample("test_accounts.json"), 40));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("E/host: main job failed: timed out after 40 s"), std::string::npos)
      << run.output;
  // The aborted downloads fail as any failed download does, with a line
  // each; a sanitizer's report would say what the way out did wrong.
  EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
  EXPECT_FALSE(content.requests().empty()) << "no download was under way";
  std::printf("%zu downloads asked for; the way out took %.2f s\n", content.requests().size(),
              run.exit_seconds);
  ::testing::Test::RecordProperty("exit_seconds", std::to_string(run.exit_seconds));
}

}  // namespace
