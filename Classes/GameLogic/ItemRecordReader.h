// Walks the item and equipment records that a message carries back to
// back. Each record's length follows from its type id (at its offset 8):
// equipment is 8149 bytes (9049 in the 64-bit layout), anything else 6901
// (7301). A record is read only when the whole of it lies inside the
// message, and each is copied into an aligned record of its own before
// the caller sees it, so nothing points into the packed bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

enum class ItemRecordLayout { Plain, Wide };  // 32-bit values, or those of the _ex messages

// One record read: valid only during the callback.
using ItemRecordRef =
    std::variant<const tagItem*, const tagItem64*, const tagEquip*, const tagEquip64*>;

struct ItemRecordWalk {
  int64_t read = 0;  // records handed to the callback
  size_t end = 0;    // the offset after the last of them
};

// Reads at most `count` records from `start` on (a negative count reads
// none), stopping at the first that does not fit in `size` bytes.
// `isEquip` tells equipment types apart (by default the item rules').
ItemRecordWalk readItemRecords(const uint8_t* bytes, size_t size, size_t start, int64_t count,
                               ItemRecordLayout layout,
                               const std::function<void(const ItemRecordRef&)>& each,
                               const std::function<bool(unsigned)>& isEquip = {});
// The same over a received message, as long as its `size` says.
ItemRecordWalk readItemRecords(const s_net_cmd* msg, size_t start, int64_t count,
                               ItemRecordLayout layout,
                               const std::function<void(const ItemRecordRef&)>& each,
                               const std::function<bool(unsigned)>& isEquip = {});
