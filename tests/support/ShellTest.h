// The shell over real connections: a fresh director with a running scene,
// the project's login and game servers with one account and its role, the
// network client and the per-frame pump as the application object starts
// them, the login salt of the build settings, the Java side reporting a
// network, a stage switcher that notes what it is asked, and the text
// table, "LoginError" and "RoleError" made by the data builder from the
// plain sources of tests/Framework/fixtures/tables, and the message boxes'
// pictures with the layout store's globals, whose two-button record a
// script fills as the game's scripts do (Cancel beside OK inside the
// frame), so that boxes are answered by tapping their buttons. Process
// exits are recorded.
//
// Frames are driven here: frameUntil ticks zero-length frames (so neither
// the client clock nor the reconnect wait moves) until a condition holds,
// and waitSeconds ticks half-second frames. Tests that use it link the
// data builder and the test server.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Base/message_id.h"
#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/StageSwitch.h"
#include "GameUI/MessageBoxUi.h"
#include "Role/RoleManager.h"
#include "Script/LoadGameToLua.h"
#include "Script/LuaControl.h"
#include "Socket/c_tcp_client.h"
#include "ZrExtend/ZrButton.h"
#include "databuilder/DataBuilder.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/Engine.h"
#include "support/BoxPictures.h"
#include "support/Deadline.h"
#include "support/SaltedDigest.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/GameServers.h"

// Notes the stage changes the managers ask for.
class StageNotes : public StageSwitch {
 public:
  void nextScene() override { asked.push_back("nextScene"); }
  void gotoLoginScene() override { asked.push_back("gotoLoginScene"); }
  void gotoSelectRole() override { asked.push_back("gotoSelectRole"); }
  std::vector<std::string> asked;
};

class ShellTest : public ::testing::Test {
 public:
  static constexpr uint32_t kAccount = 1001;
  static constexpr uint32_t kRole = 5001;
  static constexpr const char* kUser = "aria";
  static constexpr const char* kPassword = "aria's password";
  static constexpr const char* kMarker = "NET_SIS_link_marker";

  // The digest of the account's password: the login data the store holds.
  static std::string digest() { return saltedDigest(kPassword); }

 protected:
  void SetUp() override {
    engine::Director* d = director();
    d->reset();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(960, 640);
    d->setOpenGLView(view);
    d->runWithScene(engine::Scene::create());
    d->tick(0);
    android::JavaSide::instance().reset();
    android::JavaSide::instance().setText("GetSignalStrength", "1|3|");
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    makeTables();
    LoadGameToLua::getInstance()->Init();
    lua("UI_SetMessageBoxInfo(2, {OKPicData = '200200010004064,24,(255|255|255),-100,-110', "
        "CancelPicData = '200100010001056,18,(255|255|255),100,-110'})");
    setLoginSalt(build_settings::kLoginSalt);
    setStageSwitch(&stages);
    ASSERT_TRUE(client().initialize(15.0f, false, true));
    pump = ClientUpdate::getInstance();
    pump->init();
    client()._sig_connected.connect(this, &ShellTest::onConnected);
    client()._sig_disconnected.connect(this, &ShellTest::onDisconnected);
    client().register_net_cmd(kMarker, this, &ShellTest::onMarker);
    servers.addAccount(account());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(pump->SaveIPAndPort("127.0.0.1", servers.loginPort()));
    ASSERT_TRUE(pump->setLoginData(kUser, digest(), 7, 9));
  }

  void TearDown() override {
    if (m_loginOpen) LoginMgr::getInstance()->close();
    LoginMgr::destroyInstance();
    SelectRoleMgr::destroyInstance();
    RoleManager::getInstance()->destory();
    client()._sig_connected.disconnect(this, &ShellTest::onConnected);
    client()._sig_disconnected.disconnect(this, &ShellTest::onDisconnected);
    client().unregister_net_cmd(kMarker, this, &ShellTest::onMarker);
    client().close();
    setStageSwitch(nullptr);
    servers.login().stop();
    servers.game().stop();
    director()->reset();
    const sMsgBoxPicData defaults;
    LoadGameToLua::getInstance()->SetMessageBoxUIPicData(&defaults, 2);
    engine::FileUtils::getInstance()->setSearchPaths(m_paths);
    android::JavaSide::instance().reset();
  }

  // The account of the servers: a plain login and one role.
  static testserver::Account account() {
    testserver::Account a;
    a.user = kUser;
    a.password = kPassword;
    a.id = kAccount;
    testserver::Role role;
    role.id = kRole;
    role.name = u"Aria";
    role.level = 12;
    a.roles.push_back(role);
    return a;
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static c_tcp_client& client() { return c_tcp_client::getSingleton(); }

  // Zero-length frames until done() holds; false after a generous deadline.
  template <class Done>
  bool frameUntil(Done done, std::chrono::seconds within = testwait::kDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      director()->tick(0);
      std::this_thread::yield();
    }
    return true;
  }
  // In half seconds, rounded up.
  void waitSeconds(float seconds) {
    for (int half = 0; static_cast<float>(half) * 0.5f < seconds; ++half) director()->tick(0.5f);
  }

  // The login manager binds its handlers (until the test ends), takes the
  // test server as the chosen server and the account, and logs in.
  void openLogin() {
    LoginMgr* login = LoginMgr::getInstance();
    login->open();
    m_loginOpen = true;
    login->setSeverInfo("test", "127.0.0.1", std::to_string(servers.loginPort()).c_str(), "1.0.0");
  }
  void closeLogin() {
    if (m_loginOpen) LoginMgr::getInstance()->close();
    m_loginOpen = false;
  }
  void startLogin(const char* user = kUser) {
    openLogin();
    ASSERT_TRUE(LoginMgr::getInstance()->setLoginInfo(user, kPassword));
    LoginMgr::getInstance()->onSeverLogin();
  }
  // Logs in up to the join's answer, then leaves the login stage and
  // opens role selection as their scenes do; waits for the role list's
  // request, and its answer unless the server drops the connection.
  void enterRoleSelection(const char* user = kUser, bool answer = true) {
    const auto lists = [&] {
      const auto r = servers.requests();
      return std::count(r.begin(), r.end(), "NET_SIC_enum_role");
    };
    const auto before = lists();
    startLogin(user);
    ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); })) << "the join's answer";
    ASSERT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"});
    stages.asked.clear();
    closeLogin();
    SelectRoleMgr::getInstance()->open();
    ASSERT_TRUE(frameUntil([&] { return lists() > before; }));
    if (answer) {
      ASSERT_TRUE(answered(servers.game()));
    }
  }

  // The player in the world over a game connection that nothing was sent on.
  void enterWorld() {
    RoleManager::getInstance()->init();
    RoleManager::getInstance()->getLocalPlayer()->_id = kRole;
    pump->_isJoinGame = true;
    pump->_currentScene = ST_WORLDSCENE;
    connectTo(servers.game(), ST_NONE);
  }
  // Connects with the given first message and waits for the connect on
  // both sides.
  void connectTo(testserver::TestServer& server, SERVER_TYPE type) {
    pump->_type = type;
    const int before = connects;
    const size_t index = server.connection_count();
    client().connect("127.0.0.1", server.port());
    ASSERT_TRUE(frameUntil([&] { return connects > before; }));
    ASSERT_TRUE(server.wait_connection(index));
  }
  // The server closes its newest connection; waits for the client to see it.
  void dropGame() {
    const int before = drops;
    servers.closeGame();
    ASSERT_TRUE(frameUntil([&] { return drops > before; }));
  }

  // Everything each side sent before now has been handled by the other: a
  // marker from the server is dispatched, then one from the client arrives.
  bool settle(testserver::TestServer& server) {
    const size_t n = server.connection_count();
    auto conn = n ? server.wait_connection(n - 1) : nullptr;
    if (!conn) return false;
    const int before = markers;
    if (!conn->send_messages({testserver::message(kMarker)})) return false;
    if (!frameUntil([&] { return markers > before; })) return false;
    const size_t from = conn->received().size();
    const s_net_cmd marker{message_id_crc(kMarker), sizeof(s_net_cmd)};
    client().send_net_cmd(&marker, NP_NORMAL, false);
    return frameUntil([&] {
      const auto received = conn->received();
      for (size_t i = from; i < received.size(); ++i)
        if (testserver::id_of(received[i]) == marker.id) return true;
      return false;
    });
  }

  // Every request the server took before now has been answered and the
  // answers handled: once the server has read a marker sent after them,
  // its answers are out, and a marker of its own after them comes back.
  bool answered(testserver::TestServer& server) { return settle(server) && settle(server); }

  // The message boxes on the running scene.
  static std::vector<MessageBoxUi*> boxes() {
    std::vector<MessageBoxUi*> found;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
      if (auto* box = dynamic_cast<MessageBoxUi*>(child)) {
        EXPECT_EQ(box->getLocalZOrder(), 99998);
        found.push_back(box);
      }
    return found;
  }

  // Answers a box by tapping its button.
  static void tapOk(MessageBoxUi* box) { boxpictures::tap(box->getOkButton()); }
  static void tapCancel(MessageBoxUi* box) { boxpictures::tap(box->getCancelButton()); }

  // The messages a connection received, by their ids' names among these.
  static std::vector<std::string> names(const std::vector<testserver::Bytes>& msgs,
                                        const std::vector<std::string>& known) {
    std::vector<std::string> out;
    for (const testserver::Bytes& m : msgs) {
      std::string name = "?";
      for (const std::string& k : known)
        if (testserver::id_of(m) == message_id_crc(k.c_str())) name = k;
      out.push_back(name);
    }
    return out;
  }

  // Runs Lua in the host's state.
  static void lua(const std::string& code) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    if (luaL_dostring(L, code.c_str()) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
      lua_pop(L, 1);
    }
  }
  static int luaInt(const char* global) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    lua_getglobal(L, global);
    const int value = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return value;
  }

  testserver::GameServers servers;
  StageNotes stages;
  ClientUpdate* pump = nullptr;
  int connects = 0;
  int drops = 0;
  int markers = 0;
  TempFolder folder{"shell"};
  boxpictures::BoxPictures pictures;

 private:
  void makeTables() {
    m_paths = engine::FileUtils::getInstance()->getSearchPaths();
    std::filesystem::create_directories(folder.file("DB"));
    const std::string sources =
        std::string(build_settings::kSourceDir) + "/tests/Framework/fixtures/tables/";
    for (const char* table : {"String", "LoginError", "RoleError"}) {
      std::string csv;
      ASSERT_TRUE(databuilder::readTextFile(sources + table + ".csv", csv)) << table;
      databuilder::DataBuilder builder;
      ASSERT_TRUE(
          builder.addCsv(table, csv) &&
          builder.write(folder.file(std::string("DB/") + table + ".db"), build_settings::kDataKey))
          << builder.error();
    }
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
  }
  void onConnected() { ++connects; }
  void onDisconnected() { ++drops; }
  unsigned int onMarker(s_net_cmd*) {
    ++markers;
    return 0;
  }

  testdb::DataKeyScope m_key;
  std::vector<std::string> m_paths;
  bool m_loginOpen = false;
};
