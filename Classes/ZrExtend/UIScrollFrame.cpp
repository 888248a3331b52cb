/*
 * Runs a touch-scrolled list laid out in a column, a row or a grid. The items live in m_NodeFrame,
 * which slides behind a fixed, clipped frame; m_vecNodeData keeps their order and two maps tie
 * them to their keys. UpdateNodeFrame measures the items, sets the scroll range and places them,
 * and clampAndApply holds the offset inside that range. A touch begins as a possible tap, becomes
 * a drag past a threshold, and ends as a glide driven by update or as a click offered to texts,
 * item slots and then the item. One waiting click serves the whole list, for items and slots
 * alike.
 */
#include "ZrExtend/UIScrollFrame.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/Glide.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kDragThreshold = 10;
constexpr float kDoubleTapDistance = 30;

bool contains(const engine::Size& size, const engine::Vec2& point) {
  return engine::Rect(0, 0, size.width, size.height).containsPoint(point);
}

// The rectangle a tap must hit in a node's own space, from its anchor and
// content size.
bool hitsAtAnchor(const engine::Node* node, const engine::Touch* touch) {
  const engine::Size& size = node->getContentSize();
  const engine::Vec2& anchor = node->getAnchorPoint();
  const engine::Rect rect(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
  return rect.containsPoint(node->convertTouchToNodeSpace(touch));
}

}  // namespace

CCScrollFrame::CCScrollFrame() {
  Node::SetNodeType(NT_List);
  m_vecNodeData.reserve(256);
}

CCScrollFrame* CCScrollFrame::create(const engine::Size& szFrameSize, bool bTop,
                                     const CCScrollFrameCtrlData* pCtrlData) {
  return engine::create<CCScrollFrame>(szFrameSize, bTop, pCtrlData);
}

bool CCScrollFrame::init(const engine::Size& szFrameSize, bool bTop,
                         const CCScrollFrameCtrlData* pCtrlData) {
  if (!Layout::init()) return false;
  if (pCtrlData) {
    m_strMainFramePic = pCtrlData->strMainFramePic;
    m_FrameThick = pCtrlData->iFrameThick;
    m_strSelPic = pCtrlData->strSelPic;
    m_iSelOpacity = pCtrlData->iSelOpacity;
  }
  m_bTopScroll = bTop;
  setClippingEnabled(true);
  setAnchorPoint(engine::Vec2::ZERO);
  setContentSize(szFrameSize);
  // The border is taken off both sides: a 300 by 200 frame with a thickness of 4 leaves 292 by 192
  // for taps.
  const auto inset = static_cast<float>(2 * m_FrameThick);
  m_szFrameSize = szFrameSize;
  m_szNodeFrameSize = engine::Size(szFrameSize.width - inset, szFrameSize.height - inset);

  m_MainFrame = CCLuaScale9Sprite::create();
  m_MainFrame->loadZPK(m_strMainFramePic);
  m_MainFrame->setAnchorPoint(engine::Vec2::ZERO);
  m_MainFrame->setPosition(0, 0);
  m_MainFrame->setSizeEx(m_szFrameSize);
  addChild(m_MainFrame, 0, 1);

  m_NodeFrame = engine::ui::Layout::create();
  m_NodeFrame->setContentSize(m_szNodeFrameSize);
  m_NodeFrame->setLayoutType(engine::ui::Layout::Type::VERTICAL);
  m_NodeFrame->setAnchorPoint(engine::Vec2::ZERO);
  addChild(m_NodeFrame, 0);

  // The box hangs in the item area so that it scrolls with the items. The holder's order 1 puts it
  // above them, since AddItem adds items at order 0.
  m_SelBoxHolder = engine::Node::create();
  m_NodeFrame->addChild(m_SelBoxHolder, 1, 2);
  m_NodeMouseSelBox = CCLuaScale9Sprite::create();
  m_NodeMouseSelBox->loadZPK(m_strSelPic);
  m_NodeMouseSelBox->setSizeEx(engine::Size(m_szNodeFrameSize.width, 10));
  m_NodeMouseSelBox->setOpacity(static_cast<uint8_t>(m_iSelOpacity));
  m_NodeMouseSelBox->setVisible(false);
  m_NodeMouseSelBox->setAnchorPoint(engine::Vec2::ZERO);
  m_SelBoxHolder->addChild(m_NodeMouseSelBox);

  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    return MouseTouchBegin(touch);
  };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { MouseTouchMove(touch); };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { MouseTouchEnd(touch); };
  listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
    MouseTouchEnd(touch);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

// Skin and settings ---------------------------------------------------------

void CCScrollFrame::ResetSelBox(const std::string& picture, int opacity, bool bTop) {
  m_NodeMouseSelBox->loadZPK(picture);
  m_NodeMouseSelBox->setSizeEx(m_szItemSize);
  m_NodeMouseSelBox->setOpacity(static_cast<uint8_t>(opacity));
  m_SelBoxHolder->setLocalZOrder(bTop ? 255 : 1);
  m_NodeMouseSelBox->setVisible(false);
  m_NodeMouseSelBox->setAnchorPoint(engine::Vec2::ZERO);
}

void CCScrollFrame::SetItemHeight(float height) {
  m_szItemSize = engine::Size(m_szNodeFrameSize.width, height);
  m_NodeMouseSelBox->setSizeEx(m_szItemSize);
}

void CCScrollFrame::ResetItemSize(const engine::Size& size) {
  setContentSize(size);
  const auto inset = static_cast<float>(2 * m_FrameThick);
  m_szFrameSize = size;
  m_szNodeFrameSize = engine::Size(size.width - inset, size.height - inset);
  m_MainFrame->setSizeEx(m_szFrameSize);
  m_MainFrame->setPosition(0, 0);
  m_NodeFrame->setContentSize(m_szNodeFrameSize);
  m_NodeFrame->setPosition(0, 0);
  m_NodeMouseSelBox->setSizeEx(engine::Size(m_szNodeFrameSize.width, 10));
  m_NodeMouseSelBox->setAnchorPoint(engine::Vec2::ZERO);
  if (isVisible() && m_bAutoUpdate) UpdateNodeFrame();
}

void CCScrollFrame::SetBacksetOpacity(int value) {
  // Clamped before the cast, because a bare cast to eight bits would wrap: 300 would become 44
  // instead of 255.
  const auto opacity = static_cast<uint8_t>(std::clamp(value, 0, 255));
  m_MainFrame->setOpacity(opacity);
  m_NodeFrame->setOpacity(opacity);
}

void CCScrollFrame::setVisible(bool flag) {
  // Leaving early matters: UpdateNodeFrame puts the list back at its start, so showing a list that
  // is already shown would lose the player's place. Items added while it was hidden get their
  // layout here.
  if (flag == isVisible()) return;
  Layout::setVisible(flag);
  if (flag) UpdateNodeFrame();
}

// Items ---------------------------------------------------------------------

void CCScrollFrame::AddItem(engine::Node* node, int key) {
  if (!node) return;
  node->SetNodeType(NT_ListItem);
  node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(key)));
  m_NodeFrame->addChild(node, 0, static_cast<int>(m_MapNodeKey.size()));
  m_MapNodeKey.emplace(node, key);
  m_MapKeyNode.emplace(key, node);
  m_vecNodeData.push_back(node);
  // A hidden list, or one with m_bAutoUpdate off, skips the layout, so a long fill can cost one
  // pass when the list is shown or UpdateNodeFrame is called.
  if (isVisible() && m_bAutoUpdate) UpdateNodeFrame();
}

int CCScrollFrame::GetItemKey(engine::Node* node) const {
  auto found = m_MapNodeKey.find(node);
  return found == m_MapNodeKey.end() ? 0 : found->second;
}

engine::Node* CCScrollFrame::GetItem(int key) const {
  auto found = m_MapKeyNode.find(key);
  return found == m_MapKeyNode.end() ? nullptr : found->second;
}

// The waiting click and the records keyed by the node go before the node leaves its parent, which
// may destroy it. Unlike in AddItem, the layout runs even when the list is hidden or m_bAutoUpdate
// is off.
void CCScrollFrame::DelItem(int key) {
  engine::Node* item = GetItem(key);
  if (!item) return;
  if (item == m_pClickItem) cancelWaitingClick();
  m_MapNodeKey.erase(item);
  std::erase(m_vecNodeData, item);
  DeleteNodeBtn(item);
  item->removeFromParent();
  m_MapKeyNode.erase(key);
  UpdateNodeFrame();
  // After the re-layout, so the box sits where the selected item now is.
  if (key == m_iSelNodeKey) {
    m_iSelNodeKey = -1;
    m_NodeMouseSelBox->setVisible(false);
  } else if (engine::Node* selected = GetItem(m_iSelNodeKey)) {
    ShowSelect(m_NodeMouseSelBox, selected, true);
  }
  UpdateFramePos();
}

void CCScrollFrame::DeleteNodeBtn(engine::Node* item) {
  m_MapNodeBtn.erase(item);
  m_MapNodeMenuBox.erase(item);
  m_MapNodeMultiText.erase(item);
  m_MapItemNode.erase(item);
}

void CCScrollFrame::ReleaseAllItem(bool force) {
  cancelWaitingClick();
  // The set holds a node once even if it was added twice. The maps are emptied before the loop, so
  // no lookup finds an item while the nodes are being removed.
  const std::set<engine::Node*> items(m_vecNodeData.begin(), m_vecNodeData.end());
  m_vecNodeData.clear();
  m_MapNodeBtn.clear();
  m_MapNodeMenuBox.clear();
  m_MapNodeMultiText.clear();
  m_MapItemNode.clear();
  m_MapNodeKey.clear();
  m_MapKeyNode.clear();
  for (engine::Node* item : items) item->removeFromParent();
  m_iSelNodeKey = -1;
  m_NodeMouseSelBox->setVisible(false);
  if (force || (isVisible() && m_bAutoUpdate)) UpdateNodeFrame();
}

void CCScrollFrame::AddNodeBtn(engine::Node* item, ZrButton* button) {
  m_MapNodeBtn[item].push_back(button);
}

void CCScrollFrame::AddNodeCheck(engine::Node* item, ZrCheckBox* box) {
  m_MapNodeMenuBox[item].push_back(box);
  box->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    OnMouseCleckCheckedBox(sender, type);
  });
}

void CCScrollFrame::AddNodeMultiText(engine::Node* item, MultiText* text) {
  m_MapNodeMultiText[item].push_back(text);
}

void CCScrollFrame::AddNodeItemNode(engine::Node* item, ItemNode* slot) {
  m_MapItemNode[item].push_back(slot);
}

// Selection -----------------------------------------------------------------

int CCScrollFrame::GetSelItemIndex() const {
  engine::Node* item = GetItem(m_iSelNodeKey);
  if (m_iSelNodeKey < 0 || !item) return -1;
  auto found = std::find(m_vecNodeData.begin(), m_vecNodeData.end(), item);
  return found == m_vecNodeData.end() ? -1 : static_cast<int>(found - m_vecNodeData.begin());
}

int CCScrollFrame::GetSelItemData() const {
  engine::Node* item = GetItem(m_iSelNodeKey);
  return item ? static_cast<int>(reinterpret_cast<intptr_t>(item->getUserData())) : 0;
}

void CCScrollFrame::SetSelItem(int key) {
  m_iSelNodeKey = key;
  m_NodeMouseSelBox->setVisible(false);
  engine::Node* item = GetItem(key);
  if (!item) return;
  // Positions must be final here, because both the selection box and the scroll offset are worked
  // out from them.
  m_NodeFrame->forceDoLayout();
  ShowSelect(m_NodeMouseSelBox, item, true);
  scrollIntoView(item);
}

void CCScrollFrame::SetSelItemWithIndex(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  m_NodeMouseSelBox->setVisible(false);
  engine::Node* item = m_vecNodeData[static_cast<size_t>(index)];
  for (auto& [key, node] : m_MapKeyNode) {
    if (node != item) continue;
    m_iSelNodeKey = key;
    ShowSelect(m_NodeMouseSelBox, item, true);
    scrollIntoView(item);
    return;
  }
}

// Fits the box over the node. With m_bShowBoxView off it hides the box whatever was asked; a
// missing node otherwise leaves the box as it is. The anchor is copied along with the position, so
// that the position means the same point for both.
void CCScrollFrame::ShowSelect(engine::Node* box, engine::Node* node, bool show) {
  if (!box) return;
  if (!m_bShowBoxView) {
    box->setVisible(false);
    return;
  }
  if (!node) return;
  if (!show) {
    box->setVisible(false);
    return;
  }
  if (auto* nine = dynamic_cast<CCLuaScale9Sprite*>(box))
    nine->setSizeEx(node->getContentSize());
  else
    box->setContentSize(node->getContentSize());
  box->setAnchorPoint(node->getAnchorPoint());
  box->setPosition(node->getPosition());
  box->setVisible(true);
}

void CCScrollFrame::ClearDownAllMenu() {
  for (auto& [item, boxes] : m_MapNodeMenuBox) {
    if (!item->isVisible()) continue;
    for (ZrCheckBox* box : boxes) {
      if (!box->isVisible() || !box->isEnabled()) continue;
      box->setHighlighted(false);
      box->setSelected(false);
    }
  }
}

// Brings the item's leading edge to the start of the frame, as far as the range allows. In a
// column 1000 high behind a frame of 300 the start offset is -700; an item 50 high at y 900 has 50
// above it, so the offset becomes -650. An item at y 0 would ask for 250 and is clamped to 0. The
// sum takes the position as the item's lower left corner.
void CCScrollFrame::scrollIntoView(engine::Node* item) {
  const engine::Vec2& at = item->getPosition();
  if (horizontal()) {
    m_MoveCurPos = m_MoveBeginPos - at.x;
  } else {
    const float area = m_NodeFrame->getContentSize().height;
    m_MoveCurPos = m_MoveBeginPos + (area - at.y - item->getContentSize().height);
  }
  clampAndApply();
}

// Scrolling -----------------------------------------------------------------

bool CCScrollFrame::contentSize(engine::Size* size) const {
  float width = 0;
  float height = 0;
  float rows = 0;
  float rowWidth = 0;
  float rowHeight = 0;
  for (engine::Node* item : m_vecNodeData) {
    if (!item->isVisible()) continue;
    const engine::Size& s = item->getContentSize();
    width += s.width;
    height += s.height;
    // Only a finished row is added to rows. If three items 40 high share a row and a fourth opens
    // the next, rows is 40 and rowHeight is 40; the open row is added at the end, which gives 80.
    if (engine::ui::Layout::gridJoinsRow(rowWidth, s.width, m_szFrameSize.width)) {
      rowWidth += s.width;
      rowHeight = std::max(rowHeight, s.height);
    } else {
      rows += rowHeight;
      rowWidth = s.width;
      rowHeight = s.height;
    }
  }
  // The scrolled side is at least as long as the frame, so the overflow cannot be negative: items
  // 120 high in all, in a frame of 300, give 300 and nothing to scroll.
  switch (_layoutType) {
    case LayoutVertical:
      *size = engine::Size(m_szFrameSize.width, std::max(height, m_szFrameSize.height));
      return true;
    case LayoutHorizontal:
      *size = engine::Size(std::max(width, m_szFrameSize.width), m_szFrameSize.height);
      return true;
    case LayoutGrid:
      *size = engine::Size(m_szFrameSize.width, std::max(rows + rowHeight, m_szFrameSize.height));
      return true;
    default:
      return false;
  }
}

// The item area takes its size before it places the items, so that their
// positions are final when the re-layout returns (a selection scrolled into
// view reads them).
void CCScrollFrame::UpdateNodeFrame() {
  if (m_vecNodeData.empty()) {
    m_iSelNodeKey = -1;
    m_NodeMouseSelBox->setVisible(false);
    m_NodeFrame->setContentSize(m_szFrameSize);
  } else {
    using Type = engine::ui::Layout::Type;
    if (_layoutType == LayoutVertical) m_NodeFrame->setLayoutType(Type::VERTICAL);
    if (_layoutType == LayoutHorizontal) m_NodeFrame->setLayoutType(Type::HORIZONTAL);
    if (_layoutType == LayoutGrid) m_NodeFrame->setLayoutType(Type::GRID);
    engine::Size size;
    if (contentSize(&size)) {
      m_NodeFrame->setContentSize(size);
      // Offsets run between 0 and minus the overflow. With 1000 of content in a frame of 300, a
      // row starts at 0 and ends at -700. A column, with y pointing up, starts at -700, where the
      // content's top meets the frame's top, and ends at 0.
      if (horizontal()) {
        m_MoveBeginPos = 0;
        m_MoveLastPos = m_szFrameSize.width - size.width;
        m_NodeFrame->setPositionY(0);
      } else {
        m_MoveLastPos = 0;
        m_MoveBeginPos = m_szFrameSize.height - size.height;
        m_NodeFrame->setPositionX(0);
      }
    }
    m_NodeFrame->forceDoLayout();
  }
  // A new layout does not keep the scroll place: the list returns to its start, or to its end when
  // m_bAutoMoveDown is set.
  m_MoveCurPos = m_bAutoMoveDown ? m_MoveLastPos : m_MoveBeginPos;
  clampAndApply();
}

void CCScrollFrame::clampAndApply() {
  // The two ends swap roles between the axes: a column's start is the lower offset, a row's start
  // the higher. When the content just fills the frame both are 0 and the list cannot move.
  const float low = horizontal() ? m_MoveLastPos : m_MoveBeginPos;
  const float high = horizontal() ? m_MoveBeginPos : m_MoveLastPos;
  if (m_MoveCurPos <= low)
    m_MoveCurPos = low;
  else if (m_MoveCurPos >= high)
    m_MoveCurPos = high;
  if (horizontal())
    m_NodeFrame->setPositionX(m_MoveCurPos);
  else
    m_NodeFrame->setPositionY(m_MoveCurPos);
}

void CCScrollFrame::moveBy(float step) {
  m_MoveCurPos += step;
  clampAndApply();
}

void CCScrollFrame::UpdateFramePos() { clampAndApply(); }

void CCScrollFrame::MoveToTop() {
  m_MoveCurPos = m_MoveBeginPos;
  clampAndApply();
}

void CCScrollFrame::MoveToDown() {
  m_MoveCurPos = m_MoveLastPos;
  clampAndApply();
}

void CCScrollFrame::MoveList(float offset, float duration) {
  const float old = m_MoveCurPos;
  // moveBy sets m_MoveCurPos to the clamped target at once. The area is then put back at the old
  // offset, cut to a whole number (-12.7 becomes -12), so that only the picture lags behind while
  // the action runs.
  moveBy(offset);
  const auto whole = static_cast<float>(static_cast<int>(old));
  const engine::Vec2 from = horizontal() ? engine::Vec2(whole, 0) : engine::Vec2(0, whole);
  const engine::Vec2 to =
      horizontal() ? engine::Vec2(m_MoveCurPos, 0) : engine::Vec2(0, m_MoveCurPos);
  m_NodeFrame->setPosition(from);
  m_NodeFrame->stopAllActions();
  m_NodeFrame->runAction(engine::MoveTo::create(duration, to));
}

void CCScrollFrame::StopMoveFrame() {
  m_MoveSpeedY = 0;
  unscheduleUpdate();
}

bool CCScrollFrame::IsInFrame(const engine::Vec2& point) const {
  return contains(m_szNodeFrameSize, m_MainFrame->convertToNodeSpace(point)) && m_bCanSelect;
}

void CCScrollFrame::update(float) {
  // The speed is a distance per frame along whichever axis scrolls; the elapsed time is not used.
  // The glide ends when slowGlide returns false or when a new touch calls StopMoveFrame.
  if (!slowGlide(m_MoveSpeedY, m_iDampingSpeed)) {
    StopMoveFrame();
    return;
  }
  moveBy(m_MoveSpeedY);
}

// Touch ---------------------------------------------------------------------

bool CCScrollFrame::MouseTouchBegin(engine::Touch* touch) {
  // Cleared before the tests, so that a refused touch keeps no state from the one before. With
  // m_bCanSelect off the list can be neither tapped nor dragged.
  m_MouseTouchUI = UI_NULL;
  if (!m_bCanSelect) return false;
  if (!isVisible() || !isAncestorsVisible() || !isEnabled() || !isAncestorsEnabled()) return false;
  const engine::Vec2& point = touch->getLocation();
  m_hittedByCamera = engine::Camera::getVisitingCamera();
  if (!hitTest(point, m_hittedByCamera, nullptr) || !isClippingParentContainsPoint(point))
    return false;
  StopMoveFrame();
  m_MouseTouchUI = UI_ViewFrame;
  m_ptViewFrameTouchPos = m_MainFrame->convertTouchToNodeSpace(touch);
  return true;
}

void CCScrollFrame::MouseTouchMove(engine::Touch* touch) {
  if (!isVisible() || (m_MouseTouchUI != UI_ViewFrame && m_MouseTouchUI != UI_MoveViewFrame))
    return;
  // The distance is taken from where the touch began, not summed along its path: an offset of (6,
  // 8) is exactly 10 and still a tap, while (6, 9) starts a drag.
  if (touch->getLocation().getDistance(touch->getStartLocation()) <= kDragThreshold) return;
  m_MouseTouchUI = UI_MoveViewFrame;
  const engine::Vec2 point = m_MainFrame->convertTouchToNodeSpace(touch);
  const engine::Vec2 step = point - m_ptViewFrameTouchPos;
  // The last step before the finger lifts becomes the glide's speed. It is measured in the fixed
  // frame's space, because the item area itself is moving.
  m_MoveSpeedY = horizontal() ? step.x : step.y;
  m_ptViewFrameTouchPos = point;
  const engine::Vec2 delta = touch->getDelta();
  moveBy(horizontal() ? delta.x : delta.y);
}

bool CCScrollFrame::MouseTouchEnd(engine::Touch* touch) {
  if (!isVisible()) return false;
  if (m_MouseTouchUI == UI_MoveViewFrame) {
    m_MouseTouchUI = UI_NULL;
    scheduleUpdate();
    return true;
  }
  if (m_MouseTouchUI != UI_ViewFrame) return false;
  m_MouseTouchUI = UI_NULL;
  // The second tap of a pair must land within 30 of the first; one farther off drops the waiting
  // click and counts as a new first tap. This has to come before keepTouch, which overwrites the
  // first tap's place.
  if (m_bIsClick && touch->getLocation().getDistance(m_ptTouch.getLocation()) > kDoubleTapDistance)
    cancelWaitingClick();
  keepTouch(touch);
  if (!contains(m_szNodeFrameSize, m_MainFrame->convertTouchToNodeSpace(touch))) return true;
  int position = 0;
  engine::Node* item = itemAt(touch, &position);
  if (!item) return true;
  // The functions called below may take the list out of the scene; this reference keeps it alive
  // until the method returns.
  engine::KeepAlive self(this);
  auto key = m_MapNodeKey.find(item);
  if (key != m_MapNodeKey.end()) {
    m_iSelNodeKey = key->second;
    ShowSelect(m_NodeMouseSelBox, item, true);
  }
  OnMouseCleckedMulti(item, touch, 0);
  // A slot that uses the tap ends it here, so that the item's own click function is not called as
  // well.
  if (OnMouseCleckedItemNode(item, touch, 0)) return true;
  clickItem(item, position);
  return true;
}

void CCScrollFrame::keepTouch(const engine::Touch* touch) {
  // Copies start, previous and current place in that order. The last move must be the tap's end,
  // from which the next tap's distance is measured.
  m_ptTouch.setTouchInfo(touch->getID(), touch->getStartLocation());
  m_ptTouch.moveTo(touch->getPreviousLocation());
  m_ptTouch.moveTo(touch->getLocation());
}

engine::Node* CCScrollFrame::itemAt(engine::Touch* touch, int* position) const {
  for (size_t i = 0; i < m_vecNodeData.size(); ++i) {
    engine::Node* item = m_vecNodeData[i];
    if (!item->isVisible() || !hitsAtAnchor(item, touch)) continue;
    *position = static_cast<int>(i);
    return item;
  }
  return nullptr;
}

void CCScrollFrame::clickItem(engine::Node* item, int position) {
  // Without a double-click function there is nothing to wait for, so the click is delivered at
  // once. The flag is set first because itemSingleClick does nothing without it.
  if (m_StrLuaDoubleClickEvent.empty() && !clickDoubleCallFunc) {
    m_bIsClick = true;
    itemSingleClick(item, position);
    return;
  }
  if (m_bIsClick) {
    cancelWaitingClick();
    if (!m_StrLuaDoubleClickEvent.empty())
      scriptHost().CallFunc(m_StrLuaDoubleClickEvent, item, position, m_iSelNodeKey);
    else
      clickDoubleCallFunc(item);
    return;
  }
  m_bIsClick = true;
  m_pClickItem = item;
  // The timer holds a bare pointer to the item, and m_pClickItem lets DelItem cancel it before the
  // item goes. The script gets the position as it was at the tap, but the selected key as it is
  // when the wait ends.
  scheduleOnce([this, item, position](float) { itemSingleClick(item, position); }, kClickWait,
               kClickOnce);
}

void CCScrollFrame::itemSingleClick(engine::Node* item, int position) {
  if (!m_bIsClick) return;
  engine::KeepAlive self(this);
  // The waiting state is cleared before the call, so that a function which deletes items or
  // refills the list finds no click pending. A Lua function takes precedence over the C++
  // callback.
  m_bIsClick = false;
  m_pClickItem = nullptr;
  if (!m_StrLuaOneClickEvent.empty())
    scriptHost().CallFunc(m_StrLuaOneClickEvent, item, position, m_iSelNodeKey);
  else if (clickOnceCallFunc)
    clickOnceCallFunc(item);
}

void CCScrollFrame::cancelWaitingClick() {
  unschedule(kClickOnce);
  m_bIsClick = false;
  m_pClickItem = nullptr;
}

void CCScrollFrame::interceptTouchEvent(TouchEventType type, engine::ui::Widget*,
                                        engine::Touch* touch) {
  if (type != TouchEventType::MOVED) return;
  const engine::Vec2 delta = touch->getDelta();
  moveBy(horizontal() ? delta.x : delta.y);
}

// Routing inside an item ----------------------------------------------------

bool CCScrollFrame::OnMouseCleckedItemNode(engine::Node* item, engine::Touch* touch, int) {
  auto found = m_MapItemNode.find(item);
  if (found == m_MapItemNode.end()) return false;
  // The first visible slot under the touch decides. True means the tap is used up; false lets
  // MouseTouchEnd go on to clickItem, as happens for a blocked slot, one without a record, or a
  // filled one whose touch is off.
  for (ItemNode* slot : found->second) {
    if (!slot->isVisible() || !slot->IsMouseInIcon(touch)) continue;
    if (slot->m_bBlock) return false;
    const tagStallGoodsInfo* record = slot->GetCurItemData();
    if (!record) return false;
    if (!record->isEmpty()) {
      if (!slot->_EnableTouch) return false;
      if (slot->m_strDoubleClickLua.empty()) {
        m_bIsClick = true;
        slotSingleClick(slot);
      } else if (!m_bIsClick) {
        m_bIsClick = true;
        // Slots use the same flag and timer key as items. Noting the item that holds the slot lets
        // DelItem cancel this wait too.
        m_pClickItem = item;
        scheduleOnce([this, slot](float) { slotSingleClick(slot); }, kClickWait, kClickOnce);
      } else {
        cancelWaitingClick();
        scriptHost().CallFunc(slot->m_strDoubleClickLua, slot);
      }
      return true;
    }
    // An empty slot with a negative m_iNeedItem uses up the tap and does nothing; any other empty
    // slot opens the temporary bag for the item it needs.
    if (slot->m_iNeedItem < 0) return true;
    scriptHost().ToExeFile("Script/TempBag.lua");
    scriptHost().CallFunc("TempBag.ShowTempBag", slot, slot->m_iNeedItem, slot->m_iNeedBind);
    return true;
  }
  return false;
}

void CCScrollFrame::slotSingleClick(ItemNode* slot) {
  if (!m_bIsClick) return;
  engine::KeepAlive self(this);
  m_bIsClick = false;
  m_pClickItem = nullptr;
  // The slot's functions are read now, not at the tap.
  const std::string single = slot->m_strSingleClickLua;
  scriptHost().ToExeFile("Script/ItemTip.lua");
  scriptHost().CallFunc("ItemTipTab.ShowTip", slot, 0, 0);
  if (!single.empty()) scriptHost().CallFunc(single, slot);
}

void CCScrollFrame::OnMouseCleckedMulti(engine::Node* item, engine::Touch* touch, int) {
  auto found = m_MapNodeMultiText.find(item);
  if (found == m_MapNodeMultiText.end()) return;
  // A copy is walked, since a text's action may delete the item and with it the map entry being
  // read.
  const std::vector<MultiText*> texts = found->second;
  for (MultiText* text : texts)
    if (text->isVisible()) text->onClicked(touch);
}

void CCScrollFrame::OnMouseCleckCheckBox(engine::Node* item, engine::Touch* touch) {
  auto found = m_MapNodeMenuBox.find(item);
  if (found == m_MapNodeMenuBox.end()) return;
  for (ZrCheckBox* box : found->second) {
    if (!box->isVisible() || !box->isEnabled()) continue;
    const engine::Size& size = box->getContentSize();
    const engine::Rect rect(-size.width / 2, -size.height / 2, size.width, size.height);
    if (!rect.containsPoint(box->convertTouchToNodeSpace(touch))) continue;
    box->setHighlighted(true);
    return;
  }
}

void CCScrollFrame::OnMouseCleckCheckedBox(engine::Ref* sender, engine::ui::CheckBox::EventType) {
  // The boxes form one exclusive group across the visible items, not one group per item: a change
  // to a box in one row clears the boxes in the others. Hidden or disabled boxes, and those in
  // hidden items, keep their state.
  for (auto& [item, boxes] : m_MapNodeMenuBox) {
    if (!item->isVisible()) continue;
    for (ZrCheckBox* box : boxes)
      if (box != sender && box->isVisible() && box->isEnabled()) box->setSelected(false);
  }
}
