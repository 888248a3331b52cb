/*
 * Walks packed item records in a byte buffer and hands a copy of each to a callback. The type id
 * decides between item and equipment and the layout between wide and narrow; together they give
 * the length, and so the start of the next record. The result tells how many were read and where
 * the walk stopped.
 */
#include "GameLogic/ItemRecordReader.h"

#include <cstring>
#include <memory>

#include "GameLogic/ItemRules.h"

namespace {

constexpr size_t kTypeIdAt = 8;

template <class Record>
void handOver(const uint8_t* at, const std::function<void(const ItemRecordRef&)>& each) {
  // Heap-held: the wide equipment record is 9 KB, too much for a frame
  // that stalls or trade may reach deep in their own calls.
  auto copy = std::make_unique<Record>();
  // The copy is freed when each returns, so the callback must not keep pointers into it.
  std::memcpy(static_cast<void*>(copy.get()), at, sizeof(Record));
  each(ItemRecordRef(static_cast<const Record*>(copy.get())));
}

}  // namespace

ItemRecordWalk readItemRecords(const uint8_t* bytes, size_t size, size_t start, int64_t count,
                               ItemRecordLayout layout,
                               const std::function<void(const ItemRecordRef&)>& each,
                               const std::function<bool(unsigned)>& isEquip) {
  ItemRecordWalk walk{0, start};
  const bool wide = layout == ItemRecordLayout::Wide;
  // The test of walk.end against size comes before the subtraction, which is unsigned and would
  // wrap. Reading the type id takes 12 bytes, 8 before it and 4 of its own.
  while (walk.read < count && walk.end <= size && size - walk.end >= kTypeIdAt + 4) {
    const uint8_t* at = bytes + walk.end;
    uint32_t typeId = 0;
    std::memcpy(&typeId, at + kTypeIdAt, sizeof typeId);
    const bool equip = isEquip ? isEquip(typeId) : isBeEquipItem(typeId);
    const size_t length = equip ? (wide ? sizeof(tagEquip64) : sizeof(tagEquip))
                                : (wide ? sizeof(tagItem64) : sizeof(tagItem));
    // A record cut short is not handed over, and walk.end stays at its start.
    if (size - walk.end < length) break;
    if (equip && wide)
      handOver<tagEquip64>(at, each);
    else if (equip)
      handOver<tagEquip>(at, each);
    else if (wide)
      handOver<tagItem64>(at, each);
    else
      handOver<tagItem>(at, each);
    walk.end += length;
    ++walk.read;
  }
  return walk;
}

ItemRecordWalk readItemRecords(const s_net_cmd* msg, size_t start, int64_t count,
                               ItemRecordLayout layout,
                               const std::function<void(const ItemRecordRef&)>& each,
                               const std::function<bool(unsigned)>& isEquip) {
  // Here start counts from the first byte of the message object.
  return readItemRecords(reinterpret_cast<const uint8_t*>(msg), msg->size, start, count, layout,
                         each, isEquip);
}
