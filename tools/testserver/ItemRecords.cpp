/*
 * Builds records as zero-filled byte buffers and copies each field to a fixed offset, so bytes
 * that no field covers stay zero. itemRecord writes the common part and, for equipment, appends
 * what equipSpec returns. Both take the same layout flag, which widens the 64-bit values and moves
 * what follows them.
 */
#include "testserver/ItemRecords.h"

#include <cstring>

namespace testserver {

namespace {

// The type of the value sets how many bytes are written, so the field types of ItemRecord are part
// of the layout. The caller keeps at + sizeof value within the buffer.
template <class T>
void put(Bytes& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

Bytes equipSpec(const ItemRecord& item, bool layout64) {
  Bytes out(layout64 ? kEquipSpecSize64 : kEquipSpecSize, 0);
  const size_t entry = layout64 ? 12 : 8;
  for (size_t i = 0; i < item.attributes.size() && i < 25; ++i) {
    put(out, i * entry, item.attributes[i].first);
    if (layout64)
      put(out, i * entry + 4, item.attributes[i].second);
    else
      put(out, i * entry + 4, static_cast<int32_t>(item.attributes[i].second));
  }
  const size_t base = layout64 ? 320 : 220;
  put(out, base, item.luck);
  put(out, base + 1, item.quality);
  put(out, base + 2, item.rating);
  put(out, base + 6, item.holes);
  put(out, base + 7, item.consolidate);
  for (size_t i = 0; i < 5; ++i) put(out, base + 8 + 4 * i, item.gems[i]);
  return out;
}

Bytes itemRecord(const ItemRecord& item, bool layout64) {
  Bytes out(layout64 ? kItemSize64 : kItemSize, 0);
  put(out, 0, item.serial);
  put(out, 8, item.typeId);
  put(out, 12, item.count);
  put(out, 14, item.lockBits);
  put(out, 15, item.createBind);
  put(out, 16, item.bind);
  put(out, 17, item.useTimes);
  put(out, 21, item.accountId);
  put(out, 25, item.ownerId);
  put(out, 29, item.container);
  put(out, 33, item.slot);
  put(out, 37, item.createMode);
  put(out, 57, item.gainTime);
  put(out, 69, item.fromId);
  put(out, 73, item.createTime2);
  put(out, 77, item.mapId);
  put(out, 81, item.roleId);
  // With 100 entries the last one ends at 85 + 100 * 68 = 6885, or 7285 in the 64-bit layout,
  // inside the record.
  const size_t entry = layout64 ? 72 : 68;
  for (size_t i = 0; i < item.extensions.size() && i < 100; ++i) {
    const auto& [text, value] = item.extensions[i];
    const size_t at = 85 + i * entry;
    // A text of 32 units fills its 64 bytes without a terminating zero.
    for (size_t u = 0; u < text.size() && u < 32; ++u)
      put(out, at + 2 * u, static_cast<uint16_t>(text[u]));
    if (layout64)
      put(out, at + 64, value);
    else
      put(out, at + 64, static_cast<uint32_t>(value));
  }
  if (item.equip) {
    const Bytes spec = equipSpec(item, layout64);
    out.insert(out.end(), spec.begin(), spec.end());
  }
  return out;
}

}  // namespace testserver
