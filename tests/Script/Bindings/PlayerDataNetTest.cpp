// The player and role data globals over a real connection, with the local
// player, another player and a monster in view as the role manager's
// fixture makes them: the rows of Script/RegistLuaData_Player.lua, the
// three selection callbacks called by the manager's real handlers, the
// battle mode sent, confirmed and reported, hang-up started around the
// player, and a label filled when the name arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightRows.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "GameLogic/SkillManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "support/ExpectedBytes.h"
#include "support/RoleMessagesTest.h"
#include "support/TestClientClock.h"
#include "testserver/Fields.h"
#include "testserver/RemoteCreatures.h"

namespace {

using testrole::RoleMessagesTest;
using testserver::Bytes;
using testserver::RoleMessages;
using Names = std::vector<std::string>;

// Exercises the player-data Lua globals against the roles the base fixture puts in view. SetUp
// registers the globals and adds T_ natives that let Lua write the C++ state behind them; those
// natives are static, so they reach the local player through g_local. The other tests deliver
// server messages or pump the link, then compare the requests sent and the names that callbacks
// appended to the Lua table calls. Much of the state sits in singletons that outlive a test, so
// TearDown clears it by hand.
LocalPlayer* g_local = nullptr;

// The first argument of put is a byte offset: role, attribute number 9 and value take four bytes
// each from 8 on, which ends exactly at the 20 bytes of the body. A message for the selected role
// with hp 40 makes UI_GetSelectRoleHP give 40.
Bytes remoteHp(uint32_t role, int32_t hp) {
  return testserver::Fields(20)
      .put(8, role)
      .put(12, int32_t{9})
      .put(16, hp)
      .message("NET_SIS_single_remote_att_change");
}

class PlayerDataNetTest : public RoleMessagesTest {
 protected:
  // The base SetUp has to come first, because local and lua are used right after it. The T_
  // functions are registered before FightRows.lua is loaded, so the script finds them from its
  // first line.
  void SetUp() override {
    RoleMessagesTest::SetUp();
    fightrows::addFixtures();
    g_local = local;
    CppLua::getInstance();
    RegistLuaData();
    lua->RegFunc("T_SetAttr", setAttribute);
    lua->RegFunc("T_Local", setLocal);
    lua->RegFunc("T_Change", setChange);
    lua->RegFunc("T_Money", setMoney);
    lua->RegFunc("T_Inspected", setInspected);
    lua->RegFunc("T_Select", select);
    ASSERT_EQ(lua->ToExeFile("Script/FightRows.lua"), 1);
    run("calls = {}");
  }
  // g_local is cleared first, so it never points to a player the base TearDown has disposed of.
  // Hang-up, the fight range, the inspected role and the four money fields would otherwise carry
  // over into the next test.
  void TearDown() override {
    g_local = nullptr;
    SkillManager::getInstance()->setHangUp(false, 0);
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoFightRange, 0);
    RemoteRoleStateMgr* other = RemoteRoleStateMgr::getInstance();
    other->m_RemoteRole_Tag.reset();
    other->m_GuildName.clear();
    other->m_Sex = 0;
    other->pkvalue = 0;
    other->fightLi = 0;
    PackageManager* money = PackageManager::getInstance();
    money->_yuanBao = money->_jinBi = money->_bangDingYuanBao = money->_BangjinBi = 0;
    CppLua::destroyInstance();
    RoleMessagesTest::TearDown();
  }

  // Loads a script that leaves a global table Rows, then runs its entries one at a time through
  // RunRow. A row answers "ok" or some other text, and that text shows up in the failure beside
  // the row number. An empty Rows fails too, since the loop alone would pass without checking
  // anything.
  void runRows(const std::string& script) {
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    lua_getglobal(L, "Rows");
    const int rows = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    EXPECT_GT(rows, 0);
    for (int i = 1; i <= rows; ++i) {
      run("RowResult = RunRow(" + std::to_string(i) + ")");
      EXPECT_EQ(eval("RowResult"), "ok") << "row " << i;
    }
  }

  // T_SetAttr(role id, attribute, value).
  static int setAttribute(lua_State* L) {
    // An id that no role in view has changes nothing and raises no error.
    if (Role* role = RoleManager::getInstance()->findRoleOny(LuaGetUInt(L, 1)))
      role->setAttribute(LuaGetInt(L, 2), LuaGetInt(L, 3));
    return 0;
  }
  // T_Local(level exp, exp needed, guild position, guild id).
  static int setLocal(lua_State* L) {
    // Valid only between SetUp and TearDown, while g_local is set.
    g_local->_curLevelExp = LuaGetInt(L, 1);
    g_local->_curMaxExp = LuaGetInt(L, 2);
    g_local->_guildPos = LuaGetInt(L, 3);
    g_local->_guildID = LuaGetUInt(L, 4);
    return 0;
  }
  // T_Change(attribute, amount): one entry of the changes since the
  // server's last whole update.
  static int setChange(lua_State* L) {
    // A second call for the same attribute replaces the amount; it does not add to it.
    g_local->ChangeArributeData[LuaGetInt(L, 1)] = LuaGetInt(L, 2);
    return 0;
  }
  static int setMoney(lua_State* L) {
    PackageManager* money = PackageManager::getInstance();
    money->_yuanBao = LuaGetInt(L, 1);
    money->_jinBi = LuaGetInt(L, 2);
    money->_bangDingYuanBao = LuaGetInt(L, 3);
    money->_BangjinBi = LuaGetInt(L, 4);
    return 0;
  }
  static int select(lua_State* L) {
    RoleManager::getInstance()->setSelectedRole(LuaGetUInt(L, 1));
    return 0;
  }
  // T_Inspected(level, sex, pk, power, luck attribute or nil, guild name).
  static int setInspected(lua_State* L) {
    RemoteRoleStateMgr* other = RemoteRoleStateMgr::getInstance();
    other->m_RemoteRole_Tag.level = LuaGetInt(L, 1);
    other->m_Sex = LuaGetInt(L, 2);
    other->pkvalue = LuaGetInt(L, 3);
    other->fightLi = LuaGetInt(L, 4);
    // Cleared first so that attribute 61 from an earlier call does not linger. Without a fifth
    // argument entry 61 is absent, which a reader can tell apart from an entry holding 0.
    other->m_RemoteRole_Tag._roleData.clear();
    other->m_RemoteRole_Tag._roleData[9] = 300;
    if (!lua_isnoneornil(L, 5)) other->m_RemoteRole_Tag._roleData[61] = LuaGetInt(L, 5);
    other->m_GuildName = LuaGetString(L, 6);
    return 0;
  }
};

TEST_F(PlayerDataNetTest, EveryRowOfThePlayerDataTable) {
  // The ids must be globals before the row file is loaded, since its table may use them while it
  // is being built.
  run("LOCAL, OTHER, MONSTER = " + std::to_string(kLocal) + ", " + std::to_string(kOther) + ", " +
      std::to_string(kMonster));
  runRows("Script/RegistLuaData_Player.lua");
}

TEST_F(PlayerDataNetTest, TheSelectionCallbacksAreCalledByTheManagersHandlers) {
  World::getInstance()->open();
  map.buffRow(501, 7001, 1);
  run("OnSel = function() calls[#calls + 1] = 'OnSel' end "
      "OnSelHP = function() calls[#calls + 1] = 'OnSelHP' end "
      "UI_SetSelectRoleCB('OnSel', 'OnSelHP', 'OnSelBuff')");
  // Selecting a role calls the first callback alone; the HP and buff callbacks wait for their own
  // messages.
  roles->setSelectedRole(kMonster);
  EXPECT_EQ(luaCalls(), Names{"OnSel"});
  ASSERT_TRUE(deliver({remoteHp(kMonster, 40)}));
  EXPECT_EQ(luaCalls(), Names{"OnSelHP"});
  EXPECT_EQ(eval("select(1, UI_GetSelectRoleHP())"), "40");
  // The other player is in view but not selected, so its HP change calls nothing. The empty list
  // also shows that luaCalls hands back only the calls made since it was last asked.
  ASSERT_TRUE(deliver({remoteHp(kOther, 40)}));
  EXPECT_EQ(luaCalls(), Names{});
  ASSERT_TRUE(deliver({RoleMessages::buff(false, false, kMonster, 501, 5000, 5000, 0)}));
  EXPECT_EQ(luaCalls(), Names{"OnSelBuff"});
  World::getInstance()->close(false);
}

TEST_F(PlayerDataNetTest, ABattleModeIsSentConfirmedAndReported) {
  run("OnMode = function(m) calls[#calls + 1] = 'OnMode ' .. m end "
      "UI_BingBattleModeCB('OnMode') UI_SetBattleMode(8) UI_SetBattleMode(-1) "
      "UI_SetBattleMode(3)");
  // The attribute becomes 3 through the server's answer, so the link is pumped until that has
  // arrived.
  ASSERT_TRUE(link.pumpUntil([&] { return local->getAttribute(ERA_PK_MODE) == 3; }));
  // Exactly one request means that modes 8 and -1 were dropped before sending.
  EXPECT_EQ(sent({"NET_SIC_change_pk_value"}), std::vector<Bytes>{expected::changePkValue(3)});
  EXPECT_EQ(luaCalls(), Names{"OnMode 3"});
  EXPECT_EQ(eval("UI_GetSelfPlayerInfo('BattleMode')"), "3");
}

TEST_F(PlayerDataNetTest, AutomaticPlayStartsAroundThePlayerWithinTheFightRange) {
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoFightRange, 5);
  run("UI_SetAutoPlayState(1)");
  SkillManager* skills = SkillManager::getInstance();
  EXPECT_TRUE(skills->getHangUp());
  EXPECT_EQ(skills->getHangUpCenter(), local->getPosition());
  // A range setting of 5 gives a length of 5 * 32 = 160 around the position where play was
  // started.
  EXPECT_EQ(skills->getHangUpLenByCenter(), 5 * 32);
  EXPECT_EQ(eval("UI_GetAutoPlayState()"), "1");
  run("UI_SetAutoPlayState(0)");
  EXPECT_FALSE(skills->getHangUp());
  EXPECT_EQ(eval("UI_GetAutoPlayState()"), "0");
}

TEST_F(PlayerDataNetTest, APlayersNameFillsTheLabelWhenItArrives) {
  constexpr uint32_t kStranger = 9001;
  ZrLayer* window = ZrLayer::create(false);
  scene()->addChild(window);
  CppLua::getInstance()->AddLayerData("Hud", window);
  ZrLabel* label = ZrLabel::create();
  window->addChild(label);
  lua_push_objcet(L, label);
  lua_setglobal(L, "label");
  // The name is still unknown, so the label stays empty until the role name message comes; then %s
  // is replaced and the text is "Named Ann".
  run("UI_GetPlayerName(label, " + std::to_string(kStranger) + ", 'Named %s', 'Hud')");
  EXPECT_EQ(label->getString(), "");
  EXPECT_EQ(eval("UI_GetUserName(" + std::to_string(kStranger) + ")"), "");
  ASSERT_TRUE(deliver({testserver::RemoteCreatures::roleName(kStranger, "Ann")}));
  EXPECT_EQ(label->getString(), "Named Ann");
  EXPECT_EQ(eval("UI_GetUserName(" + std::to_string(kStranger) + ")"), "Ann");
  // Neither 0 nor a window is a label, so these calls have nothing to fill.
  run("UI_GetPlayerName(0, 1, '', 'Hud') UI_GetPlayerName(window, 1, '', 'Hud')");
}

TEST_F(PlayerDataNetTest, AnInspectionIsAskedForAgainOnlyAfterFifteenSeconds) {
  TestClientClock clock;
  clock.now = 100000;
  // Differs from the id asked for below, so the first inspection cannot be taken for a repeat.
  RemoteRoleStateMgr::getInstance()->m_RemoteRoleID = UINT64_MAX;
  run("UI_LookRoleAllInfo(9001, 'Ann')");
  // At 114999 only 14999 ms have passed since the request at 100000, so nothing is sent, yet the
  // remembered name still changes to Ann2. One more millisecond makes it 15000 and the second
  // request goes out.
  clock.now += 14999;
  run("UI_LookRoleAllInfo(9001, 'Ann2')");
  EXPECT_EQ(sent({"NET_SIC_get_remote_role_equip_info"}).size(), 1u);
  EXPECT_EQ(eval("UI_GetLookRoleName()"), "Ann2");
  clock.now += 1;
  run("UI_LookRoleAllInfo(9001, 'Ann')");
  EXPECT_EQ(sent({"NET_SIC_get_remote_role_equip_info"}).size(), 2u);
  RemoteRoleStateMgr::getInstance()->m_RemoteRoleID = UINT64_MAX;
}

}  // namespace
