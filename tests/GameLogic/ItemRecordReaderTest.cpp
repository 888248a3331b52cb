// The bounded walk over back-to-back item and equipment records, on
// records written byte by byte as the server writes them.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "GameLogic/ItemRecordReader.h"
#include "testserver/ItemRecords.h"

namespace {

using testserver::Bytes;
using testserver::ItemRecord;

constexpr uint32_t kRing = 2009001;
constexpr uint32_t kPotion = 1001001;
// The walk starts behind a head, so the offsets it returns must count from the start of the buffer
// and not from the first record.
constexpr size_t kHead = 16;

// The reader takes its equipment test as a parameter. With this one the tests need no item
// catalogue.
bool isRing(unsigned typeId) { return typeId == kRing; }

// The slot repeats the serial, so a line such as "equip 7 7" shows that fields at two different
// offsets were read from the same record.
ItemRecord record(int64_t serial, uint32_t typeId) {
  ItemRecord r;
  r.serial = serial;
  r.typeId = typeId;
  r.equip = isRing(typeId);
  r.count = 3;
  r.slot = static_cast<int16_t>(serial);
  return r;
}

// A 16-byte head, then the records, then `cut` bytes taken off the end.
Bytes listOf(const std::vector<ItemRecord>& records, bool wide, size_t cut = 0) {
  Bytes out(kHead, 0);
  for (const ItemRecord& r : records) {
    Bytes b = testserver::itemRecord(r, wide);
    out.insert(out.end(), b.begin(), b.end());
  }
  out.resize(out.size() - cut);
  return out;
}

// "kind serial slot" of each record read.
struct Seen {
  std::vector<std::string> lines;
  void operator()(const ItemRecordRef& ref) {
    std::visit(
        [&](const auto* r) {
          using R = std::remove_cv_t<std::remove_pointer_t<decltype(r)>>;
          const char* kind = std::is_same_v<R, tagItem>     ? "item"
                             : std::is_same_v<R, tagItem64> ? "item64"
                             : std::is_same_v<R, tagEquip>  ? "equip"
                                                            : "equip64";
          // Records lie back to back with odd lengths: the second wide one starts at 16 + 9049 =
          // 9065. The reader must still hand over a pointer aligned for any type, and a line
          // ending in " unaligned" makes the comparison fail if it does not.
          const bool aligned = reinterpret_cast<uintptr_t>(r) % alignof(std::max_align_t) == 0;
          lines.push_back(std::string(kind) + " " + std::to_string(r->n64_serial) + " " +
                          std::to_string(r->n16Index) + (aligned ? "" : " unaligned"));
        },
        ref);
  }
};

TEST(ItemRecordReaderTest, ReadsWholeRecordsSizedByTheirType) {
  const std::vector<ItemRecord> pair = {record(7, kRing), record(8, kPotion)};
  struct Case {
    const char* what;
    bool wide;
    size_t cut;
    int64_t count;
    std::vector<std::string> want;
    size_t end;
  };
  // Equipment takes 9049 bytes wide and 8149 plain, an item 7301 and 6901. `end` is the offset
  // behind the last whole record, so with one byte cut off the plain pair it stays at 16 + 8149 =
  // 8165. Neither a count that is too high nor a negative one is an error; the walk reads what is
  // there, or nothing.
  const Case cases[] = {
      {"wide: equipment then item", true, 0, 2, {"equip64 7 7", "item64 8 8"}, kHead + 9049 + 7301},
      {"plain: equipment then item", false, 0, 2, {"equip 7 7", "item 8 8"}, kHead + 8149 + 6901},
      {"a count past the end", true, 0, 5, {"equip64 7 7", "item64 8 8"}, kHead + 9049 + 7301},
      {"the last record cut short", false, 1, 2, {"equip 7 7"}, kHead + 8149},
      {"fewer records asked", false, 0, 1, {"equip 7 7"}, kHead + 8149},
      {"a negative count", true, 0, -1, {}, kHead},
      {"no count", true, 0, 0, {}, kHead},
  };
  for (const Case& c : cases) {
    const Bytes bytes = listOf(pair, c.wide, c.cut);
    Seen seen;
    // std::ref keeps the lines in this `seen`; a copy taken by the reader would collect them out
    // of sight.
    const ItemRecordWalk walk = readItemRecords(
        bytes.data(), bytes.size(), kHead, c.count,
        c.wide ? ItemRecordLayout::Wide : ItemRecordLayout::Plain, std::ref(seen), isRing);
    EXPECT_EQ(seen.lines, c.want) << c.what;
    EXPECT_EQ(walk.read, static_cast<int64_t>(c.want.size())) << c.what;
    EXPECT_EQ(walk.end, c.end) << c.what;
  }
}

TEST(ItemRecordReaderTest, AnEquipmentTypeCutToAnItemsLengthIsNotRead) {
  // Long enough for an item record, not for the equipment its type asks.
  Bytes bytes = listOf({record(7, kRing)}, false);
  // That leaves 7001 bytes behind the head, enough for a plain item of 6901 but not for the 8149
  // of a ring. The type must therefore be looked up before the length is checked.
  bytes.resize(kHead + 6901 + 100);
  Seen seen;
  const ItemRecordWalk walk = readItemRecords(bytes.data(), bytes.size(), kHead, 1,
                                              ItemRecordLayout::Plain, std::ref(seen), isRing);
  EXPECT_TRUE(seen.lines.empty());
  EXPECT_EQ(walk.end, kHead);
  // Too short to hold a type id at all, or starting past the end.
  for (size_t size : {kHead + 11, kHead - 4}) {
    // The second size, 12, lies before the start offset 16. An unsigned 12 - 16 would wrap to a
    // huge remainder, so the start has to be compared with the size first.
    const ItemRecordWalk none = readItemRecords(bytes.data(), size, kHead, 1,
                                                ItemRecordLayout::Plain, std::ref(seen), isRing);
    EXPECT_EQ(none.read, 0) << size;
  }
}

}  // namespace
