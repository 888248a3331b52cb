// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldInventory.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "testserver/Fields.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// Stands in an answer for the serial of a side that has no record, such as the empty target of a
// move.
constexpr int64_t kNone = -1;
// The NPC id with which a new order means the bag; with another id it means the storage.
constexpr uint32_t kNoNpc = 0xFFFFFFFF;

// The answer to a move inside one container.
struct Inside {
  // After a change, pos1 and num1 tell where the record serial1 now stands and how many it holds,
  // and pos2 and num2 the same for serial2. A plain move has no second record: serial2 is kNone
  // and pos2 is the slot left behind.
  int32_t container = 0;
  int64_t serial1 = kNone;
  int64_t serial2 = kNone;
  int16_t pos1 = 0;
  int16_t pos2 = 0;
  int16_t num1 = 0;
  int16_t num2 = 0;
  // Set only for a split, where serial2 belongs to a record that did not exist before the request.
  bool created = false;
};

Named inside(const Inside& m) {
  return {"NET_SIS_item_position_change", Msg(40)
                                              .put(8, m.container)
                                              .put(12, m.serial1)
                                              .put(20, m.serial2)
                                              .put(28, m.pos1)
                                              .put(30, m.pos2)
                                              .put(32, m.num1)
                                              .put(34, m.num2)
                                              .put<int32_t>(36, m.created ? 1 : 0)
                                              .message("NET_SIS_item_position_change")};
}

// The answer to a move between containers: the first record goes from
// src1 to slot pos1 of dst1, the second from src2 to slot pos2 of dst2.
struct Across {
  int32_t src1 = 0;
  int32_t src2 = 0;
  int32_t dst1 = 0;
  int32_t dst2 = 0;
  int16_t pos1 = 0;
  int16_t pos2 = 0;
  // A side on which nothing travels has kNone here and a count of 0: the second when the target
  // slot was empty, the first in unequip and unride.
  int64_t serial1 = kNone;
  int64_t serial2 = kNone;
  int16_t num1 = 0;
  int16_t num2 = 0;
  uint32_t error = 0;
};

Named across(const Across& m) {
  return {"NET_SIS_item_position_change_extend",
          Msg(52)
              .put(8, m.src1)
              .put(12, m.src2)
              .put(16, m.dst1)
              .put(20, m.dst2)
              .put(24, m.pos1)
              .put(26, m.pos2)
              .put(28, m.serial1)
              .put(36, m.serial2)
              .put(44, m.num1)
              .put(46, m.num2)
              .put(48, m.error)
              .message("NET_SIS_item_position_change_extend")};
}

// An answer of a code and a serial (equip, unequip, the mount's).
Named coded(const char* name, uint32_t code, int64_t serial) {
  return {name, Msg(20).put(8, code).put(12, serial).message(name)};
}

Named reorderError(const char* name, uint32_t code, int32_t container) {
  // The layout is that of a successful new order (code, container, count) with the count at 0, so
  // no slots follow.
  return {name, Msg(18).put(8, code).put(12, container).put<int16_t>(16, 0).message(name)};
}

// Swaps the record (or the empty slot) at (c1, s1) with the one at (c2, s2).
void swapSlots(Inventory& inv, int32_t c1, int16_t s1, int32_t c2, int16_t s2) {
  // Both records are copied before either is erased, since erasing ends the life of what `a` and
  // `b` point to. The same goes for a caller's pointers to these slots: serials, counts and slots
  // for the answer must be read before the call. With one slot empty this is a plain move, with
  // both empty it changes nothing.
  ItemRecord* a = inv.at(c1, s1);
  ItemRecord* b = inv.at(c2, s2);
  std::optional<ItemRecord> first = a ? std::optional<ItemRecord>(*a) : std::nullopt;
  std::optional<ItemRecord> second = b ? std::optional<ItemRecord>(*b) : std::nullopt;
  inv.erase(c1, s1);
  inv.erase(c2, s2);
  if (first) {
    // Inventory::store files a record by its own container and slot, so these must be rewritten
    // first or the record would return to its old place.
    first->container = c2;
    first->slot = s2;
    inv.store(*first);
  }
  if (second) {
    second->container = c1;
    second->slot = s1;
    inv.store(*second);
  }
}

bool inRange(const Inventory& inv, int32_t container, int16_t slot) {
  // An unknown container has capacity 0, so each of its slots fails here, and callers need no
  // separate test of the container.
  return slot >= 0 && slot < inv.capacity(container);
}

ItemRecord* findIn(Inventory& inv, int32_t container, int64_t serial) {
  // Only the named container is searched, so a serial that lies elsewhere counts as not found. The
  // pointer stays good while other records are added or erased, and ends with its own record.
  const auto c = inv.containers.find(container);
  if (c == inv.containers.end()) return nullptr;
  for (auto& [slot, record] : c->second)
    if (record.serial == serial) return &record;
  return nullptr;
}

// Worn slots above 100 address the extra equipment.
std::pair<int32_t, int16_t> wornSlot(int32_t pos) {
  // Position 103 becomes slot 3 of kExtraWorn, while 100 itself still means kWorn. Whether the
  // slot exists is left to the caller's inRange.
  if (pos > 100) return {kExtraWorn, static_cast<int16_t>(pos - 100)};
  return {kWorn, static_cast<int16_t>(pos)};
}

// Settles one of five outcomes in order: nothing changes, a split into an empty slot, a whole move
// into an empty slot, a merge into a stack of the same type, or a swap. Each pushes exactly one
// position change, even when the request is refused, because the client waits for it to release
// its locks. Answers are composed before a record is erased, as they read from it.
void moveInside(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto con = at<int32_t>(msg, 8);
  const auto serial = at<int64_t>(msg, 12);
  const auto num = at<int16_t>(msg, 20);
  const auto dst = at<int16_t>(msg, 22);
  ItemRecord* a = findIn(inv, con, serial);
  // A slot outside the container gives no record here; the inRange test further down tells that
  // case from an empty slot.
  ItemRecord* b = inRange(inv, con, dst) ? inv.at(con, dst) : nullptr;
  // The records named where they are: only the locks go.
  const auto unchanged = [&](const std::string& why) {
    // Without the source record there is no true position to report, so the requested slot is sent
    // back for both sides.
    Inside m{con, serial, kNone, dst, dst, 0, 0, false};
    if (a) {
      m.pos1 = m.pos2 = a->slot;
      m.num1 = a->count;
    }
    // When the target is the source's own slot, `b` is the same record as `a` and must not be
    // named a second time.
    if (a && b && b != a) {
      m.serial2 = b->serial;
      m.pos2 = b->slot;
      m.num2 = b->count;
    }
    out.push_back(inside(m));
    line = "move of " + text(serial) + " in " + text(con) + ": " + why;
  };
  if (refusal) return unchanged("refused with " + text(refusal));
  if (!a || !inRange(inv, con, dst) || dst == a->slot) return unchanged("not applied");
  const int16_t from = a->slot;
  // A number of 0 or less, or one that reaches the whole count, means the full stack. Of 10
  // pieces, 4 gives a split with 4 moving; 10 or 0 moves all 10.
  const bool split = num > 0 && num < a->count;
  const int16_t moving = split ? num : a->count;
  if (!b && split) {
    // The new stack is a copy and so keeps the source's other properties; only serial, slot and
    // count differ. Splitting 4 off 10 leaves 6 at the old slot under the old serial and puts 4 at
    // the target under a new one.
    ItemRecord part = *a;
    part.serial = inv.newSerial();
    part.slot = dst;
    part.count = num;
    a->count = static_cast<int16_t>(a->count - num);
    const Inside m{con, serial, part.serial, from, dst, a->count, num, true};
    inv.store(part);
    out.push_back(inside(m));
    line = "split of " + text(serial) + " in " + text(con) + ": " + text(m.num1) + " at " +
           text(from) + ", " + text(num) + " at " + text(dst) + " as " + text(part.serial);
    return;
  }
  if (!b) {
    const Inside m{con, serial, kNone, dst, from, a->count, 0, false};
    swapSlots(inv, con, from, con, dst);
    out.push_back(inside(m));
    line = "move of " + text(serial) + " in " + text(con) + ": " + text(from) + " to " + text(dst);
    return;
  }
  const int16_t limit = inv.stackLimit(a->typeId);
  // Equipment is not merged even when the types match. A full target stack fails the test as well
  // and goes on to the swap, or to the refusal of a split.
  if (!a->equip && !b->equip && a->typeId == b->typeId && b->count < limit) {
    // The target takes only what it has room for. With a limit of 20, 10 pieces moved onto 15 give
    // moved = 5: the target is full at 20 and 5 stay behind.
    const auto moved = static_cast<int16_t>(std::min<int>(moving, limit - b->count));
    a->count = static_cast<int16_t>(a->count - moved);
    b->count = static_cast<int16_t>(b->count + moved);
    const Inside m{con, serial, b->serial, from, dst, a->count, b->count, false};
    // Done after `m` has taken the count, so the answer can still report the emptied source with 0
    // left.
    if (a->count == 0) inv.erase(con, from);
    out.push_back(inside(m));
    line = "merge of " + text(serial) + " in " + text(con) + " into " + text(m.serial2) + ": " +
           text(m.num1) + " left at " + text(from) + ", " + text(m.num2) + " at " + text(dst);
    return;
  }
  // Part of a stack cannot trade places with another record, as the rest of it still holds the old
  // slot.
  if (split) return unchanged("a split onto a taken slot");
  const Inside m{con, serial, b->serial, dst, from, a->count, b->count, false};
  swapSlots(inv, con, from, con, dst);
  out.push_back(inside(m));
  line = "swap in " + text(con) + ": " + text(serial) + " to " + text(dst) + ", " +
         text(m.serial2) + " to " + text(from);
}

bool movable(int32_t container) {
  // Worn pieces, mounts and the task bag are left out, so the plain move cannot reach them; worn
  // pieces and mounts change places through equip, unequip, ride and unride.
  return container == kBag || container == kStorage || container == kMountBag;
}

// Moves a whole record to another container. A record in the target slot comes back to the slot
// the first one leaves; unlike moveInside, this does not merge equal stacks or split one.
void moveAcross(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto src = at<int32_t>(msg, 8);
  const auto serial = at<int64_t>(msg, 12);
  const auto dst = at<int32_t>(msg, 20);
  const auto pos = at<int16_t>(msg, 24);
  ItemRecord* a = findIn(inv, src, serial);
  ItemRecord* b = inRange(inv, dst, pos) ? inv.at(dst, pos) : nullptr;
  // Filled as for success, with the two containers crossed for the second record. The source's
  // slot and the counts wait until `a` is known to exist.
  Across m{src, dst, dst, src, pos, 0, serial, b ? b->serial : kNone, 0, 0, 0};
  uint32_t error = refusal;
  // The test for `a` and the container tests come together here because the code below reads `a`
  // and writes to the slot without asking again. A refusal given by the caller skips them and
  // keeps its own code.
  if (!error && (!a || src == dst || !movable(src) || !movable(dst) || !inRange(inv, dst, pos)))
    error = kBadRequest;
  if (error) {
    // The slots the client locked: the source's and the target's.
    m.pos1 = a ? a->slot : -1;
    m.pos2 = pos;
    m.error = error;
    out.push_back(across(m));
    line = "move of " + text(serial) + " from " + text(src) + " to " + text(dst) + ": error " +
           text(error);
    return;
  }
  m.pos2 = a->slot;
  m.num1 = a->count;
  m.num2 = b ? b->count : 0;
  swapSlots(inv, src, a->slot, dst, pos);
  out.push_back(across(m));
  line = "move of " + text(serial) + " from " + text(src) + " " + text(m.pos2) + " to " +
         text(dst) + " " + text(pos) + (b ? ", " + text(m.serial2) + " back" : "");
}

// Takes a piece from the bag or, failing that, the mount bag, and swaps it with what is worn in
// the slot. The coded answer goes out first in every case; the move follows only on success.
void equip(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto pos = at<int32_t>(msg, 8);
  const auto serial = at<int64_t>(msg, 12);
  int32_t from = kBag;
  ItemRecord* a = findIn(inv, kBag, serial);
  // `from` changes along with the search, so the move below names the container in which the piece
  // was really found.
  if (!a) a = findIn(inv, from = kMountBag, serial);
  const auto [worn, slot] = wornSlot(pos);
  uint32_t error = refusal;
  if (!error && (!a || !a->equip || !inRange(inv, worn, slot))) error = kBadRequest;
  out.push_back(coded("NET_SIS_equip", error, serial));
  if (error) {
    line = "equip of " + text(serial) + " at " + text(pos) + ": error " + text(error);
    return;
  }
  const ItemRecord* b = inv.at(worn, slot);
  // A piece already worn returns to the slot the new one leaves, so equipping needs no free slot.
  // The counts are 1 for each piece that travels and 0 where nothing was worn.
  const Across m{from,   worn,
                 worn,   from,
                 slot,   a->slot,
                 serial, b ? b->serial : kNone,
                 1,      static_cast<int16_t>(b ? 1 : 0),
                 0};
  swapSlots(inv, from, a->slot, worn, slot);
  out.push_back(across(m));
  line = "equip of " + text(serial) + " at " + text(pos) +
         (m.serial2 != kNone ? ", " + text(m.serial2) + " to bag " + text(m.pos2) : "");
}

void unequip(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto to = at<int16_t>(msg, 8);
  const auto serial = at<int64_t>(msg, 12);
  int32_t worn = kWorn;
  ItemRecord* a = findIn(inv, kWorn, serial);
  if (!a) a = findIn(inv, worn = kExtraWorn, serial);
  uint32_t error = refusal;
  // The bag slot has to be empty: a taken one is refused, where equip would have swapped. This
  // keeps an unfit bag record from landing in a worn slot.
  if (!error && (!a || !inRange(inv, kBag, to) || inv.at(kBag, to))) error = kBadRequest;
  out.push_back(coded("NET_SIS_unequip", error, serial));
  if (error) {
    line = "unequip of " + text(serial) + ": error " + text(error);
    return;
  }
  // The first side is the empty bag slot, hence kNone and 0; the worn piece travels as the second
  // record, with pos2 as its new bag slot.
  const Across m{kBag, worn, worn, kBag, a->slot, to, kNone, serial, 0, 1, 0};
  swapSlots(inv, worn, a->slot, kBag, to);
  out.push_back(across(m));
  line = "unequip of " + text(serial) + " from " + text(m.pos1) + " to bag " + text(to);
}

// Works like equip with both ends fixed: from kMounts to kRideSlot among the worn slots. A mount
// already ridden goes back to the slot the new one leaves.
void ride(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto serial = at<int64_t>(msg, 8);
  ItemRecord* a = findIn(inv, kMounts, serial);
  const uint32_t error = refusal ? refusal : a ? 0 : kBadRequest;
  out.push_back(coded("NET_SIS_Equip_ride", error, serial));
  line = "mount " + text(serial) + (error ? ": error " + text(error) : "");
  if (error) return;
  const ItemRecord* b = inv.at(kWorn, kRideSlot);
  const Across m{kMounts,   kWorn,
                 kWorn,     kMounts,
                 kRideSlot, a->slot,
                 serial,    b ? b->serial : kNone,
                 1,         static_cast<int16_t>(b ? 1 : 0),
                 0};
  swapSlots(inv, kMounts, a->slot, kWorn, kRideSlot);
  out.push_back(across(m));
}

void unride(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto serial = at<int64_t>(msg, 8);
  ItemRecord* a = findIn(inv, kWorn, serial);
  // The request names no target, so the first empty mount slot is taken. If all are full, `free`
  // ends at kMountSlots and the request is refused below.
  int16_t free = 0;
  while (free < kMountSlots && inv.at(kMounts, free)) ++free;
  const uint32_t error = refusal ? refusal : (a && free < kMountSlots) ? 0 : kBadRequest;
  out.push_back(coded("NET_SIS_UnEquip_ride", error, serial));
  line = "dismount " + text(serial) + (error ? ": error " + text(error) : "");
  if (error) return;
  const Across m{kMounts, kWorn, kWorn, kMounts, a->slot, free, kNone, serial, 0, 1, 0};
  swapSlots(inv, kWorn, a->slot, kMounts, free);
  out.push_back(across(m));
}

void putDown(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto serial = at<int64_t>(msg, 8);
  // Searched through all containers, since the request gives only the serial.
  const ItemRecord* a = inv.find(serial);
  const uint32_t error = refusal ? refusal : a ? 0 : kBadRequest;
  out.push_back({"NET_SIS_role_putdown_item",
                 Msg(20).put(8, serial).put(16, error).message("NET_SIS_role_putdown_item")});
  line = "drop of " + text(serial) + (error ? ": error " + text(error) : "");
  if (error) return;
  // Copied out because the erase destroys the record that the removal message still has to
  // describe. The record goes whole, whatever its count, so 0 are reported left.
  const int32_t con = a->container;
  const int16_t slot = a->slot;
  inv.erase(con, slot);
  out.push_back(itemRemoval(con, serial, slot, 0));
}

// Stacks of one type fill the earlier ones from the later ones, each merge
// told as a move.
void stack(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  const auto con = at<int32_t>(msg, 8);
  // Capacity 0 marks a container that does not exist; stopping here also keeps containers[con]
  // from creating an entry for it.
  if (refusal || inv.capacity(con) == 0) {
    const uint32_t code = refusal ? refusal : kBadRequest;
    out.push_back(reorderError("NET_SIS_item_reorder", code, con));
    line = "stack of " + text(con) + ": error " + text(code);
    return;
  }
  int merges = 0;
  auto& slots = inv.containers[con];
  for (auto i = slots.begin(); i != slots.end(); ++i) {
    ItemRecord& into = i->second;
    const int16_t limit = inv.stackLimit(into.typeId);
    // `j` starts behind `i`, so erasing a donor cannot touch the outer iterator. With a limit of
    // 10, stacks of 6, 7 and 3 become 10, 3 and 3 after the first pass; the second pass fills the
    // 3 from the last one, leaving 10 and 6 after two merges.
    for (auto j = std::next(i); j != slots.end() && !into.equip && into.count < limit;) {
      ItemRecord& donor = j->second;
      if (donor.equip || donor.typeId != into.typeId) {
        ++j;
        continue;
      }
      const auto moved = static_cast<int16_t>(std::min<int>(donor.count, limit - into.count));
      donor.count = static_cast<int16_t>(donor.count - moved);
      into.count = static_cast<int16_t>(into.count + moved);
      // The donor is the first record and the receiving stack the second, as in moveInside's
      // merge, with the counts after the change. It must be told before an emptied donor is
      // erased.
      out.push_back(inside(
          {con, donor.serial, into.serial, donor.slot, into.slot, donor.count, into.count, false}));
      ++merges;
      // An emptied donor frees its slot, and erase returns the next record. A donor with pieces
      // left means the receiving stack is full, which ends the inner loop.
      j = donor.count == 0 ? slots.erase(j) : std::next(j);
    }
  }
  // Remembered for the order that follows, since that request carries an NPC id and no container.
  inv.stacked = con;
  out.push_back({"NET_SIS_stack_item", Msg(12).put(8, con).message("NET_SIS_stack_item")});
  line = "stack of " + text(con) + ": " + text(merges) + " merges";
}

// The container of a new order: the stacked one, else by the NPC id.
int32_t reorderedContainer(Inventory& inv, uint32_t npc) {
  // A stacking just done decides the container, and 0 means there was none. The mark is cleared on
  // reading and both callers read it before looking at the refusal, so even a refused order uses
  // it up.
  const int32_t con = inv.stacked ? inv.stacked : npc == kNoNpc ? kBag : kStorage;
  inv.stacked = 0;
  return con;
}

// Moves each listed record from its old slot to its new one; false, with
// nothing moved, when an old slot is empty or named twice, or a new slot
// is outside the container, named twice or held by a record that stays.
bool applyOrder(Inventory& inv, int32_t con,
                const std::vector<std::pair<int16_t, int16_t>>& moves) {
  // All checks come before the first change, which is what lets a failed order leave the container
  // intact.
  std::set<int16_t> olds;
  std::set<int16_t> news;
  for (const auto& [from, to] : moves)
    if (!inv.at(con, from) || !inRange(inv, con, to) || !olds.insert(from).second ||
        !news.insert(to).second)
      return false;
  // This needs the full set of old slots, so it cannot join the first loop. The moves 0 to 1 and 1
  // to 0 pass, because the record at 1 leaves too; 0 to 1 alone fails when 1 is taken.
  for (int16_t to : news)
    if (inv.at(con, to) && !olds.contains(to)) return false;
  // The records are copied out and all old slots cleared before anything is stored, as moves may
  // form a ring in which one record's new slot is another's old one.
  std::vector<ItemRecord> taken;
  for (const auto& [from, to] : moves) {
    taken.push_back(*inv.at(con, from));
    taken.back().slot = to;
  }
  for (int16_t from : olds) inv.erase(con, from);
  for (ItemRecord& r : taken) inv.store(r);
  return true;
}

void reorder(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out, std::string& line) {
  // The list holds old slots, and the place in the list is the new slot: 4, 2 moves slot 4 to 0
  // and slot 2 to 1. The answer repeats that list.
  const int32_t con = reorderedContainer(inv, at<uint32_t>(msg, 8));
  const auto n = at<int16_t>(msg, 13);
  std::vector<std::pair<int16_t, int16_t>> moves;
  // The count is checked for its sign before the cast, as a negative one would turn into a huge
  // size. Two slots need at least 19 bytes; a shorter message yields no moves and is a bad
  // request.
  const bool whole = msg.size() >= 15 && n >= 0 && msg.size() >= 15 + 2 * static_cast<size_t>(n);
  for (int16_t i = 0; whole && i < n; ++i) moves.emplace_back(at<int16_t>(msg, 15 + 2 * i), i);
  // applyOrder runs only in the last case, so a refused or cut-off order changes nothing. A count
  // of 0 is a valid order that moves nothing.
  const uint32_t error = refusal ? refusal : whole && applyOrder(inv, con, moves) ? 0 : kBadRequest;
  line = "new order of " + text(con) + ": " + (error ? "error " + text(error) : text(n) + " slots");
  if (error) return out.push_back(reorderError("NET_SIS_item_reorder", error, con));
  Msg m(18 + 2 * static_cast<size_t>(n));
  m.put<uint32_t>(8, 0).put(12, con).put(16, n);
  for (int16_t i = 0; i < n; ++i) m.put(18 + 2 * i, moves[static_cast<size_t>(i)].first);
  out.push_back({"NET_SIS_item_reorder", m.message("NET_SIS_item_reorder")});
}

void reorderPairs(const Bytes& msg, Inventory& inv, uint32_t refusal, Sent& out,
                  std::string& line) {
  // Differs from reorder in that each entry names both its old and its new slot, so gaps can be
  // kept and a few records moved alone. An entry takes four bytes: two of them need a message of
  // at least 22.
  const int32_t con = reorderedContainer(inv, at<uint32_t>(msg, 8));
  const auto n = at<int16_t>(msg, 12);
  std::vector<std::pair<int16_t, int16_t>> moves;
  const bool whole = msg.size() >= 14 && n >= 0 && msg.size() >= 14 + 4 * static_cast<size_t>(n);
  for (int16_t i = 0; whole && i < n; ++i)
    moves.emplace_back(at<int16_t>(msg, 14 + 4 * i), at<int16_t>(msg, 16 + 4 * i));
  const uint32_t error = refusal ? refusal : whole && applyOrder(inv, con, moves) ? 0 : kBadRequest;
  line = "new order of " + text(con) + ": " + (error ? "error " + text(error) : text(n) + " moves");
  if (error) return out.push_back(reorderError("NET_SIS_item_reorder_extend", error, con));
  Msg m(18 + 4 * static_cast<size_t>(n));
  m.put<uint32_t>(8, 0).put(12, con).put(16, n);
  for (size_t i = 0; i < moves.size(); ++i)
    m.put(18 + 4 * i, moves[i].first).put(20 + 4 * i, moves[i].second);
  out.push_back({"NET_SIS_item_reorder_extend", m.message("NET_SIS_item_reorder_extend")});
}

using Handler = void (*)(const Bytes&, Inventory&, uint32_t, Sent&, std::string&);

// Each request with its smallest size.
struct Request {
  const char* name;
  // Covers the fixed fields its handler reads, since the handlers do not check for those
  // themselves; only the two new orders check further, for their lists.
  size_t size;
  // Null for the key information, which answerInventory answers itself.
  Handler handler;
};

const Request kRequests[] = {
    {"NET_SIC_item_position_change", 28, moveInside},
    {"NET_SIC_item_position_change_extend", 36, moveAcross},
    {"NET_SIC_equip", 20, equip},
    {"NET_SIC_unequip", 24, unequip},
    {"NET_SIC_Equip_ride", 16, ride},
    {"NET_SIC_UnEquip_ride", 16, unride},
    {"NET_SIC_role_putdown_item", 21, putDown},
    {"NET_SIC_stack_item", 12, stack},
    {"NET_SIC_item_reorder", 15, reorder},
    {"NET_SIC_item_reorder_extend", 14, reorderPairs},
    {"NET_SIC_key_info", 8, nullptr},
};

}  // namespace

// The bag's and the storage's sizes belong to this inventory; the others are fixed. The 0 for an
// unknown container is relied on by inRange and stack.
int16_t Inventory::capacity(int32_t container) const {
  switch (container) {
    case kBag:
      return bagSize;
    case kTaskBag:
      return kTaskBagSlots;
    case kStorage:
      return storageSize;
    case kWorn:
      return kWornSlots;
    case kMounts:
      return kMountSlots;
    case kMountBag:
      return kMountBagSlots;
    case kExtraWorn:
      return kExtraWornSlots;
    default:
      return 0;
  }
}

int16_t Inventory::stackLimit(uint32_t typeId) const {
  const auto it = stackLimits.find(typeId);
  return it == stackLimits.end() ? kDefaultStack : it->second;
}

// Goes through every record, so it suits requests that give no container.
ItemRecord* Inventory::find(int64_t serial) {
  for (auto& [con, slots] : containers)
    for (auto& [slot, record] : slots)
      if (record.serial == serial) return &record;
  return nullptr;
}

// Null means an empty slot or an absent container. The look-up creates no entries and does not
// compare the slot with the capacity; that is inRange's part.
ItemRecord* Inventory::at(int32_t container, int16_t slot) {
  const auto c = containers.find(container);
  if (c == containers.end()) return nullptr;
  const auto s = c->second.find(slot);
  return s == c->second.end() ? nullptr : &s->second;
}

void Inventory::store(ItemRecord record) {
  const int32_t con = record.container;
  const int16_t slot = record.slot;
  // Replaces whatever the slot held without telling, so the callers above first make sure that it
  // is empty.
  containers[con][slot] = std::move(record);
}

void Inventory::erase(int32_t container, int16_t slot) {
  const auto c = containers.find(container);
  if (c != containers.end()) c->second.erase(slot);
}

// One more than the highest serial held, or 1 for an empty inventory. Nothing is reserved: a
// second call before the new record is stored gives the same number.
int64_t Inventory::newSerial() const {
  int64_t top = 0;
  for (const auto& [con, slots] : containers)
    for (const auto& [slot, record] : slots) top = std::max(top, record.serial);
  return top + 1;
}

size_t Inventory::records() const {
  size_t n = 0;
  for (const auto& [con, slots] : containers) n += slots.size();
  return n;
}

bool isInventoryRequest(const std::string& name) {
  return std::any_of(std::begin(kRequests), std::end(kRequests),
                     [&](const Request& r) { return name == r.name; });
}

// A request shorter than its layout is logged and not answered.
void answerInventory(const std::string& name, const Bytes& msg, Inventory& inventory,
                     uint32_t refusal, Sent& out, std::string& line) {
  for (const Request& r : kRequests) {
    if (name != r.name) continue;
    // Checked before the handler runs, which then reads its fields at fixed offsets.
    if (msg.size() < r.size) {
      line = name + ": " + text(static_cast<int64_t>(msg.size())) + " bytes, short of " +
             text(static_cast<int64_t>(r.size));
      return;
    }
    if (r.handler) return r.handler(msg, inventory, refusal, out, line);
    // The key information.
    if (refusal) {
      line = "key information: refused";
      return;
    }
    out.push_back({"NET_SIS_key_info", Msg(8).message("NET_SIS_key_info")});
    line = "key information";
    return;
  }
}

Named itemList(const Inventory& inventory, bool layout64) {
  Bytes records;
  int32_t count = 0;
  // The maps are ordered, so the records follow by container and then by slot, one behind the
  // other. They are gathered first because the message's size depends on their total length.
  for (const auto& [con, slots] : inventory.containers)
    for (const auto& [slot, record] : slots) {
      const Bytes one = itemRecord(record, layout64);
      records.insert(records.end(), one.begin(), one.end());
      ++count;
    }
  const char* name =
      layout64 ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item";
  return {name, Msg(16 + records.size())
                    .put(8, inventory.bagSize)
                    .put(10, inventory.storageSize)
                    .put(12, count)
                    .bytes(16, records)
                    .message(name)};
}

Named moneyState(const Inventory& inventory, bool layout64) {
  const Purses& p = inventory.purses;
  // The two layouts differ in the yuanbao amounts, eight bytes each here and four below, which
  // moves the later fields and makes 56 bytes against 48. Gold and bound gold have the same width
  // in both.
  if (layout64)
    return {"NET_SIS_get_role_init_state_money_ex",
            Msg(56)
                .put(8, p.bindYuanbao)
                .put(16, p.gold)
                .put(24, p.bindGold)
                .put<int64_t>(32, 0)
                .put(40, p.yuanbao)
                .put<int32_t>(48, 0)
                .put(52, p.honour)
                .message("NET_SIS_get_role_init_state_money_ex")};
  return {"NET_SIS_get_role_init_state_money", Msg(48)
                                                   .put(8, static_cast<int32_t>(p.bindYuanbao))
                                                   .put(12, p.gold)
                                                   .put(20, p.bindGold)
                                                   .put<int64_t>(28, 0)
                                                   .put(36, static_cast<int32_t>(p.yuanbao))
                                                   .put<int32_t>(40, 0)
                                                   .put(44, p.honour)
                                                   .message("NET_SIS_get_role_init_state_money")};
}

// A new piece of equipment carries a pick-up word after its record.
Named newRecord(const ItemRecord& item, bool update, bool layout64) {
  // Built from three choices: an added piece of equipment in the 64-bit layout gives
  // `NET_SIS_new_equip_add_ex`, an updated plain item in the other `NET_SIS_new_item_update`.
  std::string name = std::string("NET_SIS_new_") + (item.equip ? "equip_" : "item_") +
                     (update ? "update" : "add") + (layout64 ? "_ex" : "");
  const Bytes record = itemRecord(item, layout64);
  // The four extra bytes belong to an added piece of equipment only; an update or a plain item
  // ends with its record.
  const size_t size = 8 + record.size() + (item.equip && !update ? 4 : 0);
  return {name, Msg(size).bytes(8, record).message(name.c_str())};
}

Named stackCount(const ItemRecord& item, int32_t createMode) {
  return {"NET_SIS_item_add", Msg(29)
                                  .put(8, item.serial)
                                  .put(16, item.container)
                                  .put(20, item.slot)
                                  .put(22, item.count)
                                  .put<uint8_t>(24, 0)
                                  .put(25, createMode)
                                  .message("NET_SIS_item_add")};
}

Named itemRemoval(int32_t container, int64_t serial, int16_t slot, int16_t left) {
  return {"NET_SIS_item_remove", Msg(28)
                                     .put(8, container)
                                     .put(12, serial)
                                     .put(20, slot)
                                     .put(22, left)
                                     .put<uint32_t>(24, 0)
                                     .message("NET_SIS_item_remove")};
}

Named equipChange(const ItemRecord& item, bool layout64) {
  const char* name = layout64 ? "NET_SIS_equip_change_ex" : "NET_SIS_equip_change";
  const Bytes spec = equipSpec(item, layout64);
  return {name, Msg(16 + spec.size()).put(8, item.serial).bytes(16, spec).message(name)};
}

// Stores the new balance and returns the message that tells it. `balance` is the amount after the
// change and `change` the difference; the two are passed on as given, without being compared.
Named purseChange(Purses& purses, Purse purse, int64_t balance, int64_t change, bool layout64) {
  const auto i32 = [](int64_t v) { return static_cast<int32_t>(v); };
  switch (purse) {
    case Purse::Gold:
    case Purse::BindGold:
      (purse == Purse::Gold ? purses.gold : purses.bindGold) = balance;
      // Both kinds of gold share this message, and the word at 24 tells them apart: 0 for gold, 1
      // for bound gold.
      return {"NET_SIS_bag_silver", Msg(28)
                                        .put(8, balance)
                                        .put(16, change)
                                        .put<int32_t>(24, purse == Purse::Gold ? 0 : 1)
                                        .message("NET_SIS_bag_silver")};
    case Purse::Yuanbao:
      purses.yuanbao = balance;
      if (layout64)
        return {"NET_SIS_baibao_yuanbao_ex", Msg(28)
                                                 .put(8, balance)
                                                 .put(16, change)
                                                 .put<int32_t>(24, 0)
                                                 .message("NET_SIS_baibao_yuanbao_ex")};
      // The 32-bit layout narrows only what is sent; the purse keeps the full balance.
      return {"NET_SIS_baibao_yuanbao", Msg(20)
                                            .put(8, i32(balance))
                                            .put(12, i32(change))
                                            .put<int32_t>(16, 0)
                                            .message("NET_SIS_baibao_yuanbao")};
    case Purse::BindYuanbao:
      purses.bindYuanbao = balance;
      if (layout64)
        return {"NET_SIS_bag_yuanbao_ex",
                Msg(24).put(8, balance).put(16, change).message("NET_SIS_bag_yuanbao_ex")};
      return {"NET_SIS_bag_yuanbao",
              Msg(16).put(8, i32(balance)).put(12, i32(change)).message("NET_SIS_bag_yuanbao")};
    case Purse::Honour:
      // Honour is narrowed when stored as well, and its message is the same in both layouts.
      purses.honour = i32(balance);
      return {"NET_SIS_exploits",
              Msg(16).put(8, i32(balance)).put(12, i32(change)).message("NET_SIS_exploits")};
  }
  // Reached only by a value that names no purse; it yields an empty message and changes no
  // balance.
  return {};
}

}  // namespace testserver
