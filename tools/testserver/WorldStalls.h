// What the game server's world keeps of stalls for a role, and how it
// answers the client's stall requests. The role's own stall: started,
// goods put on sale from its bag (the bag's record, a slot 0..31, a price
// and money type), taken off, titled (at most 20 UTF-16 units), opened
// (with goods only) and closed. The stalls of the scenario's players in
// its view: their goods (items and equipment), title and sold-out goods,
// listed in the world's layout ("_ex" names when it is 64-bit), bought from
// (the answer, then the count left; a slot bought out joins the sold-out
// list). Title queries get one answer per id: code 0 and the title for an
// open stall, code 1 for any other id. A request that cannot be applied
// gets code 1 (kBadRequest) and changes nothing; a refused one (the
// scenario's code) gets that code.
//
// The step lines (`stall` and then):
//   open 9001 Lin's goods       # the player's stall opens with that title
//                               # (the rest of the line)
//   goods 9001 0 item 7001 1001001 count 5 price 100 money 0
//   goods 9001 1 equip 7002 2009001 price 5000 money 1
//                               # the player's slot: serial, type, count
//                               # (1 when not given), unit price, money type
//   close 9001                  # the player's stall closes: told to the role
//   buy 9001 0 2 time 12 30 5   # the player buys 2 from the role's slot 0:
//                               # the sale (at that hour, minute and second;
//                               # 0 0 0 when not given), the count left,
//                               # and the bag's record with it
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct StallGoods {
  ItemRecord item;  // its count is the count on sale
  int64_t price = 0;
  uint8_t money = 0;
};

struct Stall {
  bool started = false;
  bool open = false;
  std::u16string title;
  std::map<uint8_t, StallGoods> goods;    // by slot
  std::map<uint8_t, StallGoods> soldOut;  // by slot, count 0
};

struct StallDesk {
  Stall own;
  std::map<uint32_t, Stall> players;  // the scenario players' stalls, by id
};

inline constexpr uint8_t kStallSlots = 32;

// The client's requests answered here.
bool isStallRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerStall(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "stall ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkStallLine(const std::vector<std::string>& words, std::string& form);
void actOnStall(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                bool layout64, Sent& out, std::vector<std::string>& lines);

// The messages, as the world writes them.
Named stallGoodsList(uint32_t code, uint32_t seller, const std::map<uint8_t, StallGoods>& goods,
                     bool soldOut, bool layout64);
Named stallClose(uint32_t code, uint32_t owner);
Named stallSale(uint32_t buyer, uint32_t packedTime, uint32_t typeId, int16_t count, int64_t price,
                uint8_t money);
Named stallRefresh(uint32_t seller, int16_t left, uint8_t slot);
Named stallTitle(uint32_t code, uint32_t owner, const std::u16string& title);

}  // namespace testserver
