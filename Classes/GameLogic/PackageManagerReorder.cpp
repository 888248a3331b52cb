// The answers to moves and sorting, and the new order sent back.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StoreMgr.h"
#include "Proto/ItemReorderMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

// The record found by serial, when it still sits in its own slot.
tagStallGoodsInfo* inOwnSlot(PackageManager::ItemMap& map, int64_t serial) {
  // The argument's type picks the lookup: a 64-bit value searches by serial, a 16-bit one by slot.
  // The two answers differ when byIndex names a slot that now holds another serial, and then the
  // result is null.
  tagStallGoodsInfo* item = PackageManager::getItem(map, serial);
  if (!item) return nullptr;
  tagStallGoodsInfo* own = PackageManager::getItem(map, item->byIndex);
  return own && own->n64_Serial == serial ? own : nullptr;
}

void sendNetCmd(const std::vector<uint8_t>& bytes) {
  c_tcp_client::getSingleton().send_net_cmd(reinterpret_cast<const s_net_cmd*>(bytes.data()),
                                            NP_NORMAL, false);
}

// Copies byte by byte because wire fields need not be aligned: the item count of the reorder
// message starts at offset 13. The width written is that of T, so callers must pass the exact wire
// type, and the buffer must already reach past at + sizeof value.
template <class T>
void put(std::vector<uint8_t>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Starts a message with its id at offset 0 and its whole length, these 8 bytes included, at offset
// 4. The body starts at 8 and is zero until filled.
std::vector<uint8_t> messageOf(const char* name, size_t size) {
  std::vector<uint8_t> bytes(size, 0);
  put(bytes, 0, message_id_crc(name));
  put(bytes, 4, static_cast<uint32_t>(size));
  return bytes;
}

}  // namespace

// Applies a move inside one container. Without a second serial the first record just moves; with
// bCreateItem set it is split; otherwise both records exist already and swap or merge. The lookups
// are all done before the first removal, so an answer that does not fit the map changes nothing.
// The result is 0 on every path.
unsigned PackageManager::onItemPositionChanged(s_net_cmd* cmd) {
  static const uint32_t own = message_id_crc("NET_SIS_item_position_change");
  if (cmd->id != own) return 0;
  const auto* m = net_view<NET_SIS_item_position_change>(cmd, "NET_SIS_item_position_change");
  if (!m) return 0;
  const auto con = static_cast<EItemConType>(m->eConType);
  const int64_t serial1 = m->n64Serial1, serial2 = m->n64Serial2;
  const int16_t dst1 = m->n16PosDst1, dst2 = m->n16PosDst2;
  const int16_t num1 = m->n16Num1, num2 = m->n16Num2;
  ItemMap* map = getItemMap(con);
  if (!map) return 0;
  const tagStallGoodsInfo* first = getItem(*map, serial1);
  if (!first) return 0;
  // A copy, because the pointer leads into the map and removeItem takes that entry away below.
  tagStallGoodsInfo a = *first;
  if (serial2 == -1 || m->bCreateItem != 0) {
    const tagStallGoodsInfo* kept = inOwnSlot(*map, serial1);
    if (!kept) return 0;
    tagStallGoodsInfo b = *kept;  // the split's new record starts as a copy
    // Removal uses the old slot, so it must come before byIndex is set to the new one. For a stack
    // of 10 in slot 3 split into 6 and 4, slot 3 is emptied, the first serial returns there with
    // 6, and the copy goes to dst2 under serial2 with 4.
    removeItem(*map, a.byIndex);
    if (num1 != 0) {
      a.byIndex = dst1;
      a.goodsNum = num1;
      addNewItem(*map, a);
    }
    if (serial2 != -1) {
      b.n64_Serial = serial2;
      b.byIndex = dst2;
      b.goodsNum = num2;
      addNewItem(*map, b);
    }
  } else {
    if (!getItem(*map, serial2)) return 0;
    if (!inOwnSlot(*map, serial1)) return 0;
    const tagStallGoodsInfo* second = inOwnSlot(*map, serial2);
    if (!second) return 0;
    tagStallGoodsInfo b = *second;
    removeItem(*map, a.byIndex);
    // A count of 0 means the first stack was used up, as when it merges wholly into the second, so
    // it is not stored again.
    if (num1 != 0) {
      a.byIndex = dst1;
      a.goodsNum = num1;
      addNewItem(*map, a);
    }
    // Storing the first may already have replaced the second.
    if (const tagStallGoodsInfo* left = getItem(*map, serial2)) removeItem(*map, left->byIndex);
    // Stored from the copy taken earlier, since the map may no longer hold the second record. In a
    // swap of slots 3 and 7, the first lands in 7 on top of the second, which then goes to 3 from
    // here.
    b.byIndex = dst2;
    b.goodsNum = num2;
    addNewItem(*map, b);
  }
  // Looked up afresh by slot, since the removals and additions have made the earlier pointers
  // useless.
  unLockItemEx(getItem(*map, dst1), con, true);
  unLockItemEx(getItem(*map, dst2), con, true);
  if (con == EICT_RoleWare) {
    UpdateLuaStorageOneBox2(dst1);
    UpdateLuaStorageOneBox2(dst2);
  } else if (con == EICT_Bag) {
    UpdateLuaPackageOneBox2(dst1);
    UpdateLuaPackageOneBox2(dst2);
  }
  return 0;
}

// Like onItemPositionChanged, but each record has its own source and destination container, as
// when a piece is put on or taken off. A serial of -1 means that side has no record. An error
// answer only unlocks and moves nothing.
unsigned PackageManager::onItemPositionChangedEx(s_net_cmd* cmd) {
  static const uint32_t own = message_id_crc("NET_SIS_item_position_change_extend");
  if (cmd->id != own) return 0;
  const auto* m =
      net_view<NET_SIS_item_position_change_extend>(cmd, "NET_SIS_item_position_change_extend");
  if (!m) return 0;
  const auto src1 = static_cast<EItemConType>(m->eConTypeSrc1);
  const auto src2 = static_cast<EItemConType>(m->eConTypeSrc2);
  const auto dst1 = static_cast<EItemConType>(m->eConTypeDst1);
  const auto dst2 = static_cast<EItemConType>(m->eConTypeDst2);
  const int16_t pos1 = m->n16PosDst1, pos2 = m->n16PosDst2;
  const int64_t serial1 = m->n64Serial1, serial2 = m->n64Serial2;
  const int16_t num1 = m->n16Num1, num2 = m->n16Num2;
  if (m->errorID != 0) {
    unLockItemEx(getItem(src1, pos1), src1, true);
    unLockItemEx(getItem(src2, pos2), src2, true);
    return 0;
  }
  // Has to run before the move: the second piece is looked up in the container the first one is
  // going to, and the move takes it from there to dst2.
  if (dst1 == EICT_Equip || dst1 == EICT_EquipEx) unLockItemEx(getItem(dst1, serial2), dst1, true);
  ItemMap* from1 = getItemMap(src1);
  ItemMap* from2 = getItemMap(src2);
  ItemMap* to1 = getItemMap(dst1);
  ItemMap* to2 = getItemMap(dst2);
  if (!from1 || !from2 || !to1 || !to2) return 0;
  tagStallGoodsInfo a, b;
  bool hasA = false, hasB = false;
  if (serial1 != -1) {
    const tagStallGoodsInfo* found = inOwnSlot(*from1, serial1);
    if (!found) return 0;
    a = *found;
    hasA = true;
  }
  if (serial2 != -1) {
    const tagStallGoodsInfo* found = inOwnSlot(*from2, serial2);
    if (!found) return 0;
    b = *found;
    hasB = true;
  }
  // Both records leave before either is stored. If a bag piece and the worn piece trade places,
  // storing the first while the second still holds the slot would make them collide.
  if (hasA) removeItem(*from1, a.byIndex);
  if (hasB) removeItem(*from2, b.byIndex);
  if (hasA && num1 != 0) {
    // The record carries its container as well as its slot, and both change here.
    a.iContainerType = dst1;
    a.byIndex = pos1;
    a.goodsNum = num1;
    addNewItem(*to1, a);
  }
  if (hasB) {
    b.iContainerType = dst2;
    b.byIndex = pos2;
    b.goodsNum = num2;
    addNewItem(*to2, b);
  }
  unLockItemEx(getItem(*to1, pos1), dst1, true);
  unLockItemEx(getItem(*to2, pos2), dst2, true);
  updateUiWithConType(dst1, pos1);
  updateUiWithConType(dst2, pos2);
  UpdateEquipDurable();

  // A first serial of 1 or more counts as putting on, anything else as taking off the second. With
  // serial1 = -1 and serial2 = 900 the piece is 900; with both -1 it is 0. The lookup follows the
  // move, so it finds the piece in its new place.
  const int64_t serial = serial1 >= 1 ? serial1 : std::max<int64_t>(serial2, 0);
  const tagStallGoodsInfo* piece = getItem(serial);
  if (!piece) return 0;
  const int slot = getEquipTypeData(piece->typeID).posIndex;
  // Pieces of no known equipment slot raise no equipment events.
  if (slot < 0) return 0;
  ManagerScriptHost& host = managerScriptHost();
  if (serial1 >= 1) {
    // The 64-bit serial selects the overload that reports whether a recommendation was dropped, so
    // the prompt is refreshed only if this very piece was recommended.
    if (!m_mapBestEquipRecommend.empty() && DelBestEquipRecommend(serial))
      managerWorld().UpdateNewEquip();
    host.DoEquipOnEvent(slot);
  } else {
    host.DoEquipOffEvent(slot);
  }
  host.UpdateBagEquip(slot);
  return 0;
}

// Works out the sorted order and sends it, without moving anything in the map; the records move
// when onReorderItem or onReorderItemEx handles the answer.
unsigned PackageManager::onItemStack(s_net_cmd* cmd) {
  static const uint32_t own = message_id_crc("NET_SIS_stack_item");
  if (cmd->id != own) return 0;
  const auto* m = net_view<NET_SIS_stack_item>(cmd, "NET_SIS_stack_item");
  if (!m) return 0;
  const auto con = static_cast<EItemConType>(m->eConType);
  ItemMap* map = getItemMap(con);
  if (!map) return 0;
  std::vector<std::pair<int64_t, int16_t>> order;  // key, old slot
  order.reserve(map->size());
  for (const auto& [slot, item] : *map) order.emplace_back(CalcItemWeight(&item), slot);
  // Ascending by key, so the smallest key gets slot 0. Only keys are compared, and a stable sort
  // leaves equal ones in the order the map listed them.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<tagItemSlotMove> moves;
  // The position k is the new slot, so the result has no gaps. Keys 5, 9 and 2 in slots 0, 1 and 4
  // give the old slots 4, 0, 1 and the moves 4 to 0, 0 to 1 and 1 to 2.
  for (size_t k = 0; k < order.size(); ++k)
    if (order[k].second != static_cast<int16_t>(k))
      moves.push_back({order[k].second, static_cast<int16_t>(k)});
  // Nothing is sent in this case, so no answer will come to unlock the records; it has to be done
  // here.
  if (moves.empty()) {
    for (auto& [slot, item] : *map) unLockItemEx(&item, con, true);
    return 0;
  }
  // Only the role warehouse names an NPC; other containers send all bits set.
  const uint32_t npc = con == EICT_RoleWare ? StoreMgr::getInstance()->_npcSID : 0xFFFFFFFFu;
  const size_t n = order.size(), changed = moves.size();
  // Picks the smaller body: 2 bytes for every item or 4 for each move, with a tie going to the
  // full list. Of 10 items, 4 moves take 16 bytes against 20 and go as pairs; 5 moves take 20 and
  // the full list is sent.
  if (4 * changed >= 2 * n) {
    std::vector<uint8_t> bytes =
        messageOf("NET_SIC_item_reorder", kItemReorderHead + sizeof(int16_t) * n);
    put(bytes, 8, npc);
    put(bytes, 12, uint8_t{0});  // by_type
    put(bytes, 13, static_cast<int16_t>(n));
    // Entry k holds the old slot of the item bound for slot k; the new slot is given by the
    // position alone.
    for (size_t k = 0; k < n; ++k)
      put(bytes, kItemReorderHead + sizeof(int16_t) * k, order[k].second);
    sendNetCmd(bytes);
  } else {
    std::vector<uint8_t> bytes = messageOf(
        "NET_SIC_item_reorder_extend", kItemReorderExtendHead + sizeof(tagItemSlotMove) * changed);
    put(bytes, 8, npc);
    put(bytes, 12, static_cast<int16_t>(changed));
    // The pairs are copied as they lie in memory, so tagItemSlotMove must keep exactly the wire
    // layout.
    std::memcpy(bytes.data() + kItemReorderExtendHead, moves.data(),
                sizeof(tagItemSlotMove) * changed);
    sendNetCmd(bytes);
  }
  return 0;
}

namespace {

// Applies a new order answer: every record unlocked first; an error, or a
// count that runs past the message's end (logged by the view), applies
// nothing. `slots(entry, index)` gives the entry's old and new slot.
template <class Msg, class Entry, size_t N, class Slots>
void applyOrder(PackageManager& items, s_net_cmd* cmd, const char* name, Entry (Msg::*tail)[N],
                Slots slots) {
  if (cmd->id != message_id_crc(name)) return;
  const auto v = net_view_tail(cmd, name, &Msg::n16ItemNum, tail, net_overrun::clamp);
  if (!v) return;
  const auto con = static_cast<EItemConType>(v->eConType);
  PackageManager::ItemMap* map = items.getItemMap(con);
  if (!map) return;
  // Comes before the error check so that a refused sort does not leave the records locked.
  for (auto& [slot, item] : *map) items.unLockItemEx(&item, con, false);
  if (v->dw_error_code != 0) return;
  const int16_t announced = v->n16ItemNum;
  if (announced < 0 || static_cast<uint32_t>(announced) != v.size()) return;
  // Moves can chain, as 4 to 0, 0 to 1, so every record is lifted out before any is put back;
  // moving them one at a time would overwrite slot 0 before its record was read.
  std::vector<tagStallGoodsInfo> aside;
  aside.reserve(v.size());
  for (uint32_t i = 0; i < v.size(); ++i) {
    const auto [from, to] = slots(v[i], i);
    const tagStallGoodsInfo* item = PackageManager::getItem(*map, from);
    // An empty old slot is skipped, which also covers a slot named twice, since its first mention
    // emptied it. Records not named stay where they are.
    if (!item) continue;
    aside.push_back(*item);
    aside.back().byIndex = to;
    // Only after the copy, because item points into the map.
    items.removeItem(*map, from);
  }
  for (tagStallGoodsInfo& item : aside) items.addNewItem(*map, item);
  if (con == EICT_Bag)
    items.UpdateLuaPackage();
  else if (con == EICT_RoleWare)
    items.UpdateLuaStorage();
}

}  // namespace

// The full list: each entry is an old slot and its index the new one, so 4, 0, 1 means 4 to 0, 0
// to 1 and 1 to 2.
unsigned PackageManager::onReorderItem(s_net_cmd* cmd) {
  applyOrder(*this, cmd, "NET_SIS_item_reorder", &NET_SIS_item_reorder::n16OldIndex,
             [](int16_t old, uint32_t i) { return std::pair<int16_t, int16_t>(old, i); });
  return 0;
}

// The short form: each entry names both slots, and its index has no meaning.
unsigned PackageManager::onReorderItemEx(s_net_cmd* cmd) {
  applyOrder(*this, cmd, "NET_SIS_item_reorder_extend", &NET_SIS_item_reorder_extend::byData,
             [](tagItemSlotMove move, uint32_t) {
               return std::pair<int16_t, int16_t>(move.oldSlot, move.newSlot);
             });
  return 0;
}
