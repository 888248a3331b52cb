// Cells are laid out from the geometry read at the last reload, so a data
// source that changes its count between reloads never sees an index beyond
// the count it gave. The data source may reload or scroll the table from
// inside tableCellAtIndex: every pass looks its cells up again by index.
#include "platform/engine/extensions/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/events/Touch.h"

namespace engine {
namespace extension {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
  return createWith<TableView>([&](TableView* table) {
    if (!table->initWithViewSize(viewSize, container)) return false;
    table->setDataSource(dataSource);
    table->reloadData();
    return true;
  });
}

TableView::~TableView() {
  for (TableViewCell* cell : m_cellsUsed) cell->release();
  for (TableViewCell* cell : m_cellsFreed) cell->release();
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!ScrollView::initWithViewSize(viewSize, container)) return false;
  ScrollView::setDelegate(this);
  setDirection(Direction::VERTICAL);
  return true;
}

Vec2 TableView::startOffset() const {
  return m_topDown ? Vec2(0, minContainerOffset().y) : Vec2::ZERO;
}

void TableView::reloadData() {
  while (!m_cellsUsed.empty()) freeCell(m_cellsUsed.front());
  const Vec2 scrolled = getContentOffset() - startOffset();
  m_cellSize = m_dataSource ? m_dataSource->cellSizeForTable(this) : Size::ZERO;
  m_cellCount =
      m_dataSource ? std::max<ssize_t>(0, m_dataSource->numberOfCellsInTableView(this)) : 0;
  m_horizontal = getDirection() == Direction::HORIZONTAL;
  m_topDown = !m_horizontal && m_fillOrder == VerticalFillOrder::TOP_DOWN;
  const float count = static_cast<float>(m_cellCount);
  const Size& view = getViewSize();
  setContentSize(m_horizontal ? Size(count * m_cellSize.width, view.height)
                              : Size(view.width, count * m_cellSize.height));
  applyContentOffset(startOffset() + scrolled);
}

TableViewCell* TableView::dequeueCell() {
  if (m_cellsFreed.empty()) return nullptr;
  TableViewCell* cell = m_cellsFreed.front();
  m_cellsFreed.pop_front();
  cell->autorelease();
  return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  auto it = std::find_if(m_cellsUsed.begin(), m_cellsUsed.end(),
                         [idx](const TableViewCell* cell) { return cell->getIdx() == idx; });
  return it == m_cellsUsed.end() ? nullptr : *it;
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
  const float i = static_cast<float>(idx);
  if (m_horizontal) return Vec2(i * m_cellSize.width, 0);
  if (m_topDown) return Vec2(0, getContentSize().height - (i + 1) * m_cellSize.height);
  return Vec2(0, i * m_cellSize.height);
}

float TableView::cellsFromStart(const Vec2& point) const {
  if (m_horizontal) return point.x / m_cellSize.width;
  if (m_topDown) return (getContentSize().height - point.y) / m_cellSize.height;
  return point.y / m_cellSize.height;
}

ssize_t TableView::indexFromOffset(const Vec2& point) const {
  const float length = m_horizontal ? m_cellSize.width : m_cellSize.height;
  if (length <= 0) return TableViewCell::INVALID_INDEX;
  const float cells = cellsFromStart(point);
  if (!(cells >= 0) || cells >= static_cast<float>(m_cellCount))
    return TableViewCell::INVALID_INDEX;
  return static_cast<ssize_t>(cells);
}

void TableView::scrollViewDidScroll(ScrollView*) {
  layoutCells();
  if (m_tableDelegate) m_tableDelegate->scrollViewDidScroll(this);
}

void TableView::scrollViewDidZoom(ScrollView*) {
  if (m_tableDelegate) m_tableDelegate->scrollViewDidZoom(this);
}

void TableView::layoutCells() {
  const float length = m_horizontal ? m_cellSize.width : m_cellSize.height;
  if (!m_dataSource || m_cellCount <= 0 || length <= 0) {
    while (!m_cellsUsed.empty()) freeCell(m_cellsUsed.front());
    return;
  }
  // The view's rectangle in the container's space, as cells from the start.
  const float scale = getZoomScale();
  const Vec2 low = -getContentOffset() / scale;
  const Vec2 high = low + Vec2(getViewSize().width, getViewSize().height) / scale;
  const float a = cellsFromStart(low), b = cellsFromStart(high);
  const ssize_t first = std::max(ssize_t{0}, static_cast<ssize_t>(std::floor(std::min(a, b))));
  const ssize_t last =
      std::min(m_cellCount - 1, static_cast<ssize_t>(std::ceil(std::max(a, b))) - 1);

  std::vector<TableViewCell*> leaving;
  for (TableViewCell* cell : m_cellsUsed)
    if (cell->getIdx() < first || cell->getIdx() > last) leaving.push_back(cell);
  for (TableViewCell* cell : leaving) freeCell(cell);
  // A data source's script may close the window that holds the table.
  retain();
  for (ssize_t idx = first; idx <= last; ++idx)
    if (!cellAtIndex(idx)) updateCellAtIndex(idx);
  release();
}

void TableView::freeCell(TableViewCell* cell) {
  auto it = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell);
  if (it == m_cellsUsed.end()) return;
  m_cellsUsed.erase(it);
  cell->reset();
  if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
  m_cellsFreed.push_back(cell);
}

void TableView::forget(TableViewCell* cell) {
  if (auto it = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell); it != m_cellsUsed.end()) {
    m_cellsUsed.erase(it);
    cell->release();
  }
  if (auto it = std::find(m_cellsFreed.begin(), m_cellsFreed.end(), cell);
      it != m_cellsFreed.end()) {
    m_cellsFreed.erase(it);
    cell->release();
  }
}

void TableView::updateCellAtIndex(ssize_t idx) {
  TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
  if (!cell) return;
  cell->retain();
  forget(cell);
  if (TableViewCell* shown = cellAtIndex(idx)) freeCell(shown);
  cell->setIdx(idx);
  cell->setAnchorPoint(Vec2::ZERO);
  cell->setPosition(offsetFromIndex(idx));
  if (cell->getParent() != getContainer()) {
    if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    getContainer()->addChild(cell);
  }
  auto at = std::find_if(m_cellsUsed.begin(), m_cellsUsed.end(),
                         [idx](const TableViewCell* used) { return used->getIdx() > idx; });
  m_cellsUsed.insert(at, cell);
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  retain();
  if (isDragging() && !isTouchMoved() && m_tableDelegate) {
    const ssize_t idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    if (TableViewCell* cell = cellAtIndex(idx)) m_tableDelegate->tableCellTouched(this, cell);
  }
  ScrollView::onTouchEnded(touch, event);
  release();
}

}  // namespace extension
}  // namespace engine
