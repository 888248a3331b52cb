// RegistLuaUI's globals through the real host: the table of rows in
// Script/RegistLuaUI.lua, then what only touches, frames and the log
// show: windows' Lua functions reached by taps, the "~LUAUI=" commands
// and their refusals, a cleared frame tapped afterwards, button clicks,
// count-downs and picture numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "BindingsFixture.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrPicNumber.h"
#include "ZrExtend/ZrSkillSetNode.h"

namespace {

using screens::BindingsTest;

// Checks the window globals by running Lua chunks and then acting as the player and the clock
// would. In the usual path a chunk creates a window and its nodes, the test fetches the C++
// objects through host or global, tick advances the scene, and touches go in through input() or
// tap. Lua functions made by Recorders note their name and arguments, and calls() returns these
// notes as text such as "Rows.Click()". WindowTouches prepares the recorders and a Script folder
// for tests that write their own scripts; clearCalls separates the steps within a test.
TEST_F(BindingsTest, EveryRowOfTheScreenBindingsTable) { runRows("Script/RegistLuaUI.lua"); }

// A small binding in the shape of the real ones: it checks its argument, reserves stack space and
// only then pushes its result. Argument 1 is not looked at.
int raisesForTable(lua_State* L) {
  if (!lua_istable(L, 2)) return LuaArgumentError(L, "UI_Test", 2, "a table");
  LuaReserve(L, 3, "UI_Test");
  lua_pushinteger(L, 1);
  return 1;
}

TEST_F(BindingsTest, AnArgumentErrorNamesTheBindingAndTheArgument) {
  lua->RegFunc("UI_Test", raisesForTable);
  // pcall returns false and then the message, so select(2, ...) picks the message. The second
  // argument is the number 2, which is not a table.
  EXPECT_EQ(eval("select(2, pcall(UI_Test, 1, 2))"), "UI_Test: argument 2 must be a table");
  EXPECT_EQ(eval("UI_Test(1, {})"), "1");
}

// Adds the Script folder and a recorder for each function name the tests hand to windows, buttons
// and timers. The list is cleared once they are set up, so each test starts with no calls.
class WindowTouches : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    std::filesystem::create_directories(folder.file("Script"));
    run("Recorders('Rows.Click', 'Rows.Close', 'Rows.Clicked', 'Rows.End', 'Opened')");
    clearCalls();
  }
};

TEST_F(WindowTouches, ATapInThePenetrateAreaCallsTheClickOrInTouchHideTheCloseFunction) {
  run(R"lua(
    UI_WndCreate('Mask', 5, 0)
    UI_MainFrameCreate('Mask', 'main', 0, '200100010007001', 960, 640)
    UI_SetPenetrateArea('Mask', 100, 100, 50, 50)
    UI_LayerLClickEvent('Mask', 'Rows.Click')
    UI_LayerSetCloseLua('Mask', 'Rows.Close')
    UI_WndShow('Mask', 0)
  )lua");
  // The area starts at 100, 100 and measures 50 by 50, so 120, 120 lies inside it. After
  // UI_SetPopLayer the very same tap must call the close function and no longer the click
  // function.
  tap(120, 120);
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Click()"});
  clearCalls();
  run("UI_SetPopLayer('Mask')");
  tap(120, 120);
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Close()"});
}

TEST_F(WindowTouches, ADroppedSlotCallsTheAcceptFunctionWithTheLiveCopysHandle) {
  run(R"lua(
    Rows = Rows or {}
    function Rows.Accept(copy, x, y) Record('Rows.Accept', T_Node(copy) ~= nil, x, y) end
    UI_WndCreate('Drag', 5, 0)
    frame = UI_MainFrameCreate('Drag', 'main', 0, '200100010007101,9', 200, 200)
    UI_SetAchPoint(frame, 0, 0)
    UI_SetPostion(frame, 100, 100)
    UI_LayerSetTake('Drag', 1)
    UI_LayerSetAccept('Drag', 'Rows.Accept')
    UI_WndShow('Drag', 0)
  )lua");
  ZrLayer* window = host->GetUsedLayer("Drag");
  engine::Node* frame = global<engine::Node>("frame");
  ASSERT_TRUE(window && frame);
  tagStallGoodsInfo record{.n64_Serial = 7, .typeID = 1001};
  // The slot sits at 90, 50 in a frame whose lower left corner is at 100, 100, so the touch has to
  // begin at 190, 150.
  ItemNode* slot = ItemNode::create(window, nullptr);
  slot->setPosition(90, 50);
  slot->m_iBoxID = 2;
  slot->_EnableTake = true;
  frame->addChild(slot);
  slot->initWithItem(&record, false);
  tick(0);
  input()->touchBegan(1, engine::Vec2(190, 150));
  // The drag begins with a short move of 10 in each direction before the long one to the drop
  // point.
  input()->touchMoved(1, engine::Vec2(200, 160));
  input()->touchMoved(1, engine::Vec2(500.7f, 40.2f));
  input()->touchEnded(1, engine::Vec2(500.7f, 40.2f));
  // The drop point 500.7, 40.2 arrives as 500 and 40: the fraction is cut off, as rounding would
  // give 501. The true comes from T_Node(copy), which finds the dragged copy still alive during
  // the call.
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Accept(true,500,40)"});
  // The slot was filled from the local record, so it leaves the scene while that record still
  // exists.
  slot->removeFromParent();
  tick(0);
}

TEST_F(WindowTouches, ADroppedSkillSlotCallsTheSkillFunctionWithTheLiveCopysHandle) {
  run(R"lua(
    Rows = Rows or {}
    function Rows.Skill(copy, x, y) Record('Rows.Skill', T_Node(copy) ~= nil, x, y) end
    UI_WndCreate('Skills', 5, 0)
    frame = UI_MainFrameCreate('Skills', 'main', 0, '200100010007101,9', 200, 200)
    UI_SetAchPoint(frame, 0, 0)
    UI_SetPostion(frame, 100, 100)
    UI_LayerSetTake('Skills', 1)
    UI_LayerSetSkillLua('Skills', 'Rows.Skill')
    UI_WndShow('Skills', 0)
  )lua");
  ZrLayer* window = host->GetUsedLayer("Skills");
  engine::Node* frame = global<engine::Node>("frame");
  ASSERT_TRUE(window && frame);
  ZrSkillSetNode* slot = ZrSkillSetNode::create(window, nullptr);
  slot->setPosition(150, 150);
  slot->m_iBoxID = 4;
  slot->initWithSkillItem(120300);
  frame->addChild(slot);
  tick(0);
  // The frame's corner at 100, 100 plus the slot's 150, 150 gives 250, 250. The drop at 10, 20 is
  // far from the slot and is what the function receives.
  input()->touchBegan(1, engine::Vec2(250, 250));
  input()->touchMoved(1, engine::Vec2(260, 260));
  input()->touchEnded(1, engine::Vec2(10, 20));
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Skill(true,10,20)"});
}

TEST_F(WindowTouches, AConstantWindowOpenedAgainDoesNotRunItsScriptTwice) {
  // Running the file adds one to Runs, so Runs counts how often the script was executed, apart
  // from how often the window was opened.
  std::ofstream(folder.file("Script/Counted.lua")) << R"lua(
    Runs = (Runs or 0) + 1
    Counted = {}
    function Counted.Open()
      UI_WndCreate('Counted', 5, 1)
    end
  )lua";
  run("UI_OpenLuaWnd('Counted', 'Counted.Open', 'Counted')");
  ASSERT_NE(host->GetUsedLayer("Counted"), nullptr);
  EXPECT_TRUE(host->GetUsedLayer("Counted")->isVisible());
  run("UI_WndHide('Counted', 0)");
  // The window was hidden but still exists, so it is shown again without loading the script; Runs
  // stays at 1.
  run("UI_OpenLuaWnd('Counted', 'Counted.Open', 'Counted')");
  EXPECT_EQ(eval("Runs"), "1");
  EXPECT_TRUE(host->GetUsedLayer("Counted")->isVisible());
  EXPECT_EQ(eval("UI_WndExist('Counted')"), "1");
  run("UI_OpenLuaWnd('../Counted', 'Counted.Open', 'Other')");
  EXPECT_EQ(eval("Runs"), "1") << "a name with a separator runs nothing";
}

TEST_F(WindowTouches, TheScriptWindowCommands) {
  std::ofstream(folder.file("Script/Cmd.lua")) << R"lua(
    Ran = (Ran or 0) + 1
    Cmd = {}
    function Cmd.Open(...)
      Record('Cmd.Open', ...)
      UI_WndCreate('CmdWnd', 5, 0)
    end
  )lua";
  // A single extra field becomes the function's argument, while two extra fields leave it without
  // any. Empty window and script fields still call the function; that case relies on the Cmd table
  // loaded by the cases before it, so the order matters. A command without a function, or one that
  // does not stand at the start of the text, gives 0 and calls nothing.
  const struct {
    const char* text;
    int result;
    std::vector<std::string> calls;
  } cases[] = {
      {"~LUAUI=CmdWnd,Cmd,Cmd.Open", 1, {"Cmd.Open()"}},
      {"~LUAUI=CmdWnd,Cmd,Cmd.Open,12", 1, {"Cmd.Open(12)"}},
      {"~LUAUI=CmdWnd,Cmd,Cmd.Open,1,2", 1, {"Cmd.Open()"}},
      {"~LUAUI=,,Cmd.Open", 1, {"Cmd.Open()"}},
      {"~LUAUI=CmdWnd,Cmd", 0, {}},
      {"~LUAUI=CmdWnd", 0, {}},
      {"say ~LUAUI=CmdWnd,Cmd,Cmd.Open", 0, {}},
      {"~LUAUI", 0, {}},
  };
  for (const auto& c : cases) {
    clearCalls();
    EXPECT_EQ(DoNewLua(c.text), c.result) << c.text;
    EXPECT_EQ(calls(), c.calls) << c.text;
  }
  // The first three cases name the script Cmd and the fourth leaves it empty, which makes 3. The
  // check has to stand before the next command, which names the script again.
  EXPECT_EQ(eval("Ran"), "3") << "only the commands with a script ran it";
  EXPECT_EQ(DoNewLua("~LUAUI=CmdWnd,Cmd,Cmd.Open"), 1);
  ASSERT_NE(host->GetUsedLayer("CmdWnd"), nullptr);
  EXPECT_TRUE(host->GetUsedLayer("CmdWnd")->isVisible()) << "opened again after the call";
  run("UI_DoOpenLua('~LUAUI=,,Cmd.Open,7')");
  // Only the last call is compared, because the list already holds the one from the command above.
  EXPECT_EQ(calls().back(), "Cmd.Open(7)");
}

TEST_F(WindowTouches, ACommandOutsideTheGamesScriptsRunsNothingAndSaysSo) {
  std::ofstream(folder.file("Other.lua")) << "Escaped = true";
  // Native sits in a script's table but is a C++ binding, so this case shows that being reached
  // through such a table is not enough to be called.
  run("Game = { Native = UI_WndExist }");
  // Two cases name a script with a path separator, and the other four name a library function or a
  // binding where a script's own Lua function is expected.
  const char* refused[] = {"~LUAUI=,../Other,Cmd.Open", "~LUAUI=,a/b,Cmd.Open",
                           "~LUAUI=,,os.execute,ls",    "~LUAUI=,,string.rep,x",
                           "~LUAUI=,,Game.Native,x",    "~LUAUI=,,loadstring,Escaped=true"};
  for (const char* text : refused) {
    // Made anew for each command, so the count of one refusal belongs to that command alone.
    android::LogCapture log;
    clearCalls();
    // The result is 1 although nothing runs: the text is still recognised as a window command,
    // unlike the malformed ones that give 0.
    EXPECT_EQ(DoNewLua(text), 1) << text;
    EXPECT_EQ(log.count("refused"), 1u) << text;
    EXPECT_TRUE(calls().empty()) << text;
  }
  // Escaped would be true if either Other.lua or the loadstring text had run.
  EXPECT_EQ(eval("Escaped"), "nil");
}

TEST_F(WindowTouches, AClearedFrameLeavesNoStaleNodeInItsWindowsLists) {
  run(R"lua(
    UI_WndCreate('Cleared', 5, 0)
    frame = UI_MainFrameCreate('Cleared', 'main', 0, '200100010007001', 300, 300)
    holder = UI_MainFrameCreate('Cleared', 'holder', 1, '200100010007101,9', 300, 300)
    button = UI_BtnCreate('Cleared', 'ok', holder, 'OK', '', '', '', '', '200100010008000', 0)
    UI_AddTouchFrame('Cleared', button)
    UI_LayerLClickEvent('Cleared', 'Rows.Click')
    UI_WndShow('Cleared', 0)
  )lua");
  ZrLayer* window = host->GetUsedLayer("Cleared");
  engine::Node* holder = global<engine::Node>("holder");
  ASSERT_TRUE(window && holder);
  // The text and the slot are each entered twice, in the window's own list and under a name in the
  // host, and the button is a touch frame as well as a named node. Clearing the holder has to undo
  // all of these entries, or a later lookup or tap would reach a node that is gone.
  MultiText* text = MultiText::create(engine::Color3B(255, 255, 255), 14, 200);
  holder->addChild(text);
  window->AddMultiText(text);
  host->AddNodeInfo("Cleared", "rich", text);
  ItemNode* slot = ItemNode::create(window, nullptr);
  holder->addChild(slot);
  window->AddItemNode(slot);
  host->AddNodeInfo("Cleared", "slot", slot);
  tick(0);

  run("UI_NodeClear(holder)");
  tick(0);
  EXPECT_EQ(eval("UI_GetNode('Cleared', 'ok')"), "0");
  EXPECT_EQ(eval("UI_GetNode('Cleared', 'rich')"), "0");
  EXPECT_EQ(eval("UI_GetNode('Cleared', 'slot')"), "0") << "the slot left the window";
  // The tap makes the window go through its touch handling after the nodes were removed, which a
  // lookup by name alone would not exercise.
  tap(20, 20);
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Click()"})
      << "the tap reaches the window's function past the cleared nodes";
}

TEST_F(WindowTouches, AButtonsClickCallsItsFunctionWithItsHandle) {
  run(R"lua(
    UI_WndCreate('Clicks', 5, 0)
    frame = UI_MainFrameCreate('Clicks', 'main', 0, '200100010007001', 300, 300)
    button = UI_BtnCreate('Clicks', 'ok', frame, 'OK', '', '', '', '', '200100010008000', 0)
    UI_SetPostion(button, 100, 100)
    UI_BtnSetEvent(button, 'Rows.Clicked')
    UI_WndShow('Clicks', 0)
  )lua");
  ZrButton* button = global<ZrButton>("button");
  ASSERT_NE(button, nullptr);
  tick(0);
  // The zero point converted this way is the button's anchor point in world coordinates, so the
  // tap follows the button wherever the frame puts it.
  input()->tap(1, button->convertToWorldSpaceAR(engine::Vec2::ZERO));
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Clicked(" + handle(button) + ")"});
  EXPECT_EQ(eval("UI_BtnTouchTest(button, button)"), "true");
  EXPECT_EQ(eval("UI_BtnTouchTest(button, frame)"), "true");
  // The label stands at 280, 280, well away from the button at 100, 100, and the test must be
  // false whichever of the two comes first.
  run("label = UI_TextCreate('Clicks', 'l', frame, 0, 14, 'far', '', '') UI_SetPostion(label, 280, "
      "280)");
  EXPECT_EQ(eval("UI_BtnTouchTest(button, label)"), "false");
  EXPECT_EQ(eval("UI_BtnTouchTest(label, button)"), "false");
}

TEST_F(WindowTouches, ACountDownShowsEachSecondAndCallsItsEndFunction) {
  run(R"lua(
    UI_WndCreate('Timer', 5, 0)
    frame = UI_MainFrameCreate('Timer', 'main', 0, '200100010007001', 300, 300)
    t = UI_TimeTextCreate('Timer', 't', frame, 14, '', 0, 3, 'Rows.End')
    u = UI_TimeTextCreate('Timer', 'u', frame, 14, '', 0, 3, '')
  )lua");
  ZrLabel* t = global<ZrLabel>("t");
  ZrLabel* u = global<ZrLabel>("u");
  ASSERT_TRUE(t && u);
  EXPECT_EQ(t->getString(), "00:00:03");
  // Type 1 shows the bare seconds and an empty text at zero, where the default keeps the form
  // 00:00:00. Both timers start at 3, so three ticks of one second bring both to their end.
  run("UI_TimeTextType(u, 1)");
  std::vector<std::string> shown, typed;
  for (int second = 0; second < 3; ++second) {
    tick(1.0f);
    shown.push_back(t->getString());
    typed.push_back(u->getString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:00:02", "00:00:01", "00:00:00"}));
  EXPECT_EQ(typed, (std::vector<std::string>{"2", "1", ""}));
  // Only t was given an end function, so the finished u adds no call, and t is reported once with
  // its own handle.
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.End(" + handle(t) + ")"});
}

TEST_F(WindowTouches, APictureNumberLaysOutItsDigitsOnceForTheSameText) {
  run(R"lua(
    UI_WndCreate('Digits', 5, 0)
    frame = UI_MainFrameCreate('Digits', 'main', 0, '200100010007001', 300, 300)
    p = UI_PicNumberCreate('Digits', 'p', frame, '200100010009000')
    UI_PicNumberSetStyle(p, 0)
    UI_PicNumberSetMunber(p, '-1a2')
  )lua");
  ZrPicNumber* number = global<ZrPicNumber>("p");
  ASSERT_NE(number, nullptr);
  engine::Node* pictures = number->getPicNode();
  ASSERT_EQ(pictures->getChildrenCount(), 3u) << "the letter is skipped";
  std::vector<float> xs;
  for (engine::Node* child : pictures->getChildren()) xs.push_back(child->getPositionX());
  const float minus = screens::kDigitWidth(2), one = screens::kDigitWidth(6);
  // Each picture starts where the one before it ends: the minus at 0, the 1 after the minus, the 2
  // after both widths. The skipped letter leaves no gap.
  EXPECT_EQ(xs, (std::vector<float>{0, minus, minus + one}));
  // Kept to tell a rebuild from a reuse: after the same text is set again, the first child must
  // still be this very node.
  engine::Node* first = pictures->getChildren().front();
  run("UI_PicNumberSetMunber(p, '-1a2')");
  EXPECT_EQ(pictures->getChildren().front(), first) << "the same text is laid out once";
  run("UI_PicNumberSetSpace(p, 5)");
  EXPECT_EQ(pictures->getChildren().front()->getPositionX(), 0);
  EXPECT_EQ(pictures->getChildren().at(1)->getPositionX(), minus) << "the gap waits for a layout";
  // With a picture for 'a' the text '-1a2' has four drawable characters. The style is set again
  // because the text itself has not changed and setting it once more would lay out nothing.
  run("UI_PicNumberSetPic(p, 'a', '200100010009005') UI_PicNumberSetStyle(p, 0)");
  EXPECT_EQ(pictures->getChildrenCount(), 4u) << "the letter has a picture now";
}

}  // namespace
