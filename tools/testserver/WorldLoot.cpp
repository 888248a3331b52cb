// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldLoot.h"

#include <cstring>

#include "testserver/Fields.h"

namespace testserver {
namespace {

using Msg = Fields;

// The last field starts at 61 and takes 4 bytes, so 65 covers the whole message, header included.
// groundBatch uses the same number as its stride.
constexpr size_t kItemReport = 65;
// A position takes 12 bytes, then come 4 of time, 8 of id and 2 of count.
constexpr size_t kSlagRecord = 26;

// Fields lie packed without alignment: quality is one byte at 56, so mapId follows at 57 and the
// fresh flag at 61. Flags are widened to 32 bits explicitly.
Msg itemFields(const GroundItem& item, bool fresh) {
  Msg m(kItemReport);
  m.put(8, item.serial)
      .put(16, item.dropper)
      .put(20, item.owner)
      .put(24, item.team)
      .put<uint32_t>(28, 0)
      .put(32, item.typeId)
      .put(36, item.count)
      .position(40, item.x, item.z)
      .put<int32_t>(52, item.killed ? 1 : 0)
      .put(56, item.quality)
      .put(57, item.mapId)
      .put<int32_t>(61, fresh ? 1 : 0);
  return m;
}

// The first slot of the bag no record holds; -1 when it is full.
int16_t freeBagSlot(Inventory& inventory) {
  // Lowest slot first, so a gap left in the middle of the bag is filled before the end.
  for (int16_t slot = 0; slot < inventory.capacity(kBag); ++slot)
    if (!inventory.at(kBag, slot)) return slot;
  return -1;
}

}  // namespace

Named groundItem(const GroundItem& item, bool fresh) {
  return {"NET_SIS_synchronize_item", itemFields(item, fresh).message("NET_SIS_synchronize_item")};
}

Named groundBatch(const std::vector<GroundItem>& items, bool fresh) {
  Msg m(12 + kItemReport * items.size());
  m.put(8, static_cast<uint32_t>(items.size()));
  // Each element is a complete single-item message with its own header, not just the fields.
  // Elements start at 12, 77, 142 and so on.
  for (size_t i = 0; i < items.size(); ++i)
    m.bytes(12 + kItemReport * i, itemFields(items[i], fresh).message("NET_SIS_synchronize_item"));
  return {"NET_SIS_synchronize_item_batch", m.message("NET_SIS_synchronize_item_batch")};
}

void reportGround(const std::vector<GroundItem>& items, bool fresh, Sent& out) {
  if (items.size() == 1) out.push_back(groundItem(items.front(), fresh));
  if (items.size() > 1) out.push_back(groundBatch(items, fresh));
}

Named groundGone(const std::vector<int64_t>& serials) {
  // No count is written; only the length tells how many serials follow. Two serials make 24 bytes.
  Msg m(8 + 8 * serials.size());
  for (size_t i = 0; i < serials.size(); ++i) m.put(8 + 8 * i, serials[i]);
  return {"NET_SIS_role_ground_item_disappear", m.message("NET_SIS_role_ground_item_disappear")};
}

Named announcedDrop(uint32_t typeId, uint32_t mapId, float x, float z) {
  return {"NET_SIS_broadcast_drop_item",
          Msg(24).put(8, typeId).put(12, mapId).put(16, x).put(20, z).message(
              "NET_SIS_broadcast_drop_item")};
}

Named slagAdded(const SlagHeap& heap) {
  return {"NET_SIS_AddMineSlag", Msg(30)
                                     .position(8, heap.x, heap.z)
                                     .put(20, heap.id)
                                     .put(28, heap.count)
                                     .message("NET_SIS_AddMineSlag")};
}

Named slagRemoved(int64_t id) {
  return {"NET_SIS_DelMineSlag", Msg(16).put(8, id).message("NET_SIS_DelMineSlag")};
}

Named slagList(const std::vector<SlagHeap>& heaps, uint32_t time) {
  Msg m(12 + kSlagRecord * heaps.size());
  m.put(8, static_cast<uint32_t>(heaps.size()));
  for (size_t i = 0; i < heaps.size(); ++i) {
    // Heap 1 starts at 38, with its time at 50, its id at 54 and its count at 62, and ends at 64.
    const size_t at = 12 + kSlagRecord * i;
    m.position(at, heaps[i].x, heaps[i].z)
        .put(at + 12, time)
        .put(at + 16, heaps[i].id)
        .put(at + 24, heaps[i].count);
  }
  return {"NET_SIS_SendAllMineSlag", m.message("NET_SIS_SendAllMineSlag")};
}

Named pickupAnswer(uint32_t roleId, int64_t serial, uint32_t code) {
  return {"NET_SIS_role_pickup_item",
          Msg(24).put(8, roleId).put(12, serial).put(20, code).message("NET_SIS_role_pickup_item")};
}

bool readPickup(const Bytes& msg, int64_t& serial) {
  // 8 bytes of header plus 8 of serial; on false `serial` is left untouched.
  if (msg.size() < 16) return false;
  // Copied bytewise because the message buffer need not be aligned for a 64-bit read.
  std::memcpy(&serial, msg.data() + 8, sizeof serial);
  return true;
}

void answerPickup(int64_t serial, uint32_t roleId, Ground& ground, Inventory* inventory,
                  uint32_t refusal, bool layout64, Sent& out, std::string& line) {
  const auto lying = ground.find(serial);
  // Slot 0 stands in when there is no inventory, so the full-bag test below cannot refuse the
  // pick-up.
  const int16_t slot = inventory ? freeBagSlot(*inventory) : 0;
  uint32_t code = refusal;
  // The first reason wins: the scenario's code, then a missing item, then a full bag. Past the
  // refusal branch `lying` is therefore a valid iterator.
  if (code == 0 && lying == ground.end()) code = kPickNotFound;
  if (code == 0 && slot < 0) code = kPickBagFull;
  out.push_back(pickupAnswer(roleId, serial, code));
  line = "pick-up of " + std::to_string(serial);
  if (code != 0) {
    line += ": refused with code " + std::to_string(code);
    return;
  }
  // Copied before the erase, which invalidates `lying`; the record below is still built from it.
  const GroundItem item = lying->second;
  ground.erase(lying);
  out.push_back(groundGone({serial}));
  if (!inventory) {
    line += ": taken";
    return;
  }
  ItemRecord record;
  // The item keeps its ground serial unless the inventory already has a record under it; then a
  // new one is drawn, so that store does not meet a duplicate.
  record.serial = inventory->find(serial) ? inventory->newSerial() : serial;
  record.typeId = item.typeId;
  record.count = static_cast<int16_t>(item.count);
  record.container = kBag;
  record.slot = slot;
  record.ownerId = roleId;
  record.roleId = roleId;
  record.createMode = 2;
  record.equip = item.equip;
  inventory->store(record);
  out.push_back(newRecord(record, false, layout64));
  line += ": into bag slot " + std::to_string(slot);
}

}  // namespace testserver
