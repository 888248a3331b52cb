// The widget globals through the real host: the rows of
// Script/RegistLuaUI_Widgets.lua and Script/RegistLuaOtherUI_Boards.lua,
// then what only touches, frames and the world show: check boxes and
// skill buttons tapped and dragged, cool-downs and a closing circle run
// by frames, dials turned, message boxes answered, table views scrolled,
// tabs, sliders and drop-down lists used, boards fed by the world, the
// item tip's helpers and plain images from files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameUI/MessageBoxUi.h"
#include "Script/Bindings/DefineLuaOtherUIBoards.h"
#include "WidgetsFixture.h"
#include "ZrExtend/ItemNode.h"
#include "support/Command.h"

namespace {

using screens::WidgetsTest;

TEST_F(WidgetsTest, EveryRowOfTheWidgetBindingsTable) { runRows("Script/RegistLuaUI_Widgets.lua"); }

TEST_F(WidgetsTest, EveryRowOfTheBoardAndTipBindingsTable) {
  runRows("Script/RegistLuaOtherUI_Boards.lua");
}

// A shown window whose main frame covers the screen from the origin.
class WidgetTouches : public WidgetsTest {
 protected:
  // Rows has to exist before any test runs its script, since the recorders are fields such as
  // Rows.Box and Lua cannot set a field on nil. With the frame's anchor and position both zero, a
  // child's position in the frame is also its place on the screen.
  void SetUp() override {
    WidgetsTest::SetUp();
    run(R"lua(
      Rows = {}
      UI_WndCreate('Touch', 5, 0)
      frame = UI_MainFrameCreate('Touch', 'main', 0, '200100010007001', 960, 640)
      UI_SetAchPoint(frame, 0, 0)
      UI_SetPostion(frame, 0, 0)
      UI_WndShow('Touch', 0)
    )lua");
    // Each test starts from an empty record, whatever the set-up script caused to be called.
    clearCalls();
  }
  // The first point starts the touch, the last ends it, and only those between are sent as moves.
  // {from, to, to} is therefore a start, one move and an end at the same spot, while two points
  // would send no move. The list must not be empty, because front() and back() need an element.
  void drag(const std::vector<engine::Vec2>& points) {
    input()->touchBegan(1, points.front());
    // Written as i + 1 < size() rather than i < size() - 1, so the unsigned arithmetic cannot
    // wrap.
    for (size_t i = 1; i + 1 < points.size(); ++i) input()->touchMoved(1, points[i]);
    input()->touchEnded(1, points.back());
  }
  // A node's centre in world coordinates.
  static engine::Vec2 centre(engine::Node* node) {
    // Half the content size is a point in the node's own space, so the conversion holds whatever
    // anchor, position or parent the node has.
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
  }
  // The centre is worked out at the moment of the tap, so a node moved earlier in the test is
  // still hit.
  void tapOn(engine::Node* node) { input()->tap(1, centre(node)); }
  // Gives a widget's handle as text, the form in which the recorded calls show it, so expected
  // calls can be put together from the names of Lua globals.
  std::string h(const std::string& name) { return handle(global<engine::Ref>(name)); }
};

TEST_F(WidgetTouches, ACheckBoxTappedCallsItsFunctionAndASetCallsNothing) {
  run(R"lua(
    Recorders('Rows.Box')
    box = UI_CheckCreate('Touch', 'box', frame, '200100010009000', 0, '')
    UI_SetPostion(box, 100, 100)
    UI_CheckSetEvent(box, 'Rows.Box')
  )lua");
  tick(0);
  // Sets it on and then off, so both changes are seen to be silent and the box is left unticked
  // for the taps below.
  run("UI_CheckSetCheck(box, 1) UI_CheckSetCheck(box, 0)");
  EXPECT_TRUE(calls().empty());
  tapOn(global<engine::Node>("box"));
  tapOn(global<engine::Node>("box"));
  // The second argument is the state after the tap: 1 when the first tap ticks the box, 0 when the
  // second clears it.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Rows.Box(" + h("box") + ",1)",
                                               "Rows.Box(" + h("box") + ",0)"}));
}

// The mask shows the time left as a percentage of the total. With 4 of 10 seconds left it starts
// at 40, and two seconds later 2 of 10 gives 20. The button stays disabled until the time has run
// out.
TEST_F(WidgetTouches, ACoolDownEmptiesItsMaskOverItsTimeAndEnablesTheButton) {
  run(R"lua(
    b = UI_SkillBtnCreate('Touch', 'b', frame, '200100010008000')
    UI_SkillBtnSetMask(b, '200100010007001')
    UI_SkillBtnSetCDTime(b, 10, 4)
  )lua");
  auto* button = global<ZrButtonEx>("b");
  ASSERT_NE(button, nullptr);
  tick(0);
  EXPECT_NEAR(button->getCDTimeMask()->getPercentage(), 40, 0.01);
  // Twenty frames of a tenth make two seconds; the wider tolerance below allows for the rounding
  // of the added steps.
  for (int i = 0; i < 20; ++i) tick(0.1f);
  EXPECT_NEAR(button->getCDTimeMask()->getPercentage(), 20, 0.5);
  EXPECT_TRUE(button->isRunCDTime());
  EXPECT_FALSE(button->isEnabled());
  // This brings the sum to 4.5 seconds, past the 4 that were left, so the end of the cool-down has
  // surely been handled.
  for (int i = 0; i < 25; ++i) tick(0.1f);
  EXPECT_FALSE(button->isRunCDTime());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(button->getCDTimeMask()->isVisible());
  // Starting it again uses the total of 10 seconds, not the 4 that were left before: still running
  // after 5 seconds, finished after 10.5.
  run("UI_SkillBtnRunCDTime(b, 0)");
  tick(0);
  EXPECT_NEAR(button->getCDTimeMask()->getPercentage(), 100, 0.01);
  for (int i = 0; i < 50; ++i) tick(0.1f);
  EXPECT_TRUE(button->isRunCDTime()) << "a full ten seconds";
  for (int i = 0; i < 55; ++i) tick(0.1f);
  EXPECT_FALSE(button->isRunCDTime());
  // From 150 per cent over 15 seconds: full for the first five.
  run("UI_SkillBtnSetCDTime(b, 10, 15)");
  tick(0);
  // After 7.5 of the 15 seconds, 7.5 are left, which is 75 per cent of the total of 10. Spreading
  // one full mask over the 15 seconds would give 50 here instead.
  for (int i = 0; i < 75; ++i) tick(0.1f);
  EXPECT_NEAR(button->getCDTimeMask()->getPercentage(), 75, 0.5) << "above the total";
}

TEST_F(WidgetTouches, ABarPlaysToItsTargetOverTheTimeGiven) {
  run("bar = UI_ProgressCreate('Touch', 'b', frame, '200100010007001', 1, 100, 10, '')"
      "UI_ProgressPercentage(bar, 40, 100) UI_ProgressPlayTo(bar, 50, 1)");
  auto* bar = global<LuaProgressFrameUI>("bar");
  ASSERT_NE(bar, nullptr);
  // A frame of no length uses up none of the second, so the next one lands half way: 40 + (50 -
  // 40) / 2 = 45.
  tick(0);
  tick(0.5f);
  EXPECT_NEAR(bar->getBar()->getPercentage(), 45, 0.5);
  // The sum is now 1.1 seconds; the bar must stop at 50 and not run past it.
  tick(0.6f);
  EXPECT_NEAR(bar->getBar()->getPercentage(), 50, 0.01);
  run("UI_ProgressPlayTo(bar, -10, 1)");
  for (int i = 0; i < 12; ++i) tick(0.1f);
  EXPECT_NEAR(bar->getBar()->getPercentage(), 0, 0.01) << "-10 empties it";
}

// Allowing moves is not enough by itself: the button follows a finger only once UI_BtnSetEvent has
// been called, even with an empty name. The function then gets 0 when a touch starts, 2 when it
// ends on the button and 3 when it ends elsewhere.
TEST_F(WidgetTouches, ASkillButtonReportsItsTouchesAndDragsOnlyAfterItsFirstEvent) {
  run(R"lua(
    Recorders('Rows.Skill')
    b = UI_SkillBtnCreate('Touch', 'b', frame, '200100010008000')
    UI_SetPostion(b, 200, 200)
    UI_SkillBtnSetMove(b, 1)
  )lua");
  tick(0);
  auto* button = global<ZrButtonEx>("b");
  ASSERT_NE(button, nullptr);
  const engine::Vec2 start = button->getPosition();
  // Both points are taken once and used for two drags. That works because the first drag must
  // leave the button where it is, so the start point is still on it for the second.
  const engine::Vec2 from = centre(button);
  const engine::Vec2 to = from + engine::Vec2(20, 30);
  drag({from, to, to});
  EXPECT_EQ(button->getPosition(), start) << "no drag before the first UI_BtnSetEvent";
  run("UI_BtnSetEvent(b, '')");
  drag({from, to, to});
  EXPECT_EQ(button->getPosition(), start + engine::Vec2(20, 30)) << "an empty name installs it";
  EXPECT_TRUE(calls().empty());
  // Moving is switched off and the button put back, so that in the next drag the finger leaves the
  // button instead of carrying it along.
  run("UI_SkillBtnSetMove(b, nil) UI_SetPostion(b, 200, 200) UI_BtnSetEvent(b, 'Rows.Skill')");
  tick(0);
  tapOn(button);
  drag({centre(button), {900, 600}, {900, 600}});
  const std::string me = h("b");
  // The drag also sends a move to (900, 600), yet only its start and end are recorded.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"Rows.Skill(" + me + ",0)", "Rows.Skill(" + me + ",2)",
                                      "Rows.Skill(" + me + ",0)", "Rows.Skill(" + me + ",3)"}));
}

// Three links are made: to an image button, to a text and to the button itself. Only the image
// button answers a drop, and only when it is nearer than 400 units.
TEST_F(WidgetTouches, ADragEndingAwayHandsItToALinkedButtonBelow400Units) {
  run(R"lua(
    Recorders('Rows.Linked')
    b = UI_SkillBtnCreate('Touch', 'b', frame, '200100010008000')
    UI_SetAchPoint(b, 0, 0)
    UI_SetPostion(b, 100, 100)
    UI_BtnSetEvent(b, '')
    near = UI_BtnCreate('Touch', 'near', frame, '', '', '', '', '', '200100010008000')
    UI_BtnSetEvent(near, 'Rows.Linked')
    UI_SkillBtnLinkBtn(b, near)
    UI_SkillBtnLinkBtn(b, UI_TextCreate('Touch', 'l', frame, 0, 14, 'x', '', ''))
    UI_SkillBtnLinkBtn(b, b)
  )lua");
  auto* button = global<ZrButtonEx>("b");
  auto* linked = global<ZrButton>("near");
  ASSERT_TRUE(button && linked);
  tick(0);
  // The drop point in the image button's space is where the touch ended,
  // less the button's corner at (100, 100).
  const struct {
    float distance;
    bool clicked;
  } cases[] = {{399, true}, {400, false}};
  // About 283 units from the centre, so the touch ends well away from the button it began on.
  const engine::Vec2 drop = centre(button) + engine::Vec2(200, 200);
  const engine::Vec2 dropped = button->convertToNodeSpace(drop);
  for (const auto& c : cases) {
    // Without this the call from the 399 case would still be in the record when the 400 case
    // expects none.
    clearCalls();
    // Shifted along one axis only, so the distance to the drop point is exactly the case's number.
    linked->setPosition(dropped + engine::Vec2(0, c.distance));
    drag({centre(button), drop, drop});
    // A plain image button passes just its handle, with no touch code as a skill button does.
    const std::vector<std::string> want =
        c.clicked ? std::vector<std::string>{"Rows.Linked(" + h("near") + ")"}
                  : std::vector<std::string>{};
    EXPECT_EQ(calls(), want) << c.distance;
  }
}

// Showing a point replaces the areas added before it, which is why one shape is left after two
// were added. The radius then goes evenly from the first size to the second over the time given,
// and a new call takes the place of one still running.
TEST_F(WidgetTouches, AClosingCircleRunsThroughFramesAndASecondStopsTheFirst) {
  run(R"lua(
    k = UI_ClippingCreate('Touch', 'k', frame, 0.5, nil)
    UI_ClippingAddArea(k, 1, 1, 5)
    UI_ClippingAddArea(k, 1, 1, 5, 5)
    UI_ClippingShowPoint(k, 100, 100, 300, 40, 0.5)
  )lua");
  auto* clipping = global<ZrClippingNode>("k");
  ASSERT_NE(clipping, nullptr);
  tick(0);
  tick(0.25f);
  ASSERT_EQ(clipping->getStencil()->getShapes().size(), 1u);
  // Half of the half second has gone: 300 - (300 - 40) / 2 = 170.
  EXPECT_NEAR(clipping->getStencil()->getShapes()[0].radius, 170, 1);
  tick(0.3f);
  tick(0);
  ASSERT_EQ(clipping->getStencil()->getShapes().size(), 1u);
  // Compared exactly, since the closing frame must set the final radius and not a value close to
  // it.
  EXPECT_EQ(clipping->getStencil()->getShapes()[0].radius, 40);
  EXPECT_EQ(clipping->getStencil()->getShapes()[0].center, engine::Vec2(100, 100));
  run("UI_ClippingShowPoint(k, 10, 10, 100, 0, 1)");
  // Leaves the first circle a tenth of the way through its second, so it is still running when the
  // next call arrives.
  tick(0.1f);
  run("UI_ClippingShowPoint(k, 20, 20, 50, 60, 1)");
  // Two running actions would both write the one stencil, and the circle would jump between (10,
  // 10) and (20, 20).
  EXPECT_EQ(clipping->getNumberOfRunningActions(), 1u);
  for (int i = 0; i < 12; ++i) tick(0.1f);
  ASSERT_EQ(clipping->getStencil()->getShapes().size(), 1u);
  EXPECT_EQ(clipping->getStencil()->getShapes()[0].center, engine::Vec2(20, 20));
  EXPECT_EQ(clipping->getStencil()->getShapes()[0].radius, 60);
  // 0/0 is NaN in Lua. With a time of 0 the circle is at its end radius of 60 after one frame;
  // with any longer run it would have started again from 50.
  run("UI_ClippingShowPoint(k, 20, 20, 50, 60, 0/0)");
  tick(0.1f);
  EXPECT_EQ(clipping->getStencil()->getShapes()[0].radius, 60) << "a NaN time is 0";
}

// The dial turns its page when a drag sweeps at least the accuracy it was made with, 30 degrees
// here: 15 leaves page 0 and 35 moves on to page 1. A shorter drag counts as a press on the button
// under the finger.
TEST_F(WidgetTouches, ADialFlipsItsPageOnlyForATurnOfItsAccuracy) {
  run(R"lua(
    Recorders('Rows.Dial')
    d = UI_TurntableCreate('Touch', 'd', frame, 200, 200, 90, 30)
    UI_SetAchPoint(d, 0.5, 0.5)
    UI_SetPostion(d, 480, 320)
    btn = UI_BtnCreate('Touch', 'btn', frame, '', '', '', '', '', '200100010008000')
    UI_BtnSetSwallow(btn, nil)
    UI_BtnSetEvent(btn, 'Rows.Dial')
    UI_TurntableAddNode(d, btn)
    UI_SetPostion(btn, 100, 0)
  )lua");
  auto* dial = global<ZrTurntable>("d");
  ASSERT_NE(dial, nullptr);
  tick(0);
  const engine::Vec2 middle = dial->convertToWorldSpace(dial->getAnchorPointInPoints());
  // A point 80 units from the dial's middle, inside its half width of 100, at an angle measured
  // from the right-hand side.
  auto at = [&](float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return middle + engine::Vec2(80 * std::cos(r), 80 * std::sin(r));
  };
  drag({at(0), at(15), at(15)});
  EXPECT_EQ(dial->getCurPage(), 0) << "15 degrees";
  auto* button = global<engine::Node>("btn");
  const engine::Vec2 onButton = centre(button);
  // A move of about 1.4 units, far too small to turn the page. One call is expected, so the press
  // must not be reported twice.
  drag({onButton, onButton + engine::Vec2(1, 1), onButton + engine::Vec2(1, 1)});
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Dial(" + h("btn") + ")"})
      << "a short turn hands the touch to the dial button";
  drag({at(0), at(35), at(35)});
  EXPECT_EQ(dial->getCurPage(), 1) << "35 degrees";
  // nil switches the dial off and 0 switches it on again, as the number 0 counts as true in Lua.
  // The page was 1 before this.
  run("UI_TurntableSetEnabled(d, nil) UI_TurntableSetEnabled(d, 0)");
  EXPECT_EQ(dial->getCurPage(), 0) << "a change of the flag resets the page";
  EXPECT_TRUE(dial->getEnabled());
}

TEST_F(WidgetTouches, AMessageBoxAnswersItsFunctionsAndItsCheckBoxLeavesItOpen) {
  run(R"lua(
    Recorders('Rows.Ok', 'Rows.No', 'Rows.Check')
    UI_MessageBoxCreate1('Title', 'Text', 'OK', 'Rows.Ok', '7')
  )lua");
  // Looked up afresh at every use, so a box that has been removed reads as null and no stale
  // pointer is kept. The cast of a null child is null as well.
  auto box = [&]() { return dynamic_cast<MessageBoxUi*>(scene()->getChildByTag(109)); };
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->getLocalZOrder(), 99998);
  EXPECT_EQ(box()->getTitle(), "Title");
  tick(0);
  tapOn(box()->getOkButton());
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Ok(7)"});
  // The box may outlive the tap that answered it; it has to be gone once the next frame has run.
  tick(0);
  EXPECT_EQ(box(), nullptr) << "gone after the answer";

  clearCalls();
  run("UI_MessageBoxCreate3('T', 'M', 'Yes', 'No', 'Rows.Ok', 'a', 'Rows.No', 'b', 'Remember', 2,"
      " 'Rows.Check')");
  ASSERT_NE(box(), nullptr);
  EXPECT_TRUE(box()->getCheckBox()->isSelected()) << "2 ticks it";
  tick(0);
  tapOn(box()->getCheckBox());
  tapOn(box()->getCheckBox());
  // The box starts ticked, so the first tap clears it and reports 0, and the second ticks it again
  // and reports 1.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Rows.Check(0)", "Rows.Check(1)"}));
  ASSERT_NE(box(), nullptr) << "the check box leaves it open";
  tapOn(box()->getCancelButton());
  // Only the last call is compared, because the two check box calls are still in the record.
  EXPECT_EQ(calls().back(), "Rows.No(b)");
}

// With neither a world scene nor world windows, the box falls back to the running scene and keeps
// the same tag and the same order above the rest.
TEST_F(WidgetsTest, AMessageBoxWithoutAWorldGoesOnTheRunningScene) {
  World::SetScene(nullptr);
  setWorldWindows(nullptr);
  run("UI_MessageBoxCreate2('T', 'M', 'Yes', 'No', '', '', '', '')");
  engine::Node* box = scene()->getChildByTag(109);
  ASSERT_NE(dynamic_cast<MessageBoxUi*>(box), nullptr);
  EXPECT_EQ(box->getLocalZOrder(), 99998);
}

// Fifty rows of 50 units pass through a view 250 high. Every row must reach the callback, while
// the tags, one per cell made, show how few cells served them.
TEST_F(WidgetTouches, ATableViewScrolledEndToEndFillsEveryRowFromAFewCells) {
  run(R"lua(
    Rows.rows, Rows.tags, Rows.dead = {}, {}, 0
    function Rows.Cell(cell, tag, row)
      if not T_Node(cell) then Rows.dead = Rows.dead + 1 end
      Rows.rows[row] = true
      Rows.tags[tag] = true
    end
    t = UI_TabelViewCreate('Touch', 't', frame, 100, 250)
    UI_TabelViewSetItemSize(t, 100, 50)
    UI_TabelViewSetItemNumber(t, 50)
    UI_TabelViewSetItemCallBack(t, 'Rows.Cell')
    UI_TabelViewUpdate(t)
    for row = 0, 49 do UI_TabelViewShowIndex(t, row) end
  )lua");
  tick(0);
  // Counted row by row because rows start at 0, which Lua's length operator would leave out.
  EXPECT_EQ(eval("(function() local n = 0 for r = 0, 49 do if Rows.rows[r] then n = n + 1 end end"
                 " return n end)()"),
            "50");
  EXPECT_EQ(eval("Rows.dead"), "0") << "each cell live at its first call";
  const int tags =
      std::stoi(eval("(function() local n = 0 for _ in pairs(Rows.tags) do n = n + 1 end"
                     " return n end)()"));
  // Five rows fill the view, 250 / 50, so fewer cells could not cover it. The upper bound leaves
  // room for a few spare ones but not for a cell per row.
  EXPECT_GE(tags, 5);
  EXPECT_LE(tags, 8) << "cells are recycled";
  EXPECT_EQ(eval("Rows.tags[0] and Rows.tags[" + std::to_string(tags - 1) + "]"), "true")
      << "tags count up from 0";
}

// The function gets the strip, the tab, the new index and the previous one, with indexes counted
// from 0 in the order the tabs were added. Turning to a tab shows its window and hides those of
// the others.
TEST_F(WidgetTouches, ATabStripShowsTheBoundWindowAndCallsWithNewAndPreviousIndex) {
  run(R"lua(
    Recorders('Rows.Tab')
    UI_WndCreate('PageA', 5, 0) UI_WndCreate('PageB', 5, 0) UI_WndCreate('PageC', 5, 0)
    s = UI_PageBtnFrameCreate('Touch', 's', frame, '200100010007001', 0, 0)
    UI_PageBtnSetEvent(s, 'Rows.Tab')
    a = UI_PageBtnAddBindLayer(s, 'a', '200100010009000', 'A', 'PageA')
    b = UI_PageBtnAddBindLayer(s, 'b', '200100010009000', 'B', 'PageB')
    c = UI_PageBtnAddBindLayer(s, 'c', '200100010009000', 'C', 'PageC')
    UI_PageTurnToPage(s, 2)
  )lua");
  // The first turn, to page 2, only sets up a previous index different from 0; its own call is
  // dropped here.
  clearCalls();
  run("UI_PageTurnToPage(s, 1)");
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Tab(" + h("s") + "," + h("b") + ",1,2)"});
  EXPECT_TRUE(host->GetUsedLayer("PageB")->isVisible());
  EXPECT_FALSE(host->GetUsedLayer("PageA")->isVisible());
  EXPECT_FALSE(host->GetUsedLayer("PageC")->isVisible());
}

// The frame holds the tabs but does not bound their touches: a tab laid
// out beyond it takes its tap like the first.
TEST_F(WidgetTouches, ATabBeyondTheStripsFrameIsTappedLikeTheFirst) {
  run(R"lua(
    Recorders('Rows.Tab')
    s = UI_PageBtnFrameCreate('Touch', 's', frame, '200100010009000', 60, 0)
    UI_SetPostion(s, 10, 10)
    UI_PageBtnSetEvent(s, 'Rows.Tab')
    a = UI_PageBtnAdd(s, 'a', '', 'A')
    b = UI_PageBtnAdd(s, 'b', '', 'B')
  )lua");
  tick(0);
  auto* strip = global<ZrPageBtnUI>("s");
  auto* second = global<ZrCheckBox>("b");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(strip->getContentSize().width, 48);
  // The position is the tab's middle, so half the width is taken off to get its left edge, which
  // must lie past the frame's 48 units.
  EXPECT_GT(second->getPosition().x - second->getContentSize().width / 2, 48)
      << "the second tab lies beyond the frame";
  tapOn(second);
  EXPECT_TRUE(second->isSelected());
  tapOn(global<engine::Node>("a"));
  // The first tap already reports 0 as the previous index, so a new strip stands on its first tab
  // without having been turned there.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Rows.Tab(" + h("s") + "," + h("b") + ",1,0)",
                                               "Rows.Tab(" + h("s") + "," + h("a") + ",0,1)"}));
}

TEST_F(WidgetTouches, ADraggedSliderCallsWithItsPercentAndTwo) {
  run(R"lua(
    Recorders('Rows.Slide')
    l = UI_SliderCreate('Touch', 'l', frame, 100, 10, '200100010009000', 'Rows.Slide')
    UI_SetPostion(l, 300, 300)
  )lua");
  auto* slider = global<ZrSlider>("l");
  ASSERT_NE(slider, nullptr);
  tick(0);
  tick(0);
  // Puts the slider at its left end, where the drag below starts.
  run("UI_SliderSetPercent(l, 0)");
  EXPECT_TRUE(calls().empty()) << "a set from code calls nothing";
  const engine::Size size = slider->getContentSize();
  ASSERT_GT(size.width, 0);
  const engine::Vec2 left = slider->convertToWorldSpace(engine::Vec2(0, size.height / 2));
  // Ten widths to the right is far beyond the end, so the value has to stop at 100.
  const engine::Vec2 right = left + engine::Vec2(size.width * 10, 0);
  // Starts one unit inside the edge, so that the touch surely begins on the slider.
  drag({left + engine::Vec2(1, 0), right, right});
  ASSERT_FALSE(calls().empty());
  // Only the last call is checked, since the move may already have reported a value of its own.
  EXPECT_EQ(calls().back(), "Rows.Slide(" + h("l") + ",100,2)");
  EXPECT_EQ(eval("UI_SliderGetPercent(l)"), "100");
}

TEST_F(WidgetTouches, ADropDownListOpensAtTheLastTouchAndReportsItsValues) {
  run(R"lua(
    Recorders('Rows.Menu')
    e = UI_EmunBtnFrameCreate('Touch', 'e', frame, 20, 30)
    UI_EmunBtnSetEvent(e, 'Rows.Menu')
    three = UI_EmunBtnFrameAdd(e, 'three', 'Three', 3)
    sevenA = UI_EmunBtnFrameAdd(e, 'sevenA', 'Seven', 7)
    sevenB = UI_EmunBtnFrameAdd(e, 'sevenB', 'Seven', 7)
  )lua");
  auto* list = global<ZrGroupBtnUI>("e");
  ASSERT_NE(list, nullptr);
  // Stands in for the player's last touch; the list reads its opening place from the host when it
  // has no button to open beside.
  host->SetTouchPoint(engine::Vec2(300, 200));
  run("UI_EmunBtnFrameOpen(e)");
  EXPECT_TRUE(list->isVisible());
  // The touch is in world coordinates and a node's position is in its parent's, hence the
  // conversion.
  EXPECT_EQ(list->getPosition(), list->getParent()->convertToNodeSpace(engine::Vec2(300, 200)));
  tick(0);
  // The list is opened again before each choice. The last two entries share label and value, so
  // only the handle passed along tells them apart.
  for (const char* name : {"three", "sevenA", "sevenB"}) {
    run("UI_EmunBtnFrameOpen(e)");
    tick(0);
    tapOn(global<engine::Node>(name));
  }
  const std::string me = h("e");
  EXPECT_EQ(calls(), (std::vector<std::string>{"Rows.Menu(" + me + "," + h("three") + ",3)",
                                               "Rows.Menu(" + me + "," + h("sevenA") + ",7)",
                                               "Rows.Menu(" + me + "," + h("sevenB") + ",7)"}));
}

TEST_F(WidgetTouches, ADropDownListWhoseRelationButtonIsGoneOpensAtTheLastTouch) {
  run(R"lua(
    e = UI_EmunBtnFrameCreate('Touch', 'e', frame, 20, 30)
    opener = UI_BtnCreate('Touch', 'opener', frame, '', '', '', '', '', '200100010008000')
    UI_SetPostion(opener, 50, 60)
    UI_EmunBtnFrameRelationBtn(e, opener, 5, 5)
    UI_EmunBtnFrameOpen(e)
  )lua");
  auto* list = global<ZrGroupBtnUI>("e");
  ASSERT_NE(list, nullptr);
  // The list opens at the button's position plus the offset given with the relation: (50 + 5, 60 +
  // 5).
  EXPECT_EQ(list->getPosition(), engine::Vec2(55, 65));
  run("UI_NodeClear(opener)");
  global<engine::Node>("opener")->removeFromParent();
  tick(0);
  // Releases what the pool still holds, so the button is really destroyed while the Lua variable
  // and the list's relation remain.
  engine::AutoreleasePool::getInstance()->clear();
  // Checked first, because with a living button the list would rightly open at (55, 65) and the
  // last expectation would mean nothing.
  ASSERT_EQ(eval("T_Node(opener) == nil"), "true") << "the opener is gone";
  host->SetTouchPoint(engine::Vec2(300, 200));
  run("UI_EmunBtnFrameOpen(e)");
  EXPECT_EQ(list->getPosition(), list->getParent()->convertToNodeSpace(engine::Vec2(300, 200)));
}

// ---- Boards and tips ------------------------------------------------------

TEST_F(WidgetsTest, TheWorldsNoticesReachTheBoundBoardsAndNothingOnceTheirWindowIsClosed) {
  run(R"lua(
    UI_WndCreate('Boards', 5, 0)
    frame = UI_MainFrameCreate('Boards', 'main', 0, '200100010007001', 400, 200)
    UI_WndShow('Boards', 0)
    hori = UI_CreateHoriMsgBoardUI('Boards', 'h', frame, 300, 30, '200100010007001', 0, 0)
    UI_BindHoriMsgBoardUI(hori)
    vert = UI_ChatCreateVerticalMsgBoardUI('Boards', 'v', frame, 40, 3)
  )lua");
  auto* hori = global<HorizontalMsgBoardUI>("hori");
  auto* vert = global<VerticalMsgBoardUI>("vert");
  ASSERT_TRUE(hori && vert);
  // A new board stays hidden until a message gives it something to show.
  EXPECT_FALSE(hori->isVisible());
  World::getInstance()->PlayBoardMsg("Castle opens", HorizontalMsgBoardUI::MT_Sys1);
  EXPECT_TRUE(hori->isVisible());
  EXPECT_TRUE(hori->isPlaying());
  run("UI_PlayVerticalMsgBoardUI(vert, 'Line one')");
  EXPECT_TRUE(vert->isShow());
  run("UI_WndClose('Boards')");
  tick(0);
  // From here on the boards may be destroyed, so hori and vert must not be used again. The message
  // and frames that follow check that the world no longer reaches for them.
  engine::AutoreleasePool::getInstance()->clear();
  World::getInstance()->PlayBoardMsg("After the close", HorizontalMsgBoardUI::MT_Sys2);
  for (int i = 0; i < 3; ++i) tick(0.1f);
  // The world is shared through getInstance(), so the bindings are cleared to keep them from
  // reaching a later test.
  World::getInstance()->BindHorizontalZoetrope(nullptr);
  World::getInstance()->BindVerticalZoetrope(nullptr);
}

// The four numbers act as the space above, left, below and right. The child moves 8 right and 5
// down, and the background grows to its far edges plus the rest: 8 + 200 + 4 = 212 wide, 105 + 20
// + 3 = 128 high.
TEST_F(WidgetsTest, TheTipsBackgroundFitsItsChildrenAsTheWorkedExampleSays) {
  run(R"lua(
    UI_WndCreate('Tip', 5, 0)
    UI_WndShow('Tip', 0)
    back = UI_ImageCreate('Tip', 'back', UI_GetLuaWnd('Tip'), '200100010007101,9', 0, 50, 50, 0, 0)
  )lua");
  auto* back = global<CCLuaScale9Sprite>("back");
  ASSERT_NE(back, nullptr);
  run("UI_ChangeTipSize(back, 5, 8, 3, 4)");
  EXPECT_EQ(back->getContentSize(), engine::Size(14, 13)) << "no child but the first";
  engine::Node* first = engine::Node::create();
  // Placed so far off that moving or measuring the first child would show at once in the results.
  first->setPosition(1000, -1000);
  back->addChild(first);
  engine::Node* child = engine::Node::create();
  child->setContentSize(engine::Size(200, 20));
  // Anchored at its top left corner, so the child reaches down and to the right from its position.
  child->setAnchorPoint(engine::Vec2(0, 1));
  child->setPosition(0, -100);
  back->addChild(child);
  run("UI_ChangeTipSize(back, 5, 8, 3, 4)");
  EXPECT_EQ(child->getPosition(), engine::Vec2(8, -105));
  EXPECT_EQ(first->getPosition(), engine::Vec2(1000, -1000)) << "the first is not moved";
  EXPECT_EQ(back->getContentSize(), engine::Size(208 + 4, 125 + 3));
}

TEST_F(WidgetsTest, ShouTipShowsTheWorldsWindowOfTag9999) {
  ZrLayer* tip = ZrLayer::create(false);
  // Hidden beforehand, so only the call can have made it visible.
  tip->setVisible(false);
  scene()->addChild(tip, 5, 9999);
  run("UI_ShouTip()");
  EXPECT_TRUE(tip->isVisible());
}

TEST_F(WidgetsTest, TheItemTipCallsItsFunctionWithTheValueOrZero) {
  run("Recorders('Rows.Item')");
  clearCalls();
  run("UI_ItemTipDoItemNodeLua('Rows.Item', '123456789012')"
      "UI_ItemTipDoItemNodeLua('Rows.Item', 'abc')"
      "UI_ItemTipDoItemNodeLua('', '5')");
  // The first value needs more than 32 bits and must arrive whole. Text that is no number becomes
  // 0, and an empty function name adds no call, so three runs leave two entries.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Rows.Item(123456789012)", "Rows.Item(0)"}));
}

// A slot in either equipment container counts even when empty. For a slot elsewhere the item's own
// container type decides, and an empty slot there gives 0.
TEST_F(WidgetsTest, IsMyEquipByTheSlotsContainerOrItsItems) {
  ZrLayer* window = makeWindow("Slots", engine::Rect(0, 0, 200, 200));
  tagStallGoodsInfo equipped{.n64_Serial = 7, .typeID = 1001};
  equipped.iContainerType = EICT_Equip;
  tagStallGoodsInfo carried{.n64_Serial = 8, .typeID = 1002};
  struct Case {
    EItemConType container;
    // Null stands for an empty slot.
    tagStallGoodsInfo* item;
    const char* want;
  } cases[] = {{EICT_Equip, nullptr, "1"},
               {EICT_EquipEx, nullptr, "1"},
               {EICT_Bag, &equipped, "1"},
               {EICT_Bag, &carried, "0"},
               {EICT_Bag, nullptr, "0"}};
  for (const Case& c : cases) {
    ItemNode* slot = ItemNode::create(window, nullptr);
    window->addChild(slot);
    slot->_ConType = c.container;
    if (c.item) {
      slot->initWithItem(c.item, false);
      slot->m_iAddItemInfoTime = 1;  // the test's client clock reads 0
    }
    lua_push_objcet(L, slot);
    // Takes the pushed slot off the Lua stack, so the stack does not grow from case to case, and
    // replaces the slot of the case before.
    lua_setglobal(L, "slot");
    EXPECT_EQ(eval("UI_IsMyEquip(slot)"), c.want) << c.container;
  }
}

TEST_F(WidgetsTest, APlainImageComesOnlyFromAPathBelowTheSearchFolders) {
  // The picture is made on the spot, so ppmmake and pnmtopng must be installed. Its sides differ,
  // 3 by 2, so a swapped width and height would be noticed.
  std::filesystem::create_directories(folder.file("pics"));
  const CommandResult made = runForOutput("ppmmake red 3 2 | pnmtopng > " +
                                          shellQuoted(folder.file("pics/plain.png")) + " 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;
  run("UI_WndCreate('Plain', 5, 0) parent = UI_GetLuaWnd('Plain')"
      "UI_WndShow('Plain', 0) img = UI_NormalImageCreate('Plain', parent, 'pics/plain.png')");
  auto* image = global<engine::Sprite>("img");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetNodeType(), NT_Image);
  EXPECT_EQ(image->getContentSize(), engine::Size(3, 2));
  EXPECT_NE(eval("UI_NormalImageCreate('NotOpen', parent, 'pics/plain.png')"), "0")
      << "made without its window, unregistered";
  // The first two paths name the picture that has just loaded, so they are turned down for their
  // form and not because a file is missing.
  for (const std::string& path :
       {folder.file("pics/plain.png"), std::string("pics/../pics/plain.png"), std::string("..")}) {
    // A new capture for each path, so the count of one refusal does not include earlier ones.
    android::LogCapture log;
    EXPECT_EQ(eval("UI_NormalImageCreate('Plain', parent, '" + path + "')"), "0") << path;
    EXPECT_EQ(log.count("refused"), 1u) << path;
  }
}

// The sample tree's HUD widgets, as the main window's script builds them:
// the skill bar's buttons with hidden masks, the board bound to the world
// and hidden until a broadcast, and the first entry's guide, whose circle
// closes in on the first button in half a second; a second build shows no
// guide.
TEST_F(WidgetsTest, TheSampleHudWidgetsBuildTheBarTheBoardAndTheFirstEntrysGuide) {
  files()->addSearchPath(std::string(build_settings::kSourceDir) + "/data/sample/");
  // The data globals are registered before the script is run, so that it finds them.
  RegistLuaData();
  RegistLuaSkillData();
  ASSERT_EQ(lua->ToExeFile("scripts/HudWidgets.lua"), 1);
  run("hud = UI_WndCreate('MainUI', 10, 1) UI_WndShow('MainUI', 0) HudWidgets.Build(hud)");
  for (const char* name : {"bar1", "bar2", "bar3"}) {
    auto* bar = dynamic_cast<ZrButtonEx*>(host->GetNode("MainUI", name));
    ASSERT_NE(bar, nullptr) << name;
    ASSERT_NE(bar->getCDTimeMask(), nullptr) << name;
    EXPECT_FALSE(bar->getCDTimeMask()->isVisible()) << name;
    EXPECT_FALSE(bar->isRunCDTime()) << name;
  }
  auto* board = dynamic_cast<HorizontalMsgBoardUI*>(host->GetNode("MainUI", "marquee"));
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->isVisible());
  World::getInstance()->PlayBoardMsg("Wolves gather", 0);
  EXPECT_TRUE(board->isVisible()) << "the world's broadcasts reach the bound board";
  auto* guide = dynamic_cast<ZrClippingNode*>(host->GetNode("MainUI", "guide"));
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isInverted());
  // One second of frames, twice the time the circle needs, so it rests at its final size.
  for (int i = 0; i < 20; ++i) tick(0.05f);
  ASSERT_EQ(guide->getStencil()->getShapes().size(), 1u);
  const engine::DrawNode::Shape& circle = guide->getStencil()->getShapes().front();
  EXPECT_EQ(circle.radius, 40);
  const engine::Node* first = host->GetNode("MainUI", "bar1");
  // The centre is compared in world coordinates, the button's position being taken through its
  // parent first.
  EXPECT_EQ(circle.center, first->getParent()->convertToWorldSpace(first->getPosition()));
  // Closing the window ends the life of the nodes fetched above, so they are not used after this.
  // The new window is looked up by name instead.
  run("UI_WndClose('MainUI') hud = UI_WndCreate('MainUI', 10, 1) HudWidgets.Build(hud)");
  EXPECT_EQ(host->GetNode("MainUI", "guide"), nullptr) << "the guide shows on the first entry only";
  World::getInstance()->BindHorizontalZoetrope(nullptr);
}

}  // namespace
