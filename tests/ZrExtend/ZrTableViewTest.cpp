// The game's table view in a window, driven as the player does: cells
// filled by real Lua through the recorder, drags and taps through the
// engine's touch input, and its drawn bar's geometry and drag.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ZrExtend/ItemNode.h"
#include "ZrExtend/ZrTableView.h"
#include "support/UiTest.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// A window whose frame holds a 200 x 300 table with its lower-left corner
// at (100, 100).
class ZrTableViews : public UiTest {
 protected:
  // The recorders are set up first because the window and the table refer to these Lua functions
  // by name.
  void SetUp() override {
    UiTest::SetUp();
    run("Recorders('Fill', 'OnClick', 'SlotClick')");
    window = makeWindow("W", Rect(100, 100, 200, 300));
    // A tap that got past the table to the window would show up as a recorded OnClick. The tap
    // beside the slot relies on this when it expects no calls.
    window->SetLayerLClickEvent("OnClick");
    table = ZrTableView::create(Size(200, 300));
    window->getMainFrame()->addChild(table);
  }

  // The setters only prepare the table; updateView() builds the cells. The record is cleared just
  // before it, so calls() afterwards holds what building caused. The new cells are noted last,
  // since expand() needs their handles.
  void fill(const Size& cell, ssize_t count, const std::string& function) {
    table->setItemSize(cell);
    table->setItemNumber(count);
    table->setItemCallBack(function);
    clearCalls();
    table->updateView();
    noteCells();
  }

  // Every cell seen so far by tag; "{3}" in an expected call stands for the
  // handle of the cell tagged 3.
  void noteCells() {
    // The map is added to and not cleared, so a cell that has left the container can still be
    // named by its tag.
    for (engine::Node* child : table->getContainer()->getChildren()) {
      EXPECT_EQ(child->GetNodeType(), NT_TableViewCell);
      EXPECT_FALSE(engine::LuaObjcet::isNull(child));
      cells[child->getTag()] = child;
    }
  }
  // Replaces each mark until none is left. The braces keep the mark of cell 1 from matching inside
  // that of cell 11, and the loop ends only because a handle does not itself contain the mark.
  std::vector<std::string> expand(std::vector<std::string> texts) {
    for (std::string& text : texts)
      for (const auto& [tag, cell] : cells) {
        std::string mark = std::to_string(tag);
        mark = '{' + mark + '}';
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
          text.replace(at, mark.size(), handle(cell));
      }
    return texts;
  }

  // With no points in `through` the finger lifts where it went down, which makes a tap. The moves
  // and the end use the same touch id as the start.
  void drag(const Vec2& from, const std::vector<Vec2>& through) {
    input()->touchBegan(1, from);
    for (const Vec2& at : through) input()->touchMoved(1, at);
    input()->touchEnded(1, through.empty() ? from : through.back());
  }

  // A list longer than the view starts at view height minus content height and ends at 0. Fifty
  // rows of 60 start at 300 - 3000 = -2700, and dragging up raises the offset.
  float offsetY() const { return table->getContentOffset().y; }

  ZrLayer* window = nullptr;
  ZrTableView* table = nullptr;
  std::map<int, engine::Node*> cells;
};

// Five rows of 60 fill the 300 high view exactly, so a sixth cell is needed only when a drag
// leaves a row cut off at both edges. The recorded arguments are the cell, its tag and the row it
// now shows.
TEST_F(ZrTableViews, FiftyCellsFiveInViewAreFilledByLuaAndRecycledUnderTheirTags) {
  EXPECT_EQ(table->GetNodeType(), NT_TableView);
  fill(Size(200, 60), 50, "Fill");
  EXPECT_EQ(calls(), expand({"Fill({0},0,0)", "Fill({1},1,1)", "Fill({2},2,2)", "Fill({3},3,3)",
                             "Fill({4},4,4)"}));
  // The steps build on each other. After 30 points, rows 0 to 5 show; after 60, row 0 is gone and
  // its cell waits. At 150, rows 2 to 7 show, so row 6 takes cell 0 and row 7 cell 1. Back at the
  // top, rows 5, 6 and 7 give up cells 5, 0 and 1, and rows 0 and 1 take the first two of these.
  struct Step {
    float by;  // the finger's upward drag
    std::vector<std::string> calls;
  } steps[] = {
      {30, {"Fill({5},5,5)"}},
      {30, {}},
      {90, {"Fill({0},0,6)", "Fill({1},1,7)"}},
      {-150, {"Fill({5},5,0)", "Fill({0},0,1)"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.by);
    clearCalls();
    drag(Vec2(200, 200), {Vec2(200, 200 + s.by)});
    // Cell 5 first appears during the first step, so it has to be noted before the expected calls
    // are expanded.
    noteCells();
    EXPECT_EQ(calls(), expand(s.calls));
  }
  // Six cells exist, but only five are in the container; the cell tagged 1 waits for reuse.
  EXPECT_EQ(table->getCellNum(), 6);
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);
}

TEST_F(ZrTableViews, WithoutAFillFunctionTheCellsStayEmpty) {
  fill(Size(200, 60), 50, "");
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);
  EXPECT_TRUE(calls().empty());
}

TEST_F(ZrTableViews, ATapReachesTheWindowsSlotsAndADragDoesNot) {
  fill(Size(200, 60), 50, "");
  // The top row spans world y 340 to 400; the slot's centre is at (140, 370).
  tagStallGoodsInfo record{.n64_Serial = 7, .typeID = 1001};
  ItemNode* slot = ItemNode::create(window, nullptr);
  slot->initWithItem(&record, false);
  slot->m_strSingleClickLua = "SlotClick";
  slot->setPosition(40, 30);
  // The slot sits inside a cell, so its touches have to come through the table. The cell exists
  // only after fill().
  table->cellAtIndex(0)->addChild(slot);
  const std::string tip = "ItemTipTab.ShowTip(" + handle(slot) + ",0,0)";
  const std::string click = "SlotClick(" + handle(slot) + ")";
  // The second drag ends where it began, so the end point alone cannot tell it from a tap; the 10
  // points moved in between must suppress the click.
  struct Case {
    const char* name;
    std::vector<Vec2> through;
    std::vector<std::string> calls;
  } cases[] = {
      {"tap", {}, {tip, click}},
      {"drag and back", {Vec2(140, 380), Vec2(140, 370)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    drag(Vec2(140, 370), c.through);
    EXPECT_EQ(calls(), c.calls);
  }
  clearCalls();
  input()->tap(1, Vec2(250, 150));
  EXPECT_TRUE(calls().empty()) << "a tap on no slot reaches nothing else of the window";
}

// For rows, the offset is -2700 + 60 * index, held at 0: index 10 gives -2100, while 48 would give
// 180 and stops at 0, where row 45 is on top. For columns it is -50 * index, held at 200 - 2500 =
// -2300, which puts column 46 first.
TEST_F(ZrTableViews, TheShownIndexPutsItsCellAtTheViewsTopAsFarAsTheListGoes) {
  struct Case {
    int layout;
    Size cell;
    int index;
    Vec2 offset;
    int shown;
  } cases[] = {
      {0, {200, 60}, -1, {0, -2700}, 0},  // ignored
      {0, {200, 60}, 10, {0, -2100}, 10}, {0, {200, 60}, 45, {0, 0}, 45},
      {0, {200, 60}, 48, {0, 0}, 45},     // the last five fit
      {0, {200, 60}, 50, {0, -2700}, 0},  // ignored
      {1, {50, 300}, 10, {-500, 0}, 10},  {1, {50, 300}, 48, {-2300, 0}, 46},
      {2, {200, 60}, 10, {0, -2100}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    table->setLayoutType(c.layout);
    table->setLayoutType(3);  // changes nothing
    fill(c.cell, 50, "");
    table->setContentOffset(Vec2::ZERO);
    // This gives each case a known start, which the ignored indices -1 and 50 must leave
    // unchanged.
    table->setShowIndex(0);
    table->setShowIndex(c.index);
    EXPECT_EQ(table->getContentOffset(), c.offset);
    EXPECT_EQ(table->getShowIndex(), c.shown);
  }
  table->setLayoutType(0);
  fill(Size(200, 60), 50, "");
  table->setShowIndex(0);
  // 59 of the row's 60 points are scrolled away, so one point of row 0 remains; the next drag of
  // one point makes row 1 the first.
  drag(Vec2(200, 200), {Vec2(200, 259)});
  EXPECT_EQ(table->getShowIndex(), 0) << "the top row still holds the view's top";
  drag(Vec2(200, 200), {Vec2(200, 201)});
  EXPECT_EQ(table->getShowIndex(), 1);
}

TEST_F(ZrTableViews, TheBarsPictureIsABuiltInPngCachedUnderItsKey) {
  EXPECT_EQ(std::strlen(ZrTableViewBar::kPicture), 344u);
  table->initSliderBar();
  engine::Texture2D* texture = director()->getTextureCache()->getTextureForKey("scrollbar");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 20);
  EXPECT_EQ(texture->getPixelsHigh(), 30);
  ZrTableViewBar* bar = table->getSliderBar();
  // The bar hangs on the table itself and not on its container, so it does not scroll away with
  // the cells.
  EXPECT_EQ(bar->getParent(), table);
  EXPECT_EQ(bar->getLocalZOrder(), 1);
  EXPECT_EQ(bar->getRendererNormal()->getTexture(), texture);
  EXPECT_EQ(bar->getRendererNormal()->getColor(), engine::Color3B(52, 65, 87));
  // The clicked tint is 20 above the normal one in each channel.
  EXPECT_EQ(bar->getRendererClicked()->getColor(), engine::Color3B(72, 85, 107));
  table->initSliderBar();
  EXPECT_EQ(table->getSliderBar(), bar) << "one bar";
  EXPECT_EQ(engine::Sprite::createWithBase64("not a picture", "other"), nullptr);
}

TEST_F(ZrTableViews, TheBarsLengthAndRangeFollowTheContentOfA300HighView) {
  table->initSliderBar();
  ZrTableViewBar* bar = table->getSliderBar();
  // The expected numbers follow from length = 280 * 280 / content height, at most 280, and lowest
  // = 10 + length / 2, with highest its mirror in 300. For 10 rows that is 78.4, 49.2 and 250.8.
  // The position at the top is lowest + 280 - drawn length, so for 50 rows, 17.84 + 240 = 257.84
  // stays short of the highest.
  struct Case {
    ssize_t rows;  // of 100
    float drawn, lowest, highest, atTop;
  } cases[] = {
      {10, 78.4f, 49.2f, 250.8f, 250.8f},
      // Computed 15.68 long, drawn 40: the range is the computed length's.
      {50, 40, 17.84f, 282.16f, 257.84f},
      {2, 280, 150, 150, 150},
      // Exactly the view's height: the lowest offset is 0, the bar at its top.
      {3, 261.333f, 140.667f, 159.333f, 159.333f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    fill(Size(200, 100), c.rows, "");
    EXPECT_FLOAT_EQ(bar->getMaxLength(), 280);
    EXPECT_NEAR(bar->getMinPosY(), c.lowest, 0.001);
    EXPECT_NEAR(bar->getMaxPosY(), c.highest, 0.001);
    EXPECT_NEAR(bar->getLength(), c.drawn, 0.001);
    EXPECT_NEAR(bar->getContentSize().height, c.drawn, 0.001);
    EXPECT_NEAR(bar->getRendererNormal()->getPreferredSize().height, c.drawn, 0.001);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 20);
    // Half the width of 20 in from the right edge of the 200 wide table.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 190);
    EXPECT_NEAR(bar->getPositionY(), c.atTop, 0.001);
  }
}

TEST_F(ZrTableViews, DraggingTheBarToItsEndsShowsTheTopAndTheBottom) {
  table->initSliderBar();
  ZrTableViewBar* bar = table->getSliderBar();
  fill(Size(200, 100), 10, "");
  // The bar's centre is at world (290, 350.8); the top of the list shows.
  input()->touchBegan(1, Vec2(290, 350));
  EXPECT_TRUE(bar->isTouching());
  // The finger goes 150 down in the first step, and so does the bar: 250.8 - 150 = 100.8. That is
  // (100.8 - 49.2) / 201.6 = 0.256 of its way up, hence the offset -700 * 0.256 = -179.167. 520.8
  // points are then scrolled past, which puts row 5 on top.
  struct Step {
    float toY;
    float barY, offset;
    int shown;
  } steps[] = {
      {200, 100.8f, -179.167f, 5},
      {0, 49.2f, 0, 7},        // past the bottom
      {600, 250.8f, -700, 0},  // past the top
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.toY);
    input()->touchMoved(1, Vec2(290, s.toY));
    EXPECT_NEAR(bar->getPositionY(), s.barY, 0.001);
    EXPECT_NEAR(offsetY(), s.offset, 0.001);
    EXPECT_EQ(table->getShowIndex(), s.shown);
  }
  input()->touchEnded(1, Vec2(290, 600));
  EXPECT_FALSE(bar->isTouching());
  // Index 7 is the last that can be on top with 10 rows of 100, so the bar goes to its lowest
  // position.
  table->setShowIndex(7);
  EXPECT_NEAR(bar->getPositionY(), 49.2f, 0.001) << "the bar follows the list again";

  // The bar's centre is now at world y 149.2, so this touch lands on it.
  input()->touchBegan(1, Vec2(290, 150));
  input()->touchCancelled(1, Vec2(290, 150));
  EXPECT_FALSE(bar->isTouching());
  table->setShowIndex(0);
  EXPECT_NEAR(bar->getPositionY(), 250.8f, 0.001) << "a cancelled drag lets the bar follow too";
}

}  // namespace
