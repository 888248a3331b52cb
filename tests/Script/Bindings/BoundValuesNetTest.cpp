// The player's bound values and the bag's stall button over a real
// connection, with the world's local player: the HP bar and text a script
// bound follow the HP the server sends, the low-HP event comes at the
// threshold a script set, and the stall button asks the server for a stall
// and, once it answered, opens the setup instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/StallMgr.h"
#include "Role/LocalPlayer.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/LuaEventManage.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrLabel.h"
#include "support/CreatureNetTest.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"

namespace {

// Feeds the client HP and stall messages over the test link and reads the outcome from bound
// widgets, recorded Lua calls and the requests the client sent. A test prepares its window or
// presses its button with lua(), sends HP through hp(), which also runs a world update, and then
// looks at the nodes found by global() or the lines taken by heard(). The world, the event
// registry and the stall manager are singletons, so what a test sets in them is put back
// afterwards.
class BoundValuesNetTest : public testrole::CreatureNetTest {
 protected:
  void SetUp() override {
    CreatureNetTest::SetUp();
    World::SetScene(scene());
    CppLua::getInstance();
    RegistLuaUI();
    RegistLuaOtherUI();
    // Hear stores each call as one line, its arguments turned to text and parted by single spaces:
    // a call with true and 29 is kept as "true 29".
    lua(R"lua(
      Heard = {}
      function Hear(...)
        local line = ''
        for i = 1, select('#', ...) do line = line .. (i > 1 and ' ' or '') .. tostring(select(i, ...)) end
        Heard[#Heard + 1] = line
      end
    )lua");
    // Reads off the requests made while connecting, so that the stall test compares only what the
    // button sent.
    m_requests.since(link.conn());
  }
  void TearDown() override {
    // The threshold and the registrations of 'Hud' live outside the Lua state, so dropping that
    // state does not undo them.
    World::getInstance()->setShowHpTipsValue(255);
    LuaEventManage::getInstance()->Unregister("Hud");
    World::SetScene(nullptr);
    CppLua::destroyInstance();
    CreatureNetTest::TearDown();
  }
  static void lua(const std::string& code) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
  }
  template <class T>
  static T* global(const char* name) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    lua_getglobal(L, name);
    T* node = lua_get_objcet_as<T>(L, -1);
    lua_pop(L, 1);
    return node;
  }
  // Returns the lines recorded since the last call and empties the table. Each call therefore
  // covers its own stretch, and a bare call serves to discard lines.
  static std::vector<std::string> heard() {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    std::vector<std::string> lines;
    lua_getglobal(L, "Heard");
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, -1, i);
      lines.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    luaL_dostring(L, "Heard = {}");
    return lines;
  }
  // The role's HP and maximum as the server sends them, then a frame of
  // the world.
  void hp(int32_t current, int32_t maximum) {
    // The maximum goes first, so the HP value arrives with its own maximum already sent.
    ASSERT_TRUE(link.deliver({Expected("NET_SIS_single_role_att_change")
                                  .u32(ERA_MaxHP)
                                  .u32(static_cast<uint32_t>(maximum))
                                  .done(),
                              Expected("NET_SIS_single_role_att_change")
                                  .u32(ERA_HP)
                                  .u32(static_cast<uint32_t>(current))
                                  .done()}));
    World::getInstance()->update(0.1f);
  }
  testnet::FencedRequests m_requests;
};

TEST_F(BoundValuesNetTest, TheBoundHpBarAndTextFollowTheServersHp) {
  // The last argument of UI_BindHPText picks the form: 0 shows "250/1000", while 1, used further
  // down, shows "50%".
  lua(R"lua(
    hud = UI_WndCreate('Hud', 10, 1)
    bar = UI_ProgressCreate('Hud', 'hpBar', hud, '200100010002001', 1, 96, 12, '')
    text = UI_TextCreate('Hud', 'hpText', hud, 1, 14, '', '(255,255,255)', '(0,0,0)')
    percent = UI_TextCreate('Hud', 'hpPercent', hud, 1, 14, '', '(255,255,255)', '(0,0,0)')
    UI_BindHPNode('Hud', bar)
    UI_BindHPText('Hud', text, 0)
    UI_WndShow('Hud', 0)
  )lua");
  auto* bar = global<LuaProgressFrameUI>("bar");
  auto* text = global<ZrLabel>("text");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(text, nullptr);
  const struct {
    int32_t current, maximum;
    const char* text;
    int percent;
  } cases[] = {{1000, 1000, "1000/1000", 100}, {250, 1000, "250/1000", 25}, {0, 1000, "0/1000", 0}};
  for (const auto& c : cases) {
    // A failed ASSERT inside hp() leaves only hp(), so the wrapper is what ends the test as well.
    ASSERT_NO_FATAL_FAILURE(hp(c.current, c.maximum));
    EXPECT_EQ(roles->getLocalPlayer()->getAttribute(ERA_HP), c.current);
    EXPECT_EQ(text->getString(), c.text);
    EXPECT_EQ(bar->GetProgressPercent(), c.percent) << c.text;
  }
  // A second text of the window replaces the first.
  lua("UI_BindHPText('Hud', percent, 1)");
  ASSERT_NO_FATAL_FAILURE(hp(500, 1000));
  EXPECT_EQ(global<ZrLabel>("percent")->getString(), "50%");
  EXPECT_EQ(text->getString(), "0/1000") << "no longer bound";
  EXPECT_EQ(bar->GetProgressPercent(), 50);
}

TEST_F(BoundValuesNetTest, TheLowHpEventComesAtTheThresholdAScriptSet) {
  ASSERT_NO_FATAL_FAILURE(hp(1000, 1000));
  lua("UI_WndCreate('Hud', 10, 1)");
  LuaEventManage::getInstance()->Register("Hud", "UPDATE_HP_TIPS", "Hear");
  lua("UI_SetHPTipsValue(30)");
  // At a threshold of 255 even full HP counts as below it, so setting 30 may itself be a crossing.
  // This round at 100 % lets that event come out before the counted part starts.
  ASSERT_NO_FATAL_FAILURE(hp(1000, 1000));
  heard();  // whatever the start's threshold of 255 left
  ASSERT_NO_FATAL_FAILURE(hp(400, 1000));
  EXPECT_TRUE(heard().empty()) << "40 % is not below 30 %";
  // 290 of 1000 is 29 %, below 30, so the event comes with true. At 100 the HP is still below and
  // nothing is told again.
  ASSERT_NO_FATAL_FAILURE(hp(290, 1000));
  EXPECT_EQ(heard(), std::vector<std::string>{"true 29"});
  ASSERT_NO_FATAL_FAILURE(hp(100, 1000));
  EXPECT_TRUE(heard().empty()) << "once per crossing";
  // 300 of 1000 is exactly 30 %, which no longer counts as below, so the event comes with false.
  ASSERT_NO_FATAL_FAILURE(hp(300, 1000));
  EXPECT_EQ(heard(), std::vector<std::string>{"false 30"});
  lua("UI_SetHPTipsValue(0)");
  ASSERT_NO_FATAL_FAILURE(hp(0, 1000));
  EXPECT_TRUE(heard().empty()) << "nothing is below 0 %";
}

TEST_F(BoundValuesNetTest, TheStallButtonAsksForAStallThenOpensTheSetup) {
  StallMgr* stall = StallMgr::getInstance();
  stall->Init();
  ASSERT_FALSE(stall->IsBeginStalling());
  lua("UI_BagStall()");
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(m_requests.since(link.conn()),
            std::vector<testserver::Bytes>{Expected("NET_SIC_stall_start").u32(0).done()});
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_stall_start").u32(0).u8(0).u8(0).done()}));
  // The stalling state follows the server's answer, and it decides what the next press of the
  // button does.
  EXPECT_TRUE(stall->IsBeginStalling());
  lua("UI_BagStall()");
  ASSERT_TRUE(link.sync());
  EXPECT_TRUE(m_requests.since(link.conn()).empty()) << "while stalling it asks for no second";
  // Ends the stall in the singleton, so that it does not carry over into another test.
  stall->CloseStallState();
  stall->Destroy();
}

}  // namespace
