// The skill-setting window's globals through the real host: the rows of
// Script/RegistLuaUI_SkillSet.lua, then a slot made by a script and
// dragged onto the bar by touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "FightRows.h"
#include "ZrExtend/ZrSkillSetNode.h"

namespace {

using screens::BindingsTest;

// Runs the skill-slot globals against real nodes and reads the results back through Lua. SetUp
// registers a helper that exposes a slot's C++ fields and then loads the row script, so both are
// ready before a test runs its rows. The drag test builds a window in a script, sends touches
// through the input and finds the callback's arguments among the recorded calls.
class SkillSetBindings : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    fightrows::addFixtures();
    lua->RegFunc("T_SkillSlot", slotState);
    ASSERT_EQ(lua->ToExeFile("Script/FightRows.lua"), 1);
  }

  // Returns no value when the argument is not a ZrSkillSetNode, so a script that reads the result
  // gets nil instead of a table of defaults.
  static int slotState(lua_State* L) {
    auto* slot = dynamic_cast<ZrSkillSetNode*>(lua_get_objcet_as<engine::Node>(L, 1));
    if (!slot) return 0;
    lua_newtable(L);
    // The value is pushed on top of the new table, which puts the table at -2; lua_setfield pops
    // the value and leaves the table on top for the next field and the return.
    auto text = [&](const char* key, const std::string& value) {
      lua_pushlstring(L, value.data(), value.size());
      lua_setfield(L, -2, key);
    };
    auto number = [&](const char* key, double value) {
      lua_pushnumber(L, value);
      lua_setfield(L, -2, key);
    };
    text("block", slot->m_strBlockPic);
    text("front", slot->m_strFrontPic);
    number("scaleX", slot->m_fScaleWidth);
    number("scaleY", slot->m_fScaleHight);
    number("owner", slot->m_OwnerLayer ? 1 : 0);
    return 1;
  }
};

TEST_F(SkillSetBindings, EveryRowOfTheSkillSetTable) { runRows("Script/RegistLuaUI_SkillSet.lua"); }

TEST_F(SkillSetBindings, ASlotDraggedOntoTheBarReachesTheWindowsSkillFunction) {
  run("Recorders('Rows.Skill')");
  run(R"lua(
    function Rows.Skill(copy, x, y) Record('Rows.Skill', T_Node(copy) ~= nil, x, y) end
    UI_WndCreate('SkillSet', 5, 0)
    frame = UI_MainFrameCreate('SkillSet', 'main', 0, '200100010007101,9', 200, 200)
    UI_SetAchPoint(frame, 0, 0)
    UI_SetPostion(frame, 100, 100)
    UI_LayerSetTake('SkillSet', 1)
    UI_LayerSetSkillLua('SkillSet', 'Rows.Skill')
    UI_WndShow('SkillSet', 0)
    slot = UI_SkillSetBoxCreate('SkillSet', 'slot', frame, {ScaleX = 76, ScaleY = 76})
    UI_SetPostion(slot, 150, 150)
    UI_SkillSetBoxSetID(slot, 4)
    UI_SkillSetBoxSetSkill(slot, 120300)
  )lua");
  // Drops what was recorded while the window was built, so the comparison below sees the drag
  // alone.
  clearCalls();
  tick(0);
  // The frame stands at 100 and the slot at 150 inside it, so the touch begins on the slot at 100
  // + 150 = 250 on both axes. The release point (10, 20) is what the callback must receive as x
  // and y.
  input()->touchBegan(1, engine::Vec2(250, 250));
  input()->touchMoved(1, engine::Vec2(260, 260));
  input()->touchEnded(1, engine::Vec2(10, 20));
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Skill(true,10,20)"});
}

}  // namespace
