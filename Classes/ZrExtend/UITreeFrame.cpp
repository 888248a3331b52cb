/*
 * Draws a tree as one scrolling column of menu entries and their sub-items and turns touches into
 * scrolling, opening, closing and selecting. Adding, removing or resizing content marks the tree
 * or lays it out at once; visit() carries out a marked layout just before drawing. Scrolling has
 * one source, the thumb position m_iBarPosY: UpdateNodeFrame works out how many content pixels one
 * thumb pixel is worth, and applyThumb turns the thumb position into the content offset.
 * MouseTouchBegin stores the touched part in m_MouseTouchUI, and the move and end handlers act on
 * that part. Scrolling into view needs a finished layout, because positions and scale come from
 * it.
 */
#include "ZrExtend/UITreeFrame.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "Base/StringHelpers.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/Glide.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrSprite.h"
#include "platform/engine/Engine.h"

namespace {

// A scale closer to zero than this counts as no scale. The thumb arithmetic divides by the scale,
// so its users ask hasScale() first.
constexpr float kNoScale = 0.0001f;
constexpr float kDragThreshold = 10;
constexpr int kCaptionFontSize = 14;
// Entries and sub-items share this order inside m_NodeFrame. The selection box lies at 1, below
// them, or at 3, above them, as ResetSelBox decides.
constexpr int kItemOrder = 2;

// The rectangle starts at (0, 0), so the point must already be in the node's own space.
bool contains(const engine::Size& size, const engine::Vec2& point) {
  return engine::Rect(0, 0, size.width, size.height).containsPoint(point);
}

}  // namespace

TreeMenu* TreeMenu::create() { return engine::create<TreeMenu>(); }

// Makes a bare widget; CreateLuaMenu gives it its size, pictures and caption.
bool TreeMenu::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(engine::Vec2::ZERO);
  return true;
}

CCTreeFrame* CCTreeFrame::create(const engine::Size& szFrameSize, ZrLayer* pLayer, bool bTop,
                                 const sTreeFrameData* pTreePicData) {
  return engine::create<CCTreeFrame>(szFrameSize, pLayer, bTop, pTreePicData);
}

// Builds the parts first and calls layoutGeometry afterwards, because the geometry reads the
// content sizes of the top button and the thumb. The content starts empty, and the first layout
// follows when an entry is added or the caller asks for it.
bool CCTreeFrame::init(const engine::Size& szFrameSize, ZrLayer* pLayer, bool bTop,
                       const sTreeFrameData* pTreePicData) {
  if (!Node::init()) return false;
  // Without picture data the members keep the values they already have, and the loads below use
  // those.
  if (pTreePicData) {
    m_strMainFramePic = pTreePicData->strMainFramePic;
    m_FrameThick = pTreePicData->iFrameThick;
    m_strScrollFramePic = pTreePicData->strScrollFramePic;
    m_strScrollBtnUpPic = pTreePicData->strScrollBtnUpPic;
    m_strScrollBtnBotPic = pTreePicData->strScrollBtnBotPic;
    m_strScrollBarPic = pTreePicData->strScrollBarPic;
    m_strFloatPic = pTreePicData->strFloatPic;
    m_iFloatOpacity = pTreePicData->iFloatOpacity;
    m_strSelPic = pTreePicData->strSelPic;
    m_iSelOpacity = pTreePicData->iSelOpacity;
    m_strMenuPic_Nor = pTreePicData->strMenuPic_Nor;
    m_strOpenMenuPic = pTreePicData->strOpenMenuPic;
    m_strCloseMenuPic = pTreePicData->strCloseMenuPic;
  }
  m_bTopScroll = bTop;
  m_FrameLayer = pLayer;
  setAnchorPoint(engine::Vec2::ZERO);

  m_MainFrame = CCLuaScale9Sprite::create();
  m_MainFrame->loadZPK(m_strMainFramePic);
  addChild(m_MainFrame, 0, 1);
  m_ScrollFrame = CCLuaScale9Sprite::create();
  m_ScrollFrame->loadZPK(m_strScrollFramePic);
  addChild(m_ScrollFrame, 1, 2);
  m_ScrollTopBtn = makeBarPart(m_strScrollBtnUpPic, &m_ScrollTopBtnNor, &m_ScrollTopBtnPush);
  m_ScrollFrame->addChild(m_ScrollTopBtn, 2, 3);
  m_ScrollBotBtn = makeBarPart(m_strScrollBtnBotPic, &m_ScrollBotBtnNor, &m_ScrollBotBtnPush);
  m_ScrollFrame->addChild(m_ScrollBotBtn, 2, 4);
  m_ScrollBar = makeBarPart(m_strScrollBarPic, &m_ScrollBarNor, &m_ScrollBarPush);
  m_ScrollFrame->addChild(m_ScrollBar, 3, 5);

  // The stencil bounds what is seen of m_NodeFrame. layoutGeometry gives it the size of the view,
  // and AddLeftClipping can widen it later.
  m_stencil = CCLuaScale9Sprite::create();
  m_stencil->loadZPK(m_strMainFramePic);
  m_stencil->setOpacity(0);
  m_stencil->setAnchorPoint(engine::Vec2(0, 1));
  m_ClippingFrame = engine::ClippingNode::create(m_stencil);
  m_ClippingFrame->setInverted(false);
  m_ClippingFrame->setAlphaThreshold(1);
  addChild(m_ClippingFrame, 2, 7);
  m_NodeFrame = CCLuaScale9Sprite::create();
  m_NodeFrame->loadZPK(m_strMainFramePic);
  m_NodeFrame->setOpacity(0);
  // Anchored at its top left, the item area grows downwards when UpdateNodeFrame makes it taller,
  // and its y position is then the scroll offset itself: 0 shows the top, 20 moves the content up
  // by 20.
  m_NodeFrame->setAnchorPoint(engine::Vec2(0, 1));
  m_ClippingFrame->addChild(m_NodeFrame);

  m_NodeMouseSelBox = CCLuaScale9Sprite::create();
  m_NodeMouseSelBox->loadZPK(m_strSelPic);
  m_NodeMouseSelBox->setOpacity(static_cast<uint8_t>(m_iSelOpacity));
  m_NodeMouseSelBox->setVisible(false);
  m_NodeMouseSelBox->setAnchorPoint(engine::Vec2::ZERO);
  m_NodeFrame->addChild(m_NodeMouseSelBox, 1, 2);

  layoutGeometry(szFrameSize);

  auto* listener = engine::EventListenerTouchOneByOne::create();
  // Touches handled here still reach other listeners, such as those of widgets inside the items.
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    return MouseTouchBegin(touch);
  };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { MouseTouchMove(touch); };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { MouseTouchEnd(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

// The returned part is transparent and supplies the size and touch area that layoutGeometry and
// hits() use. What is seen are its two children, of which showPressed() shows one at a time; the
// caller gets their addresses through the two out parameters.
CLuaNode* CCTreeFrame::makeBarPart(const std::string& picture, CLuaNode** normal,
                                   CLuaNode** pressed) {
  CLuaNode* part = CLuaNode::create();
  part->loadZPK(picture);
  part->setOpacity(0);
  *normal = CLuaNode::create();
  (*normal)->loadZPK(picture);
  (*normal)->setAnchorPoint(engine::Vec2::ZERO);
  part->addChild(*normal);
  *pressed = CLuaNode::create();
  (*pressed)->loadZPK(getZPKImageName(picture, 2));
  (*pressed)->setAnchorPoint(engine::Vec2::ZERO);
  (*pressed)->setVisible(false);
  part->addChild(*pressed);
  return part;
}

// Places the fixed parts and derives the view size and the thumb's range from the outer size. For
// 200 x 300 with a frame of 2 and a trough of 16, the view is 180 x 296. With buttons 20 high and
// a thumb 30 high, the thumb's centre runs from 35 to 263 and the bar needs 70. Items are not
// placed here.
void CCTreeFrame::layoutGeometry(const engine::Size& size) {
  const float t = static_cast<float>(m_FrameThick);
  const float trough = static_cast<float>(m_iScrollFrameWidth);
  setContentSize(size);
  m_szFrameSize = size;
  // Summed up again below, and this method runs once more for each ResetItemSize, so the sum has
  // to start from zero.
  m_iBarNeedHight = 0;
  m_MainFrame->setAnchorPoint(engine::Vec2::ZERO);
  m_MainFrame->setPosition(0, 0);
  m_MainFrame->setSizeEx(size);

  m_ScrollFrame->setSizeEx(engine::Size(trough, size.height));
  m_ScrollFrame->setAnchorPoint(engine::Vec2::ZERO);
  m_ScrollFrame->setPosition(size.width - trough - t, t);
  m_szNodeFrameSize = engine::Size(size.width - 2 * t - trough, size.height - 2 * t);
  m_iBarPosX = m_iScrollFrameWidth / 2;

  // The top button's size stands for both buttons, in their positions as well as in the height the
  // bar needs.
  const engine::Size button = m_ScrollTopBtn->getContentSize();
  m_ScrollTopBtn->setAnchorPoint(engine::Vec2(1, 1));
  // With the anchor at the right edge this centres the button in the trough: a button 12 wide in a
  // trough of 16 has its right edge at 14 and its left at 2.
  m_ScrollTopBtn->setPosition((trough + button.width) / 2, size.height - t);
  m_iBarNeedHight += static_cast<int>(button.height);
  m_ScrollBotBtn->setAnchorPoint(engine::Vec2(1, 0));
  m_ScrollBotBtn->setPosition((trough + button.width) / 2, 0);
  m_iBarNeedHight += static_cast<int>(button.height);

  const engine::Size thumb = m_ScrollBar->getContentSize();
  m_iBarPosYMin = static_cast<int>(button.height + thumb.height / 2);
  m_iBarPosYMax = static_cast<int>(size.height - button.height - thumb.height / 2 - t);
  // y grows upwards, so the highest thumb position is the top of the list; a new geometry scrolls
  // back there.
  m_iBarPosY = m_iBarPosYMax;
  m_ScrollBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  m_ScrollBar->setPosition(static_cast<float>(m_iBarPosX), static_cast<float>(m_iBarPosYMax));
  m_iBarNeedHight += static_cast<int>(thumb.height);

  m_stencil->setSizeEx(m_szNodeFrameSize);
  m_stencil->setPosition(0, 0);
  m_ClippingFrame->setPosition(t, m_szNodeFrameSize.height + t);
  m_NodeFrame->setSizeEx(m_szNodeFrameSize);
  m_NodeFrame->setPosition(0, 0);
  m_NodeMouseSelBox->setSizeEx(engine::Size(m_szNodeFrameSize.width, 10));
}

// Skin and geometry ---------------------------------------------------------

void CCTreeFrame::ResetItemSize(const engine::Size& size) {
  // The size is that of the whole tree, not of an item: m_szItemSize and the existing entries keep
  // theirs. The geometry resets the item area and the thumb without placing the items, hence the
  // layout mark at the end.
  layoutGeometry(size);
  m_ScrollFrame->setOpacity(0);
  m_NodeFrame->setOpacity(0);
  m_NodeMouseSelBox->setOpacity(255);
  markLayout();
}

void CCTreeFrame::ResetSelBox(const std::string& picture, const engine::Rect&, int opacity,
                              bool bTop) {
  m_NodeMouseSelBox->loadZPK(picture);
  m_NodeMouseSelBox->setSizeEx(m_szItemSize);
  m_NodeMouseSelBox->setOpacity(static_cast<uint8_t>(opacity));
  m_NodeMouseSelBox->setAnchorPoint(engine::Vec2::ZERO);
  m_NodeMouseSelBox->setLocalZOrder(bTop ? 3 : 1);
  m_NodeMouseSelBox->setVisible(false);
}

// Takes the width from the view at the time of the call. CreateLuaMenu and AddItem copy
// m_szItemSize into new nodes, so the height must be set before filling the tree; nodes already
// there are not resized. The arrow buttons use the same height as their step.
void CCTreeFrame::SetItemHeight(float height) {
  m_szItemSize = engine::Size(m_szNodeFrameSize.width, height);
  m_NodeMouseSelBox->setSizeEx(m_szItemSize);
}

// The pictures of existing entries stay as they are; CreateLuaMenu reads the new one for later
// entries. The second picture name is not read.
void CCTreeFrame::SetMenuPic(const std::string& normalPicture, const std::string&, int wordSize,
                             const engine::Color3B& colour, const engine::Rect& rect,
                             const engine::Size& size) {
  m_strMenuPic_Nor = normalPicture;
  m_iMenuWordSize = wordSize;
  m_WordColor = colour;
  m_rectMeunSize = rect;
  m_szMenuSize = size;
}

void CCTreeFrame::SetBacksetOpacity(int value) {
  // Clamped before the narrowing, since 300 would otherwise wrap round to 44.
  const auto opacity = static_cast<uint8_t>(std::clamp(value, 0, 255));
  m_MainFrame->setOpacity(opacity);
  m_NodeFrame->setOpacity(opacity);
}

// True shows the frame picture at full opacity, false makes it invisible.
void CCTreeFrame::SetFrameTransparent(bool flag) { m_MainFrame->setOpacity(flag ? 255 : 0); }

// Moves the left edge of the visible region outwards while the right edge stays: from x 0 and
// width 180, 20 pixels give x -20 and width 200. Repeated calls add up until layoutGeometry sets
// the stencil back.
void CCTreeFrame::AddLeftClipping(float pixels) {
  const engine::Size size = m_stencil->getContentSize();
  m_stencil->setAnchorPoint(engine::Vec2(0, 1));
  m_stencil->setPositionX(m_stencil->getPositionX() - pixels);
  m_stencil->setSizeEx(engine::Size(size.width + pixels, size.height));
}

void CCTreeFrame::SetShowSelBoxVisible(bool flag) {
  m_bShowBoxView = flag;
  m_NodeMouseSelBox->setVisible(flag);
}

// markLayout ignores changes made while the tree is hidden, so becoming visible requests a layout
// unconditionally, even with automatic updates off.
void CCTreeFrame::setVisible(bool flag) {
  if (flag == m_bVisible) return;
  m_bVisible = flag;
  if (flag) m_bUpdateView = true;
  Node::setVisible(flag);
}

// Only sets a flag, so filling the tree with many items costs one layout at the next visit(). With
// automatic updates off the caller has to call UpdateNodeFrame itself.
void CCTreeFrame::markLayout() {
  if (m_bVisible && m_bAutoUpdate) m_bUpdateView = true;
}

// Entries and sub-items -----------------------------------------------------

engine::Node* CCTreeFrame::CreateLuaMenu(const std::string& strName,
                                         const engine::Color3B& WordColor, int iStyle, int KeyID,
                                         bool isOpen) {
  // Keys are unique among entries: a second entry under a used key is refused with null and the
  // first stays untouched.
  if (m_MapTreeMenuKey1.count(KeyID)) return nullptr;
  TreeMenu* menu = TreeMenu::create();
  menu->setContentSize(m_szItemSize);
  m_NodeFrame->addChild(menu, kItemOrder, ++m_TagAddIndex);
  // The two maps mirror each other, key to entry and entry to key. tapAt goes through the second
  // and looks the result up in the first, so both must be changed together.
  m_MapTreeMenuKey1[KeyID] = sTreeNodeData{menu, {}, {}, isOpen};
  m_MapTreeMenuKey2[menu] = KeyID;

  const float w = m_szItemSize.width;
  const float h = m_szItemSize.height;
  ZrSprite* back = ZrSprite::create(m_strMenuPic_Nor);
  back->setAnchorPoint(engine::Vec2::ZERO);
  back->setPosition(0, 0);
  menu->addChild(back, 10, kMenuBackTag);
  ZrSprite* open = ZrSprite::create(m_strOpenMenuPic);
  // The mark's width is measured although it is still hidden, so a left-aligned caption leaves
  // room for it whether or not it shows. With a mark 20 wide, the mark sits at x 13 and the
  // caption starts at 26. The casts keep positions on whole pixels.
  const float openWidth = open->getContentSize().width;
  const engine::Vec2 markAt(static_cast<float>(static_cast<int>(openWidth / 2) + 3),
                            static_cast<float>(static_cast<int>(h / 2)));
  open->setPosition(markAt);
  // Both marks start hidden; UpdateNodeFrame shows one of them once the entry has sub-items.
  open->setVisible(false);
  menu->addChild(open, 30, kOpenMarkTag);
  ZrSprite* close = ZrSprite::create(m_strCloseMenuPic);
  close->setPosition(markAt);
  close->setVisible(false);
  menu->addChild(close, 35, kCloseMarkTag);

  ZrLabel* caption = ZrLabel::create();
  caption->setFontSize(kCaptionFontSize);
  caption->setColor(WordColor);
  caption->setString(strName);
  const auto y = static_cast<float>(static_cast<int>(h / 2));
  // Style 0 puts the caption at the left behind the mark, 1 in the centre, and other values at the
  // right with a margin of 3.
  if (iStyle == 0) {
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(static_cast<float>(static_cast<int>(openWidth) + 6), y);
  } else if (iStyle == 1) {
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(static_cast<float>(static_cast<int>(w / 2)), y);
  } else {
    caption->setAnchorPoint(engine::Vec2(1, 0.5f));
    caption->setPosition(static_cast<float>(static_cast<int>(w) - 3), y);
  }
  menu->addChild(caption, 40, kCaptionTag);
  markLayout();
  return menu;
}

// Returns null when there is no entry with that menu key. Otherwise the new sub-item is entered in
// the entry's two maps and in m_MapSubItem, which finds it by key across the whole tree.
engine::Node* CCTreeFrame::AddItem(int dKey, int iMenuKey) {
  auto found = m_MapTreeMenuKey1.find(iMenuKey);
  if (found == m_MapTreeMenuKey1.end()) return nullptr;
  sTreeNodeData& menu = found->second;
  engine::ui::Widget* item = engine::ui::Widget::create();
  item->setAnchorPoint(engine::Vec2::ZERO);
  item->SetNodeType(NT_TreeMenu);
  item->setContentSize(m_szItemSize);
  // Visibility has to follow the entry's state, because UpdateNodeFrame adds up the heights of
  // visible sub-items without asking whether their entry is open. A visible item under a closed
  // entry would leave an empty gap.
  item->setVisible(menu.bOpen);
  m_NodeFrame->addChild(item, kItemOrder, ++m_TagAddIndex);
  menu.MapNodeKey.emplace(item, dKey);
  menu.MapKeyNode.emplace(dKey, item);
  m_MapSubItem.emplace(dKey, item);
  markLayout();
  return item;
}

// Files the button under its item's address without adding it as a child. forgetWidgets or
// detachSubItems drops the record.
void CCTreeFrame::AddNodeBtn(engine::Node* item, ZrButton* button) {
  m_MapNodeBtn[item].vecBtn.push_back(button);
}

void CCTreeFrame::AddNodeMultiText(engine::Node* item, MultiText* text) {
  m_MapNodeMultiText[item].vecMultiText.push_back(text);
}

engine::Node* CCTreeFrame::GetItem(int key) const {
  auto found = m_MapSubItem.find(key);
  return found == m_MapSubItem.end() ? nullptr : found->second;
}

// The records are keyed by address, so they must go with the item: a later item created at the
// same address would otherwise inherit its widgets.
void CCTreeFrame::forgetWidgets(engine::Node* item) {
  m_MapNodeBtn.erase(item);
  m_MapNodeMultiText.erase(item);
}

// Clears the selection whichever item is deleted, and lays out at once rather than waiting for
// visit(). An unknown key changes nothing.
void CCTreeFrame::DelItem(int key) {
  engine::Node* item = GetItem(key);
  if (!item) return;
  forgetWidgets(item);
  DeleteNodeData(item, key);
  m_iSelNodeKey = -1;
  m_NodeMouseSelBox->setVisible(false);
  UpdateNodeFrame();
  applyThumb();
}

// Searches the entries by node rather than by key and stops at the first match, since AddItem puts
// each new node under one entry. The node is detached last, because that may destroy it.
void CCTreeFrame::DeleteNodeData(engine::Node* node, int key) {
  for (auto& [menuKey, menu] : m_MapTreeMenuKey1) {
    if (!menu.MapNodeKey.count(node)) continue;
    menu.MapNodeKey.erase(node);
    menu.MapKeyNode.erase(key);
    break;
  }
  auto found = m_MapSubItem.find(key);
  if (found == m_MapSubItem.end()) return;
  found->second->removeFromParent();
  m_MapSubItem.erase(found);
}

// Removes an entry's sub-items; the entry itself goes too if delMenu is set, and otherwise stays,
// empty and closed.
void CCTreeFrame::DelMenu(int iMenuKey, bool delMenu) {
  auto found = m_MapTreeMenuKey1.find(iMenuKey);
  if (found == m_MapTreeMenuKey1.end()) return;
  sTreeNodeData& menu = found->second;
  for (auto& [item, key] : menu.MapNodeKey) {
    forgetWidgets(item);
    auto sub = m_MapSubItem.find(key);
    // Another item may hold this key in the tree-wide map, so the record is erased only if it
    // points to the item being removed.
    if (sub != m_MapSubItem.end() && sub->second == item) m_MapSubItem.erase(sub);
    item->removeFromParent();
  }
  menu.MapNodeKey.clear();
  menu.MapKeyNode.clear();
  menu.bOpen = false;
  if (delMenu) {
    m_MapTreeMenuKey2.erase(menu.pTreeNode);
    menu.pTreeNode->removeFromParent();
    // Must come last, as `menu` refers to the element erased here.
    m_MapTreeMenuKey1.erase(found);
  }
  m_iSelNodeKey = -1;
  m_NodeMouseSelBox->setVisible(false);
  UpdateNodeFrame();
  applyThumb();
}

// A sub-item may be listed twice (an entry's nodes and the tree's keys):
// each is detached once.
void CCTreeFrame::detachSubItems() {
  m_MapNodeBtn.clear();
  m_MapNodeMultiText.clear();
  // The nodes are gathered before the maps are cleared. Detaching one a second time could touch a
  // node that the first removal destroyed.
  std::set<engine::Node*> items;
  for (auto& [key, menu] : m_MapTreeMenuKey1) {
    for (auto& [item, itemKey] : menu.MapNodeKey) items.insert(item);
    menu.MapNodeKey.clear();
    menu.MapKeyNode.clear();
  }
  for (auto& [key, item] : m_MapSubItem) items.insert(item);
  m_MapSubItem.clear();
  for (engine::Node* item : items) item->removeFromParent();
}

void CCTreeFrame::ReleaseAllItem() {
  detachSubItems();
  for (auto& [key, menu] : m_MapTreeMenuKey1) menu.pTreeNode->removeFromParent();
  m_MapTreeMenuKey1.clear();
  m_MapTreeMenuKey2.clear();
  m_MapSubItem.clear();
  m_NodeMouseSelBox->setVisible(false);
  markLayout();
}

// Unlike ReleaseAllItem this keeps the entries, emptied and closed. The selected key stays too, so
// a sub-item added again under it gets the box at a layout that finds its entry open.
void CCTreeFrame::ClearAllNode() {
  detachSubItems();
  for (auto& [key, menu] : m_MapTreeMenuKey1) menu.bOpen = false;
  m_NodeMouseSelBox->setVisible(false);
  markLayout();
}

bool CCTreeFrame::IsMenuOpen(int iMenuKey) const {
  auto found = m_MapTreeMenuKey1.find(iMenuKey);
  return found != m_MapTreeMenuKey1.end() && found->second.bOpen;
}

// Changes the state and the visibility only; the caller must lay out afterwards to close or open
// the gap.
void CCTreeFrame::openMenu(sTreeNodeData& menu, bool open) {
  menu.bOpen = open;
  for (auto& [item, key] : menu.MapNodeKey) item->setVisible(open);
}

// Selection -----------------------------------------------------------------

int CCTreeFrame::GetSelItemData() const {
  engine::Node* item = GetItem(m_iSelNodeKey);
  // The user data pointer is read as a number, so 0 means either that no item is selected or that
  // the item stores zero.
  return item ? static_cast<int>(reinterpret_cast<intptr_t>(item->getUserData())) : 0;
}

// Opens the entry that holds the key, lays out, and then scrolls. The layout has to come before
// scrollIntoView, which reads the item's position and the scale from it. An unknown key is still
// stored, with the box hidden.
void CCTreeFrame::SetSelItem(int iKey) {
  m_iSelNodeKey = iKey;
  m_NodeMouseSelBox->setVisible(false);
  for (auto& [menuKey, menu] : m_MapTreeMenuKey1) {
    if (!menu.MapKeyNode.count(iKey)) continue;
    openMenu(menu, true);
    break;
  }
  UpdateNodeFrame();
  engine::Node* item = GetItem(iKey);
  if (!item) return;
  ShowSelect(m_NodeMouseSelBox, item, true);
  scrollIntoView(item);
}

// Hides the box when `show` is false or the box is switched off. Position and anchor can be copied
// directly because box and item are both children of m_NodeFrame. With a null node the box stays
// as it is.
void CCTreeFrame::ShowSelect(engine::Node* box, engine::Node* node, bool show) {
  if (!box) return;
  if (!m_bShowBoxView || !show) {
    box->setVisible(false);
    return;
  }
  if (!node) return;
  if (auto* nine = dynamic_cast<CCLuaScale9Sprite*>(box))
    nine->setSizeEx(node->getContentSize());
  else
    box->setContentSize(node->getContentSize());
  box->setAnchorPoint(node->getAnchorPoint());
  box->setPosition(node->getPosition());
  box->setVisible(true);
}

// The least scroll that shows the whole item: one above the view comes to
// its top edge, one below to its bottom edge, one in view stays. The thumb
// moves in whole steps, so the step chosen is the first whose offset
// leaves the item inside.
void CCTreeFrame::scrollIntoView(engine::Node* item) {
  if (!hasScale()) return;
  const float h = item->getContentSize().height;
  const int contentHeight = static_cast<int>(m_NodeFrame->getContentSize().height);
  // Measured downwards from the top of the content, like the scroll offset. With content 600 high,
  // an item 30 high at y 300 and anchor 0 has its top at 270 and its bottom at 300.
  const int top =
      contentHeight - static_cast<int>(item->getPositionY() + (1 - item->getAnchorPoint().y) * h);
  const int bottom = top + static_cast<int>(h);
  const int view = static_cast<int>(m_szNodeFrameSize.height);
  auto offsetAt = [this](int bar) {
    return static_cast<int>(m_fBarMoveScale * static_cast<float>(m_iBarPosYMax - bar));
  };
  if (top < m_iLockPosHight) {
    m_iBarPosY = m_iBarPosYMax - static_cast<int>(static_cast<float>(top) / m_fBarMoveScale);
    clampThumb();
    while (m_iBarPosY < m_iBarPosYMax && offsetAt(m_iBarPosY) > top) ++m_iBarPosY;
  } else if (bottom > m_iLockPosHight + view) {
    // With a view of 200 the bottom at 300 needs an offset of 100. At a scale of 3 the division
    // gives 33 thumb steps, an offset of 99, so the loop below takes one more step to reach 102.
    const int target = bottom - view;
    m_iBarPosY = m_iBarPosYMax - static_cast<int>(static_cast<float>(target) / m_fBarMoveScale);
    clampThumb();
    while (m_iBarPosY > m_iBarPosYMin && offsetAt(m_iBarPosY) < target) --m_iBarPosY;
  }
  applyThumb();
}

// Scrolling -----------------------------------------------------------------

void CCTreeFrame::UpdateNodeFrame() {
  // Places the visible entries and the sub-items of open ones from top to bottom, then works out
  // the scale and whether the bar shows.
  ++m_iLayoutCount;
  // A frame too low for both buttons and the thumb gets no bar.
  m_bHadBar = !(m_szFrameSize.height < static_cast<float>(m_iBarNeedHight));
  // Shown again below only if the selected sub-item is placed, so the box disappears when its
  // entry is closed.
  m_NodeMouseSelBox->setVisible(false);
  int contentHeight = static_cast<int>(m_szFrameSize.height);
  if (m_MapTreeMenuKey1.empty() && m_MapSubItem.empty()) {
    m_iSelNodeKey = -1;
    m_bHadBar = false;
    m_iLockPosHight = 0;
  } else {
    int sum = 0;
    for (auto& [key, menu] : m_MapTreeMenuKey1)
      if (menu.pTreeNode->isVisible())
        sum += static_cast<int>(menu.pTreeNode->getContentSize().height);
    for (auto& [key, item] : m_MapSubItem)
      if (item->isVisible()) sum += static_cast<int>(item->getContentSize().height);
    // Never less than the frame's height, so a short list starts at the top edge. The bar test at
    // the end compares with the same height and leaves such a list without a bar.
    contentHeight = std::max(sum, contentHeight);
    m_NodeFrame->setSizeEx(
        engine::Size(m_NodeFrame->getContentSize().width, static_cast<float>(contentHeight)));
    float cursor = static_cast<float>(contentHeight);
    // Puts the node's top edge at the cursor and moves the cursor down by its height: at cursor
    // 300 a node 30 high with anchor 0 gets y 270, and the next starts at 270. The height is cut
    // to whole pixels as in the sum above, so both agree.
    auto place = [&cursor](engine::Node* node) {
      const engine::Size size = node->getContentSize();
      const engine::Vec2 anchor = node->getAnchorPoint();
      node->setPosition(anchor.x * size.width, cursor - (1 - anchor.y) * size.height);
      cursor -= static_cast<float>(static_cast<int>(size.height));
    };
    // The iteration order of the maps decides the order on screen, not the order of adding.
    for (auto& [key, menu] : m_MapTreeMenuKey1) {
      engine::Node* entry = menu.pTreeNode;
      if (!entry->isVisible()) continue;
      place(entry);
      const bool hasItems = !menu.MapKeyNode.empty();
      entry->getChildByTag(kOpenMarkTag)->setVisible(hasItems && !menu.bOpen);
      entry->getChildByTag(kCloseMarkTag)->setVisible(hasItems && menu.bOpen);
      if (!menu.bOpen) continue;
      for (auto& [itemKey, item] : menu.MapKeyNode) {
        if (!item->isVisible()) continue;
        place(item);
        if (itemKey == m_iSelNodeKey) ShowSelect(m_NodeMouseSelBox, item, true);
      }
    }
  }
  const int overflow =
      static_cast<int>(static_cast<float>(contentHeight) - m_szNodeFrameSize.height);
  const int range = m_iBarPosYMax - m_iBarPosYMin;
  if (overflow > 0 && range > 0) {
    // Content pixels per thumb pixel. Content of 752 in a view of 296 overflows by 456; over a
    // thumb range of 228 that gives 2, so moving the thumb by 10 scrolls 20.
    m_fBarMoveScale = static_cast<float>(overflow) / static_cast<float>(range);
  } else {
    // Without room for the thumb to move there is no bar to scroll by.
    m_fBarMoveScale = 0;
    m_bHadBar = false;
  }
  // The thumb stays where it was and the offset is recalculated from the new scale, so a list
  // scrolled halfway is still halfway after its content changes.
  applyThumb();
  showBar(m_szFrameSize.height < static_cast<float>(contentHeight) && m_bHadBar);
}

// The visibility set here also steers touches: the handlers take a hidden m_ScrollFrame as a sign
// that there is nothing to scroll.
void CCTreeFrame::showBar(bool show) {
  m_ScrollFrame->setVisible(show);
  m_ScrollBar->setVisible(show);
  m_ScrollTopBtn->setVisible(show);
  m_ScrollBotBtn->setVisible(show);
}

// Derives the offset and both node positions from m_iBarPosY, so code that changes the thumb must
// call this afterwards. With a top position of 263 and a scale of 2, a thumb at 253 gives an
// offset of 20.
void CCTreeFrame::applyThumb() {
  m_iLockPosHight =
      static_cast<int>(m_fBarMoveScale * static_cast<float>(m_iBarPosYMax - m_iBarPosY));
  m_ScrollBar->setPosition(static_cast<float>(m_iBarPosX), static_cast<float>(m_iBarPosY));
  m_NodeFrame->setPosition(0, static_cast<float>(m_iLockPosHight));
}

void CCTreeFrame::clampThumb() {
  // std::clamp requires its lower bound not to exceed the upper. In a tree 60 high the range could
  // come out as 35 to 23; the inner max then makes both bounds 35.
  m_iBarPosY = std::clamp(m_iBarPosY, m_iBarPosYMin, std::max(m_iBarPosYMin, m_iBarPosYMax));
}

// Puts the thumb's centre at the finger's height in the trough. The content does not follow until
// applyThumb is called.
void CCTreeFrame::thumbToTouch(engine::Touch* touch) {
  m_iBarPosY = static_cast<int>(m_ScrollFrame->convertTouchToNodeSpace(touch).y);
  clampThumb();
}

// `speed` is in content pixels, and a positive one shows items further down. From offset 20 with
// scale 2 and top 263, a speed of 6 puts the thumb at 263 - 26 / 2 = 250, which applyThumb turns
// into offset 26.
void CCTreeFrame::thumbBySpeed(int speed) {
  if (!hasScale()) return;
  m_iBarPosY = static_cast<int>(static_cast<float>(m_iBarPosYMax) -
                                static_cast<float>(m_iLockPosHight + speed) / m_fBarMoveScale);
  clampThumb();
  applyThumb();
}

bool CCTreeFrame::hasScale() const {
  return m_fBarMoveScale <= -kNoScale || m_fBarMoveScale >= kNoScale;
}

void CCTreeFrame::UpdateFramePos() { applyThumb(); }

void CCTreeFrame::MoveToTop() {
  m_iBarPosY = m_iBarPosYMax;
  applyThumb();
}

// Also holds when a layout is still pending: the thumb stays at its lowest position, and the new
// scale then leads to the new end of the content.
void CCTreeFrame::MoveToDown() {
  m_iBarPosY = m_iBarPosYMin;
  applyThumb();
}

// Unscheduling as well as clearing the speed means an idle tree has no per-frame update.
void CCTreeFrame::StopMoveFrame() {
  m_MoveSpeedY = 0;
  unscheduleUpdate();
}

// Covers the whole frame including the bar, and answers false while selection is switched off.
bool CCTreeFrame::IsInFrame(const engine::Vec2& point) const {
  return contains(m_szFrameSize, m_MainFrame->convertToNodeSpace(point)) && m_bCanSelect;
}

// One glide step per frame; the elapsed time is not used. The glide ends when slowGlide returns
// false.
void CCTreeFrame::update(float) {
  if (!slowGlide(m_MoveSpeedY, m_iDampingSpeed)) {
    StopMoveFrame();
    return;
  }
  thumbBySpeed(m_MoveSpeedY);
}

void CCTreeFrame::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                        uint32_t flags) {
  if (m_bUpdateView) {
    // Runs before the base class draws the children, so the current frame already shows the new
    // positions.
    UpdateNodeFrame();
    m_bUpdateView = false;
  }
  Node::visit(renderer, parentTransform, flags);
}

// Touch ---------------------------------------------------------------------

bool CCTreeFrame::hits(engine::Node* part, engine::Touch* touch) const {
  // Visibility plays no part here, which is why MouseTouchBegin checks that the bar is shown
  // first.
  return contains(part->getContentSize(), part->convertTouchToNodeSpace(touch));
}

void CCTreeFrame::showPressed(CLuaNode* normal, CLuaNode* pressed, bool pressedLook) {
  normal->setVisible(!pressedLook);
  pressed->setVisible(pressedLook);
}

// Tests the thumb, then the arrow buttons, then the item view. Returning true claims the touch,
// and only then do its move and end events arrive here. A glide is stopped only by a touch that is
// claimed.
bool CCTreeFrame::MouseTouchBegin(engine::Touch* touch) {
  if (!m_bVisible) return false;
  m_MouseTouchUI = UI_NULL;
  const bool barShown = m_ScrollFrame->isVisible();
  if (barShown && hits(m_ScrollBar, touch)) {
    StopMoveFrame();
    thumbToTouch(touch);
    m_MouseTouchUI = UI_ScrollBar;
    applyThumb();
    showPressed(m_ScrollBarNor, m_ScrollBarPush, true);
    return true;
  }
  const bool up = barShown && hits(m_ScrollTopBtn, touch);
  if (up || (barShown && hits(m_ScrollBotBtn, touch))) {
    StopMoveFrame();
    // One item height converted to thumb pixels: 30 at a scale of 2 moves the thumb by 15. Without
    // a usable scale the step is 0, which avoids the division.
    const int step = hasScale() ? static_cast<int>(m_szItemSize.height / m_fBarMoveScale) : 0;
    if (up) {
      m_iBarPosY = std::min(m_iBarPosYMax, m_iBarPosY + step);
      m_MouseTouchUI = UI_ScrollTopBtn;
      showPressed(m_ScrollTopBtnNor, m_ScrollTopBtnPush, true);
    } else {
      m_iBarPosY = std::max(m_iBarPosYMin, m_iBarPosY - step);
      m_MouseTouchUI = UI_ScrollBotBtn;
      showPressed(m_ScrollBotBtnNor, m_ScrollBotBtnPush, true);
    }
    applyThumb();
    return true;
  }
  const engine::Vec2 point = m_MainFrame->convertTouchToNodeSpace(touch);
  // The view's width leaves out the trough, so touches there do not start a drag or a tap.
  if (!contains(m_szNodeFrameSize, point) || !m_bCanSelect) return false;
  StopMoveFrame();
  m_MouseTouchUI = UI_ViewFrame;
  m_ptViewFrameTouchPos = point;
  return true;
}

void CCTreeFrame::MouseTouchMove(engine::Touch* touch) {
  if (m_MouseTouchUI == UI_ScrollBar) {
    thumbToTouch(touch);
    applyThumb();
    return;
  }
  if (m_MouseTouchUI != UI_ViewFrame && m_MouseTouchUI != UI_MoveViewFrame) return;
  // Without a bar there is nothing to scroll, and the touch remains a tap.
  if (!m_ScrollFrame->isVisible() || !m_ScrollBar->isVisible()) return;
  // The threshold is measured between this event and the previous one, and only until the drag has
  // begun; after that smaller steps scroll too.
  if (m_MouseTouchUI == UI_ViewFrame &&
      touch->getLocation().getDistance(touch->getPreviousLocation()) < kDragThreshold)
    return;
  m_MouseTouchUI = UI_MoveViewFrame;
  const engine::Vec2 point = m_MainFrame->convertTouchToNodeSpace(touch);
  // Measured from the last stored point, which the early return above leaves alone: after a step
  // of 4 that was ignored, one of 12 scrolls by 16. The latest step is also the speed with which a
  // glide starts.
  m_MoveSpeedY = static_cast<int>(point.y - m_ptViewFrameTouchPos.y);
  m_ptViewFrameTouchPos = point;
  thumbBySpeed(m_MoveSpeedY);
}

void CCTreeFrame::MouseTouchEnd(engine::Touch* touch) {
  if (!m_bVisible) return;
  switch (m_MouseTouchUI) {
    case UI_ScrollBar:
      m_MouseTouchUI = UI_NULL;
      thumbToTouch(touch);
      showPressed(m_ScrollBarNor, m_ScrollBarPush, false);
      applyThumb();
      break;
    case UI_ScrollTopBtn:
    case UI_ScrollBotBtn:
      // Both buttons are set back without asking which one was pressed.
      showPressed(m_ScrollTopBtnNor, m_ScrollTopBtnPush, false);
      showPressed(m_ScrollBotBtnNor, m_ScrollBotBtnPush, false);
      m_MouseTouchUI = UI_NULL;
      applyThumb();
      break;
    case UI_MoveViewFrame:
      m_MouseTouchUI = UI_NULL;
      // Hands over to update(), which goes on from the speed of the last move.
      scheduleUpdate();
      break;
    case UI_ViewFrame: {
      m_MouseTouchUI = UI_NULL;
      // The tap's script may close the window and the tree with it.
      retain();
      tapAt(touch);
      release();
      break;
    }
    default:
      break;
  }
}

void CCTreeFrame::tapAt(engine::Touch* touch) {
  // Items scrolled out of the view still have their rectangles, so the tap must first lie inside
  // the view.
  if (!contains(m_szNodeFrameSize, m_MainFrame->convertTouchToNodeSpace(touch))) return;
  // Entries are tried before sub-items, and the first one hit ends the search. Its tap toggles it
  // and leaves the selection key alone.
  for (auto& [entry, key] : m_MapTreeMenuKey2) {
    auto menu = m_MapTreeMenuKey1.find(key);
    if (!hits(entry, touch) || menu == m_MapTreeMenuKey1.end()) continue;
    openMenu(menu->second, !menu->second.bOpen);
    if (m_bVisible) UpdateNodeFrame();
    return;
  }
  for (auto& [key, item] : m_MapSubItem) {
    // The layout skips sub-items of closed entries, so they keep old positions that may now lie
    // under other items.
    if (!item->isVisible()) continue;
    const engine::Size size = item->getContentSize();
    const engine::Vec2 anchor = item->getAnchorPoint();
    const engine::Rect rect(-anchor.x * size.width, -anchor.y * size.height, size.width,
                            size.height);
    if (!rect.containsPoint(item->convertTouchToNodeSpace(touch))) continue;
    // Stored before the script is called, so the script already finds the new selection.
    m_iSelNodeKey = key;
    ShowSelect(m_NodeMouseSelBox, item, true);
    // A named script function takes the whole tap; the item's rich texts are offered it only when
    // no name is set.
    if (!m_StrLuaOneClickEvent.empty())
      scriptHost().CallFunc(m_StrLuaOneClickEvent, item, m_iSelNodeKey);
    else
      DoClickMultiText(item, touch);
    // Leaves the loop directly after the call, because the script may have changed the map being
    // walked.
    return;
  }
}

bool CCTreeFrame::DoClickMultiText(engine::Node* item, engine::Touch* touch) {
  auto found = m_MapNodeMultiText.find(item);
  if (found == m_MapNodeMultiText.end()) return false;
  // Works on a copy, so a text's handler may drop the item's registration without disturbing the
  // loop. The first text that accepts the tap ends it, and null entries are passed over.
  const std::vector<MultiText*> texts = found->second.vecMultiText;
  return std::any_of(texts.begin(), texts.end(),
                     [touch](MultiText* text) { return text && text->onClicked(touch); });
}
