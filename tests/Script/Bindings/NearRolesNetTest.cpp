// The nearby-role globals over the roles the test server places in view:
// the near-player list read after one of its players left view and its
// pooled object went to another role (the entry gives the default table,
// never the other role), and the monster and NPC lists.
#include <gtest/gtest.h>

#include <string>

#include "Role/NPC.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "support/CreatureNetTest.h"
#include "testserver/RemoteRoles.h"

namespace {

using testserver::RemoteCreature;
using testserver::RemoteCreatures;
using testserver::RemotePlayer;
using testserver::RemoteRoles;

// Adds a Lua state with the nearby-role globals to the network fixture. The state is a singleton,
// made on first use after the base is set up and destroyed before the base goes down, so each test
// starts with a fresh one.
class NearRolesNetTest : public testrole::CreatureNetTest {
 protected:
  void SetUp() override {
    CreatureNetTest::SetUp();
    RegistLuaTeamData();
  }
  void TearDown() override {
    LuaControl::DestroyInstance();
    CreatureNetTest::TearDown();
  }
  static std::string eval(const std::string& expression) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    // Wrapping in tostring lets numbers, texts and nil all be compared as text.
    const std::string code = "return tostring(" + expression + ")";
    if (luaL_dostring(L, code.c_str()) != 0) {
      // A script error is recorded as a failure and the empty text returned, so the test goes on
      // to its other checks.
      ADD_FAILURE() << lua_tostring(L, -1);
      lua_pop(L, 1);
      return "";
    }
    std::string value = lua_tostring(L, -1);
    lua_pop(L, 1);
    return value;
  }
  RemotePlayer player(uint32_t id, int level) const {
    RemotePlayer p;
    p.id = id;
    p.x = at.x;
    p.z = at.y;
    p.level = level;
    p.sex = 0;
    p.classType = 2;
    return p;
  }
  // The text of a Lua function, to be followed by an index in brackets. The square brackets make
  // an empty guild name visible as [].
  static constexpr const char* kEntry =
      "(function(i) local p = UI_GetNearPlayerInfo(i) "
      "return p.RoleID .. ' ' .. p.Level .. ' ' .. p.Sex .. ' ' .. p.ClassEx .. ' [' .. "
      "p.GuildName .. ']' end)";
};

TEST_F(NearRolesNetTest, AnEntryWhoseRoleLeftViewGivesTheDefaultEvenWhenItsObjectServesAnother) {
  ASSERT_NE(appear<Role>(RemoteRoles::appearance(player(101, 30)), 101), nullptr);
  ASSERT_NE(appear<Role>(RemoteRoles::appearance(player(102, 31)), 102), nullptr);
  frame(0.1f);
  EXPECT_EQ(eval("UI_GetNearPlayerCount()"), "2");
  EXPECT_EQ(eval(std::string(kEntry) + "(0)"), "101 30 0 2 []");
  EXPECT_EQ(eval(std::string(kEntry) + "(1)"), "102 31 0 2 []");

  ASSERT_TRUE(link.deliver({RemoteRoles::removal({101})}));
  frame(0.1f);
  // Player 101 has to be gone before 103 appears, so that its pooled object is free to serve the
  // newcomer.
  ASSERT_EQ(roles->findRoleOny(101), nullptr);
  ASSERT_NE(appear<Role>(RemoteRoles::appearance(player(103, 50)), 103), nullptr);
  frame(0.1f);
  // Entry 0 still stands for player 101. It must give the default, with Sex 1, and not 103's level
  // 50.
  EXPECT_EQ(eval(std::string(kEntry) + "(0)"), "0 0 1 0 []") << "the list the last count built";
  EXPECT_EQ(eval(std::string(kEntry) + "(1)"), "102 31 0 2 []");
  EXPECT_EQ(eval(std::string(kEntry) + "(2)"), "0 0 1 0 []");
  // Counting builds the list anew: 102 moves up to entry 0 and 103 becomes entry 1.
  EXPECT_EQ(eval("UI_GetNearPlayerCount()"), "2");
  EXPECT_EQ(eval(std::string(kEntry) + "(0)"), "102 31 0 2 []");
  EXPECT_EQ(eval(std::string(kEntry) + "(1)"), "103 50 0 2 []");
}

TEST_F(NearRolesNetTest, MonstersAndNpcsInRangeNearestFirstWithNpcNamesInUtf8) {
  ASSERT_NE(appear<Role>(RemoteCreatures::appearance(creature(3001, 2001)), 3001), nullptr);
  RemoteCreature smith = creature(3002, 2501, RemoteCreature::Npc);
  ASSERT_NE(appear<NPC>(RemoteCreatures::appearance(smith), 3002), nullptr);
  frame(0.1f);
  // Both creatures are in view, but each list holds only its own kind: 3001 here and 3002 among
  // the NPCs.
  EXPECT_EQ(eval("table.concat(UI_GetNearMonsterList(5), ',')"), "3001");
  const std::string npcName = roles->findRoleOny(3002)->getNameUtf8();
  EXPECT_EQ(eval("#UI_GetNearNPCList(5)"), "1");
  EXPECT_EQ(eval("UI_GetNearNPCList(5)[1].ID"), "3002");
  EXPECT_EQ(eval("UI_GetNearNPCList(5)[1].Name"), npcName);
  // The answer is an empty table and not nil, whose length Lua could not take.
  EXPECT_EQ(eval("#UI_GetNearNPCList(-1)"), "0");
}

}  // namespace
