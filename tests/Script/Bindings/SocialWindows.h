// The guild, friend, team and mail globals' world for their tests: real
// Lua with the screens' fixture (UiTest: a director, a scene, the script
// host), the four registration functions, the managers started as the
// world starts them, a recording face for the roles and notices with the
// local player 1, and a real connection to the test server whose
// requests are read back as bytes. Scripts see what the managers tell
// them through the function they bind, recorded in the Lua table Heard.
// The table-driven files stand in tests/Script/Bindings/fixtures/Script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/CfgStore.h"
#include "Base/TextEncoding.h"
#include "BuildSettings.h"
#include "Email/EmailMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/TeamMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Script/ManagerFaces.h"
#include "Social/GuildMgr.h"
#include "Social/SecretMgr.h"
#include "Social/SocialMgr.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/UiTest.h"

namespace socialwin {

using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr uint32_t kMe = 1;

class SocialWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    files()->setSearchPaths(
        {std::string(build_settings::kSourceDir) + "/tests/Script/Bindings/fixtures/",
         std::string(build_settings::kSourceDir) + "/tests/Script/fixtures/", folder.path()});
    m_writable = files()->getWritablePath();
    files()->setWritablePath(folder.path());  // the private-talk file goes there
    m_talkStore = std::make_unique<CfgStore>("SecretTalkInfo.cfg");
    SecretMgr::getInstance()->useStore(m_talkStore.get());
    faces.localId = kMe;
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());
    NameMgr2::getInstance()->clear();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    GuildMgr::getInstance()->init();
    SocialMgr::getInstance()->Init();
    TeamMgr::getInstance()->Init();
    EmailMgr::getInstance()->Init();
    SecretMgr::getInstance()->Reset();
    RegistLuaTeamData();
    RegisterLuaSocialData();
    RegisterLuaGuild();
    RegisterLuaEmail();
    run(R"lua(
      Heard = {}
      function Hear(name) return function(...)
        local line = name
        for i = 1, select('#', ...) do line = line .. ' ' .. tostring(select(i, ...)) end
        Heard[#Heard + 1] = line
      end end
    )lua");
    requests();
  }

  void TearDown() override {
    EmailMgr::getInstance()->Destroy();
    TeamMgr::getInstance()->Destroy();
    SocialMgr::getInstance()->Destroy();
    GuildMgr::getInstance()->destroy();
    GuildMgr::getInstance()->SetLuaCallFunc("");
    SocialMgr::getInstance()->SetLuaCallFunc("");
    SecretMgr::getInstance()->Reset();
    SecretMgr::getInstance()->useStore(nullptr);
    m_talkStore.reset();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    files()->setWritablePath(m_writable);
    UiTest::TearDown();
  }

  bool deliver(const std::vector<Bytes>& messages) {
    Bytes payload;
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }
  std::vector<Bytes> requests() { return m_requests.since(link.conn()); }
  Names heard() {
    Names out;
    const int n = std::stoi(eval("#Heard"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("Heard[" + std::to_string(i) + "]"));
    run("Heard = {}");
    return out;
  }

  // Runs a table-driven script: each row calls globals and checks what
  // they pushed; a failed check names its row.
  void runRows(const std::string& script) {
    ASSERT_EQ(lua->ToExeFile("Script/RowKit.lua"), 1);
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    lua_getglobal(L, "Rows");
    ASSERT_TRUE(lua_istable(L, -1)) << script << " defines no Rows";
    const int rows = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    EXPECT_GT(rows, 0);
    for (int i = 1; i <= rows; ++i) {
      run("RowResult = RunRow(" + std::to_string(i) + ")");
      EXPECT_EQ(eval("RowResult"), "ok") << "row " << i;
    }
  }

  // The Lua table GBK: each key's UTF-8 text in GBK, as the getters push it.
  void setGbk(const std::vector<std::pair<std::string, std::string>>& texts) {
    lua_newtable(L);
    for (const auto& [key, utf8] : texts) {
      const std::string gbk = UTF8ToGBK(utf8);
      lua_pushlstring(L, gbk.data(), gbk.size());
      lua_setfield(L, -2, key.c_str());
    }
    lua_setglobal(L, "GBK");
  }

  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests m_requests;
  std::string m_writable;
  std::unique_ptr<CfgStore> m_talkStore;
};

}  // namespace socialwin
