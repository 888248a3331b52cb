// The table asks its cells of itself (it is its own data source) and tells
// its bar of every scroll after the engine has laid out the cells. The bar
// is a child of the view, not of the scrolled container, so it stays on
// the view's right edge; it is drawn and touched above the cells.
#include "ZrExtend/ZrTableView.h"

#include <algorithm>
#include <cmath>

#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/SpriteFrame.h"
#include "platform/engine/ui/Scale9Sprite.h"

using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;
using engine::extension::TableView;

namespace {

// Couples a table whose cells are filled by a script with a draggable bar, and keeps the two in
// step in both directions. A change of content size goes to updateLength(), which derives the
// bar's length and the limits of its centre; a scroll goes to onScrolled(), which moves the bar.
// Dragging the bar runs the other way, from its position to the table's content offset. The flag
// _touching keeps the two directions from feeding each other.
constexpr float kBarWidth = 20;
constexpr float kBarMargin = 10;
constexpr float kShortestComputed = 30;
constexpr float kShortestDrawn = 40;
constexpr int kRendererZ = -2;
const engine::Color3B kNormalTint(52, 65, 87);
const engine::Color3B kPressedTint(72, 85, 107);

}  // namespace

// The bar's picture in Base64; all three button states share it, stretched as a nine-patch to the
// bar's size.
const char* const ZrTableViewBar::kPicture =
    "iVBORw0KGgoAAAANSUhEUgAAABQAAAAeCAYAAAAsEj5rAAAAaklEQVR42u3WMQ6AQAgEQP7iG/"
    "klH6Jar6AwEROU1ViwCdXdTcmeABDmyFegrrE1jnM8zrQCbnG5Gos3l+"
    "Ad7IimoOJ5NAOtAVoGegP0DOxmwAEHHLAG0tcXfcHSK4BeUq/UKL3o//"
    "e32QGRFIDFvyvbtQAAAFF0RVh0Q29tbWVudABzY3JvbGwgYmFyLi4uLi4uLi4uLi4uLi4uLi4uLi4uLi4uLi4uLi4uLi4u"
    "Li4uLi4uLi4uLi4uLi4uLi4uLi4uLi4uLi4uLi4uA61zwwAAAABJRU5ErkJggg==";

ZrTableViewBar* ZrTableViewBar::create() { return engine::create<ZrTableViewBar>(); }

ZrTableViewBar::~ZrTableViewBar() = default;

bool ZrTableViewBar::init() {
  if (!Button::init()) return false;
  // The bar keeps the size updateLength() gives it instead of adapting to its picture.
  ignoreContentAdaptWithSize(false);
  return true;
}

void ZrTableViewBar::initRenderer() {
  engine::Sprite* picture = engine::Sprite::createWithBase64(kPicture, kPictureKey);
  engine::SpriteFrame* frame = picture ? engine::SpriteFrame::createWithTexture(
                                             picture->getTexture(), picture->getTextureRect())
                                       : nullptr;
  auto make = [frame] {
    return frame ? engine::ui::Scale9Sprite::createWithSpriteFrame(frame)
                 : engine::ui::Scale9Sprite::create();
  };
  _buttonNormalRenderer = make();
  _buttonClickedRenderer = make();
  _buttonDisabledRenderer = make();
  for (engine::ui::Scale9Sprite* r :
       {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
    addProtectedChild(r, kRendererZ, -1);
  // The frames are put in directly, not through the button's load methods, so the loaded flags are
  // set by hand.
  _normalTextureLoaded = _pressedTextureLoaded = _disabledTextureLoaded = true;
  _buttonNormalRenderer->setColor(kNormalTint);
  _buttonClickedRenderer->setColor(kPressedTint);
}

void ZrTableViewBar::updateLength() {
  auto* view = dynamic_cast<ScrollView*>(getParent());
  // Under a parent that is no scroll view the bar stays unlinked, and the handlers below leave the
  // content alone.
  if (!view) return;
  const Size& viewSize = view->getViewSize();
  setPositionX(viewSize.width - kBarMargin);
  _maxLength = viewSize.height - 2 * kBarMargin;
  const float height = view->getContentSize().height;
  // A view 320 high has a track of 300; content of 1200 gives a ratio of 0.25 and a bar of 75,
  // whose centre runs from 47.5 to 272.5.
  const float ratio = height > _maxLength ? _maxLength / height : 1;
  const float length = std::fabs(_maxLength) * ratio;
  _minPosY = length / 2 + kBarMargin;
  _maxPosY = _maxLength + kBarMargin - length / 2;
  // A computed length of 15 is drawn as 40, while one of 35 stays 35.
  _length = length < kShortestComputed ? kShortestDrawn : length;
  const Size size(kBarWidth, _length);
  for (engine::ui::Scale9Sprite* r :
       {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
    r->setPreferredSize(size);
  setContentSize(size);
  _pTableView = dynamic_cast<ZrTableView*>(view);
}

void ZrTableViewBar::onScrolled() {
  // During a drag the bar itself sets the offset, and the scroll this causes must not move the bar
  // again.
  if (_touching || !_pTableView) return;
  const float offset = _pTableView->getContentOffset().y;
  const float lowest = _pTableView->minContainerOffset().y;
  _maxOffset = lowest;
  // The lowest offset shows the top of the content: with -880 as lowest, an offset of -880 gives 1
  // (bar at the top), -440 gives 0.5 and 0 gives the bottom. A lowest offset of 0 would divide by
  // zero, so the bar is put at the top.
  const float share = lowest != 0 ? offset / lowest : 1;
  setPositionY(_minPosY + share * (_maxLength - _length));
}

bool ZrTableViewBar::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!Button::onTouchBegan(touch, event)) return false;
  _touching = true;
  return true;
}

void ZrTableViewBar::onTouchMoved(engine::Touch* touch, engine::Event*) {
  // With nothing to scroll both limits coincide, and the division below would be by zero;
  // std::clamp also requires its lower limit not to exceed the upper.
  if (_maxPosY <= _minPosY) return;
  const float y = std::clamp(getPositionY() + touch->getDelta().y, _minPosY, _maxPosY);
  setPositionY(y);
  // The inverse of onScrolled(): between 47.5 and 272.5, a centre at 160 gives half of _maxOffset,
  // so -880 becomes -440.
  if (_pTableView)
    _pTableView->setContentOffset(
        Vec2(0, _maxOffset * (1 - (_maxPosY - y) / (_maxPosY - _minPosY))), false);
}

void ZrTableViewBar::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  Button::onTouchEnded(touch, event);
  _touching = false;
}

void ZrTableViewBar::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  Button::onTouchCancelled(touch, event);
  _touching = false;
}

ZrTableView* ZrTableView::create(const Size& viewSize) {
  return engine::createWith<ZrTableView>([&](ZrTableView* table) {
    if (!table->initWithViewSize(viewSize)) return false;
    // The source, fill order and direction are set before reloadData(), which lays the table out
    // from them.
    table->setDataSource(table);
    table->setVerticalFillOrder(VerticalFillOrder::TOP_DOWN);
    table->setDirection(Direction::VERTICAL);
    table->reloadData();
    return true;
  });
}

ZrTableView::~ZrTableView() = default;

void ZrTableView::setContentSize(const Size& size) {
  // The engine's call comes first, because updateLength() reads the new content size back from the
  // view.
  TableView::setContentSize(size);
  if (_scrollBar) _scrollBar->updateLength();
}

void ZrTableView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // Read before the engine's handler finishes the touch and its state.
  const bool moved = isTouchMoved();
  // The handlers called below may drop the last outside reference to the table; this one keeps it
  // alive until the end.
  retain();
  TableView::onTouchEnded(touch, event);
  if (!moved) {
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
      // Only the nearest enclosing window is told of the tap.
      if (auto* window = dynamic_cast<ZrLayer*>(n)) {
        window->TouchItemNode(touch, 1);
        break;
      }
    }
  }
  release();
}

void ZrTableView::scrollViewDidScroll(ScrollView* view) {
  TableView::scrollViewDidScroll(view);
  if (_scrollBar) _scrollBar->onScrolled();
}

ZrTableView::Cell* ZrTableView::tableCellAtIndex(TableView* table, ssize_t idx) {
  Cell* cell = table->dequeueCell();
  if (!cell) {
    cell = Cell::create();
    if (!cell) return nullptr;
    // The tag numbers the cells created, not the rows: a reused cell with tag 3 may well show row
    // 17.
    cell->setTag(static_cast<int>(_cellNum++));
    cell->SetNodeType(NT_TableViewCell);
    engine::LuaObjcet::insert(cell);
  }
  // The script is called for reused cells too, since they still carry the content of their earlier
  // row.
  if (!_cellCallBack.empty())
    scriptHost().CallFunc(_cellCallBack, cell, cell->getTag(), static_cast<int>(idx));
  return cell;
}

Size ZrTableView::cellSizeForTable(TableView*) { return _itemSize; }

ssize_t ZrTableView::numberOfCellsInTableView(TableView*) { return _itemNumber; }

void ZrTableView::setLayoutType(int type) {
  static constexpr Direction kDirections[] = {Direction::VERTICAL, Direction::HORIZONTAL,
                                              Direction::BOTH};
  // 0 is vertical, 1 horizontal and 2 both; other values leave the direction as it was.
  if (type >= 0 && type < 3) setDirection(kDirections[type]);
}

void ZrTableView::setShowIndex(int index) {
  if (index < 0 || index >= _itemNumber) return;
  const Vec2 cell = offsetFromIndex(index) * getZoomScale();
  const Vec2 offset = getContentOffset();
  // Brings the cell to the left edge or the top edge. In a view 300 high, a cell 50 high whose
  // lower edge lies at 350 needs the offset 300 - 350 - 50 = -100.
  if (isStackedHorizontally())
    setContentOffset(Vec2(-cell.x, offset.y));
  else
    setContentOffset(
        Vec2(offset.x, getViewSize().height - cell.y - getCellSize().height * getZoomScale()));
}

int ZrTableView::getShowIndex() const {
  const ssize_t count = getCellCount();
  const float length = isStackedHorizontally() ? getCellSize().width : getCellSize().height;
  if (count <= 0 || length <= 0) return 0;
  const Vec2 offset = getContentOffset();
  // The container coordinate at the view's leading edge, undoing setShowIndex(): 300 - (-100) =
  // 400, the top of that same cell.
  const Vec2 edge =
      isStackedHorizontally() ? Vec2(-offset.x, 0) : Vec2(0, getViewSize().height - offset.y);
  const float cells = cellsFromStart(edge / getZoomScale());
  // A cell partly scrolled out still counts as shown, so 2.6 gives 2. Dragging past an end can
  // give -0.3, whose floor of -1 is clamped to 0; the early return for an empty table keeps the
  // upper limit from being -1.
  return static_cast<int>(
      std::clamp<ssize_t>(static_cast<ssize_t>(std::floor(cells)), 0, count - 1));
}

void ZrTableView::initSliderBar() {
  // A second call keeps the existing bar.
  if (_scrollBar) return;
  _scrollBar = ZrTableViewBar::create();
  // The view must be the bar's direct parent, because updateLength() finds the table through
  // getParent().
  if (_scrollBar) addChild(_scrollBar, 1, std::string());
}
