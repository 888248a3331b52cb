// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldShop.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// Bounds a sale's record count before the size check multiplies it, so the longest sale accepted
// is 16 + 8 * 200 = 1616 bytes.
constexpr int32_t kMostSold = 200;

// Takes whole numbers from 1 to `most`; zero fails, so types, counts and formula ids read through
// it are never 0.
bool positive(const std::string& word, int64_t most, int64_t& v) {
  return number(word, v) && v >= 1 && v <= most;
}

// "TYPE" and then the options from `from` on: count, equip, gold, price and
// need pairs, as `allowed` names them.
bool readWares(const std::vector<std::string>& w, size_t typeAt,
               const std::set<std::string>& allowed, ShopWares& out) {
  int64_t v = 0;
  // Options land in `out` as they are read, so after a false return `out` may be half filled and
  // must not be used.
  if (w.size() <= typeAt || !positive(w[typeAt], UINT32_MAX, v)) return false;
  out.typeId = static_cast<uint32_t>(v);
  for (size_t i = typeAt + 1; i < w.size(); ++i) {
    const std::string& key = w[i];
    if (!allowed.contains(key)) return false;
    if (key == "equip") {
      out.equip = true;
      continue;
    }
    if (i + 1 >= w.size()) return false;
    if (key == "count") {
      if (!positive(w[++i], INT16_MAX, v)) return false;
      out.count = static_cast<int16_t>(v);
    } else if (key == "price" || key == "gold") {
      // Both words fill the same field, and unlike a count the amount may be 0. If the option is
      // repeated, the last one wins.
      if (!number(w[++i], v) || v < 0) return false;
      out.price = v;
    } else if (key == "need") {
      int64_t count = 0;
      if (i + 2 >= w.size() || !positive(w[i + 1], UINT32_MAX, v) ||
          !positive(w[i + 2], INT16_MAX, count))
        return false;
      out.needs.emplace_back(static_cast<uint32_t>(v), static_cast<int16_t>(count));
      // Skips the type and the count; the loop's own step then passes the word "need" itself.
      i += 2;
    }
  }
  return true;
}

// The lowest free slot, or -1 when the bag is full; a bag with no container yet counts as empty.
int16_t freeBagSlot(const Inventory& inv) {
  const auto bag = inv.containers.find(kBag);
  for (int16_t slot = 0; slot < inv.capacity(kBag); ++slot)
    if (bag == inv.containers.end() || !bag->second.contains(slot)) return slot;
  return -1;
}

int freeBagSlots(const Inventory& inv) {
  const auto bag = inv.containers.find(kBag);
  const int used = bag == inv.containers.end() ? 0 : static_cast<int>(bag->second.size());
  return inv.capacity(kBag) - used;
}

// The records a purchase, a formula or a gift makes: one stack, or one
// record a piece of equipment.
int recordsFor(const ShopWares& wares, int16_t count) { return wares.equip ? count : 1; }

// The caller must have checked the room with recordsFor, since a full bag would give slot -1. Each
// record is stored before the next slot is sought: with slots 0 and 2 taken, three pieces of
// equipment go to 1, 3 and 4, while three of a stackable type make one record of count 3 in slot
// 1.
void gain(Inventory& inv, const ShopWares& wares, int16_t count, bool layout64, Sent& out) {
  for (int i = 0; i < recordsFor(wares, count); ++i) {
    ItemRecord r;
    r.serial = inv.newSerial();
    r.typeId = wares.typeId;
    r.count = wares.equip ? 1 : count;
    r.equip = wares.equip;
    r.container = kBag;
    r.slot = freeBagSlot(inv);
    inv.store(r);
    out.push_back(newRecord(r, false, layout64));
  }
}

// `gold` is signed, negative for a cost; the message gets the new total and the change. A zero
// amount sends nothing.
void pay(Inventory& inv, int64_t gold, bool layout64, Sent& out) {
  if (gold != 0)
    out.push_back(purseChange(inv.purses, Purse::Gold, inv.purses.gold + gold, gold, layout64));
}

Named feedback(uint32_t code, uint32_t npc) {
  return {"NET_SIS_feedback_from_shop",
          Msg(16).put(8, code).put(12, npc).message("NET_SIS_feedback_from_shop")};
}

Named coded(const char* name, uint32_t code) { return {name, Msg(12).put(8, code).message(name)}; }

// The pieces of a type in the bag.
int64_t piecesOf(Inventory& inv, uint32_t typeId) {
  int64_t pieces = 0;
  for (const auto& [slot, r] : inv.containers[kBag])
    if (r.typeId == typeId) pieces += r.count;
  return pieces;
}

// Takes from the stacks in slot order, each message carrying what is left in that slot. Taking 5
// from stacks of 3 and 4 reports 0 and then 2. The caller has to check with piecesOf that enough
// is there, as a shortfall is not reported.
void takePieces(Inventory& inv, uint32_t typeId, int16_t pieces, Sent& out) {
  std::vector<int16_t> emptied;
  for (auto& [slot, r] : inv.containers[kBag]) {
    if (pieces == 0) break;
    if (r.typeId != typeId) continue;
    const int16_t taken = std::min(pieces, r.count);
    r.count = static_cast<int16_t>(r.count - taken);
    pieces = static_cast<int16_t>(pieces - taken);
    out.push_back(itemRemoval(kBag, r.serial, slot, r.count));
    // Erased only after the loop, because removing an entry while walking the map would invalidate
    // the iterator in use.
    if (r.count == 0) emptied.push_back(slot);
  }
  for (int16_t slot : emptied) inv.erase(kBag, slot);
}

// The context of one request, holding references, so it must not outlive answerShop's call. In the
// handlers `code` starts as the scripted refusal, and checks run only while it is 0, so a refusal
// overrides them and changes nothing in the inventory.
struct Job {
  Inventory& inv;
  KeptRole& role;
  uint32_t refusal;
  bool layout64;
  Sent& out;
  std::string line;

  void buy(const Bytes& msg, bool equip) {
    // The two purchase messages differ in layout: 24 bytes with the count at 14 and the type at
    // 16, or 31 bytes with the type at 20 and the count at 29.
    const auto npc = at<uint32_t>(msg, 8);
    const auto typeId = at<uint32_t>(msg, equip ? 20 : 16);
    const auto count = at<int16_t>(msg, equip ? 29 : 14);
    const auto found = role.shop.goods.find(typeId);
    uint32_t code = refusal;
    int64_t cost = 0;
    if (code == 0 && (msg.size() != (equip ? 31u : 24u) || count < 1 ||
                      found == role.shop.goods.end() || found->second.equip != equip))
      code = kBadRequest;
    // `found` may be the end iterator when a refusal skipped the lookup's check, so it is read
    // only while the code is 0. Three pieces at 50 cost 150.
    if (code == 0) cost = found->second.price * count;
    // Gold is checked before room, so a buyer lacking both is told about the gold.
    if (code == 0 && inv.purses.gold < cost) code = kShopNoGold;
    if (code == 0 && freeBagSlots(inv) < recordsFor(found->second, count)) code = kShopBagFull;
    line = "shop buy " + text(count) + " of " + text(typeId) + ": code " + text(code);
    // Nothing is paid or stored until every check has passed; the feedback follows the purse and
    // item changes.
    if (code == 0) {
      pay(inv, -cost, layout64, out);
      gain(inv, found->second, count, layout64, out);
    }
    out.push_back(feedback(code, npc));
  }

  void sell(const Bytes& msg) {
    const auto npc = at<uint32_t>(msg, 8);
    const auto n = at<int32_t>(msg, 12);
    uint32_t code = refusal;
    // The range test comes first, so a negative count is never turned into a huge size. Two
    // records need exactly 32 bytes.
    if (code == 0 && (n < 1 || n > kMostSold || msg.size() != 16 + 8 * static_cast<size_t>(n)))
      code = kBadRequest;
    // All records are checked before the first one is removed, so one bad serial refuses the whole
    // sale. The list also catches a serial sent twice, which would otherwise be paid twice.
    std::vector<int64_t> serials;
    int64_t earned = 0;
    for (int32_t i = 0; code == 0 && i < n; ++i) {
      const auto serial = at<int64_t>(msg, 16 + 8 * static_cast<size_t>(i));
      const ItemRecord* r = inv.find(serial);
      const auto price = r ? role.shop.buys.find(r->typeId) : role.shop.buys.end();
      if (!r || r->container != kBag || price == role.shop.buys.end() ||
          std::find(serials.begin(), serials.end(), serial) != serials.end()) {
        code = kBadRequest;
        break;
      }
      serials.push_back(serial);
      // The price is per piece: a stack of 5 at 10 earns 50.
      earned += price->second * r->count;
    }
    line = "shop sale of " + text(n) + (n == 1 ? " record" : " records") + ": code " + text(code);
    if (code == 0) {
      for (int64_t serial : serials) {
        // A copy, because erasing the slot ends the stored record while its slot is still needed.
        const ItemRecord gone = *inv.find(serial);
        out.push_back(itemRemoval(kBag, serial, gone.slot, 0));
        inv.erase(kBag, gone.slot);
      }
      pay(inv, earned, layout64, out);
      line += ", " + text(earned) + " gold";
    }
    out.push_back(feedback(code, npc));
  }

  void repair(const Bytes& msg) {
    uint32_t code = refusal;
    if (code == 0 && msg.size() != 12) code = kBadRequest;
    // An empty set of worn items is reported before a lack of gold. The cost is flat, whatever is
    // worn.
    if (code == 0 && inv.containers[kWorn].empty()) code = kRepairNothing;
    if (code == 0 && inv.purses.gold < role.shop.repairCost) code = kShopNoGold;
    if (code == 0) pay(inv, -role.shop.repairCost, layout64, out);
    out.push_back(coded("NET_SIS_equip_repair", code));
    line = "repair: code " + text(code);
  }

  void produce(const Bytes& msg) {
    const auto formula = at<uint32_t>(msg, 12);
    const auto found = role.shop.formulas.find(formula);
    uint32_t code = refusal;
    if (code == 0 && (msg.size() != 20 || found == role.shop.formulas.end())) code = kBadRequest;
    if (code == 0) {
      const ShopWares& f = found->second;
      // Missing materials and missing gold both give the general bad request code, not the shop's
      // gold code.
      for (const auto& [typeId, count] : f.needs)
        if (piecesOf(inv, typeId) < count) code = kBadRequest;
      if (inv.purses.gold < f.price) code = kBadRequest;
    }
    // Room is counted before the materials go, so a slot they would empty does not help a full
    // bag.
    if (code == 0 && freeBagSlots(inv) < recordsFor(found->second, found->second.count))
      code = kForgeBagFull;
    line = "forging " + text(formula) + ": code " + text(code);
    if (code == 0) {
      const ShopWares& f = found->second;
      // Materials leave first, so the product may land in a slot they just freed.
      for (const auto& [typeId, count] : f.needs) takePieces(inv, typeId, count, out);
      pay(inv, -f.price, layout64, out);
      gain(inv, f, f.count, layout64, out);
    }
    out.push_back(coded("NET_SIS_produce", code));
  }

  void talk(const Bytes& msg) {
    const auto npc = at<uint32_t>(msg, 8);
    const ShopWares& gift = role.shop.gift;
    line = "npc talk with " + text(npc);
    // A talk has no result message: when refused, malformed or without a gift set (type 0), only
    // the trace line tells of it. The gift is not used up, so a later talk gives it again.
    if (refusal != 0 || msg.size() != 12 || gift.typeId == 0) return;
    if (freeBagSlots(inv) < recordsFor(gift, gift.count)) {
      line += ": the bag is full";
      return;
    }
    gain(inv, gift, gift.count, layout64, out);
    line += ": gives " + text(gift.typeId);
  }
};

}  // namespace

bool isShopRequest(const std::string& name) {
  // These names must match the branches of answerShop; one added only here would be taken but get
  // no answer.
  static const std::set<std::string> kRequests = {"NET_SIC_buy_shop_item", "NET_SIC_buy_shop_equip",
                                                  "NET_SIC_sell_to_shop",  "NET_SIC_equip_repair",
                                                  "NET_SIC_produce",       "NET_SIC_npc_talk"};
  return kRequests.contains(name);
}

void answerShop(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  // A role without an inventory gets neither an answer nor a trace line.
  if (!role.inventory) return;
  Job job{*role.inventory, role, refusal, layout64, out, {}};
  if (name == "NET_SIC_buy_shop_item")
    job.buy(msg, false);
  else if (name == "NET_SIC_buy_shop_equip")
    job.buy(msg, true);
  else if (name == "NET_SIC_sell_to_shop")
    job.sell(msg);
  else if (name == "NET_SIC_equip_repair")
    job.repair(msg);
  else if (name == "NET_SIC_produce")
    job.produce(msg);
  else if (name == "NET_SIC_npc_talk")
    job.talk(msg);
  if (!job.line.empty()) lines.push_back(job.line);
}

// `w` starts after the word "shop". `form` is filled in on success too, so the result alone tells
// whether the line is valid.
bool checkShopLine(const std::vector<std::string>& w, std::string& form) {
  const std::string what = w.empty() ? "" : w[0];
  ShopWares wares;
  int64_t v = 0;
  if (what == "goods") {
    form = "shop goods TYPE price P [equip]";
    // readWares treats the price as optional and takes options in any order; the extra tests make
    // it required and put it right after the type.
    return readWares(w, 1, {"price", "equip"}, wares) && w.size() >= 4 && w[2] == "price";
  }
  if (what == "buys") {
    form = "shop buys TYPE price P";
    return w.size() == 4 && readWares(w, 1, {"price"}, wares);
  }
  if (what == "repair") {
    form = "shop repair COST";
    return w.size() == 2 && number(w[1], v) && v >= 0;
  }
  if (what == "formula") {
    form = "shop formula ID makes TYPE [count N] [equip] [gold G] [need TYPE COUNT]...";
    return w.size() >= 4 && positive(w[1], UINT32_MAX, v) && w[2] == "makes" &&
           readWares(w, 3, {"count", "equip", "gold", "need"}, wares);
  }
  if (what == "talk") {
    form = "shop talk gives TYPE [count N] [equip]";
    return w.size() >= 3 && w[1] == "gives" && readWares(w, 2, {"count", "equip"}, wares);
  }
  form = "shop goods|buys|repair|formula|talk ...";
  return false;
}

// Parses the words again and ignores a line that does not parse. It relies on checkShopLine for
// the stricter rules, such as a formula id that fits 32 bits.
void actOnShop(const std::vector<std::string>& w, KeptRole& role, uint32_t, bool, Sent&,
               std::vector<std::string>& lines) {
  if (w.empty()) return;
  ShopDesk& desk = role.shop;
  ShopWares wares;
  int64_t v = 0;
  if (w[0] == "goods" && readWares(w, 1, {"price", "equip"}, wares)) {
    // A later line for the same type replaces the earlier wares, so a scenario can change a price
    // midway.
    desk.goods[wares.typeId] = wares;
    lines.push_back("shop sells " + text(wares.typeId) + " at " + text(wares.price));
  } else if (w[0] == "buys" && readWares(w, 1, {"price"}, wares)) {
    desk.buys[wares.typeId] = wares.price;
    lines.push_back("shop buys " + text(wares.typeId) + " at " + text(wares.price));
  } else if (w[0] == "repair" && w.size() == 2 && number(w[1], v)) {
    desk.repairCost = v;
  } else if (w[0] == "formula" && w.size() >= 4 && number(w[1], v) &&
             readWares(w, 3, {"count", "equip", "gold", "need"}, wares)) {
    desk.formulas[static_cast<uint32_t>(v)] = wares;
    lines.push_back("formula " + text(v) + " makes " + text(wares.typeId));
  } else if (w[0] == "talk" && readWares(w, 2, {"count", "equip"}, wares)) {
    // There is one gift for all npcs; a later line replaces it.
    desk.gift = wares;
  }
}

}  // namespace testserver
