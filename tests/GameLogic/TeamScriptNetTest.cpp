// The team's word to the scripts, in real Lua over a real connection to
// the test server: the windows listening to the team's UI events get each
// call with the arguments of its format, and the local player's shown
// buffs reach "RoleHead.AddMyBuff". The roles are a recording face whose
// only role is the local player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DB/stuDBBuffer.h"
#include "GameLogic/TeamMgr.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "support/ExpectedBytes.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"

namespace {

// The id the faces report as local and the id written into the messages, so both sides must use
// this one constant.
constexpr uint32_t kMe = 1;

class LocalOnlyFaces : public testfaces::RecordedFaces {
 public:
  LocalOnlyFaces() {
    m_shown.id = 501;
    m_shown.nShow = 1;
  }
  Role* findRole(unsigned id) const override {
    // The address of m_role is only a non-null token with no Role behind it. Code reached from
    // this test may check or compare the pointer but must not dereference it.
    return localId && id == *localId ? reinterpret_cast<Role*>(const_cast<int*>(&m_role)) : nullptr;
  }
  // Only 501 has a row, and its nShow is 1; 502 yields null, which gives the test a buff without a
  // row.
  const stuDBBuffer* getBufferForDB(int id) const override {
    return id == 501 ? &m_shown : nullptr;
  }

 private:
  int m_role = 0;
  stuDBBuffer m_shown;
};

class TeamScriptNetTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    CppLua::getInstance();  // before the faces: it registers the real script host
    faces.localId = kMe;
    faces.registerAll();
    // Set after registerAll(), so the real Lua host is the one in place and the events reach the
    // script functions defined below.
    setManagerScriptHost(&cppLuaManagerHost());
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    TeamMgr::getInstance()->Init_Signal();
    TeamMgr::getInstance()->Init();
    // select('#', ...) also counts nil arguments, so a trailing nil would show up in the line
    // instead of vanishing.
    run(R"lua(
      heard = {}
      local function note(name) return function(...)
        local line = name
        for i = 1, select('#', ...) do line = line .. ' ' .. tostring(select(i, ...)) end
        heard[#heard + 1] = line
      end end
      OnList, OnLeader, OnLevel = note('list'), note('leader'), note('level')
      OnNear, OnRed = note('near'), note('red')
      RoleHead = { AddMyBuff = note('AddMyBuff') }
    )lua");
    LuaEventManage* events = LuaEventManage::getInstance();
    events->Register("TeamWindow", "UPDATE_TEAM_LIST", "OnList");
    events->Register("TeamWindow", "UPDATE_TEAM_LEADER", "OnLeader");
    events->Register("TeamWindow", "UPDATE_TEAM_LEVEL", "OnLevel");
    events->Register("TeamWindow", "UPDATE_NEARTEAM_INFO", "OnNear");
    events->Register("MainWindow", "UPDATE_RED_POINT_TIP", "OnRed");
  }
  // The windows leave the event manager and TeamMgr is destroyed while the Lua host still exists;
  // CppLua goes only after them.
  void TearDown() override {
    LuaEventManage::getInstance()->Unregister("TeamWindow");
    LuaEventManage::getInstance()->Unregister("MainWindow");
    TeamMgr::getInstance()->Destroy();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }
  // Reads the Lua list from index 1 and then empties it, so each call returns just the lines added
  // since the previous one.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#heard"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("heard[" + std::to_string(i) + "]"));
    run("heard = {}");
    return out;
  }

  LocalOnlyFaces faces;
  testnet::ServerLink link;
};

TEST_F(TeamScriptNetTest, TheWindowsHearEachEventWithItsArguments) {
  Expected invite("NET_SIS_invite_join_team");
  invite.u32(9001).u32(kMe).utf16(u"Lin", 16);
  Expected state("NET_SIS_role_state_to_team");
  // The 8 + 36 + 13 + 12 = 69 zero bytes must stay, or the last two numbers would move from their
  // offsets.
  state.u32(9001)
      .u32(10)
      .u32(1)
      .u8(0)
      .u32(20)
      .u32(500)
      .u32(500)
      .u32(9)
      .u32(9)
      .zeros(8 + 36 + 13 + 12)
      .u32(1)
      .u32(1);
  ASSERT_TRUE(link.deliver({invite.done(), state.done(),
                            Expected("NET_SIS_change_role_level").u32(9001).u32(21).u32(0).done(),
                            Expected("NET_SIS_change_leader").u32(9001).u32(kMe).u32(0).done(),
                            Expected("NET_SIS_send_map_team_info").u32(0).done()}));
  // One line per message, in delivery order. The level event carries the text TEST, not the 21
  // that was sent.
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"red 6 1", "list", "level TEST", "leader 1", "near"}));
  // The list was drained above, so only the red point's change from 1 to 0 can appear here.
  TeamMgr::getInstance()->GetTeamAskData(true);
  EXPECT_EQ(heard(), (std::vector<std::string>{"red 6 0"}));

  // The same two buffs go to both roles: 502 fails on its missing row, 9001 on findRole().
  const tagBuffMsgInfo buffs[] = {{501, 30, 60, 0}, {502, 60, 60, 0}};
  TeamMgr::getInstance()->InitBuffData(kMe, 2, buffs);
  TeamMgr::getInstance()->InitBuffData(9001, 2, buffs);
  EXPECT_EQ(heard(), (std::vector<std::string>{"AddMyBuff 1 501 30 60"}))
      << "the local player's shown buff alone; 9001 is not in view";
}

}  // namespace
