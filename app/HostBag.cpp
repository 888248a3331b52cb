// The host at the bag window of the sample's Bag.lua, as a player: the
// window opened, its second tab tapped to show the storage window, the
// best ring's box tapped and its tip's "Equip", the
// "Sort" button, the smallest potion stack's box and its tip's "Drop",
// then the windows closed. Each tap goes through the touch input at the
// node's place on screen; each act waits for the server's answer to the
// one before, and what the windows show is told as they show it.
#include <string>

#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrPageBtnUI.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

PackageManager* inventory() { return PackageManager::getInstance(); }

constexpr int kBagBoxes = 40;
constexpr int kEquipBoxes = 12;

bool shown(const char* window) {
  const ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  return layer && layer->isVisible();
}

std::string labelText(const char* window, const char* name) {
  const auto* label = dynamic_cast<const ZrLabel*>(CppLua::getInstance()->GetNode(window, name));
  return label ? label->getString() : std::string();
}

ItemNode* box(const char* window, int index) {
  return dynamic_cast<ItemNode*>(
      CppLua::getInstance()->GetNode(window, "box" + std::to_string(index)));
}

const tagStallGoodsInfo* shownIn(const ItemNode* node) {
  const tagStallGoodsInfo* record = node ? node->GetCurItemData() : nullptr;
  return record && !record->isEmpty() ? record : nullptr;
}

std::string nameOf(const tagStallGoodsInfo& item) {
  std::string text = inventory()->getItemTypeData(item.typeID).name;
  if (item.goodsNum > 1) text += " x" + std::to_string(item.goodsNum);
  return text;
}

bool isRing(const tagStallGoodsInfo& item) {
  if (!item.isEquip()) return false;
  const int pos = inventory()->getEquipTypeData(item.typeID).posIndex;
  return pos == EEP_Finger1 || pos == EEP_Finger2;
}

bool isPotion(const tagStallGoodsInfo& item) {
  return !item.isEquip() && inventory()->getItemTypeData(item.typeID).type == PIT_YaoPin;
}

// The bag's box showing the ring of the highest level, or the potion
// stack of the fewest; -1 for none.
int pickBox(bool ring) {
  int best = -1;
  const tagStallGoodsInfo* chosen = nullptr;
  for (int i = 0; i < kBagBoxes; ++i) {
    const tagStallGoodsInfo* item = shownIn(box("Bag", i));
    if (!item || (ring ? !isRing(*item) : !isPotion(*item))) continue;
    const bool better = !chosen || (ring ? inventory()->getEquipTypeData(item->typeID).level >
                                               inventory()->getEquipTypeData(chosen->typeID).level
                                         : item->goodsNum < chosen->goodsNum);
    if (better) {
      chosen = item;
      best = i;
    }
  }
  return best;
}

ZrPageBtnUI* tabs() {
  return dynamic_cast<ZrPageBtnUI*>(CppLua::getInstance()->GetNode("Bag", "tabs"));
}

std::string captionOf(const engine::Node* tab) {
  for (const engine::Node* child : tab->getChildren())
    if (const auto* label = dynamic_cast<const ZrLabel*>(child)) return label->getString();
  return std::string();
}

void tapAt(engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  const engine::Vec2 centre =
      node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
  touches.tap(1, centre);
}

bool busy() {
  PackageManager* p = inventory();
  return p->hasLockItem(EICT_Bag) || p->hasLockItem(EICT_Equip) || p->hasLockItem(EICT_EquipEx);
}

}  // namespace

void HostJob::follow_bag() {
  if (!shown("Bag")) return;
  const std::string now =
      "bag window: bag " + labelText("Bag", "space") + ", gold " + labelText("Bag", "gold");
  if (now != m_bagTold) trace(now);
  m_bagTold = now;
}

bool HostJob::bag() {
  PackageManager* p = inventory();
  if (!p->_init) return false;
  if (m_bagAct >= 2 && m_bagAct < 10) follow_bag();
  if (busy()) return false;
  switch (m_bagAct) {
    case 0:
      if (!LuaControl::GetInstance()->ToExeFile("Script/Bag.lua")) {
        trace("bag window: Script/Bag.lua did not run");
        return true;
      }
      LuaControl::GetInstance()->CallFunc("Bag.Open", "");
      m_bagAct = 1;
      return false;
    case 1:  // once the labels show the inventory
      if (!shown("Bag") || labelText("Bag", "space").empty() || labelText("Bag", "gold").empty())
        return false;
      follow_bag();
      m_bagAct = 11;
      return false;
    case 11: {  // the second tab, which shows the storage window
      ZrPageBtnUI* strip = tabs();
      if (!strip || strip->GetBtnList().size() < 2) {
        trace("bag window: no second tab");
        m_bagAct = 2;
        return false;
      }
      tapAt(strip->GetBtnList()[1]);
      m_bagAct = 12;
      return false;
    }
    case 12: {
      ZrPageBtnUI* strip = tabs();
      if (!strip) {
        m_bagAct = 2;
        return false;
      }
      if (strip->GetNewClick() != 1 || !shown("Storage")) return false;
      trace("bag window: tab 2 '" + captionOf(strip->GetBtnList()[1]) + "' selected");
      m_bagAct = 2;
      return false;
    }
    case 2:
    case 6: {  // a box tapped: the best ring, then the smallest potion stack
      const bool ring = m_bagAct == 2;
      const int index = pickBox(ring);
      if (index < 0) {
        m_bagAct = ring ? 4 : 9;
        return false;
      }
      ItemNode* node = box("Bag", index);
      m_bagSerial = shownIn(node)->n64_Serial;
      trace("Bag: box " + std::to_string(index) + " tapped, " + nameOf(*shownIn(node)));
      tapAt(node);
      ++m_bagAct;
      return false;
    }
    case 3:
    case 7: {  // the tip, and its button
      if (!shown("ItemTip")) return false;
      trace("ItemTip shows '" + labelText("ItemTip", "line") + "'");
      const bool ring = m_bagAct == 3;
      if (tap_button("ItemTip", ring ? "equip" : "drop").empty()) return false;
      ++m_bagAct;
      return false;
    }
    case 4: {  // the ring worn, as the equipment window's box shows it
      if (m_bagSerial != 0) {
        const tagStallGoodsInfo* worn = p->getItem(EICT_Equip, m_bagSerial);
        std::string where;
        for (int i = 0; worn && i < kEquipBoxes; ++i) {
          const tagStallGoodsInfo* item = shownIn(box("Equip", i));
          if (item && item->n64_Serial == m_bagSerial) where = "box " + std::to_string(i);
        }
        if (worn && where.empty()) return false;  // the window shows it next frame
        const tagStallGoodsInfo* still = p->getItem(EICT_Bag, m_bagSerial);
        if (worn)
          trace("Equip: " + where + " shows " + nameOf(*worn));
        else
          trace("Equip: " + (still ? nameOf(*still) : std::string("the ring")) + " not worn");
        m_bagSerial = 0;
      }
      if (tap_button("Bag", "sort").empty()) return false;
      m_bagAct = 5;
      return false;
    }
    case 5:
      m_bagAct = 6;
      return false;
    case 8:  // the potion gone from the bag
      if (p->getItem(EICT_Bag, m_bagSerial)) return false;
      trace("bag window: dropped, no longer in the bag");
      m_bagAct = 9;
      return false;
    case 9:
      follow_bag();
      LuaControl::GetInstance()->CallFunc("Bag.Close", "");
      m_bagAct = 10;
      return false;
    default:
      // The fixed windows are hidden by their close.
      if (shown("Bag") || shown("ItemTip")) return false;
      trace("bag window closed");
      m_bagTold.clear();
      return true;
  }
}
