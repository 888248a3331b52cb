// The layout widget: where each arrangement puts its widget children (by
// anchor, scaled size, margins and gravity), the grid's row rule, which
// children it leaves alone, when it lays out, and its clipping of draws
// and touches.
#include <gtest/gtest.h>

#include <vector>

#include "ControlFixtures.h"
#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/ui/Layout.h"

using namespace engine;
using namespace controls;

namespace {

using Layouts = EngineTest;
using Gravity = ui::LinearLayoutParameter::LinearGravity;

// One child and the place it should get. The expected point is where the anchor lands, not the
// lower-left corner, so the same slot gives different numbers for different anchors.
struct Item {
  Size size;
  Vec2 anchor;
  float scale = 1;
  ui::Margin margin;
  Gravity gravity = Gravity::NONE;
  Vec2 expected;
};

ui::Layout* layoutOf(ui::Layout::Type type, const Size& size) {
  ui::Layout* layout = ui::Layout::create();
  layout->setLayoutType(type);
  layout->setContentSize(size);
  return layout;
}

std::vector<ui::Widget*> addItems(ui::Layout* layout, const std::vector<Item>& items) {
  std::vector<ui::Widget*> out;
  for (const Item& item : items) {
    ui::Widget* w = ui::Widget::create();
    w->setContentSize(item.size);
    w->setAnchorPoint(item.anchor);
    w->setScale(item.scale);
    // A parameter is set just for items that ask for margins or gravity, so the other rows also
    // check how a widget without one is placed.
    if (item.margin.left || item.margin.top || item.margin.right || item.margin.bottom ||
        item.gravity != Gravity::NONE)
      w->setLayoutParameter({item.margin, item.gravity});
    layout->addChild(w);
    out.push_back(w);
  }
  return out;
}

// Lays out directly through forceDoLayout(), with no scene or frame involved. Widgets and items
// share their index, as addItems keeps the order.
void expectPlaced(ui::Layout::Type type, const Size& area, const std::vector<Item>& items) {
  ui::Layout* layout = layoutOf(type, area);
  std::vector<ui::Widget*> widgets = addItems(layout, items);
  layout->forceDoLayout();
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_FLOAT_EQ(widgets[i]->getPositionX(), items[i].expected.x) << "item " << i;
    EXPECT_FLOAT_EQ(widgets[i]->getPositionY(), items[i].expected.y) << "item " << i;
  }
}

// A cursor runs down from 300, and each child takes its top margin, scaled height and bottom
// margin. The third child is 80 high after scaling, so it ends at 220 - 80 = 140. The fourth has
// margins left 4, top 6, bottom 8: 140 - 6 - 20 = 114. The fifth starts below that bottom margin:
// 114 - 8 - 20 = 86, with x = 200 - 50 = 150 for RIGHT.
TEST_F(Layouts, VerticalStacksFromTheTopWithMarginsAndGravity) {
  expectPlaced(ui::Layout::Type::VERTICAL, Size(200, 300),
               {
                   {Size(50, 40), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(0, 260)},
                   {Size(50, 40), Vec2(0.5f, 0.5f), 1, {}, Gravity::NONE, Vec2(25, 240)},
                   {Size(50, 40), Vec2(0, 0), 2, {}, Gravity::NONE, Vec2(0, 140)},
                   {Size(50, 20), Vec2(0, 0), 1, {4, 6, 0, 8}, Gravity::NONE, Vec2(4, 114)},
                   {Size(50, 20), Vec2(0, 0), 1, {}, Gravity::RIGHT, Vec2(150, 86)},
                   {Size(50, 20), Vec2(0.5f, 0), 1, {}, Gravity::CENTER_HORIZONTAL, Vec2(100, 66)},
               });
}

// Here the cursor runs along x and gravity acts on y, with the top as the default. The third child
// starts at 100 + 5 = 105 and lies at 100 - 10 - 40 = 50; its right margin puts the fourth at 105
// + 50 + 7 = 162. The anchor (0.5, 0.5) of the second child gives 50 + 25 = 75 and 60 + 20 = 80.
TEST_F(Layouts, HorizontalRunsFromTheLeftWithMarginsAndGravity) {
  expectPlaced(ui::Layout::Type::HORIZONTAL, Size(400, 100),
               {
                   {Size(50, 40), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(0, 60)},
                   {Size(50, 40), Vec2(0.5f, 0.5f), 1, {}, Gravity::NONE, Vec2(75, 80)},
                   {Size(50, 40), Vec2(0, 0), 1, {5, 10, 7, 0}, Gravity::NONE, Vec2(105, 50)},
                   {Size(50, 40), Vec2(0, 0), 1, {}, Gravity::BOTTOM, Vec2(162, 0)},
                   {Size(50, 40), Vec2(0, 0.5f), 1, {}, Gravity::CENTER_VERTICAL, Vec2(212, 50)},
               });
}

// The first row is 50 high, so the second starts at 200 - 50 = 150 and the third at 130. The
// 120-wide item fits no row, yet it is placed at the left edge of a row of its own, and the small
// item after it starts another at 120.
TEST_F(Layouts, GridRowsWrapAtTheWidthAndKeepAnItemEndingAtTheEdge) {
  // 100 wide: two 40s share a row; a 60 after a 40 ends exactly at the edge
  // and stays; rows are as high as their highest item, items top-aligned.
  expectPlaced(ui::Layout::Type::GRID, Size(100, 200),
               {
                   {Size(40, 30), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(0, 170)},
                   {Size(40, 50), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(40, 150)},
                   {Size(40, 20), Vec2(0.5f, 0.5f), 1, {}, Gravity::NONE, Vec2(20, 140)},
                   {Size(60, 20), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(40, 130)},
                   {Size(120, 10), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(0, 120)},
                   {Size(10, 10), Vec2(0, 0), 1, {}, Gravity::NONE, Vec2(0, 110)},
               });
  // The rule on its own: the width already used plus the item's width may equal the row's width
  // (40 + 60 = 100) but not pass it (100.5).
  EXPECT_TRUE(ui::Layout::gridJoinsRow(40, 60, 100));
  EXPECT_FALSE(ui::Layout::gridJoinsRow(40, 60.5f, 100));
}

TEST_F(Layouts, HiddenChildrenAndPlainNodesKeepTheirPlaces) {
  ui::Layout* layout = layoutOf(ui::Layout::Type::VERTICAL, Size(100, 100));
  std::vector<ui::Widget*> widgets =
      addItems(layout, {{Size(10, 10), Vec2::ZERO}, {Size(10, 10), Vec2::ZERO}});
  // A hidden widget is not moved and takes up no space either: the second one lands at 100 - 10 =
  // 90 and not at 80.
  widgets[0]->setVisible(false);
  widgets[0]->setPosition(Vec2(7, 7));
  // A DrawNode is not a widget, so the layout leaves it where it was put.
  DrawNode* decoration = DrawNode::create();
  decoration->setPosition(Vec2(3, 3));
  layout->addChild(decoration);
  layout->forceDoLayout();
  EXPECT_EQ(widgets[0]->getPosition(), Vec2(7, 7));
  EXPECT_EQ(widgets[1]->getPosition(), Vec2(0, 90)) << "placed as the first";
  EXPECT_EQ(decoration->getPosition(), Vec2(3, 3));
}

TEST_F(Layouts, ChangesLayOutOnceAtTheNextVisit) {
  ui::Layout* layout = layoutOf(ui::Layout::Type::VERTICAL, Size(100, 100));
  scene()->addChild(layout);
  std::vector<ui::Widget*> widgets = addItems(layout, {{Size(10, 10), Vec2::ZERO}});
  // Adding a child just marks the layout; the work waits for the visit, so several changes in one
  // frame cost one pass.
  EXPECT_TRUE(layout->isLayoutDirty());
  EXPECT_EQ(widgets[0]->getPosition(), Vec2::ZERO) << "nothing placed before the visit";
  tick(1.0f / 60);
  EXPECT_FALSE(layout->isLayoutDirty());
  EXPECT_EQ(widgets[0]->getPosition(), Vec2(0, 90));

  // Placed once: a position set after the layout stays until a change asks again.
  widgets[0]->setPosition(Vec2(1, 1));
  tick(1.0f / 60);
  EXPECT_EQ(widgets[0]->getPosition(), Vec2(1, 1));
  // A change of size asks for a new pass, which moves the widget back from (1, 1) to 50 - 10 = 40.
  layout->setContentSize(Size(100, 50));
  tick(1.0f / 60);
  EXPECT_EQ(widgets[0]->getPosition(), Vec2(0, 40));

  // Removing a child marks the layout as well, since those left may have to move up.
  layout->removeChild(widgets[0]);
  EXPECT_TRUE(layout->isLayoutDirty());
  layout->setLayoutType(ui::Layout::Type::HORIZONTAL);
  // A forced layout clears the mark at once, without a frame.
  layout->forceDoLayout();
  EXPECT_FALSE(layout->isLayoutDirty());
}

TEST_F(Layouts, ClippingCutsDrawsAndTouchesToTheRectangle) {
  // ABSOLUTE arranges nothing, so the children stay at the layout's own origin.
  ui::Layout* layout = layoutOf(ui::Layout::Type::ABSOLUTE, Size(100, 100));
  layout->setPosition(Vec2(100, 100));
  layout->setClippingEnabled(true);
  scene()->addChild(layout);
  ui::Widget* inside = ui::Widget::create();
  inside->setAnchorPoint(Vec2::ZERO);
  // With its anchor at zero the child covers x from 100 to 300 in the scene, while the layout ends
  // at 200.
  inside->setContentSize(Size(200, 50));
  inside->setTouchEnabled(true);
  layout->addChild(inside);
  DrawNode* shape = DrawNode::create();
  const Vec2 dot(10, 10);
  shape->drawDot(dot, 2, Color4F(1, 0, 0, 1));
  layout->addChild(shape);
  tick(1.0f / 60);

  const RenderCommand* stencil = nullptr;
  const RenderCommand* clipped = nullptr;
  // Clipping shows in the command list as two links: one command names the layout in stencilOf,
  // and the shape's command names it in clip.
  for (const RenderCommand& c : Director::getInstance()->getRenderer()->getCommands()) {
    if (c.stencilOf == layout) stencil = &c;
    if (c.node == shape) clipped = &c;
  }
  ASSERT_NE(stencil, nullptr) << "the layout's rectangle is the stencil";
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(clipped->clip, layout);

  // The child reaches past the layout's right edge: touches there miss.
  EXPECT_TRUE(inside->isClippingParentContainsPoint(Vec2(150, 120)));
  // (250, 120) lies inside the child but outside the layout, so it is the clipping that rejects
  // it.
  EXPECT_FALSE(inside->isClippingParentContainsPoint(Vec2(250, 120)));
  // The touch test follows the setting at once, with no new frame needed.
  layout->setClippingEnabled(false);
  EXPECT_TRUE(inside->isClippingParentContainsPoint(Vec2(250, 120)));
}

}  // namespace
