// The guild's word to the scripts, in real Lua over a real connection to
// the test server: the function the scripts bind hears every event with
// its arguments (a name in GBK), the windows listening to the talk log and
// the red point hear theirs, and a named invitation opens the
// "GuildInvateUI" window's script, which records its opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "GameLogic/NameMgr2.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "Social/GuildMgr.h"
#include "support/ExpectedBytes.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"

namespace {

constexpr uint32_t kMe = 1;

// Only the scripts are real here; the other faces of the manager stay recorded ones. Events pass
// from the connection through the manager into Lua functions that write lines into the table
// `heard`.
class GuildScriptNetTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    CppLua::getInstance();  // before the faces: it registers the real script host
    faces.localId = kMe;
    // This comes before the host is set on the next line, so that the real Lua host is the one
    // left in place and not a recorded one.
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());
    NameMgr2::getInstance()->clear();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    // An output stream does not create missing folders, so the folder has to exist before the
    // script is written into it.
    std::filesystem::create_directories(folder.file("Script"));
    std::ofstream(folder.file("Script/GuildInvateUI.lua"))
        << "function GuildInvateUIOpen() heard[#heard + 1] = 'GuildInvateUI open' end\n";
    // note() returns a function that writes its name and arguments as one line; called with 2 and
    // 1, the one for 'red' writes "red 2 1". Counting with select('#') keeps nil arguments, which
    // a table length could lose.
    run(R"lua(
      heard = {}
      local function note(name) return function(...)
        local line = name
        for i = 1, select('#', ...) do line = line .. ' ' .. tostring(select(i, ...)) end
        heard[#heard + 1] = line
      end end
      GuildUI = { OnEvent = note('guild') }
      OnTalk, OnRed = note('talk'), note('red')
    )lua");
    LuaEventManage* events = LuaEventManage::getInstance();
    events->Register("GuildWindow", "UPDATE_GUILD_TALK", "OnTalk");
    events->Register("MainWindow", "UPDATE_RED_POINT_TIP", "OnRed");
    GuildMgr::getInstance()->init();
    GuildMgr::getInstance()->SetLuaCallFunc("GuildUI.OnEvent");
  }
  // The managers outlive this fixture, so what was registered with them is taken back before the
  // Lua state goes. A function name left behind would point into a state that no longer exists.
  void TearDown() override {
    LuaEventManage::getInstance()->Unregister("GuildWindow");
    LuaEventManage::getInstance()->Unregister("MainWindow");
    GuildMgr::getInstance()->destroy();
    GuildMgr::getInstance()->SetLuaCallFunc("");
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }
  // Reading also empties the table, so a check sees only what came since the last one. Lua counts
  // from 1, hence the loop's bounds.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#heard"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("heard[" + std::to_string(i) + "]"));
    run("heard = {}");
    return out;
  }

  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
};

TEST_F(GuildScriptNetTest, TheScriptsHearEachEventWithItsArguments) {
  Expected names("NET_SIS_role_get_some_name");
  names.u32(0).u32(1).u32(9011).utf16(u"狼王", 32);
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_join_guild_recruit_to_leader").done(),
                            Expected("NET_SIS_guild_appoint_broad").u32(1).u32(4444).u32(2).done(),
                            names.done()}));
  // The name travels as UTF-16 but must reach the script in GBK, so the expected line converts the
  // UTF-8 literal. The lines stand in the order of the messages.
  EXPECT_EQ(heard(), (std::vector<std::string>{"red 2 1", "guild RecvModifyPos 4444",
                                               "guild onGetName 9011 " + UTF8ToGBK("狼王")}));

  GuildMgr::getInstance()->AddTalkData({"Lin", 0, 1000, "hello"});
  GuildMgr::getInstance()->AddTalkData({"Host", 1, 1001, "hi"});
  EXPECT_EQ(heard(), (std::vector<std::string>{"talk 1", "talk 2"}));

  ASSERT_TRUE(link.deliver({Expected("NET_SIS_guild_join_request").u32(9001).u32(830).u32(0).done(),
                            Expected("NET_SIS_get_guild_name").u32(830).utf16(u"Owls", 5).done()}));
  // Two messages came but the window opens once. The guild's name, which is in the second message
  // only, is then found in the stored invitation.
  EXPECT_EQ(heard(), (std::vector<std::string>{"GuildInvateUI open"}));
  EXPECT_EQ(GuildMgr::getInstance()->getGuildInvateList().at(830).strGuildName, "Owls");
}

}  // namespace
