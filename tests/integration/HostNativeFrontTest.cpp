// The host on the native front end, the client in this process as the host
// runs it, against the test server's sample world over 127.0.0.1 in both
// layouts: the sample tree seen without the front-end scripts, so each
// stage builds its native screen, with the pictures of the sample's
// front-end package, a layout script giving the server list its
// agreement box and window and the login its 3 s wait, and a
// "serverlist.xml" naming the test server.
// The host taps as a player: the zone row and the server's row, the
// agreement window's close button, the agreement box, OK; with no saved
// account Register, the random fill, Register, and the real-name form the
// server asks for; Create, the random name, OK; Enter; and the world is
// entered. Started again on the same writable folder, it opens on the
// recent servers, logs in by itself with the saved account after the
// countdown and enters with the role it made.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "HostLakeRun.h"
#include "Script/LuaControl.h"
#include "Utils/Uitls.h"
#include "platform/android/SecureStore.h"
#include "support/SaltedDigest.h"

namespace {

namespace fs = std::filesystem;

// The stages' own scripts, which build the front end when they run.
const char* const kFrontEndScripts[] = {"SceneServerList.lua", "SceneLogin.lua",
                                        "SceneSelectRole.lua"};

// The sample's resources seen through links, without the front-end
// scripts, in a folder of the build tree of this name.
std::string resourcesWithoutFrontEndScripts(const std::string& name) {
  const fs::path from = samplerun::sampleTree("resources");
  const fs::path view = std::string(build_settings::kBinaryDir) + "/nativefront/" + name;
  fs::remove_all(view);
  fs::create_directories(view / "Script");
  for (const fs::directory_entry& entry : fs::directory_iterator(from))
    if (entry.path().filename() != "Script")
      fs::create_symlink(entry.path(), view / entry.path().filename());
  for (const fs::directory_entry& entry : fs::directory_iterator(from / "Script")) {
    const std::string name = entry.path().filename().string();
    if (std::find(std::begin(kFrontEndScripts), std::end(kFrontEndScripts), name) ==
        std::end(kFrontEndScripts))
      fs::create_symlink(entry.path(), view / "Script" / name);
  }
  return view.string();
}

// Two zones, the sample's server recommended; another zone's server the
// host must not pick.
std::string serverList(uint16_t port) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>\n"
         "  <zone name=\"Sample\" version=\"1.0.0\">\n"
         "    <server name=\"test\" cnname=\"Sample 1\" ip=\"127.0.0.1\" port=\"" +
         std::to_string(port) +
         "\" status=\"256\" id=\"1\"/>\n"
         "  </zone>\n"
         "  <zone name=\"Other\" version=\"1.0.0\">\n"
         "    <server name=\"other\" cnname=\"Other 1\" ip=\"127.0.0.2\" port=\"1\" status=\"0\" "
         "id=\"2\"/>\n"
         "  </zone>\n</list>\n";
}

// What the real-name form sends when the server asks the new account.
constexpr const char* kLegalName = "\xe5\xbc\xa0\xe4\xb8\x89";  // UTF-8
constexpr const char* kIdentity = "110101199003077777";

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostNativeFront : public hostrun::HostLakeRun {
 protected:
  // The servers are started by the test: the first start runs in a child
  // process forked while this one has no other thread, so the second start
  // is a process of its own as well.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(samplerun::sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    m_writable = samplerun::freshWritable(std::string("nativefront/") + GetParam().label);
    m_resources = resourcesWithoutFrontEndScripts(std::string("resources-") + GetParam().label);
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    servers.setLayout64(GetParam().layout64);
    servers.askRealNameOfRegistered(kLegalName, kIdentity);
  }

  // A start of the host on the test's folders in a process of its own:
  // its trace lines written to `trace`, its exit code 0 when it passed.
  // The servers start once the child runs and send it their port.
  void firstStartInChild(const std::string& trace) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[1]);
      uint16_t port = 0;
      const bool got = read(pipeEnds[0], &port, sizeof port) == sizeof port;
      close(pipeEnds[0]);
      if (got) {
        hostWiring(m_resources, m_writable);
        android::LogCapture log;
        runNative(log, port);
        std::ofstream out(trace);
        for (const std::string& line : hostrun::hostLines(log)) out << line << "\n";
      }
      _exit(got && !HasFailure() ? 0 : 1);
    }
    close(pipeEnds[0]);
    const bool started = servers.start();
    const uint16_t port = started ? servers.loginPort() : 0;
    EXPECT_EQ(write(pipeEnds[1], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first start failed";
  }

  // The launch and the frames until the process exit is asked for, the
  // layout script run once the scripts can.
  void runNative(const android::LogCapture& log, uint16_t port) {
    HostPlan plan = samplerun::demoPlan(port);
    plan.nativeScreens = true;
    plan.legalName = kLegalName;
    plan.identity = kIdentity;
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application::getInstance()->initGLContextAttrs();
    HostJob job(plan);
    UpdateStage::Setup setup;
    setup.from = samplerun::sampleTree("content") + "/";
    UpdateStage content(setup);
    content.folder.write("serverlist.xml", serverList(port));
    // The confirmed server's digest: empty, as never stored, so the update
    // it goes back to fetches no private archive.
    content.folder.write("phone/ClientData/1.md5", "");
    ASSERT_TRUE(engine::Application::getInstance()->applicationDidFinishLaunching());
    ASSERT_EQ(LuaControl::GetInstance()->ToExeFile(std::string(build_settings::kSourceDir) +
                                                   "/tests/integration/NativeFrontLayout.lua"),
              1);
    engine::Director* director = engine::Director::getInstance();
    const auto deadline = testwait::deadline();
    while (!android::recordedProcessExit().has_value()) {
      if (std::chrono::steady_clock::now() > deadline) {
        std::string told;
        for (const std::string& line : hostrun::hostLines(log)) told += line + "\n";
        FAIL() << "stuck at the " << hostStageName(job.stage()) << " stage after\n" << told;
      }
      director->tick(1.0f / 30);
      job.frame();
      ASSERT_EQ(job.failure(), "");
      std::this_thread::yield();
    }
    EXPECT_EQ(android::recordedProcessExit(), 0);
    engine::Scheduler* scheduler = director->getScheduler();
    for (int i = 0; i < 100 && scheduler->pendingMainThreadFunctions() > 0; ++i) director->tick(0);
  }

  std::string m_writable;
  std::string m_resources;
};

// The text after `prefix` up to `end` in the first line told with it.
std::string toldAfter(const std::vector<std::string>& told, const std::string& prefix,
                      const std::string& end) {
  for (const std::string& line : told)
    if (line.rfind(prefix, 0) == 0)
      return line.substr(prefix.size(), line.find(end) - prefix.size());
  return "";
}

TEST_P(HostNativeFront, TheHostRegistersOnTheNativeScreensThenLogsInByItselfOnTheSecondStart) {
  const std::string trace = m_writable + "-first-start.trace";
  fs::remove(trace);
  firstStartInChild(trace);
  if (HasFatalFailure()) return;
  // The second start's process from here on, on the same folders.
  hostWiring(m_resources, m_writable);
  const std::string port = std::to_string(servers.loginPort());
  const std::string recommended = GBKToUTF8("\xcd\xc6 \xbc\xf6");
  std::vector<std::string> told;
  {
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) told.push_back(line);
  }
  std::string all;
  std::string created;
  for (const std::string& line : told) {
    all += line + "\n";
    if (line.rfind("role selection: creating \"", 0) == 0) created = line;
  }
  const std::string account = toldAfter(told, "registered ", ";");
  ASSERT_EQ(account.size(), 9u) << all;
  EXPECT_EQ(account.rfind("vq", 0), 0u);
  const std::string capture = toldAfter(told, "registered " + account + "; capture ", "\n");
  EXPECT_EQ(capture.rfind("KELV_Regist_", 0), 0u) << all;
  ASSERT_TRUE(hostrun::toldInOrder(
      told,
      {"stage: server list",
       "server list: 2 zones, " + recommended + " 1 server; opened on " + recommended,
       "server list: the user agreement read and closed", "server list: the user agreement ticked",
       "server list: Sample 1 of " + recommended + " at 127.0.0.1:" + port + ", OK tapped",
       "stage: login", "login screen: no saved account; Register tapped",
       "registered " + account + "; capture " + capture, "real name asked: sent, accepted",
       "stage: role selection", created,
       "role selection: no role; created one (warrior, male); entering"}))
      << all;
  EXPECT_NE(created.find("(warrior, male), OK tapped"), std::string::npos) << created;
  EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& line) {
    return line.rfind("role chosen: ", 0) == 0 && line.find("; Enter tapped") != std::string::npos;
  })) << all;
  EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& line) {
    return line.rfind("entered map 10 at ", 0) == 0;
  })) << all;
  // The capture is a picture the platform wrote.
  EXPECT_TRUE(fs::exists(Uitls::shareHinstance()->getCamarepath() + capture)) << capture;
  // The screenshots of the native screens, as the screenshot button takes them.
  for (const std::string shot : {"serverlist.jpg", "login.jpg", "roleselection.jpg"})
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const std::string& line) {
      return line.rfind("screenshot saved: " + shot + ",", 0) == 0;
    })) << shot;
  const std::vector<std::string> asked = servers.requests();
  for (const char* request : {"NET_C2L_regist_account_spreader", "NET_C2L_proof",
                              "NET_C2L_realName", "NET_SIC_create_role", "NET_SIC_select_role"})
    EXPECT_NE(std::find(asked.begin(), asked.end(), request), asked.end()) << request;

  // The confirmed server and the new account in the settings, recommended
  // so with an empty version; its password only in the secure store, no
  // password or digest in the settings or the log.
  const std::string cfg = fileText(m_writable + "/ClientConfig.cfg");
  for (const std::string& line :
       {std::string("UserAgreement=1"), std::string("server=test"), std::string("gameid=1"),
        std::string("area=Sample"), std::string("LoginServerCount=1"),
        "LoginIndex_0=127.0.0.1_" + port + "_", "user=" + account})
    EXPECT_NE(cfg.find(line + "\n"), std::string::npos) << line << "\n" << cfg;
  const std::optional<std::string> password = android::SecureStore::instance().read(account);
  ASSERT_TRUE(password.has_value());
  ASSERT_FALSE(password->empty());
  for (const std::string& secret : {*password, saltedDigest(*password)}) {
    EXPECT_EQ(cfg.find(secret), std::string::npos);
    EXPECT_EQ(fileText(trace).find(secret), std::string::npos);
    EXPECT_EQ(capture.find(secret), std::string::npos);
  }

  // The second start: the countdown runs by the frames' clock, so its end
  // is waited for as a state.
  android::LogCapture again;
  runNative(again, servers.loginPort());
  if (HasFatalFailure()) return;
  const std::string recent = GBKToUTF8("\xce\xd2\xb5\xc4\xb7\xfe\xce\xf1\xc6\xf7");
  const std::vector<std::string> second = hostrun::hostLines(again);
  all.clear();
  for (const std::string& line : second) all += line + "\n";
  // The recent group is empty: the key kept from the recommended group has
  // an empty version, which no zone's server matches; the host taps the
  // recommended server again.
  ASSERT_TRUE(hostrun::toldInOrder(
      second, {"stage: server list",
               "server list: 2 zones, " + recommended + " 1 server; opened on " + recent,
               "server list: Sample 1 of " + recommended + " at 127.0.0.1:" + port + ", OK tapped",
               "stage: login", "second start: automatic login of " + account + " after 3 s",
               "stage: role selection", "role selection: 1 role"}))
      << all;
  for (const std::string& line : second) {
    EXPECT_EQ(line.find("Register"), std::string::npos) << line;
    EXPECT_EQ(line.find("agreement"), std::string::npos) << line;
    EXPECT_EQ(line.find("real name"), std::string::npos) << line;
  }
  EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const std::string& line) {
    return line.rfind("entered map 10 at ", 0) == 0;
  })) << all;
  const std::vector<std::string> requests = servers.requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "NET_C2L_regist_account_spreader"), 1);
  for (const std::string& secret : {*password, saltedDigest(*password)})
    EXPECT_FALSE(again.contains(secret));
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostNativeFront, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
