// The script-built front end's login and role selection over real sockets
// to the project's login and game servers: the server chosen from Lua, the
// proof that UI_LuaLogin sends, and role creation, deletion and choice
// from Lua, each as the bytes the servers received.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/WebPay.h"
#include "support/ExpectedBytes.h"
#include "support/SaltedDigest.h"
#include "support/ShellTest.h"

namespace {

using testserver::Bytes;

uint32_t crc(const std::u16string& text) { return message_id_crc_32(text.c_str()); }

class ScriptLogin : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegistLuaData();
    RegisterLuaNet();
    RegistLuaOtherUI();
  }
  void TearDown() override {
    WebPay::DestroyInstance();
    ShellTest::TearDown();
  }

  static void script(const std::string& code) { lua(code); }
  static std::string luaText(const char* global) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    lua_getglobal(L, global);
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return text;
  }

  // The messages of this name a server's newest connection received.
  std::vector<Bytes> sent(testserver::TestServer& server, const char* name) {
    std::vector<Bytes> out;
    if (server.connection_count() == 0) return out;
    auto conn = server.wait_connection(server.connection_count() - 1);
    for (const Bytes& m : conn->received())
      if (testserver::id_of(m) == message_id_crc(name)) out.push_back(m);
    return out;
  }
  size_t taken(const char* name) const {
    const auto r = servers.requests();
    return static_cast<size_t>(std::count(r.begin(), r.end(), name));
  }
};

TEST_F(ScriptLogin, UILuaLoginSendsTheProofOfTheChosenServer) {
  LoginMgr::getInstance()->open();
  script("SelectServerList('test', '127.0.0.1', '" + std::to_string(servers.loginPort()) +
         "', '5', '1.0.0')");
  EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 5u);
  script(std::string("UI_LuaLogin('") + kUser + "', \"" + kPassword + "\")");
  ASSERT_TRUE(frameUntil([&] { return taken("NET_C2L_proof") == 1; }));
  ASSERT_TRUE(frameUntil([&] { return !sent(servers.login(), "NET_C2L_proof").empty(); }));
  EXPECT_EQ(sent(servers.login(), "NET_C2L_proof")[0], Expected("NET_C2L_proof")
                                                           .text(kUser, 32)
                                                           .u32(1)
                                                           .u32(crc(u"1.0.0"))
                                                           .u32(crc(u"test"))
                                                           .text(saltedDigest(kPassword), 36)
                                                           .text("123", 256)
                                                           .done());
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); })) << "the join's answer";
  EXPECT_EQ(WebPay::GetInstance()->GetAccountID(), kAccount);
  LoginMgr::getInstance()->close();
}

TEST_F(ScriptLogin, RolesAreCreatedDeletedAndChosenFromLua) {
  enterRoleSelection();
  lua("Count = SelectRole_GetCount(); Info = SelectRole_GetInfo(0); Id = Info.roleId");
  lua("Level = Info.level; Name = Info.name; Forbid = tostring(Info.bForbid)");
  lua("Second = tostring(select('#', SelectRole_GetInfo(1)))");
  EXPECT_EQ(luaInt("Count"), 1);
  EXPECT_EQ(luaInt("Id"), static_cast<int>(kRole));
  EXPECT_EQ(luaInt("Level"), 12);
  EXPECT_EQ(luaText("Name"), "Aria");
  EXPECT_EQ(luaText("Forbid"), "false");
  EXPECT_EQ(luaText("Second"), "0") << "index 1 pushes nothing";

  script("SelectRole_Create('Hero', 2)");
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_create_role") == 1; }));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(sent(servers.game(), "NET_SIC_create_role").back(), Expected("NET_SIC_create_role")
                                                                    .utf16(u"Hero", 32)
                                                                    .u32(0)
                                                                    .zeros(10)
                                                                    .u8(1)
                                                                    .zeros(2)
                                                                    .u32(2)
                                                                    .u32(0)
                                                                    .done());

  script("SelectRole_Del(" + std::to_string(kRole) + ")");
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_delete_role") == 1; }));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(sent(servers.game(), "NET_SIC_delete_role").back(),
            Expected("NET_SIC_delete_role").u32(kRole).u32(0).done());

  script("SelectRole_GameStart(0)");
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(taken("NET_SIC_select_role"), 0u);
  script("SelectRole_GameStart(77)");
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_select_role") == 1; }));
  EXPECT_EQ(sent(servers.game(), "NET_SIC_select_role")[0],
            Expected("NET_SIC_select_role").u32(77).u32(0).done());
}

TEST_F(ScriptLogin, TitleAndFashionRequestsGoOutOnlyOnAChange) {
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  script("NET_SendBuyTitle(7)");
  script("NET_SetShowFashion(false) NET_SetShowFashionWeapon(false)");  // as they are: nothing
  script("NET_SetShowFashion(true) NET_SetShowFashionWeapon(true)");
  script("UI_DoNPCScript(424242)");  // no such NPC in view: nothing
  ASSERT_TRUE(answered(servers.game()));
  const std::vector<Bytes> buys = sent(servers.game(), "NET_SIC_role_title_buy");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0], Expected("NET_SIC_role_title_buy").u32(7).done());
  const std::vector<Bytes> fashion = sent(servers.game(), "NET_SIC_fashion");
  ASSERT_EQ(fashion.size(), 2u);
  EXPECT_EQ(fashion[0], Expected("NET_SIC_fashion").u32(1).u32(0).done());
  EXPECT_EQ(fashion[1], Expected("NET_SIC_fashion").u32(0).u32(1).done());
  EXPECT_TRUE(sent(servers.game(), "NET_SIC_lua_npc").empty());
}

}  // namespace
