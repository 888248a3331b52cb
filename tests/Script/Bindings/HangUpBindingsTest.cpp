// The hang-up globals through the real host: the rows of
// Script/RegisterLuaHangUp.lua, with the skill manager's switch reaching
// the script through the managers' script face, and the roles, map and
// world answering from the recorded faces.
#include <gtest/gtest.h>

#include "FightRows.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppToLuaHangUp.h"
#include "Script/ManagerFaces.h"
#include "support/ManagerFaces.h"
#include "support/UiTest.h"

namespace {

testfaces::RecordedFaces* g_faces = nullptr;

class HangUpBindings : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fightrows::addFixtures();
    faces.localId = 0x1234;
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());
    g_faces = &faces;
    RegisterLuaHangUp();
    lua->RegFunc("T_Busy", busy);
    lua->RegFunc("T_Pick", pick);
    ASSERT_EQ(lua->ToExeFile("Script/FightRows.lua"), 1);
  }
  void TearDown() override {
    SkillManager::getInstance()->setHangUp(false, 0);
    SetHangUpStatusFunc("");
    GroundItemManager* ground = GroundItemManager::getInstance();
    ground->setLandPickItem(0, 1.0f, 200);
    ground->bingPickItemTarget("", "", 0);
    g_faces = nullptr;
    testfaces::RecordedFaces::unregisterAll();
    UiTest::TearDown();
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

  static int busy(lua_State* L) {
    g_faces->attributes[LuaGetInt(L, 1)] = LuaGetInt(L, 2);
    return 0;
  }
  static int pick(lua_State* L) {
    const GroundItemManager* ground = GroundItemManager::getInstance();
    lua_newtable(L);
    LUA_PUSH_S_NUMBER(L, "range", ground->pickRange());
    LUA_PUSH_S_NUMBER(L, "limit", ground->pickCountLimit());
    lua_pushnumber(L, ground->pickInterval());
    lua_setfield(L, -2, "interval");
    lua_pushnumber(L, ground->removeTime());
    lua_setfield(L, -2, "time");
    LUA_PUSH_S_STRING(L, "layer", ground->removeTargetLayer());
    LUA_PUSH_S_STRING(L, "node", ground->removeTargetNode());
    return 1;
  }

  testfaces::RecordedFaces faces;
};

TEST_F(HangUpBindings, EveryRowOfTheHangUpTable) { runRows("Script/RegisterLuaHangUp.lua"); }

}  // namespace
