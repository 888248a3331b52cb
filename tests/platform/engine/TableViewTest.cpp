// The table view: which cells it asks for as it scrolls, how it recycles
// them (the free set is handed back, oldest first, before a cell is made),
// where the cells sit in each fill order and direction, what a reload
// keeps, and the cell a tap reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlFixtures.h"
#include "platform/engine/extensions/TableView.h"

using namespace engine;
using engine::extension::ScrollView;
using engine::extension::TableView;
using engine::extension::TableViewCell;

namespace {

// Hands back a freed cell when there is one, else makes a cell tagged in
// order of making; each request is noted as "index:tag".
struct Source : extension::TableViewDataSource {
  Size cellSizeForTable(TableView*) override { return size; }
  ssize_t numberOfCellsInTableView(TableView*) override { return count; }
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    // The free set is tried first, and a reused cell keeps the tag from its making. That is how
    // the tests see which cell came back for which index.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      cell->setTag(made++);
    }
    asked += std::string(asked.empty() ? "" : " ") + std::to_string(idx) + ":" +
             std::to_string(cell->getTag());
    return cell;
  }
  Size size{200, 60};
  ssize_t count = 50;
  int made = 0;
  std::string asked;
};

struct Touched : extension::TableViewDelegate {
  void tableCellTouched(TableView*, TableViewCell* cell) override {
    cells.push_back(static_cast<int>(cell->getIdx()));
  }
  std::vector<int> cells;
};

// The cells in the container, "index:tag" by index.
std::string shown(TableView* table) {
  std::string out;
  // Every index is tried, not just those in view, so a cell that should have been freed would show
  // up in the text.
  for (ssize_t idx = 0; idx < table->getCellCount(); ++idx)
    if (TableViewCell* cell = table->cellAtIndex(idx)) {
      EXPECT_EQ(cell->getParent(), table->getContainer());
      EXPECT_EQ(cell->getPosition(), table->offsetFromIndex(idx));
      out += std::string(out.empty() ? "" : " ") + std::to_string(idx) + ":" +
             std::to_string(cell->getTag());
    }
  // Each cell found adds exactly one colon, so the colons count the cells. A freed cell still
  // attached to the container would make the child count larger.
  EXPECT_EQ(table->getContainer()->getChildrenCount(),
            static_cast<size_t>(std::count(out.begin(), out.end(), ':')));
  return out;
}

// A 200 x 300 view, five 60-high cells in view, at (100, 100).
class TableViews : public EngineTest {
 protected:
  TableView* make(TableView::VerticalFillOrder order, ScrollView::Direction direction) {
    TableView* table = TableView::create(&source, Size(200, 300));
    table->setVerticalFillOrder(order);
    table->setDirection(direction);
    table->setPosition(100, 100);
    scene()->addChild(table);
    // The note is emptied just before the reload, so after make() it holds the requests of that
    // reload alone. Order and direction are set earlier because the reload lays the cells out by
    // them.
    source.asked.clear();
    table->reloadData();
    return table;
  }

  Source source;
};

TEST_F(TableViews, ScrollingRecyclesTheFreedCellsOldestFirstBeforeMakingOne) {
  TableView* table = make(TableView::VerticalFillOrder::TOP_DOWN, ScrollView::Direction::VERTICAL);
  // Fifty rows of 60 are 3000 high in a view of 300, so the list's top is in view at 300 - 3000 =
  // -2700, and scrolling down raises the offset towards 0.
  const float top = table->minContainerOffset().y;
  ASSERT_EQ(top, -2700);
  struct Step {
    float scrolled;  // from the top
    const char* asked;
    const char* shown;
  } steps[] = {
      {0, "0:0 1:1 2:2 3:3 4:4", "0:0 1:1 2:2 3:3 4:4"},
      {30, "5:5", "0:0 1:1 2:2 3:3 4:4 5:5"},
      {60, "", "1:1 2:2 3:3 4:4 5:5"},
      {150, "6:0 7:1", "2:2 3:3 4:4 5:5 6:0 7:1"},
      {0, "0:5 1:0", "0:5 1:0 2:2 3:3 4:4"},
      {2700, "45:1 46:5 47:0 48:2 49:3", "45:1 46:5 47:0 48:2 49:3"},
  };
  // At 150 rows 2 to 7 are in view; rows 0 and 1 were freed in that order, so 6 takes tag 0 and 7
  // takes tag 1. Back at 0, rows 5, 6 and 7 free tags 5, 0 and 1; rows 0 and 1 take the first two.
  // Tag 1 is then the oldest left and goes to row 45.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.scrolled);
    // The first step checks what the reload itself left, so it sets no offset.
    if (&s != steps) table->setContentOffset(Vec2(0, top + s.scrolled));
    EXPECT_EQ(source.asked, s.asked);
    EXPECT_EQ(shown(table), s.shown);
    source.asked.clear();
  }
  // Six is the largest number of rows in view at once, as at 30 and 150, so even the jump across
  // the whole list makes no further cell.
  EXPECT_EQ(source.made, 6);
}

TEST_F(TableViews, CellsStackByFillOrderAndDirection) {
  struct Case {
    TableView::VerticalFillOrder order;
    ScrollView::Direction direction;
    Size cell;
    Size content;
    Vec2 startOffset;
    Vec2 cell0, cell3;
    const char* shown;
  } cases[] = {
      {TableView::VerticalFillOrder::TOP_DOWN,
       ScrollView::Direction::VERTICAL,
       {200, 60},
       {200, 3000},
       {0, -2700},
       {0, 2940},
       {0, 2760},
       "0:0 1:1 2:2 3:3 4:4"},
      {TableView::VerticalFillOrder::BOTTOM_UP,
       ScrollView::Direction::VERTICAL,
       {200, 60},
       {200, 3000},
       {0, 0},
       {0, 0},
       {0, 180},
       "0:0 1:1 2:2 3:3 4:4"},
      {TableView::VerticalFillOrder::TOP_DOWN,
       ScrollView::Direction::BOTH,
       {200, 60},
       {200, 3000},
       {0, -2700},
       {0, 2940},
       {0, 2760},
       "0:0 1:1 2:2 3:3 4:4"},
      {TableView::VerticalFillOrder::TOP_DOWN,
       ScrollView::Direction::HORIZONTAL,
       {50, 300},
       {2500, 300},
       {0, 0},
       {0, 0},
       {150, 0},
       "0:0 1:1 2:2 3:3"},
  };
  // Top down, cell 0 sits at 3000 - 60 = 2940 and cell 3 at 3000 - 4 * 60 = 2760; bottom up, cell
  // 3 is at 3 * 60 = 180. Sideways, 50 cells of 50 make 2500, and four fill the 200 wide view.
  for (const Case& c : cases) {
    // A fresh source starts the tags at 0 again. The size must be set before make(), which reloads
    // from it.
    source = Source();
    source.size = c.cell;
    TableView* table = make(c.order, c.direction);
    EXPECT_EQ(table->getContentSize(), c.content);
    EXPECT_EQ(table->getContentOffset(), c.startOffset);
    EXPECT_EQ(table->offsetFromIndex(0), c.cell0);
    EXPECT_EQ(table->offsetFromIndex(3), c.cell3);
    EXPECT_EQ(shown(table), c.shown);
    table->removeFromParent();
  }
}

TEST_F(TableViews, AReloadAsksAgainAndKeepsTheDistanceFromTheStart) {
  TableView* table = make(TableView::VerticalFillOrder::TOP_DOWN, ScrollView::Direction::VERTICAL);
  // From 150 down, rows 2 to 7 are in view, and rows 5, 6 and 7 hold tags 0, 1 and 5. The reload
  // frees all six and hands them back in that same order.
  table->setContentOffset(Vec2(0, table->minContainerOffset().y + 150));
  source.count = 100;
  source.asked.clear();
  table->reloadData();
  // The least offset for 100 rows is 300 - 6000 = -5700; the 150 already scrolled is added to it,
  // so the same rows stay in view.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 300 - 6000 + 150));
  EXPECT_EQ(source.asked, "2:2 3:3 4:4 5:0 6:1 7:5");
  source.count = 2;
  source.asked.clear();
  table->reloadData();
  // Two rows are 120 high, so the content is lifted by 300 - 120 = 180 to touch the view's top
  // edge.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 180)) << "a short list sits at the view's top";
  EXPECT_EQ(shown(table), "0:2 1:3");
  source.count = 0;
  table->reloadData();
  EXPECT_EQ(shown(table), "");
}

TEST_F(TableViews, ATapReportsTheCellUnderItAndADragNone) {
  TableView* table = make(TableView::VerticalFillOrder::TOP_DOWN, ScrollView::Direction::VERTICAL);
  Touched touched;
  table->setDelegate(&touched);
  // The view spans y 100 to 400, so the top row is 340 to 400 and the fifth 100 to 160.
  controls::input()->tap(1, Vec2(150, 390));  // the top row
  controls::input()->tap(1, Vec2(150, 101));  // the fifth
  controls::input()->touchBegan(1, Vec2(150, 300));
  // The touch starts and ends over the second row, so only the movement of ten points keeps it
  // from being reported as a tap.
  controls::input()->touchMoved(1, Vec2(150, 310));
  controls::input()->touchEnded(1, Vec2(150, 310));
  EXPECT_EQ(touched.cells, (std::vector<int>{0, 4}));
}

}  // namespace
