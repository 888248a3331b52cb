// The skill, target and attack globals over a real connection, monsters in
// view as the test server shows them: the rows of
// Script/RegistLuaSkillData.lua (the skill list and its getters, keys,
// the touch skill, the target choice), the casts and attacks as the exact
// bytes the server receives, and the busy states that refuse them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FightRows.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TitleMgr.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaDefine.h"
#include "support/PlayerTest.h"
#include "support/RolesInView.h"
#include "support/TableFiles.h"
#include "support/TaughtSkills.h"

namespace {

using testplayer::Message;
using testserver::Bytes;

constexpr int kWarrior = 1, kMage = 2;
constexpr uint32_t kBat = 1000000201;
constexpr uint32_t kOtherBat = 1000000202;
// Skills of types no class rule casts by itself: an ordinary bolt
// (display index 5), a second skill on index 2, a third sharing index 5, a
// toggle, a passive one and a skill cast on oneself.
constexpr int kBolt = 1500101;
constexpr int kSecond = 1500201;
constexpr int kShared = 1500301;
constexpr int kToggle = 1500401;
constexpr int kPassive = 1500501;
constexpr int kSelf = 1500601;

LocalPlayer* g_local = nullptr;

class SkillBindingsNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    testview::buildCreatureTable(data());
    testskills::forgetBook();
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
    Role::gRoleAttackTime = 0.5f;
    Role::gRoleMagicTime = 0.5f;
    local->setAttribute(ERA_Speed_Y, 1000);
    local->setAttribute(ERA_MP, 100);
    local->setDirection({0, 1});
    testskills::runSkillClock();
    fightrows::addFixtures();
    g_local = local;
    RegistLuaSkillData();
    lua->RegFunc("T_Attack", attackState);
    lua->RegFunc("T_SetAttr", setAttribute);
    lua->RegFunc("T_StopAttack", stopAttack);
    lua->RegFunc("T_Selected", selected);
    lua->RegFunc("T_Switch", setSwitch);
    ASSERT_EQ(lua->ToExeFile("Script/FightRows.lua"), 1);
    forget();
  }
  void TearDown() override {
    g_local = nullptr;
    testskills::stopSkillClock();
    World::getInstance()->close(false);
    for (EAutoGameFnc fn : {EAutoGame_AttackMode, EAutoGame_SetShift})
      AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, 0);
    testskills::forgetBook();
    Role::gRoleAttackTime = 0;
    Role::gRoleMagicTime = 0;
    PlayerTest::TearDown();
  }

  static SkillManager* skills() { return SkillManager::getInstance(); }

  static SkillTypeData rowOf(int id, int index, int replace = -1) {
    SkillTypeData r = testskills::ready(testskills::row(id));
    r.iIndex = index;
    r.iReplace = replace;
    r.iMP = 1;
    return r;
  }

  // A mage who knows the six skills, taught by the server.
  void mage() {
    local->setAttribute(ERA_ROLETYPE, kMage);
    local->setAttribute(ERA_SEX, 1);
    testskills::enterBook();
    SkillTypeData passive = rowOf(kPassive, 7);
    passive.iPassive = 1;
    SkillTypeData self = rowOf(kSelf, 8);
    SkillTypeData bolt = rowOf(kBolt, 5);
    bolt.iSkillTarget = TARGET_Point;
    bolt.AttackRange = 5 * 40;  // five tiles
    self.iSkillTarget = TARGET_Buffer;
    for (const SkillTypeData& r :
         {bolt, rowOf(kSecond, 2), rowOf(kShared, 5), rowOf(kToggle, 6, 0), passive, self})
      ASSERT_TRUE(testskills::teach(link, r)) << r.iID;
  }

  Role* monster(int x, int y, uint32_t id) {
    return testview::place(link, id, testview::kBat, at(x, y));
  }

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

  // `aimed` is the source position's middle component: 1 for a cast at a
  // role in view, 0 for one on oneself and for the basic attack.
  static Bytes skill(uint32_t target, int id, const engine::Vec2& from, const engine::Vec2& to,
                     float aimed) {
    return Message("NET_SIC_skill")
        .u32(3017)
        .f(from.x)
        .f(aimed)
        .f(from.y)
        .u32(target)
        .u32(static_cast<uint32_t>(id))
        .u32(0)
        .pos(to)
        .i16(0)
        .bytes();
  }
  std::vector<Bytes> skillsSent() {
    std::vector<Bytes> out;
    for (const auto& r : recorded())
      if (r.name == "NET_SIC_skill") out.push_back(r.bytes);
    return out;
  }

  // {attacking, enemy, attacks} of the local player.
  static int attackState(lua_State* L) {
    lua_createtable(L, 0, 3);
    LUA_PUSH_S_BOOLEAN(L, "attacking", g_local->_attackState);
    LUA_PUSH_S_NUMBER(L, "enemy", g_local->_pEnemyRoleID);
    LUA_PUSH_S_NUMBER(L, "attacks", g_local->_nAttactStatus);
    return 1;
  }
  static int setAttribute(lua_State* L) {
    g_local->setAttribute(LuaGetInt(L, 1), LuaGetInt(L, 2));
    return 0;
  }
  static int stopAttack(lua_State*) {
    g_local->setExitAttackState();
    g_local->attackTo(0);
    return 0;
  }
  static int selected(lua_State* L) {
    lua_pushnumber(L, RoleManager::getInstance()->getSelectedRole());
    return 1;
  }
  static int setSwitch(lua_State* L) {
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(static_cast<EAutoGameFnc>(LuaGetInt(L, 1)),
                                                       LuaGetInt(L, 2));
    return 0;
  }
};

TEST_F(SkillBindingsNetTest, EveryRowOfTheSkillTable) {
  mage();
  ASSERT_NE(monster(11, 11, kBat), nullptr);
  ASSERT_NE(monster(12, 12, kOtherBat), nullptr);
  forget();
  run("BAT, OTHER_BAT = " + std::to_string(kBat) + ", " + std::to_string(kOtherBat));
  runRows("Script/RegistLuaSkillData.lua");
}

TEST_F(SkillBindingsNetTest, ASkillIsCastAtTheTarget) {
  mage();
  ASSERT_NE(monster(11, 11, kBat), nullptr);
  roles->setSelectedRole(kBat);
  forget();
  run("UI_DoUseSkill(15001)");
  frame(0);
  EXPECT_EQ(skillsSent(), std::vector<Bytes>{skill(kBat, kBolt, at(10, 10), at(11, 11), 1)});
}

TEST_F(SkillBindingsNetTest, ASkillIsCastAtOneself) {
  mage();
  ASSERT_NE(monster(11, 11, kBat), nullptr);
  roles->setSelectedRole(kBat);
  forget();
  run("UI_DoUseSkill(15006)");
  frame(0);
  EXPECT_EQ(skillsSent(), std::vector<Bytes>{skill(kId, kSelf, at(10, 10), at(10, 10), 0)});
}

TEST_F(SkillBindingsNetTest, TheAttackGoesToTheSelection) {
  local->setAttribute(ERA_ROLETYPE, kWarrior);
  testskills::enterBook();
  ASSERT_NE(monster(11, 11, kBat), nullptr);
  forget();
  run("UI_SelectTarget(1)");
  EXPECT_EQ(roles->getSelectedRole(), kBat);
  EXPECT_TRUE(local->_attackState);
  EXPECT_EQ(local->_pEnemyRoleID, kBat);
  frame(0);
  const std::vector<Bytes> sent = skillsSent();
  ASSERT_FALSE(sent.empty());
  // The skill id is the class rule's choice; the rest is the attack's.
  ASSERT_GE(sent.front().size(), 32u);
  int id = 0;
  std::memcpy(&id, sent.front().data() + 28, 4);
  EXPECT_EQ(sent.front(), skill(kBat, id, at(10, 10), at(11, 11), 0));
}

TEST_F(SkillBindingsNetTest, TheBusyStatesRefuseEveryFightingGlobal) {
  mage();
  ASSERT_NE(monster(11, 11, kBat), nullptr);
  for (int state : {10010, 10011, 10012}) {
    SCOPED_TRACE(state);
    local->setAttribute(state, 1);
    roles->setSelectedRole(0);
    local->setExitAttackState();
    forget();
    run("UI_DoAttack(0) UI_DoUseSkill(15001) UI_SelectTarget(1) UI_ChangeTarget()");
    frames(3, 0.1f);
    for (const auto& r : recorded()) {
      uint32_t target = 0, id = 0;
      if (r.bytes.size() >= 32) {
        std::memcpy(&target, r.bytes.data() + 24, 4);
        std::memcpy(&id, r.bytes.data() + 28, 4);
      }
      ADD_FAILURE() << r.name << " at " << target << ": " << id;
    }
    EXPECT_FALSE(local->_attackState);
    local->setAttribute(state, 0);
  }
}

// Collecting: an NPC found by its key name is the role collected from (the
// player turns to it), "harvest" and a missing name are the local
// player's special values, and an unknown name changes nothing.
TEST_F(SkillBindingsNetTest, CollectingNamesTheNpcByItsKeyName) {
  constexpr uint32_t kSmithId = 1000000301;
  ASSERT_NE(testview::place(link, kSmithId, testview::kSmith, at(12, 10),
                            testserver::RemoteCreature::Npc),
            nullptr);
  local->setDirection({0, 1});
  run("UI_CollectToRoleID('smith')");
  EXPECT_EQ(local->_nToCollectRoleID, kSmithId);
  EXPECT_GT(local->getDirection().x, 0) << "turned east, to the smith";
  run("UI_CollectToRoleID('nobody')");
  EXPECT_EQ(local->_nToCollectRoleID, kSmithId);
  run("UI_CollectToRoleID('harvest')");
  EXPECT_EQ(local->_nToCollectRoleID, 1u);
  run("UI_CollectToRoleID()");
  EXPECT_EQ(local->_nToCollectRoleID, 0u);
}

// The title table's class filter follows the local player's class: a
// title bound to kind 2, 4 or 8 passes only for a warrior, a mage or a
// taoist; the others pass for everyone.
TEST_F(SkillBindingsNetTest, TheTitleFilterFollowsThePlayersClass) {
  testdb::DataKeyScope key;
  const std::string file = data().file("DB/TitleData.db");
  ASSERT_TRUE(testdb::buildFromSql(file, build_settings::kDataKey, R"sql(
CREATE TABLE TitleData(id INTEGER, name TEXT, att TEXT, desc TEXT, AnimaterId TEXT, Job INTEGER,
                       attr TEXT);
INSERT INTO TitleData VALUES (101, 'Any', 'a', 'd', '1', 0, '{}'), (102, 'One', 'a', 'd', '2', 1, '{}'),
  (103, 'Warrior', 'a', 'd', '3', 2, '{}'), (104, 'Three', 'a', 'd', '4', 3, '{}'),
  (105, 'Mage', 'a', 'd', '5', 4, '{}'), (106, 'Taoist', 'a', 'd', '6', 8, '{}');
)sql"));
  TitleMgr::getInstance()->initDB();
  RegistLuaDBData();
  run("function TitleIds() local ids = {} for i, t in ipairs(DB_GetAllTitle()) do "
      "ids[i] = t.id end return table.concat(ids, ',') end");
  const struct {
    int roleClass;
    const char* titles;
    const char* own;  // the class's own title by id, or nil
  } cases[] = {
      {2, "101,102,104,105", "Mage"}, {1, "101,102,103,104", "nil"}, {3, "101,102,104,106", "nil"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roleClass);
    local->setAttribute(ERA_ROLETYPE, c.roleClass);
    EXPECT_EQ(eval("TitleIds()"), c.titles);
    EXPECT_EQ(eval("(DB_GetTitleByID(105) or {}).name"), c.own);
  }
  std::filesystem::remove(file);
  TitleMgr::getInstance()->initDB();
}

}  // namespace
