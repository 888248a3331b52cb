// What the game server's world keeps of the items lying on a map and of
// its slag heaps, and how it answers a pick-up: the reports of items
// ("NET_SIS_synchronize_item" for one, "NET_SIS_synchronize_item_batch"
// for several), their disappearance, the equipment drops announced to
// everyone, the heaps (one added, one removed, the whole list) and the
// answer to "NET_SIC_role_pickup_item": "NET_SIS_role_pickup_item" with
// code 0, the item's disappearance and the item in the bag as a new record
// ("NET_SIS_new_item_add"); or the answer alone with a refusal's code, the
// item left where it lies. An item the map does not hold is refused with
// kPickNotFound, one for which the bag has no free slot with kPickBagFull.
// Every message is written at its offsets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

inline constexpr uint32_t kNobody = 0xFFFFFFFF;  // an owner or team: none
inline constexpr uint32_t kPickNotFound = 2;
inline constexpr uint32_t kPickBagFull = 5;
// The codes a scenario may refuse a pick-up with.
inline constexpr uint32_t kPickCodeFirst = 1;
inline constexpr uint32_t kPickCodeLast = 13;

struct GroundItem {
  int64_t serial = 0;
  uint32_t typeId = 0;
  int32_t count = 1;
  uint32_t dropper = 0;  // the role it fell from (0: none)
  uint32_t owner = kNobody;
  uint32_t team = kNobody;
  uint8_t quality = 0;
  uint32_t mapId = 0;
  float x = 0;  // pixels on the map plane
  float z = 0;
  bool killed = false;  // it fell from a kill
  bool equip = false;   // a piece of equipment
};

struct SlagHeap {
  int64_t id = 0;
  float x = 0;
  float z = 0;
  uint16_t count = 0;
};

// By serial, by id.
using Ground = std::map<int64_t, GroundItem>;
using Slags = std::map<int64_t, SlagHeap>;

// `fresh`: a new drop (the client plays its sound and jump).
Named groundItem(const GroundItem& item, bool fresh);
Named groundBatch(const std::vector<GroundItem>& items, bool fresh);
// One item goes alone, several in one batch, none not at all.
void reportGround(const std::vector<GroundItem>& items, bool fresh, Sent& out);
Named groundGone(const std::vector<int64_t>& serials);
Named announcedDrop(uint32_t typeId, uint32_t mapId, float x, float z);
Named slagAdded(const SlagHeap& heap);
Named slagRemoved(int64_t id);
// `time`: the seconds each record carries.
Named slagList(const std::vector<SlagHeap>& heaps, uint32_t time);
Named pickupAnswer(uint32_t roleId, int64_t serial, uint32_t code);

// The serial of a pick-up request; false for one shorter than 16 bytes.
bool readPickup(const Bytes& msg, int64_t& serial);

// The answer to the role's pick-up of `serial` from `ground`; `refusal` is
// the scenario's code (0: none). Without an inventory the item is taken
// off the map and goes nowhere. `line` tells what was done, for the traces.
void answerPickup(int64_t serial, uint32_t roleId, Ground& ground, Inventory* inventory,
                  uint32_t refusal, bool layout64, Sent& out, std::string& line);

}  // namespace testserver
