// What the game server's world keeps of the NPC shop and forging for a
// role, and how it answers the client's shop, repair, forging and NPC
// talk requests. Every message is written at its offsets; the records the
// role gains go in the 32-bit or the _ex layout.
//
// The requests, as the server does them (without the scenario's inventory
// nothing is answered):
// - "NET_SIC_buy_shop_item", "NET_SIC_buy_shop_equip": goods the shop sells
//   (a `shop goods` line), paid from the gold purse: the purse's change,
//   the new record in the first free bag slot, then the shop's feedback
//   with code 0; goods it does not sell get kBadRequest, too little gold
//   kShopNoGold, a full bag kShopBagFull;
// - "NET_SIC_sell_to_shop" (one or many serials): every serial a bag record
//   of a type the shop buys (a `shop buys` line), else kBadRequest and
//   nothing sold; each record's removal, the gold for all of them at once,
//   then the feedback with code 0;
// - "NET_SIC_equip_repair": code 0, or kRepairNothing without worn
//   equipment; the repair's cost (a `shop repair` line) from the gold;
// - "NET_SIC_produce": a formula of a `shop formula` line: its materials
//   taken from the bag, its gold paid, the made record in the first free
//   bag slot, then "NET_SIS_produce" with code 0; an unknown formula or
//   missing materials or gold get kBadRequest, a full bag kForgeBagFull;
// - "NET_SIC_npc_talk": the talk's gift (a `shop talk` line), if any, into
//   the first free bag slot.
// A refused request (`refuse NAME CODE`) gets that code and changes
// nothing. The feedback names the NPC the request named.
//
// The step lines (`shop` and then):
//   goods 1001001 price 10      # the shop sells it at 10 gold a piece
//   goods 2001001 price 90 equip   # a piece of equipment
//   buys 1001001 price 4        # the shop pays 4 gold a piece for it
//   repair 30                   # a repair costs 30 gold
//   formula 10003 makes 2001001 equip gold 20 need 1001001 2
//                               # a formula: what it makes ([count N],
//                               # [equip]), its gold and its materials
//   talk gives 1001003 count 2  # the NPC talk's gift
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr uint32_t kShopBagFull = 9;
inline constexpr uint32_t kShopNoGold = 11;
inline constexpr uint32_t kRepairNothing = 168;
inline constexpr uint32_t kForgeBagFull = 28;

// What the shop sells, or what a formula or a talk gives.
struct ShopWares {
  uint32_t typeId = 0;
  int16_t count = 1;
  bool equip = false;
  int64_t price = 0;                                // a piece's, or a formula's gold
  std::vector<std::pair<uint32_t, int16_t>> needs;  // a formula's materials
};

struct ShopDesk {
  std::map<uint32_t, ShopWares> goods;     // by type
  std::map<uint32_t, int64_t> buys;        // type -> gold paid a piece
  std::map<uint32_t, ShopWares> formulas;  // by formula id
  int64_t repairCost = 0;
  ShopWares gift;  // type 0: none
};

// The client's requests answered here.
bool isShopRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerShop(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "shop ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkShopLine(const std::vector<std::string>& words, std::string& form);
void actOnShop(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
               bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
