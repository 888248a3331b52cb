// The player's, the skills' and the fight's globals before the world:
// without a local player the getters push their defaults and the bindings
// that act on the player do nothing.
#include <gtest/gtest.h>

#include "GameLogic/SkillManager.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "support/UiTest.h"

namespace {

// Calls the bindings' globals with a role manager that holds no local player, and compares what
// they push or change. SetUp puts a fresh role manager in place and checks that it has no player
// before it registers the globals. One test turns each getter's results into a single text, while
// the other runs the acting bindings in a row and reads their effect back from the managers.
class BeforeTheWorld : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RoleManager::destroyInstance();
    ASSERT_EQ(RoleManager::getInstance()->getLocalPlayer(), nullptr);
    RegistLuaData();
    RegistLuaSkillData();
    RegisterLuaHangUp();
  }
  void TearDown() override {
    // The hang-up state sits in a singleton that this fixture never recreates, so it is switched
    // off here to keep it from reaching a later test.
    SkillManager::getInstance()->setHangUp(false, 0);
    RoleManager::destroyInstance();
    UiTest::TearDown();
  }
  // Every result of the call, as texts joined by ",".
  std::string results(const std::string& call) {
    // The count comes from select('#', ...) because a nil result would make the table's length
    // unreliable. A lone nil gives "nil", an empty table "table0", and a call that pushes nothing
    // gives "".
    run("local r = {n = 0} local function keep(...) r = {n = select('#', ...), ...} end keep(" +
        call +
        ") local t = {} for i = 1, r.n do t[i] = type(r[i]) == 'table' and "
        "('table' .. #r[i]) or tostring(r[i]) end __r = table.concat(t, ',')");
    return eval("__r");
  }
};

TEST_F(BeforeTheWorld, TheGettersPushTheirDefaults) {
  const struct {
    const char* call;
    const char* want;
  } cases[] = {
      {"UI_GetSelfPlayerInfo('HP')", "0"},
      {"UI_GetSelfPlayerInfo('Name')", "0"},
      {"UI_GetSelfPlayerAttr()", "table0"},
      {"next(UI_GetSelfPlayerAttr())", "nil"},
      {"UI_GetSelfPlayerOneAttr(9)", "0"},
      {"UI_GetSelfChangeAttr()", "table0"},
      {"UI_GetLocalPlayerPos(1)", "0,0"},
      {"UI_GetPlayerInfoByID('HP', 7)", "0"},
      {"UI_GetSelectRoleInfo()", "0,0,,0,,,0"},
      {"UI_GetSelectRoleHP()", "100,100"},
      {"UI_GetAutoPlayState()", "0"},
      {"UI_GetSkillDataNum()", "0"},
      {"UI_GetSkillDataByIndex(0)", ""},
      {"UI_GetSkillCanUseNum()", "0"},
      {"UI_GetTouchSkill()", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(results(c.call), c.want) << c.call;
}

TEST_F(BeforeTheWorld, TheBindingsThatActOnThePlayerDoNothing) {
  run("UI_SetAutoPlayState(1) UI_DoAttack(0) UI_DoUseSkill(15001) UI_SelectTarget(1) "
      "UI_ChangeTarget() UI_PickupItem() UI_CollectToRoleID('harvest') UI_SetTouchSkill(5)");
  EXPECT_FALSE(SkillManager::getInstance()->getHangUp());
  EXPECT_EQ(RoleManager::getInstance()->getSelectedRole(), 0u);
}

}  // namespace
