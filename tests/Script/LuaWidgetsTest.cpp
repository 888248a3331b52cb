// The label and progress-bar bindings through real Lua: scripts make them
// in a window, bind them to the player's HP, and the host's updates show.
#include <gtest/gtest.h>

#include <string>

#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "support/UiTest.h"

namespace {

// Registers both groups of widget bindings after the base has set up Lua and the host, so that
// scripts can create widgets in a test window and bind them to the player's values.
class LuaWidgets : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegistLuaUI();
    RegistLuaOtherUI();
  }
  // Reads a Lua global as an engine object and pops it again, so the stack stays balanced. The
  // pointer is borrowed, and the tests check it before use.
  template <class T>
  T* global(const std::string& name) {
    lua_getglobal(L, name.c_str());
    auto* object = lua_get_objcet_as<T>(L, -1);
    lua_pop(L, 1);
    return object;
  }
};

TEST_F(LuaWidgets, AScriptsHpBarAndTextFollowThePlayersHp) {
  run("hud = TestWindow('HUD', true)"
      "bar = UI_ProgressCreate('HUD', 'hp', hud, '', 1, 10, 2, '')"
      "text = UI_TextCreate('HUD', 'hpText', hud, 0, 14, 'HP', '(255,0,0)', '(0,0,0)')"
      "UI_BindHPNode('HUD', bar) UI_BindHPText('HUD', text, 0)");
  auto* bar = global<LuaProgressNormalUI>("bar");
  auto* text = global<ZrLabel>("text");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(bar->getContentSize(), engine::Size(20, 5));
  EXPECT_EQ(text->getString(), "HP");
  EXPECT_EQ(text->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(text->getAnchorPoint(), engine::Vec2(0, 0.5f));
  EXPECT_FLOAT_EQ(text->getTTFConfig().fontSize, 14);
  EXPECT_EQ(text->getOutlineSize(), 1);
  // One update reaches both bound widgets: the text shows current and maximum as they are, and the
  // bar shows 880 * 100 / 1000 = 88 percent.
  host->UpdateUIMyHp(880, 1000);
  EXPECT_EQ(text->getString(), "880/1000");
  EXPECT_EQ(bar->GetProgressPercent(), 88);
}

TEST_F(LuaWidgets, CreatesAnswerZeroForABadParentOrAWindowThatIsNotOpen) {
  run("hud = TestWindow('HUD', true) gone = TestWindow('Gone', true)");
  // The pointer is taken while the node is alive. Removal and the end of the frame then destroy
  // it, and the Lua variable gone is left with a dead handle for the calls below.
  engine::Node* gone = global<engine::Node>("gone");
  gone->removeFromParent();
  tick(0);
  for (const char* call : {"UI_ProgressCreate('Nowhere', 'b', hud, '', 1, 30, 8, '')",
                           "UI_ProgressCreate('HUD', 'b', gone, '', 1, 30, 8, '')",
                           "UI_ProgressCreate('HUD', 'b', 12345, '', 1, 30, 8, '')",
                           "UI_TextCreate('HUD', 't', gone, 0, 14, 'x', '', '')"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(eval(call), "0");
  }
  EXPECT_NE(eval("UI_TextCreate('Nowhere', 't', hud, 1, 14, 'x', '', '')"), "0")
      << "a label is made for a window that is not open";
}

TEST_F(LuaWidgets, ColoursAreThreeNumbersInParenthesesEachKeepingItsLowByte) {
  struct Case {
    const char* text;
    engine::Color3B colour;
  };
  // Without parentheses the text is not read and the colour stays white. A missing third number
  // leaves blue at 255, and 300 keeps only its low byte, 300 - 256 = 44.
  for (const Case& c :
       {Case{"(1,2,3)", {1, 2, 3}}, Case{"255,0,0", {255, 255, 255}},
        Case{"(10,20)", {10, 20, 255}}, Case{"(300,0,0)", {44, 0, 0}}, Case{"", {255, 255, 255}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(colorOfText(c.text), c.colour);
  }
}

TEST_F(LuaWidgets, TheScriptHostCallsLuaWithWidgetsAsHandlesInEachForm) {
  // Makes F a recorder, so that each call below can be compared as text with its arguments in
  // order.
  run("Recorders('F')");
  engine::Node* a = kept(engine::Node::create());
  engine::Node* b = kept(engine::Node::create());
  engine::Node* c = kept(engine::Node::create());
  scriptHost().CallFunc("F", a, 7);
  scriptHost().CallFunc("F", a, std::string("text"));
  scriptHost().CallFunc("F", a, 1, 2);
  // 9007199254740993 is 2^53 + 1, which a double cannot hold. The number reaches Lua as a double,
  // so it arrives as 9007199254740992; larger ids passed this way lose their last digits.
  scriptHost().CallFunc("F", a, b, c, 3, int64_t{9007199254740993});
  const std::string h = handle(a);
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "F(" + h + ",7)", "F(" + h + ",text)", "F(" + h + ",1,2)",
                         "F(" + h + "," + handle(b) + "," + handle(c) + ",3,9007199254740992)"}));
}

}  // namespace
