// Item and equipment records as the game server writes them, byte by byte
// at their offsets (never from the client's structs), in the 32-bit or the
// 64-bit layout: an item record is 6901 or 7301 bytes, a piece of
// equipment adds its properties (1248 or 1748 bytes) for 8149 or 9049.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testserver/Frames.h"

namespace testserver {

struct ItemRecord {
  int64_t serial = 0;
  uint32_t typeId = 0;
  int16_t count = 1;
  uint8_t lockBits = 0;
  uint8_t createBind = 0;
  uint8_t bind = 0;
  int32_t useTimes = 0;
  uint32_t accountId = 0;
  uint32_t ownerId = 0;
  int32_t container = 1;  // the bag
  int16_t slot = 0;
  int32_t createMode = 0;
  uint32_t gainTime = 0;
  uint32_t fromId = 0;
  uint32_t createTime2 = 0;
  uint32_t mapId = 0;
  uint32_t roleId = 0;
  // The first extension entries: a text (cut to 32 units) and a value.
  std::vector<std::pair<std::u16string, int64_t>> extensions;

  // A piece of equipment carries its properties.
  bool equip = false;
  std::vector<std::pair<int32_t, int64_t>> attributes;  // at most 25
  int8_t luck = 0;
  uint8_t quality = 0;
  int32_t rating = 0;
  uint8_t holes = 0;
  uint8_t consolidate = 0;
  std::array<uint32_t, 5> gems{};
};

inline constexpr size_t kItemSize = 6901;
inline constexpr size_t kItemSize64 = 7301;
inline constexpr size_t kEquipSpecSize = 1248;
inline constexpr size_t kEquipSpecSize64 = 1748;
inline constexpr size_t kEquipSize = kItemSize + kEquipSpecSize;
inline constexpr size_t kEquipSize64 = kItemSize64 + kEquipSpecSize64;

// The whole record: the item part, then the properties of equipment.
Bytes itemRecord(const ItemRecord& item, bool layout64);
// The equipment properties alone.
Bytes equipSpec(const ItemRecord& item, bool layout64);

}  // namespace testserver
