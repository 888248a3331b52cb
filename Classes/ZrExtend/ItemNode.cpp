// The slot's content state and its requests to the script host.
#include "ZrExtend/ItemNode.h"

#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"

ItemNode* ItemNode::create(ZrLayer* window, const ItemPicData* pictures) {
  return engine::create<ItemNode>(window, pictures);
}

ItemNode::ItemNode() { Node::SetNodeType(NT_ItemNode); }

bool ItemNode::init(ZrLayer* window, const ItemPicData*) {
  if (!Node::init()) return false;
  m_bBlock = false;
  if (window) {
    m_OwnerLayer = window;
    window->AddItemNode(this);
  }
  return true;
}

void ItemNode::initWithItem(tagStallGoodsInfo* record, bool) {
  if (!record) return;
  m_CurGoods = record;
  m_bBlock = false;
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
}

void ItemNode::setBlank() {
  m_CurGoods = nullptr;
  m_bBlock = false;
  m_iAddItemInfoTime = 0;
}

void ItemNode::setBlock() {
  setBlank();
  m_bBlock = true;
}

void ItemNode::RunItemCD(int, int endTime) {
  if (endTime - ZrLayer::getCurrentTime() <= 0) {
    CDOver();
    return;
  }
  m_bInCD = true;
}

void ItemNode::CDOver() {
  if (_ConType != EICT_SKILL && m_CurGoods) scriptHost().RemoveItemCD(m_CurGoods->typeID);
  m_bInCD = false;
}

void ItemNode::SetItemEffect() { scriptHost().CallFunc("ItemNodeEffectTab.MakeEffect", this); }

bool ItemNode::IsMouseInIcon(const engine::Touch* touch) const {
  return m_ItemRect.containsPoint(convertTouchToNodeSpace(touch));
}
