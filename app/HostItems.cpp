// The host's bag: what the bag window's script will do, and the trace of
// the inventory as the client holds it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Social/ChatMgr.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

PackageManager* inventory() { return PackageManager::getInstance(); }

const std::string& nameOf(const tagStallGoodsInfo& item) {
  return inventory()->getItemTypeData(item.typeID).name;
}

// A stack of 5 reads as the name with " x5", a single piece as the name alone. follow_items
// compares these texts to find changes, so an item replaced by another with the same name and
// count passes as unchanged.
std::string heldText(const tagStallGoodsInfo& item) {
  std::string text = nameOf(item);
  if (item.goodsNum > 1) text += " x" + std::to_string(item.goodsNum);
  return text;
}

// Pairs the word used in the trace with the container it stands for. The order of kShown is the
// order in which changes of one pass are told.
struct Shown {
  const char* name;
  EItemConType container;
};
constexpr Shown kShown[] = {{"bag", EICT_Bag},
                            {"task bag", EICT_Task},
                            {"storage", EICT_RoleWare},
                            {"worn", EICT_Equip},
                            {"extra worn", EICT_EquipEx}};

// The order has to match kPurseNames, since follow_items pairs the two by index.
std::vector<int64_t> purses() {
  const PackageManager* p = inventory();
  return {p->_jinBi, p->_BangjinBi, p->_yuanBao, p->_bangDingYuanBao};
}

constexpr const char* kPurseNames[] = {"gold", "bound gold", "yuanbao", "bound yuanbao"};

bool locked(EItemConType container) { return inventory()->hasLockItem(container); }

// items() takes an act as answered once none of these three containers holds a locked item.
bool anyLocked() { return locked(EICT_Bag) || locked(EICT_Equip) || locked(EICT_EquipEx); }

// The bag's record of that serial, or null.
const tagStallGoodsInfo* inBag(int64_t serial) { return inventory()->getItem(EICT_Bag, serial); }

}  // namespace

// The first call after the inventory is ready only stores a baseline. Later calls tell what
// differs from it and move the baseline on.
void HostJob::follow_items() {
  PackageManager* p = inventory();
  if (!p->_init) return;
  if (!m_itemsTold) {
    m_itemsTold = true;
    std::string worn;
    for (const auto& [slot, item] : p->_equipment)
      worn += (worn.empty() ? "" : ", ") + nameOf(item) + " (" + std::to_string(slot) + ")";
    trace("bag " + std::to_string(p->_pocket.size()) + " of " +
          std::to_string(p->_conSize[EICT_Bag]) + "; worn: " + (worn.empty() ? "nothing" : worn) +
          "; gold " + std::to_string(p->_jinBi));
    for (const Shown& shown : kShown)
      if (PackageManager::ItemMap* map = p->getItemMap(shown.container))
        for (const auto& [slot, item] : *map) m_slotsTold[{shown.container, slot}] = heldText(item);
    m_purses = purses();
    // Starting from the running total leaves out the chat lines that came before the baseline.
    m_chatSeen = ChatMgr::getInstance()->m_shownTotal;
    return;
  }
  // The gains the inventory wrote into the chat.
  const ChatMgr* chat = ChatMgr::getInstance();
  const size_t kept = chat->m_shown.size();
  // m_shownTotal counts the lines ever shown, while m_shown holds just the kept ones. With a total
  // of 120, 100 kept and 117 seen, back is 3 and the line is at index 97.
  for (; m_chatSeen < chat->m_shownTotal; ++m_chatSeen) {
    const size_t back = chat->m_shownTotal - m_chatSeen;
    // The line has already left the kept list. Without this check the unsigned subtraction below
    // would wrap round.
    if (back > kept) continue;
    const s_receive_chat_info& line = chat->m_shown[kept - back];
    if (line.send_channel == ESCC_System) trace("chat: " + line.chat_text);
  }
  // Each slot that changed, container by container.
  for (const Shown& shown : kShown) {
    PackageManager::ItemMap* map = p->getItemMap(shown.container);
    if (!map) continue;
    // Joins the slots told before with those held now, so a slot that was emptied is looked at
    // too. Sorting and removing doubles tells each slot once, in slot order.
    std::vector<int> slots;
    for (const auto& [key, text] : m_slotsTold)
      if (key.first == shown.container) slots.push_back(key.second);
    for (const auto& [slot, item] : *map) slots.push_back(slot);
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    for (int slot : slots) {
      const auto held = map->find(static_cast<int16_t>(slot));
      const std::string now = held == map->end() ? std::string() : heldText(held->second);
      // A slot not told before gets an empty text here, which differs from what it holds now and
      // so is told.
      std::string& told = m_slotsTold[{shown.container, slot}];
      if (now == told) continue;
      trace(std::string(shown.name) + " " + std::to_string(slot) + ": " +
            (now.empty() ? "empty" : now));
      told = now;
    }
  }
  const std::vector<int64_t> now = purses();
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i] != m_purses[i]) trace(std::string(kPurseNames[i]) + " " + std::to_string(now[i]));
  m_purses = now;
}

// Even acts do something and odd ones wait for its answer. Returns true once the whole round is
// done.
bool HostJob::items() {
  PackageManager* p = inventory();
  if (!p->_init) return false;
  // Every act waits for the answer to the one before.
  if (m_itemAct % 2 == 1) {
    if (anyLocked()) return false;
    ++m_itemAct;
  }
  switch (m_itemAct) {
    case 0: {  // the ring of the highest level
      const tagStallGoodsInfo* best = nullptr;
      for (const auto& [slot, item] : p->_pocket) {
        const EquipTypeData& equip = p->getEquipTypeData(item.typeID);
        if (equip.posIndex != EEP_Finger1 && equip.posIndex != EEP_Finger2) continue;
        // Only a higher level replaces the choice, so of equal rings the first one met stays.
        if (!best || equip.level > p->getEquipTypeData(best->typeID).level) best = &item;
      }
      // Set ahead of the early return, so without a ring the next call goes on with the split.
      // When a ring is put on, the waiting act 1 takes its place.
      m_itemAct = 2;
      if (!best) return false;
      trace("bag: putting on " + nameOf(*best));
      p->changEquip(best->n64_Serial);
      m_itemAct = 1;
      return false;
    }
    case 2: {  // the largest potion stack, halved into the first free slot
      const tagStallGoodsInfo* stack = nullptr;
      for (const auto& [slot, item] : p->_pocket)
        if (p->getItemTypeData(item.typeID).type == PIT_YaoPin && item.goodsNum > 1 &&
            (!stack || item.goodsNum > stack->goodsNum))
          stack = &item;
      const int free = p->getBlankSpace(EICT_Bag);
      m_itemAct = 4;
      if (!stack || free < 0) return false;
      trace("bag: splitting " + heldText(*stack) + " into slot " + std::to_string(free));
      // The stack holds more than one, so the half is at least 1: of 5 pieces, 2 are asked to
      // move.
      p->changeItemPosition(EICT_Bag, stack->byIndex, static_cast<int16_t>(free),
                            stack->goodsNum / 2);
      m_itemAct = 3;
      return false;
    }
    case 4:
      trace("bag: sorting");
      p->reorderPackage(EICT_Bag);
      m_itemAct = 5;
      return false;
    case 6: {  // the smallest potion stack
      const tagStallGoodsInfo* potion = nullptr;
      for (const auto& [slot, item] : p->_pocket)
        if (p->getItemTypeData(item.typeID).type == PIT_YaoPin &&
            (!potion || item.goodsNum < potion->goodsNum))
          potion = &item;
      m_itemAct = 8;
      if (!potion) return true;
      trace("bag: dropping " + heldText(*potion));
      // The serial is kept rather than the pointer, because the record is expected to leave the
      // bag.
      m_actSerial = potion->n64_Serial;
      p->putDownBagItem(m_actSerial);
      m_itemAct = 7;
      return false;
    }
    default:
      // The drop is finished when the bag no longer holds that serial; 0 means that nothing was
      // dropped.
      return !m_actSerial || !inBag(m_actSerial);
  }
}
