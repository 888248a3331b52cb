// The window's touch routing, drag and drop and lifetime.
//
// Lua may close the window (or its dialog) from any call the routing makes,
// so each touch handler and the delayed single click hold a reference on
// the window for as long as they run.
#include "ZrExtend/ZrLayer.h"

#include <algorithm>
#include <cmath>

#include "Base/ClientClock.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrSkillSetNode.h"
#include "platform/engine/base/LuaObjcet.h"

namespace {

// A release farther than this from where the tap began, on either axis, is
// no tap.
constexpr float kTapSlop = 25.0f;
constexpr int kGhostZOrder = 9999;
constexpr const char* kSingleClickKey = "ZrLayer.singleClick";

// An unset handler is an empty string, so a window without one makes no Lua call.
void callUnlessEmpty(const std::string& name) {
  if (!name.empty()) scriptHost().CallFunc(name);
}

}  // namespace

ZrLayer* ZrLayer::create(bool flag) { return engine::create<ZrLayer>(flag); }

ZrLayer::ZrLayer() { Node::SetNodeType(NT_Layer); }

ZrLayer::~ZrLayer() {
  // The parent lists its dialogs without a reference of their own. Both its list and its
  // m_CurAskLayer must forget this window now, or the next touch would be routed to a destroyed
  // dialog.
  if (m_AskParentLayer) {
    m_AskParentLayer->RemoveAskLayer(this);
    if (m_AskParentLayer->m_CurAskLayer == this) m_AskParentLayer->m_CurAskLayer = nullptr;
  }
  // The dialogs, released after this body, must not reach back into it.
  for (ZrLayer* dialog : m_VecAskLayerID) dialog->SetAskParentLayer(nullptr);
  // The delayed single click captures this, so it must not outlive the window.
  unscheduleAllCallbacks();
  scriptHost().DelLayerNode(this);
  m_mapNameNode.clear();
  // The frame is still alive here if it hangs in the window's tree, since the children go after
  // this body. Only a movable window has its position saved; a frame destroyed earlier reads as
  // null and saves nothing.
  if (engine::Node* frame = getMainFrame(); m_bTouchMove && frame)
    scriptHost().SaveLayerOldPos(getName(), frame->getPosition());
  engine::safeRelease(m_TakeNode);
  engine::safeRelease(m_TakeSkillNode);
  // Pays back the retain of AddItemNode, one release per entry, so a slot added twice is released
  // twice.
  for (ItemNode* slot : m_vecItemNode) slot->release();
}

bool ZrLayer::init(bool) {
  if (!Layer::init()) return false;
  setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
  setTouchEnabled(true);
  return true;
}

int64_t ZrLayer::getCurrentTime() { return clientClockMillis(); }

void ZrLayer::SetLayerNameAndID(const std::string& name, int id) {
  setName(name);
  setTag(id);
}

void ZrLayer::SetPenetrateArea(const engine::Vec2& origin, const engine::Size& size) {
  m_PenetrateArea = engine::Rect(origin, size);
}

void ZrLayer::Open(bool) {
  m_bOpenState = true;
  setVisible(true);
  m_bPlayFlash = false;
}

void ZrLayer::FlashOpen(bool flag) { Open(flag); }

void ZrLayer::Close(bool) {
  m_bOpenState = false;
  m_bPlayFlash = false;
  // Comes last because it may drop the last reference on the window; no member may be touched
  // after it.
  removeFromParent();
}

void ZrLayer::TrueClose(bool flag) { Close(flag); }

void ZrLayer::FlashClose(bool) {
  m_bOpenState = false;
  m_bPlayFlash = false;
  // The window is only hidden. It stays in the tree with its slots and dialogs, and Open can show
  // it again.
  setVisible(false);
}

void ZrLayer::FlashCloseOver() {
  m_bPlayFlash = false;
  setVisible(false);
}

void ZrLayer::CloseLayer() {
  m_bPlayFlash = false;
  removeFromParent();
}

// The list entry holds no reference; the child link made by addChild keeps the dialog alive. The
// dialog takes itself off the list in its destructor through the parent pointer set here.
void ZrLayer::addAskLayer(ZrLayer* dialog, int zOrder, int id) {
  if (!dialog) return;
  m_VecAskLayerID.push_back(dialog);
  dialog->SetAskParentLayer(this);
  addChild(dialog, zOrder, id);
}

void ZrLayer::RemoveAskLayer(ZrLayer* dialog) { std::erase(m_VecAskLayerID, dialog); }

void ZrLayer::AddItemNode(ItemNode* slot) {
  if (!slot) return;
  slot->retain();
  m_vecItemNode.push_back(slot);
}

void ZrLayer::enlist(engine::Ref* node) { engine::LuaObjcet::insert(node); }

void ZrLayer::AddGroupBtnUI(ZrGroupBtnUI* group) {
  if (!group) return;
  enlist(group);
  m_vecGroupBtn.push_back(group);
}

void ZrLayer::AddTouchNode(engine::Node* node) {
  enlist(node);
  m_vecTouchNode.push_back(node);
}

// No reference is taken. Without a live and visible frame canClaim refuses touches, so a window
// takes none until this has been called.
void ZrLayer::setMainFrame(engine::Node* node) {
  enlist(node);
  m_MainNode = node;
}

void ZrLayer::setTitleBar(engine::Node* node) {
  enlist(node);
  m_TitleBarNode = node;
}

void ZrLayer::AddZrSkillSetNode(ZrSkillSetNode* slot) {
  enlist(slot);
  m_vecSkillSetNode.push_back(slot);
}

void ZrLayer::AddMultiText(MultiText* text) {
  enlist(text);
  m_vecMultiText.push_back(text);
}

void ZrLayer::AddNodeInfo(const std::string& name, engine::Node* node) {
  if (!node || name.empty()) return;
  enlist(node);
  node->setName(name);
  // A second node under the same name replaces the first in the map, though the first keeps its
  // node name.
  m_mapNameNode[name] = node;
}

engine::Node* ZrLayer::GetNodeByName(const std::string& name) const {
  auto found = m_mapNameNode.find(name);
  if (found == m_mapNameNode.end()) return nullptr;
  // A destroyed node's entry stays in the map and is answered as null.
  engine::Node* node = listed(found->second);
  // A slot the window holds stays alive after it left the tree with its
  // parent; it is no node of the window any more.
  const bool heldOnly =
      node && !node->getParent() &&
      std::find(m_vecItemNode.begin(), m_vecItemNode.end(), node) != m_vecItemNode.end();
  return heldOnly ? nullptr : node;
}

// Looks at the node's own visibility alone; a node under a hidden parent can still answer true.
// Callers that care about this ask isAncestorsVisible as well.
bool ZrLayer::IsMouseIn(const engine::Node* node, const engine::Touch* touch) const {
  if (!node || !node->isVisible()) return false;
  const engine::Size& size = node->getContentSize();
  return engine::Rect(0, 0, size.width, size.height)
      .containsPoint(node->convertTouchToNodeSpace(touch));
}

// The walk starts at the parent, so the node's own flag is left to the caller. Null answers true.
bool ZrLayer::isAncestorsVisible(const engine::Node* node) const {
  if (!node) return true;
  for (const engine::Node* up = node->getParent(); up && up != this; up = up->getParent())
    if (!up->isVisible()) return false;
  return true;
}

// Touch begins ---------------------------------------------------------

bool ZrLayer::canClaim() const {
  const engine::Node* parent = getParent();
  if (parent && !parent->isVisible()) return false;
  if (parent && parent->getParent() && !parent->getParent()->isVisible()) return false;
  const engine::Node* frame = getMainFrame();
  return isVisible() && frame && frame->isVisible();
}

bool ZrLayer::hasPenetrateArea() const {
  // The sum decides: 0 by 40 counts as an area, 0 by 0 does not.
  return m_PenetrateArea.size.width + m_PenetrateArea.size.height > 0;
}

bool ZrLayer::hitsWindow(const engine::Touch* touch) const {
  if (IsMouseIn(getMainFrame(), touch)) return true;
  return std::any_of(m_vecTouchNode.begin(), m_vecTouchNode.end(),
                     [&](const engine::Node* node) { return IsMouseIn(listed(node), touch); });
}

// Keeps the id and position of a touch for use after the handler returns: the drag start looks for
// its slot there, the tap test measures from there, and the delayed single click is replayed with
// it.
void ZrLayer::copyTouch(const engine::Touch* touch) {
  m_CurTouch.setTouchInfo(touch->getID(), touch->getLocation());
}

bool ZrLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!canClaim()) return false;
  engine::KeepAlive alive(this);
  // Lets this touch try once to start a drag; takeItemNodeDelay sets the flag again.
  m_bIsTake = false;
  m_ptBeginPoint = touch->getLocation();
  if (hasPenetrateArea()) {
    // Outside the hole the mask claims the touch and does nothing more with it. Inside, one Lua
    // function runs and the answer is false, so the touch is left to what lies beneath. The whole
    // reaction happens here, since onTouchEnded returns at once for such a window.
    if (!m_PenetrateArea.containsPoint(touch->getLocation())) return true;
    callUnlessEmpty(m_bTouchHide ? m_strCloseLua : m_strLuaLClickEvent);
    return false;
  }
  // A dialog remembered from an earlier touch must not receive the moves and the end of this one.
  m_CurAskLayer = nullptr;
  if (!m_VecAskLayerID.empty()) {
    const std::vector<ZrLayer*> dialogs = m_VecAskLayerID;
    for (ZrLayer* dialog : dialogs) {
      if (dialog->isVisible() && dialog->onTouchBegan(touch, event)) {
        m_CurAskLayer = dialog;
        return true;
      }
    }
    return false;
  }
  // Measured before the button groups are hidden, so that hiding one cannot change the answer. The
  // groups are closed for touches inside and outside the window alike.
  bool hit = hitsWindow(touch);
  TouchGroupBtnUI(touch);
  if (hit) {
    if (engine::Node* frame = getMainFrame(); m_bTouchMove && frame) {
      scriptHost().SetLayerPop(this);
      // During a drag of the window m_endPoint holds the frame's position at the start, which
      // onMove adds the finger's way to. onTouchEnded later overwrites it with the release point.
      m_endPoint = frame->getPosition();
    }
    copyTouch(touch);
    return true;
  }
  // The window closes at the touch's end, not here; m_bTouchEmpty carries the decision to
  // onTouchEnded. Constant windows, movable ones and those with auto-close cleared are left open.
  if (m_iConst == 0 && m_bAutoClose && !m_bTouchMove) {
    m_bTouchEmpty = true;
    return true;
  }
  // A dialog claims a touch outside itself too, which ends its parent's search and makes it the
  // parent's m_CurAskLayer.
  return m_AskParentLayer != nullptr;
}

// Hides the visible groups the touch falls outside of. The answer is false in either case and
// onTouchBegan ignores it.
bool ZrLayer::TouchGroupBtnUI(engine::Touch* touch) {
  for (ZrGroupBtnUI* group : m_vecGroupBtn)
    if (listed(group) && group->isVisible() && !group->IsMouseInFrame(touch))
      group->setVisible(false);
  return false;
}

// Touch moves and drag start ---------------------------------------------

void ZrLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  engine::Vec2 delta = touch->getDelta();
  // Drops jitter below one unit on both axes: (0.9, -0.4) is ignored, (1.2, 0) passes. Nothing is
  // lost by it, because onMove works from the absolute position and not from the delta.
  if (std::trunc(delta.x) == 0 && std::trunc(delta.y) == 0) return;
  // The first real move decides whether the touch drags a slot. A failed try sets m_bIsTake too,
  // so a finger that later slides over a slot does not pick it up.
  if (m_bLayerCanTake && !m_bIsTake && !m_TakeNode && !m_TakeSkillNode) takeItemNodeDelay(0);
  onMove(touch, event);
}

void ZrLayer::onMove(engine::Touch* touch, engine::Event* event) {
  if (m_CurAskLayer) {
    m_CurAskLayer->onTouchMoved(touch, event);
  } else if (m_TakeNode) {
    m_TakeNode->setPosition(convertToNodeSpace(touch->getLocation()));
  } else if (m_TakeSkillNode) {
    m_TakeSkillNode->setPosition(convertToNodeSpace(touch->getLocation()));
  } else if (engine::Node* frame = getMainFrame(); m_bTouchMove && frame) {
    // Start position plus the way of the finger, so no rounding adds up. Touch begun at (100,
    // 100), frame at (300, 200), finger now at (130, 90): the frame goes to (330, 190).
    frame->setPosition(touch->getLocation() - m_ptBeginPoint + m_endPoint);
  }
}

// Reorders m_vecItemNode itself, so GetItemVec shows the new order afterwards. Slots of equal
// z-order keep their order, the later one counting as higher: A, B, C with z 0, 1, 0 are sorted to
// A, C, B and answered as B, C, A.
std::vector<ItemNode*> ZrLayer::slotsTopmostFirst() {
  std::stable_sort(m_vecItemNode.begin(), m_vecItemNode.end(),
                   [](const ItemNode* a, const ItemNode* b) {
                     return a->getLocalZOrder() < b->getLocalZOrder();
                   });
  return {m_vecItemNode.rbegin(), m_vecItemNode.rend()};
}

bool ZrLayer::slotReachable(const engine::Node* slot) const {
  // A slot the window holds may have left it (its parent cleared).
  const engine::Node* up = slot->getParent();
  while (up && up != this) up = up->getParent();
  return up && slot->isVisible() && isAncestorsVisible(slot);
}

ItemNode* ZrLayer::GetTakeItem(engine::Touch* touch) {
  for (ItemNode* slot : slotsTopmostFirst()) {
    // Slots that cannot be taken are passed over, so a takeable one beneath them is still found.
    // The first takeable slot under the touch then settles it: if it is empty or blocked the
    // answer is null, whatever lies below.
    if (!slot->_EnableTake || !slotReachable(slot) || !slot->IsMouseInIcon(touch)) continue;
    const tagStallGoodsInfo* record = slot->GetCurItemData();
    return record && !record->isEmpty() && !slot->m_bBlock ? slot : nullptr;
  }
  return nullptr;
}

ZrSkillSetNode* ZrLayer::GetTakeSkillItem(engine::Touch* touch) {
  // Skill slots are tried in the order they were added, not by z-order. The first one under the
  // touch decides, even if it cannot be taken.
  for (ZrSkillSetNode* slot : m_vecSkillSetNode) {
    if (!listed(slot) || !slot->isVisible()) continue;
    if (!slot->IsMouseInIcon(slot->convertTouchToNodeSpace(touch))) continue;
    return slot->_EnableTake && !slot->GetCurItemData().isEmpty() ? slot : nullptr;
  }
  return nullptr;
}

void ZrLayer::takeItemNodeDelay(float) {
  m_bIsTake = true;
  const engine::Vec2 begin = convertToNodeSpace(m_ptBeginPoint);
  // m_CurTouch still holds the point where the touch began, so the slot pressed is taken and not
  // the one the finger has reached by now.
  ItemNode* source = GetTakeItem(&m_CurTouch);
  if (source) {
    removeItemGhost();
    ItemNode* ghost = ItemNode::create(nullptr, nullptr);
    engine::LuaObjcet::insert(ghost);
    ghost->setPosition(begin);
    ghost->SetBackVisible(false);
    // The box id is the ghost's only link to its source; removeItemGhost shows the slots with this
    // id again.
    ghost->m_iBoxID = source->m_iBoxID;
    ghost->initWithItem(source->GetCurItemData(), false);
    addChild(ghost, kGhostZOrder);
    // The ghost needs a reference besides the tree's, because the Lua drop function may detach it
    // while m_TakeNode still points to it.
    ghost->retain();
    m_TakeNode = ghost;
    source->setVisible(false);
  }
  ZrSkillSetNode* skillSource = GetTakeSkillItem(&m_CurTouch);
  if (skillSource) {
    removeSkillGhost();
    ZrSkillSetNode* ghost = ZrSkillSetNode::create(nullptr, nullptr);
    engine::LuaObjcet::insert(ghost);
    ghost->setPosition(begin);
    ghost->initWithSkillItem(skillSource->GetSkillID());
    ghost->m_iBoxID = skillSource->m_iBoxID;
    addChild(ghost, kGhostZOrder);
    ghost->retain();
    // Unlike an item slot, the skill slot stays visible during the drag, so removeSkillGhost has
    // nothing to show again.
    m_TakeSkillNode = ghost;
  }
  if ((source || m_TakeSkillNode) && m_bFartherLayer && m_bFartherLayer->m_bTouchMove)
    scriptHost().SetLayerPop(m_bFartherLayer);
}

// Touch ends --------------------------------------------------------------

void ZrLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (hasPenetrateArea()) return;
  engine::KeepAlive alive(this);
  if (m_CurAskLayer) {
    engine::KeepAlive dialogAlive(m_CurAskLayer);
    m_CurAskLayer->onTouchEnded(touch, event);
    ClearData();
    return;
  }
  if (m_bTouchEmpty) {
    // Cleared before the Lua call or the removal, so that neither finds the touch still pending.
    // With a close function set, closing is left entirely to the script; the window removes itself
    // only without one.
    ClearData();
    if (!m_strCloseLua.empty()) {
      scriptHost().CallFunc(m_strCloseLua);
      return;
    }
    worldWindows().DoDeleteLayer(this, false);
    m_bOpenState = false;
    m_bPlayFlash = false;
    removeFromParent();
    return;
  }
  const engine::Vec2 end = touch->getLocation();
  const int x = static_cast<int>(end.x);
  const int y = static_cast<int>(end.y);
  if (m_TakeNode) {
    if (!m_strLuaAcceptEvent.empty()) {
      scriptHost().SetTouchPoint(end);
      // Lua gets the ghost while it still exists, with the release point cut to whole numbers:
      // 120.7 becomes 120. ClearData follows whatever the script did, removing the ghost and
      // showing the source slot again.
      scriptHost().CallFunc(m_strLuaAcceptEvent, m_TakeNode, x, y);
    }
    ClearData();
    return;
  }
  if (m_TakeSkillNode) {
    if (!m_strLuaSkillEvent.empty())
      scriptHost().CallFunc(m_strLuaSkillEvent, m_TakeSkillNode, x, y);
    ClearData();
    return;
  }
  m_endPoint = end;
  const engine::Vec2 start = m_CurTouch.getLocation();
  // Each axis is tested alone. From (100, 100) a release at (125, 80) is a tap, one at (126, 100)
  // is not.
  const bool tap = std::fabs(end.x - start.x) <= kTapSlop && std::fabs(end.y - start.y) <= kTapSlop;
  ClearData();
  if (!tap) return;
  // A window without double taps answers at once. Otherwise the first tap waits g_doubleClickTime,
  // and a second tap in that time cancels it, so a double tap causes no single click.
  if (!m_bHasDouble) {
    onSingleCLick(touch);
  } else if (m_bIsClick) {
    m_bIsClick = false;
    unschedule(kSingleClickKey);
    onDoubleClick(touch);
  } else {
    m_bIsClick = true;
    copyTouch(touch);
    scheduleOnce([this](float dt) { updateSingleDelay(dt); }, g_doubleClickTime, kSingleClickKey);
  }
}

void ZrLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  if (hasPenetrateArea()) return;
  engine::KeepAlive alive(this);
  if (m_CurAskLayer) {
    engine::KeepAlive dialogAlive(m_CurAskLayer);
    m_CurAskLayer->onTouchCancelled(touch, event);
  }
  // A single click still waiting from an earlier tap is not dropped; its timer runs on.
  ClearData();
}

void ZrLayer::updateSingleDelay(float) {
  engine::KeepAlive alive(this);
  if (m_bIsClick) onSingleCLick(&m_CurTouch);
  // Written after the Lua calls of the click, which may have closed the window.
  m_bIsClick = false;
}

// Ends the state of one touch. m_CurTouch and m_bIsClick stay, as a delayed single click still
// needs them.
void ZrLayer::ClearData() {
  m_bTouchEmpty = false;
  m_CurAskLayer = nullptr;
  removeItemGhost();
  removeSkillGhost();
}

void ZrLayer::removeItemGhost() {
  if (!m_TakeNode) return;
  // Must run before the ghost is let go, since its box id names the slots. Every slot with that id
  // is shown, not just the one dragged.
  for (ItemNode* slot : m_vecItemNode)
    if (slot->m_iBoxID == m_TakeNode->m_iBoxID) slot->setVisible(true);
  m_TakeNode->removeFromParent();
  engine::safeRelease(m_TakeNode);
}

void ZrLayer::removeSkillGhost() {
  if (!m_TakeSkillNode) return;
  m_TakeSkillNode->removeFromParent();
  engine::safeRelease(m_TakeSkillNode);
}

// Clicks --------------------------------------------------------------------

void ZrLayer::onSingleCLick(engine::Touch* touch) {
  // A shown tip answers 1 and lets the needed-item pass run too. That pass answers 2 for any
  // reachable slot under the tap, even one that needs nothing, so the texts and the window's
  // function get only taps that hit no slot.
  if (TouchItemNode(touch, 1) == 2) return;
  if (TouchItemNode(touch, 4) == 2) return;
  if (TouchMultiText(touch)) return;
  callUnlessEmpty(m_strLuaLClickEvent);
}

void ZrLayer::onDoubleClick(engine::Touch* touch) { TouchItemNode(touch, 2); }

bool ZrLayer::TouchMultiText(engine::Touch* touch) {
  // A click may lead to changes in the list, so the loop runs over a copy, and listed() skips
  // texts destroyed meanwhile. The first text that takes the click ends the search.
  const std::vector<MultiText*> texts = m_vecMultiText;
  return std::any_of(texts.begin(), texts.end(), [&](MultiText* text) {
    return listed(text) && text->isVisible() && text->onClicked(touch);
  });
}

// Mode 1 is the tip and single click, 2 the double click, 4 the needed item. In modes 2 and 4 the
// topmost slot under the touch takes the click even if it has no function to call.
int ZrLayer::TouchItemNode(engine::Touch* touch, int mode) {
  if (m_vecItemNode.empty()) return 0;
  for (ItemNode* slot : slotsTopmostFirst()) {
    if (slot->GetNodeType() != NT_ItemNode || !slotReachable(slot) || !slot->IsMouseInIcon(touch))
      continue;
    if (mode == 1) {
      const tagStallGoodsInfo* record = slot->GetCurItemData();
      // Only the tip pass looks through empty or blocked slots to one beneath. A filled slot with
      // touch disabled ends the click without a tip.
      if (!record || slot->m_bBlock || record->isEmpty()) continue;
      if (!slot->_EnableTouch) return 2;
      scriptHost().ToExeFile("Script/ItemTip.lua");
      scriptHost().CallFunc("ItemTipTab.ShowTip", slot, 0, 0);
      if (!slot->m_strSingleClickLua.empty())
        scriptHost().CallFunc(slot->m_strSingleClickLua, slot);
      return 1;
    }
    if (mode == 2 && slot->_EnableTouch && !slot->m_strDoubleClickLua.empty())
      scriptHost().CallFunc(slot->m_strDoubleClickLua, slot);
    // A negative m_iNeedItem means that nothing is needed; 0 still opens the bag.
    if (mode == 4 && slot->m_iNeedItem >= 0) {
      scriptHost().ToExeFile("Script/TempBag.lua");
      scriptHost().CallFunc("TempBag.ShowTempBag", slot, slot->m_iNeedItem, slot->m_iNeedBind);
    }
    return 2;
  }
  return 0;
}
