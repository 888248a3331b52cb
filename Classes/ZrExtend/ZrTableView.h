// The long list of the script-built windows (kind NT_TableView): the
// engine's table view, its own data source, whose cells (kind
// NT_TableViewCell) a Lua function fills, and an optional drawn scroll bar
// on its right edge.
//
// The script sets the cell size, the count and the fill function; they
// take effect at the next updateView. Whenever the table needs a cell for
// an index, the function is called with the cell, its tag and the index.
// Cells are tagged 0, 1, 2 ... in the order they are made and keep their
// tag when they are recycled for another index, so a script can keep a
// cell's contents under its tag and refill them. Every new cell is entered
// in the live-object registry at once, so its handle is good from the
// first call. Cells are filled from the top.
//
// A tap that does not scroll goes on to the nearest window above the table
// as a single tap on its item slots; a drag does not.
//
// Shown index (our rule): setShowIndex puts the top of the index's cell at
// the view's top (its left edge at the view's left for a horizontal table),
// as far as the scroll range allows, without animation; getShowIndex reads
// the offset back: the index whose cell holds the view's top (left) edge.
// So an index shown near the end reads back as the first index that fits.
//
// Main thread only.
#pragma once

#include <sys/types.h>

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/extensions/TableView.h"
#include "platform/engine/ui/Button.h"

class ZrTableView;

// The drawn scroll bar of a table view: a 20 point wide bar over a track
// 10 points in from the view's top and bottom, as long as the share of the
// content the view shows (drawn 40 long when that is under 30), which the
// finger can drag to scroll the table.
//
// Position (our rule): with the lowest offset 0 (content exactly as high as
// the view) the bar sits at its top, as for any list that shows its first
// row at the view's top. A drag past either end stops the bar at that end,
// which shows the top or the bottom of the list.
class ZrTableViewBar : public engine::ui::Button {
 public:
  // The key of the bar's picture in the texture cache.
  static constexpr const char* kPictureKey = "scrollbar";
  // The bar's picture: a 20 x 30 PNG, as Base64 text.
  static const char* const kPicture;

  static ZrTableViewBar* create();
  ~ZrTableViewBar() override;
  // The engine button's; the content size does not follow the picture.
  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // A cancelled drag ends it as a release does.
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // The geometry from the parent scroll view's view and content sizes;
  // nothing without one.
  void updateLength();
  // Follows the table's offset unless the bar is being dragged.
  void onScrolled();

  float getLength() const { return _length; }
  float getMaxLength() const { return _maxLength; }
  float getMinPosY() const { return _minPosY; }
  float getMaxPosY() const { return _maxPosY; }
  bool isTouching() const { return _touching; }

 protected:
  void initRenderer() override;

 private:
  float _length = 0;
  float _maxLength = 0;
  float _maxOffset = 0;
  float _minPosY = 0;
  float _maxPosY = 0;
  bool _touching = false;
  ZrTableView* _pTableView = nullptr;
};

class ZrTableView : public engine::extension::TableView,
                    public engine::extension::TableViewDataSource {
 public:
  using Cell = engine::extension::TableViewCell;

  // Vertical, filled from the top, cells of 100 x 100, one cell.
  static ZrTableView* create(const engine::Size& viewSize);
  ZrTableView() { Node::SetNodeType(NT_TableView); }
  ~ZrTableView() override;

  // Then the bar's geometry, when there is a bar.
  void setContentSize(const engine::Size& size) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void scrollViewDidScroll(engine::extension::ScrollView* view) override;
  Cell* tableCellAtIndex(engine::extension::TableView* table, ssize_t idx) override;
  engine::Size cellSizeForTable(engine::extension::TableView* table) override;
  ssize_t numberOfCellsInTableView(engine::extension::TableView* table) override;

  // 0 vertical, 1 horizontal, 2 both; other values change nothing.
  void setLayoutType(int type);
  void setItemSize(const engine::Size& size) { _itemSize = size; }
  void setItemNumber(ssize_t count) { _itemNumber = count; }
  void setItemCallBack(const std::string& name) { _cellCallBack = name; }
  // The engine's reload: every cell in view is asked for again.
  void updateView() { reloadData(); }
  // Indexes below 0 or not below the count are ignored.
  void setShowIndex(int index);
  int getShowIndex() const;
  // Makes the bar once, as a child above the cells.
  void initSliderBar();
  ZrTableViewBar* getSliderBar() const { return _scrollBar; }
  ssize_t getCellNum() const { return _cellNum; }

 private:
  engine::Size _itemSize{100, 100};
  ssize_t _itemNumber = 1;
  ssize_t _cellNum = 0;
  std::string _cellCallBack;
  ZrTableViewBar* _scrollBar = nullptr;  // a child
};
