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
// entered.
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
  void SetUp() override {
    ASSERT_TRUE(fs::exists(samplerun::sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    m_writable = samplerun::freshWritable(std::string("nativefront/") + GetParam().label);
    hostWiring(resourcesWithoutFrontEndScripts(std::string("resources-") + GetParam().label),
               m_writable);
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    servers.setLayout64(GetParam().layout64);
    servers.askRealNameOfRegistered(kLegalName, kIdentity);
    ASSERT_TRUE(servers.start());
  }

  // The launch and the frames until the process exit is asked for, the
  // layout script run once the scripts can.
  void runNative(const android::LogCapture& log) {
    HostPlan plan = samplerun::demoPlan(servers.loginPort());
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
    content.folder.write("serverlist.xml", serverList(servers.loginPort()));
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
};

// The text after `prefix` up to `end` in the first line told with it.
std::string toldAfter(const std::vector<std::string>& told, const std::string& prefix,
                      const std::string& end) {
  for (const std::string& line : told)
    if (line.rfind(prefix, 0) == 0)
      return line.substr(prefix.size(), line.find(end) - prefix.size());
  return "";
}

TEST_P(HostNativeFront, TheHostRegistersOnTheNativeScreensIntoTheWorld) {
  android::LogCapture log;
  runNative(log);
  if (HasFatalFailure()) return;
  const std::string port = std::to_string(servers.loginPort());
  const std::string recommended = GBKToUTF8("\xcd\xc6 \xbc\xf6");
  const std::vector<std::string> told = hostrun::hostLines(log);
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
    EXPECT_FALSE(log.contains(secret));
    EXPECT_EQ(capture.find(secret), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostNativeFront, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
