// The product loaded as the app's activity loads it: the Java side hands
// over its folders and device state (the host's wiring, nothing more),
// then the load hook and the launch. Everything else the library needs it
// sets up itself: an encrypted table read, an enciphered script run, the
// local player's name in a bound label once the player is in the world on
// the test server, and a picture shown by name from a package; no source
// is found missing on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "BuildSettings.h"
#include "DB/CDBResource.h"
#include "DB/DB_CMD.h"
#include "Framework/World.h"
#include "GameUI/Scene/SceneManager.h"
#include "HostJob.h"
#include "Role/RoleManager.h"
#include "SampleRun.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrSprite.h"
#include "databuilder/DataBuilder.h"
#include "jni/hellocpp/main.h"
#include "packbuilder/PackBuilder.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/nodes/Scene.h"
#include "support/Command.h"
#include "support/FakeWidgets.h"
#include "support/Packages.h"
#include "support/ServerLink.h"
#include "support/UpdateStage.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

constexpr int64_t kPicture = 1010002;

using samplerun::readText;
using samplerun::sampleTree;
using samplerun::sourceFile;
void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class ProductStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(sampleTree("resources"))) << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    m_writable = samplerun::freshWritable("flows/ProductStart");
    writePackage();
    writeScript();
    hostWiring(sampleTree("resources"), m_writable);
    ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    ASSERT_TRUE(servers.start());
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  // Package 101 with the picture, and the resource index that lists it,
  // made by the package and data builders with the build's key.
  void writePackage() {
    packbuilder::Package package;
    package.key = 10;
    package.folder = 101;
    packbuilder::Page page = testpkg::page(0, 16, 8);
    page.frames.push_back(testpkg::frame(kPicture, 0, 0, 4, 3));
    package.pages.push_back(page);
    packbuilder::Bytes file;
    packbuilder::Report report;
    std::string error;
    ASSERT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
    std::filesystem::create_directories(m_writable + "/resource1");
    testpkg::writeAll(m_writable + "/resource1/101.zpk", file);
    packbuilder::IndexCsv csv;
    csv.add(package, report);
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("folders", csv.folders()) &&
                builder.addCsv("texture", csv.texture()) &&
                builder.addCsv("resource", csv.resource()) &&
                builder.write(m_writable + "/DB/resourcep.db", build_settings::kDataKey))
        << builder.error();
  }

  // A script whose whole blocks openssl enciphers with the build's key, as
  // the packaging does; the short tail stays as it is.
  void writeScript() {
    const std::string source = "function StartProbe() return 41 end -- whole blocks\n";
    const size_t blocks = source.size() / 16 * 16;
    std::string key = build_settings::kDataKey;
    key.resize(32, '\0');
    const std::string plain = m_writable + "/probe.in";
    const std::string ciphered = m_writable + "/probe.out";
    writeText(plain, source.substr(0, blocks));
    runCommand("openssl enc -aes-256-ecb -nopad -K " + toHex(key) + " -in " + shellQuoted(plain) +
               " -out " + shellQuoted(ciphered));
    std::filesystem::create_directories(m_writable + "/Script");
    const std::string stored = readText(ciphered) + source.substr(blocks);
    writeText(m_writable + "/Script/StartProbe.lua", stored);
    std::filesystem::remove(plain);
    std::filesystem::remove(ciphered);
  }

  static void tick() {
    engine::Director::getInstance()->tick(1.0f / 30);
    std::this_thread::yield();
  }

  std::string m_writable;
  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;
};

// The game server's answer to a name query: one role and its name.
testserver::Bytes nameAnswer(uint32_t id, const std::u16string& name) {
  testserver::Bytes body;
  testnet::appendU32(body, 0);
  testnet::appendU32(body, 1);
  testnet::appendU32(body, id);
  testnet::appendUtf16(body, name, 32);
  return testserver::message(message_id_crc("NET_SIS_role_get_some_name"), body);
}

TEST_F(ProductStart, TheLoadedLibraryShowsReadsRunsAndNamesThePlayer) {
  android::LogCapture log;
  android::JavaVM vm;
  JNI_OnLoad(&vm, nullptr);
  engine::Application* app = engine::Application::getInstance();
  app->initGLContextAttrs();
  HostPlan plan;
  plan.port = servers.loginPort();
  plan.user = "demo";
  plan.password = "sample-password-not-real";
  bool entered = false;
  HostJob job(plan, [&](const HostStep& step) { entered |= step.kind == HostStep::EnteredMap; });
  // The content server, with nothing new for the app the job runs.
  UpdateStage content;
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  {
    DB_CMD query("LoginError", "SELECT msg FROM LoginError WHERE id = ?1", 3, true);
    ASSERT_TRUE(query.retrieve_row()) << "the encrypted table opens with the build's key";
    EXPECT_EQ(query.get_text("msg"), "账号不存在");
  }
  EXPECT_EQ(LuaControl::GetInstance()->ToExeFile("Script/StartProbe.lua"), 1);
  EXPECT_EQ(LuaControl::GetInstance()->CallFunc("StartProbe", ""), 41);
  // The update scene's data step, which its stand-in does not take yet.
  ASSERT_TRUE(CDBResource::sharedHinstance()->open());

  // Into the world; the job stops there, before its plan's end reports the
  // exit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!entered) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline)
        << "stuck at the " << hostStageName(job.stage()) << " stage";
    tick();
    job.frame();
    ASSERT_EQ(job.failure(), "");
  }
  const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  ASSERT_NE(me, nullptr);
  const auto role = servers.role(me->_id);
  ASSERT_TRUE(role.has_value());

  // The main window's name label, handed to the scripts and bound as its
  // script will bind it once the scripts' label bindings are built.
  ZrLayer* window = ZrLayer::create(false);
  TextLabel* name = TextLabel::create();
  engine::LuaObjcet::insert(name);
  window->addChild(name);
  World::getInstance()->getScene()->addChild(window);
  CppLua::getInstance()->AddBindName(window, name);

  // The world asks the player's name; the test server does not answer
  // name queries, so the test answers on its game connection.
  bool answered = false;
  while (name->getString().empty()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the name never came";
    const size_t last = servers.game().connection_count() - 1;
    const auto names = world->received(last);
    if (!answered &&
        std::find(names.begin(), names.end(), "NET_SIC_role_set_some_name") != names.end()) {
      answered = true;
      ASSERT_TRUE(
          servers.game().wait_connection(last)->send_messages({nameAnswer(me->_id, role->name)}));
    }
    tick();
  }
  EXPECT_EQ(name->getString(), convertName(role->name));
  EXPECT_EQ(name->getString(), me->getNameUtf8());

  ZrSprite* picture = ZrSprite::create(std::to_string(kPicture));
  ASSERT_NE(picture, nullptr);
  World::getInstance()->getScene()->addChild(picture);
  std::optional<engine::Rect> drawn;  // where on its page, once drawn
  while (!drawn) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the picture was never drawn";
    tick();
    for (const engine::RenderCommand& c :
         engine::Director::getInstance()->getRenderer()->getCommands())
      if (c.node == picture && c.texture) drawn = c.rect;
  }
  EXPECT_EQ(*drawn, engine::Rect(0, 0, 4, 3)) << "the picture's place on its page";

  // The job goes on to its plan's end, the exit, as the app would close.
  while (!android::recordedProcessExit().has_value()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the exit never came";
    tick();
    job.frame();
  }
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  for (int i = 0; i < 100 && scheduler->pendingMainThreadFunctions() > 0; ++i) tick();

  // Every source the road asked for was registered.
  std::string missing;
  for (const android::LogLine& line : log.lines())
    if (line.text.find("none registered") != std::string::npos) missing += "\n" + line.text;
  EXPECT_EQ(missing, "");
}

}  // namespace
