// The table view: a scroll view over a row (or column) of equal cells that a
// data source supplies, keeping only the cells in view alive.
//
// At each reload the table reads the data source's cell size and count and
// its own direction: cells stack along x for HORIZONTAL, along y otherwise;
// the content is the cells' total length by the view's other side. In
// TOP_DOWN order cell 0 is at the top, in BOTTOM_UP order at the bottom.
// A reload keeps the distance the view had scrolled from the list's start
// (its top for TOP_DOWN, else its left or bottom), within the new range.
//
// Recycling (habit, pinned by tests): at every scroll the cells that left
// the view go, in ascending index, to the back of the free set (their index
// reset), and then each index that came into view, in ascending order, is
// asked of the data source, which takes cells back with dequeueCell, the
// oldest freed first, before it makes any new one. A reload frees every
// cell first.
//
// A touch that ends without having moved reports the cell under it to the
// table's listener. The table listens to its own scroll view; its listener
// hears did-scroll and did-zoom after the table has laid out its cells.
#pragma once

#include <deque>
#include <vector>

#include "platform/engine/extensions/ScrollView.h"
#include "platform/engine/extensions/TableViewCell.h"

namespace engine {
namespace extension {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForTable(TableView* table) = 0;
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  // Reloaded once made.
  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                           Node* container = nullptr);
  ~TableView() override;
  // Direction VERTICAL, order BOTTOM_UP, no cells until a reload.
  bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

  void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
  TableViewDataSource* getDataSource() const { return m_dataSource; }
  // The table's listener (the scroll view's is the table itself).
  void setDelegate(TableViewDelegate* delegate) { m_tableDelegate = delegate; }
  TableViewDelegate* getDelegate() const { return m_tableDelegate; }
  void setVerticalFillOrder(VerticalFillOrder order) { m_fillOrder = order; }
  VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

  // Frees every cell, reads the data source again and lays out the cells
  // in view.
  void reloadData();
  // A freed cell, now the caller's to fill, or null when none is free.
  TableViewCell* dequeueCell();
  // The cell in view showing the index, or null.
  TableViewCell* cellAtIndex(ssize_t idx) const;
  // The lower-left corner of the index's cell in the container, as of the
  // last reload.
  Vec2 offsetFromIndex(ssize_t idx) const;
  // The index whose cell holds the container point, or INVALID_INDEX.
  ssize_t indexFromOffset(const Vec2& point) const;
  // As of the last reload.
  ssize_t getCellCount() const { return m_cellCount; }
  const Size& getCellSize() const { return m_cellSize; }
  bool isStackedHorizontally() const { return m_horizontal; }

  // Lays out and recycles the cells, then tells the listener.
  void scrollViewDidScroll(ScrollView* view) override;
  void scrollViewDidZoom(ScrollView* view) override;
  void onTouchEnded(Touch* touch, Event* event) override;

 protected:
  // How far along the stack a point of the container lies, in cells from
  // the start of cell 0 (fractional, unbounded).
  float cellsFromStart(const Vec2& point) const;

 private:
  // The offset of the list's start: its top for TOP_DOWN stacks.
  Vec2 startOffset() const;
  void layoutCells();
  void freeCell(TableViewCell* cell);
  void updateCellAtIndex(ssize_t idx);
  void forget(TableViewCell* cell);

  TableViewDataSource* m_dataSource = nullptr;
  TableViewDelegate* m_tableDelegate = nullptr;
  VerticalFillOrder m_fillOrder = VerticalFillOrder::BOTTOM_UP;
  Size m_cellSize;
  ssize_t m_cellCount = 0;
  bool m_horizontal = false;
  bool m_topDown = false;  // vertical, cell 0 at the top
  // Each holds one reference on its cells; the used ones are also
  // children of the container, kept in ascending index.
  std::vector<TableViewCell*> m_cellsUsed;
  std::deque<TableViewCell*> m_cellsFreed;
};

}  // namespace extension
}  // namespace engine
