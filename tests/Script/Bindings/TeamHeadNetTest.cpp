// The team's head bars in real Lua (the fixture window Script/TeamHead.lua)
// over a real connection: the test server's team world invites the role,
// takes its answer, lets a player apply and hurts a member; the test
// server's buff messages reach the role manager's handlers, and the bars
// and the buff rows of teammates and of roles in view follow them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightRows.h"
#include "GameLogic/TeamMgr.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "Script/ManagerFaces.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "support/RoleMessagesTest.h"
#include "testserver/KeptRole.h"
#include "testserver/RemoteCreatures.h"
#include "testserver/WorldTeams.h"

namespace {

using testrole::RoleMessagesTest;
using testserver::Bytes;
using testserver::RoleMessages;
using Names = std::vector<std::string>;

// Drives a four-bar team window in Lua with messages from a simulated team world and checks the
// label texts, the script's notices and the buff getters. A scenario line or a recorded client
// request goes to the team world, which works on one kept role; the messages it produces are then
// delivered to the client. Buff messages skip the team world and are delivered directly. The tests
// build up state step by step, so the order of their steps matters.
constexpr int kBuff = 1001;
constexpr int kOtherBuff = 1002;
constexpr int kBars = 4;

class TeamHeadNetTest : public RoleMessagesTest {
 protected:
  void SetUp() override {
    RoleMessagesTest::SetUp();
    fightrows::addFixtures();
    map.buffRow(kBuff, 0, 1);
    map.buffRow(kOtherBuff, 0, 1);
    CppLua::getInstance();
    setManagerScriptHost(&cppLuaManagerHost());
    TeamMgr::getInstance()->Init_Signal();
    TeamMgr::getInstance()->Init();
    RegistLuaUI();
    RegistLuaData();
    RegistLuaTeamData();
    window = ZrLayer::create(false);
    scene()->addChild(window);
    // Files the window under the name that bars() later passes to GetNode to find the labels.
    CppLua::getInstance()->AddLayerData("TeamHead", window);
    ASSERT_EQ(lua->ToExeFile("Script/TeamHead.lua"), 1);
    // lua_setglobal pops the pushed object into the global that the Open call below names as its
    // argument.
    lua_push_objcet(L, window);
    lua_setglobal(L, "window");
    run("TeamHead.Open(window, " + std::to_string(kLocal) + ")");
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the team manager ends while its script host is still set, and the
    // host is cleared before the CppLua instance goes.
    TeamMgr::getInstance()->Destroy();
    setManagerScriptHost(nullptr);
    CppLua::destroyInstance();
    RoleMessagesTest::TearDown();
  }

  // A line of the team world's scenario, its messages dispatched.
  void play(const std::vector<std::string>& words) {
    // actOnTeam updates the kept role and fills out with the messages to deliver; the text in
    // lines is not checked here.
    testserver::Sent out;
    std::vector<std::string> lines;
    testserver::actOnTeam(words, kept, kLocal, false, out, lines);
    ASSERT_TRUE(deliver(bytesOf(out)));
  }
  // The team world's answer to the client's last request of that name.
  void answer(const std::string& name) {
    // The client must have sent the request already, so the script call that answers a question
    // comes before this one. An assertion that fails here leaves only this helper, which is why
    // the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    const std::vector<Bytes> asked = sent({name});
    ASSERT_FALSE(asked.empty()) << name;
    testserver::Sent out;
    std::vector<std::string> lines;
    testserver::answerTeam(name, asked.back(), kept, kLocal, 0, false, out, lines);
    ASSERT_FALSE(out.empty()) << name;
    ASSERT_TRUE(deliver(bytesOf(out)));
  }
  static std::vector<Bytes> bytesOf(const testserver::Sent& out) {
    std::vector<Bytes> msgs;
    for (const auto& [name, msg] : out) msgs.push_back(msg);
    return msgs;
  }
  Names bars() const {
    Names out;
    // The labels are named from bar1 to bar4. A node that is missing or is no label gives "no
    // bar", so the list keeps its four entries and a mismatch shows which one failed.
    for (int i = 1; i <= kBars; ++i) {
      const auto* bar = dynamic_cast<const ZrLabel*>(
          CppLua::getInstance()->GetNode("TeamHead", "bar" + std::to_string(i)));
      out.push_back(bar ? bar->getString() : "no bar");
    }
    return out;
  }
  Names told() {
    Names out;
    const int n = std::stoi(eval("#TeamHead.told"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("TeamHead.told[" + std::to_string(i) + "]"));
    // Emptying the table makes the next call return only what was told since this one.
    run("TeamHead.told = {}");
    return out;
  }
  // The buff rows of a role as the getters give them: "id left max".
  std::string rows(uint32_t role) {
    // The getter counts from 0, so two buffs are read at 0 and 1. With no buffs the loop does not
    // run and the result is an empty string. The Lua function is called on the spot, with the role
    // id appended as its argument, because eval takes an expression.
    return eval(R"lua((function(id)
      local t = {}
      for i = 0, UI_GetRoleBuffNumWithId(id) - 1 do
        local b = UI_GetRoleBuffWithIdByIdx(id, i)
        t[#t + 1] = b.BuffID .. " " .. b.LeftTime .. " " .. b.MaxTime
      end
      return table.concat(t, ", ")
    end)()lua" + std::to_string(role) +
                ")");
  }

  // Shared by play() and answer(), so an invitation made by one is still known when the other
  // handles the reply.
  testserver::KeptRole kept;
  ZrLayer* window = nullptr;
};

TEST_F(TeamHeadNetTest, TheBarsFollowTheTeamWorld) {
  EXPECT_EQ(bars(), (Names{"", "", "", ""})) << "no team";
  ASSERT_NO_FATAL_FAILURE(
      play({"invite", std::to_string(kOther), "Lin", "level", "20", "hp", "500", "500"}));
  // Sends the reply that answer() takes from the server's record on the next line.
  run("UI_JoinTeamAskResult(1)");
  ASSERT_NO_FATAL_FAILURE(answer("NET_SIC_invite_reply"));
  ASSERT_TRUE(deliver({testserver::RemoteCreatures::roleName(kOther, "Lin")}));
  EXPECT_EQ(bars(), (Names{"Lin 500/500", "", "", ""}));
  // The role leads the team before Mei applies, so the application is the player's to accept; she
  // then takes the second bar and Lin keeps the first.
  ASSERT_NO_FATAL_FAILURE(play({"leader", "role"}));
  ASSERT_NO_FATAL_FAILURE(play({"apply", "9002", "Mei", "level", "15", "hp", "300", "400"}));
  run("UI_ApplyJoinAskResult(1)");
  ASSERT_NO_FATAL_FAILURE(answer("NET_SIC_apply_join_team_reply"));
  ASSERT_TRUE(deliver({testserver::RemoteCreatures::roleName(9002, "Mei")}));
  EXPECT_EQ(bars(), (Names{"Lin 500/500", "Mei 300/400", "", ""}));
  // A member's HP changes no roster: the window's own refresh shows it.
  ASSERT_NO_FATAL_FAILURE(play({"hurt", std::to_string(kOther), "380"}));
  run("TeamHead.Refresh()");
  EXPECT_EQ(bars(), (Names{"Lin 380/500", "Mei 300/400", "", ""}));
}

TEST_F(TeamHeadNetTest, BuffsOfTeammatesAndRolesInViewFollowTheServersMessages) {
  ASSERT_NO_FATAL_FAILURE(
      play({"invite", std::to_string(kOther), "Lin", "level", "20", "hp", "500", "500"}));
  run("UI_JoinTeamAskResult(1)");
  ASSERT_NO_FATAL_FAILURE(answer("NET_SIC_invite_reply"));
  ASSERT_TRUE(deliver({testserver::RemoteCreatures::roleName(kOther, "Lin")}));
  // Discards the notices from forming the team, so the first case compares its own alone.
  told();
  struct Case {
    const char* what;
    Bytes msg;
    Names bars;
    Names told;
    // The expected rows() text for the teammate, the monster and the local player; an empty string
    // means the role has no buffs.
    std::string other, monster, local;
  };
  // The cases build on each other and cannot be reordered. The second sends buff 1001 again with
  // 20000 left, which replaces the 30000 of the first instead of adding a row; after 1001 ends,
  // the teammate's 1002 moves up as the single row.
  const Case cases[] = {
      {"a teammate's buff",
       RoleMessages::buff(false, false, kOther, kBuff, 30000, 60000, 0),
       {"Lin 500/500 [1001 30000/60000]", "", "", ""},
       {"add 2 1001 30000 60000"},
       "1001 30000 60000",
       "",
       ""},
      {"its time again, in the 64-bit layout",
       RoleMessages::buff(true, true, kOther, kBuff, 20000, 60000, 0),
       {"Lin 500/500 [1001 20000/60000]", "", "", ""},
       {"add 2 1001 20000 60000"},
       "1001 20000 60000",
       "",
       ""},
      {"a buff of a monster in view: no bar",
       RoleMessages::buff(false, false, kMonster, kOtherBuff, 5000, 9000, 0),
       {"Lin 500/500 [1001 20000/60000]", "", "", ""},
       {},
       "1001 20000 60000",
       "1002 5000 9000",
       ""},
      {"the player's own buff: no bar either",
       RoleMessages::buff(false, false, kLocal, kOtherBuff, 7000, 8000, 0),
       {"Lin 500/500 [1001 20000/60000]", "", "", ""},
       {},
       "1001 20000 60000",
       "1002 5000 9000",
       "1002 7000 8000"},
      {"a second buff of the teammate",
       RoleMessages::buff(false, false, kOther, kOtherBuff, 100, 200, 0),
       {"Lin 500/500 [1001 20000/60000, 1002 100/200]", "", "", ""},
       {"add 2 1002 100 200"},
       "1001 20000 60000, 1002 100 200",
       "1002 5000 9000",
       "1002 7000 8000"},
      {"the teammate's first ends",
       RoleMessages::removeBuff(kOther, kBuff),
       {"Lin 500/500 [1002 100/200]", "", "", ""},
       {"remove 2 1001"},
       "1002 100 200",
       "1002 5000 9000",
       "1002 7000 8000"},
      {"the monster's ends",
       RoleMessages::removeBuff(kMonster, kOtherBuff),
       {"Lin 500/500 [1002 100/200]", "", "", ""},
       {},
       "1002 100 200",
       "",
       "1002 7000 8000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(deliver({c.msg}));
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(told(), c.told);
    EXPECT_EQ(rows(kOther), c.other);
    EXPECT_EQ(rows(kMonster), c.monster);
    EXPECT_EQ(rows(kLocal), c.local);
  }
  // Looks up by buff id after the last case: the teammate still has 1002, with the 100 it was sent
  // with, while 1001 was removed.
  EXPECT_EQ(eval("UI_GetRoleBuffWithIdByID(" + std::to_string(kOther) + ", 1002).LeftTime"), "100");
  EXPECT_EQ(eval("UI_GetRoleBuffWithIdByID(" + std::to_string(kOther) + ", 1001).BuffID"), "0")
      << "an ended buff reads as the default";
}

}  // namespace
