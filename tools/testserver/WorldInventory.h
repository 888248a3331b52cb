// What the game server's world keeps of a role's possessions, and how it
// answers the client's inventory requests: the containers (slot -> record),
// the four purses and the honour, the bag and storage capacities. Every
// record and message is written at its offsets (ItemRecords.h, Fields.h),
// in the 32-bit or the _ex layout where twins exist.
//
// The requests, as the server does them:
// - a move inside one container: to an empty slot; a split (a count
//   smaller than the stack: the part moved gets a new serial); a merge
//   (the same type onto a stack, up to its type's stack limit); a swap;
// - a move between the bag, the storage and the mount bag (a swap when
//   the target is taken);
// - equipping from the bag (the worn piece, if any, goes to the bag slot
//   left) and taking off into a free bag slot, then the move; the mount
//   likewise between the mount container and worn slot 13;
// - a drop: the answer, then the removal with count 0;
// - a stack request: stacks of one type merged (sent as merge moves), the
//   answer, then the client's new order, full or in pairs, applied and
//   echoed;
// - the key information.
// A request that names no record where it says, a slot past the
// container's end or a taken slot where a free one is needed gets the
// error form with kBadRequest; a refused one (the scenario's code) gets
// the error form with that code; nothing is applied either way. A move
// inside one container has no code: its error form names its records
// where they are, which only releases the client's locks. A refused key
// information request is not answered.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testserver/Frames.h"
#include "testserver/ItemRecords.h"

namespace testserver {

// Container ids of the wire.
enum InventoryContainer : int32_t {
  kBag = 1,
  kTaskBag = 2,
  kStorage = 4,
  kWorn = 5,
  kConsignment = 13,
  kMounts = 14,
  kMountBag = 15,
  kExtraWorn = 16,
};

inline constexpr int16_t kWornSlots = 30;
inline constexpr int16_t kMountSlots = 10;
inline constexpr int16_t kMountBagSlots = 40;
inline constexpr int16_t kExtraWornSlots = 200;
inline constexpr int16_t kTaskBagSlots = 40;
inline constexpr int16_t kDefaultStack = 20;
inline constexpr int16_t kRideSlot = 13;
// The code of a request that cannot be applied.
inline constexpr uint32_t kBadRequest = 1;

struct Purses {
  int64_t gold = 0;
  int64_t bindGold = 0;
  int64_t yuanbao = 0;
  int64_t bindYuanbao = 0;
  int32_t honour = 0;
};

struct Inventory {
  int16_t bagSize = 0;
  int16_t storageSize = 0;
  // Container -> slot -> record; a record's container and slot fields are
  // its keys.
  std::map<int32_t, std::map<int16_t, ItemRecord>> containers;
  Purses purses;
  std::map<uint32_t, int16_t> stackLimits;  // by type; others kDefaultStack
  int32_t stacked = 0;  // the container of the stack request whose new order is due

  // Slots of a container (0 for one the world does not keep).
  int16_t capacity(int32_t container) const;
  int16_t stackLimit(uint32_t typeId) const;
  // The record of that serial in any container; null when none.
  ItemRecord* find(int64_t serial);
  ItemRecord* at(int32_t container, int16_t slot);
  // Stores the record at its container and slot (replacing what was there).
  void store(ItemRecord record);
  void erase(int32_t container, int16_t slot);
  // A serial no record has.
  int64_t newSerial() const;
  size_t records() const;
};

using Named = std::pair<std::string, Bytes>;
using Sent = std::vector<Named>;

// The client's requests the inventory answers.
bool isInventoryRequest(const std::string& name);

// Applies one request and appends its answers; `refusal` is the scenario's
// code for it (0: none). `line` tells what was done, for the traces.
void answerInventory(const std::string& name, const Bytes& msg, Inventory& inventory,
                     uint32_t refusal, Sent& out, std::string& line);

// The initial item list (every record of every container) and the money.
Named itemList(const Inventory& inventory, bool layout64);
Named moneyState(const Inventory& inventory, bool layout64);

// The server's own news: a gain or an update of an item or a piece of
// equipment (as its record says), a stack's new count, a removal with the
// count left, new equipment properties, a purse's or the honour's new
// balance with its change.
Named newRecord(const ItemRecord& item, bool update, bool layout64);
Named stackCount(const ItemRecord& item, int32_t createMode);
Named itemRemoval(int32_t container, int64_t serial, int16_t slot, int16_t left);
Named equipChange(const ItemRecord& item, bool layout64);
enum class Purse { Gold, BindGold, Yuanbao, BindYuanbao, Honour };
// Keeps the balance and writes its message.
Named purseChange(Purses& purses, Purse purse, int64_t balance, int64_t change, bool layout64);

}  // namespace testserver
