// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldStalls.h"

#include <charconv>
#include <cstring>
#include <set>

#include "platform/engine/Utf.h"
#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// Each entry of a goods list begins with 11 bytes ahead of its item record: the price (8), the
// slot, the item flag and the money type. stallGoodsList fills them by index, so this size and
// those indexes must change together.
constexpr size_t kGoodsHead = 11;
// The same limit holds for the role's own title, for a scenario title and for the field in
// stallTitle. That message's 56 bytes are 16 + 2 * 20, so a new limit needs a new size there.
constexpr size_t kTitleUnits = 20;
constexpr uint8_t kStallLevel = 1;

// The answer to a request that needs nothing but a code: 8 bytes of header and the 4-byte code.
// The argument's type sets how many bytes put writes, so the code has to stay a uint32_t.
Named coded(const char* name, uint32_t code) { return {name, Msg(12).put(8, code).message(name)}; }

// The units of a title up to its zero unit (or the message's end).
std::u16string unitsFrom(const Bytes& msg, size_t from) {
  std::u16string units;
  // Testing i + 1 keeps the second byte inside the message. An odd last byte is left out, and a
  // start beyond the end gives an empty title.
  for (size_t i = from; i + 1 < msg.size(); i += 2) {
    const auto unit = static_cast<char16_t>(msg[i] | (msg[i + 1] << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return units;
}

// A goods line's words after "goods": PLAYER SLOT item|equip SERIAL TYPE
// [count N] price P money M.
struct GoodsLine {
  uint32_t player = 0;
  uint8_t slot = 0;
  StallGoods goods;
};

// Used twice for each line, by checkStallLine as the scenario loads and by actOnStall when the
// step is due, so both hold to the same rules. On false, `line` may be partly filled and must not
// be used.
bool readGoodsLine(const std::vector<std::string>& w, GoodsLine& line) {
  // The numbers are read as 64-bit and tested before they are narrowed. Without that order a slot
  // of 256 would turn into 0 and pass.
  int64_t player = 0, slot = 0, serial = 0, type = 0;
  if (w.size() < 6 || !number(w[1], player) || !number(w[2], slot) || slot < 0 ||
      slot >= kStallSlots || (w[3] != "item" && w[3] != "equip") || !number(w[4], serial) ||
      !number(w[5], type))
    return false;
  line.player = static_cast<uint32_t>(player);
  line.slot = static_cast<uint8_t>(slot);
  line.goods.item.serial = serial;
  line.goods.item.typeId = static_cast<uint32_t>(type);
  line.goods.item.equip = w[3] == "equip";
  line.goods.item.slot = line.slot;
  line.goods.item.ownerId = line.player;
  bool priced = false, money = false;
  // From word 6 on the words come in pairs, in whatever order; a word without its value fails the
  // line. "count 5 price 100 money 0" is read at i = 6, 8 and 10. A count is taken for items only,
  // and a pair given twice leaves its last value.
  for (size_t i = 6; i < w.size(); i += 2) {
    if (i + 1 >= w.size()) return false;
    int64_t v = 0;
    if (!number(w[i + 1], v)) return false;
    if (w[i] == "count" && v >= 1 && v <= 32767 && !line.goods.item.equip)
      line.goods.item.count = static_cast<int16_t>(v);
    else if (w[i] == "price" && v >= 1)
      line.goods.price = v, priced = true;
    else if (w[i] == "money" && v >= 0 && v <= 255)
      line.goods.money = static_cast<uint8_t>(v), money = true;
    else
      return false;
  }
  // Price and money type have to be named, as their defaults of 0 would otherwise pass unnoticed;
  // the count may be left out.
  return priced && money;
}

// Has no condition of its own, so only the scenario's refusal stops it. Starting again keeps the
// goods and title already set.
void startStall(Stall& own, uint32_t refusal, Sent& out, std::string& line) {
  const uint32_t code = refusal;
  if (code == 0) own.started = true;
  out.push_back({"NET_SIS_stall_start", Msg(14)
                                            .put(8, code)
                                            .put<uint8_t>(12, kStallSlots)
                                            .put<uint8_t>(13, kStallLevel)
                                            .message("NET_SIS_stall_start")});
  line = "stall start: code " + text(code);
}

// The request is 26 bytes: serial at 8, price at 16, slot at 24 and money type at 25. The client
// names only the serial; the item's data comes from the role's own bag record.
void setGoods(const Bytes& msg, KeptRole& role, uint32_t refusal, Sent& out, std::string& line) {
  Stall& own = role.stalls.own;
  const auto serial = at<int64_t>(msg, 8);
  const auto price = at<int64_t>(msg, 16);
  const auto slot = at<uint8_t>(msg, 24);
  const auto money = at<uint8_t>(msg, 25);
  const ItemRecord* record = role.inventory ? role.inventory->find(serial) : nullptr;
  uint32_t code = refusal;
  // The size must match exactly, the stall must be started and the item must lie in the bag, not
  // in another container. A slot in use is refused, not overwritten: its goods have to be taken
  // off first.
  if (code == 0 && (msg.size() != 26 || !own.started || !record || record->container != kBag ||
                    slot >= kStallSlots || own.goods.contains(slot) || price < 1))
    code = kBadRequest;
  // The record is copied with its whole count, so that count becomes the count on sale. From here
  // on stall and bag hold separate copies, which a sale in actOnStall has to bring down together.
  if (code == 0) own.goods[slot] = StallGoods{*record, price, money};
  out.push_back(coded("NET_SIS_stall_set_goods", code));
  line = "stall goods " + text(serial) + " at " + text(slot) + " for " + text(price) + ": code " +
         text(code);
}

void unsetGoods(const Bytes& msg, KeptRole& role, uint32_t refusal, Sent& out, std::string& line) {
  const auto slot = at<uint8_t>(msg, 8);
  uint32_t code = refusal;
  if (code == 0 && !role.stalls.own.goods.contains(slot)) code = kBadRequest;
  if (code == 0) role.stalls.own.goods.erase(slot);
  out.push_back(coded("NET_SIS_stall_unset_goods", code));
  line = "stall off " + text(slot) + ": code " + text(code);
}

// unitsFrom stops at the zero unit or at the message's end without telling which, so the size test
// settles it: 3 units need 8 + 2 * (3 + 1) = 16 bytes. A missing zero unit or bytes after it give
// kBadRequest.
void setTitle(const Bytes& msg, KeptRole& role, uint32_t refusal, Sent& out, std::string& line) {
  const std::u16string units = unitsFrom(msg, 8);
  uint32_t code = refusal;
  if (code == 0 &&
      (units.empty() || units.size() > kTitleUnits || msg.size() != 8 + 2 * (units.size() + 1)))
    code = kBadRequest;
  if (code == 0) role.stalls.own.title = units;
  out.push_back(coded("NET_SIS_stall_set_title", code));
  line =
      "stall title of " + text(static_cast<int64_t>(units.size())) + " units: code " + text(code);
}

void finish(KeptRole& role, uint32_t roleId, uint32_t refusal, Sent& out, std::string& line) {
  Stall& own = role.stalls.own;
  uint32_t code = refusal;
  // A stall opens only after a start and with goods on it. Until `open` is set, scenario players
  // cannot buy from it and title queries do not find it.
  if (code == 0 && (!own.started || own.goods.empty())) code = kBadRequest;
  if (code == 0) own.open = true;
  out.push_back({"NET_SIS_stall_set_finish", Msg(17)
                                                 .put(8, code)
                                                 .put(12, roleId)
                                                 .put<uint8_t>(16, kStallLevel)
                                                 .message("NET_SIS_stall_set_finish")});
  line = "stall open: code " + text(code);
}

void close(KeptRole& role, uint32_t roleId, uint32_t refusal, Sent& out, std::string& line) {
  uint32_t code = refusal;
  if (code == 0 && !role.stalls.own.started) code = kBadRequest;
  // Replacing the whole stall also drops its title, goods and sold-out list, so the next one
  // starts from nothing. The bag needs no change, as each sale has already lowered its record.
  if (code == 0) role.stalls.own = Stall{};
  out.push_back(stallClose(code, roleId));
  line = "stall close: code " + text(code);
}

// Serves both the goods on sale and the sold-out list, which differ only in the map they read and
// in the message name. The seller is looked up among the scenario's players, not in the role's own
// stall.
void listGoods(const Bytes& msg, KeptRole& role, uint32_t refusal, bool soldOut, bool layout64,
               Sent& out, std::string& line) {
  const auto seller = at<uint32_t>(msg, 8);
  const auto found = role.stalls.players.find(seller);
  uint32_t code = refusal;
  if (code == 0 && (found == role.stalls.players.end() || !found->second.open)) code = kBadRequest;
  // Stands in for the goods when the code is not 0, since `found` may then be the end iterator and
  // must not be followed. Both choices are existing maps, so `goods` refers to one of them without
  // a copy.
  static const std::map<uint8_t, StallGoods> kNothing;
  const auto& goods =
      code != 0 ? kNothing : (soldOut ? found->second.soldOut : found->second.goods);
  out.push_back(stallGoodsList(code, seller, goods, soldOut, layout64));
  line = std::string(soldOut ? "stall sold out of " : "stall goods of ") + text(seller) + ": " +
         text(static_cast<int64_t>(goods.size())) + " entries, code " + text(code);
}

// The request is 35 bytes, of which those up to the slot at 30 are read. Everything is checked
// before the answer is queued, and the stall changes only after a code of 0.
void buy(const Bytes& msg, KeptRole& role, uint32_t refusal, Sent& out, std::string& line) {
  const auto serial = at<int64_t>(msg, 8);
  const auto price = at<int64_t>(msg, 16);
  const auto seller = at<uint32_t>(msg, 24);
  const auto num = at<int16_t>(msg, 28);
  const auto slot = at<uint8_t>(msg, 30);
  uint32_t code = refusal;
  Stall* stall = nullptr;
  if (const auto found = role.stalls.players.find(seller); found != role.stalls.players.end())
    stall = &found->second;
  StallGoods* goods = nullptr;
  // The slot is looked for first because operator[] would add empty goods to the player's stall
  // for an unknown one.
  if (stall && stall->open && stall->goods.contains(slot)) goods = &stall->goods[slot];
  // Serial and price must equal what the slot holds now, so a request made from an outdated list
  // is turned down. The count must be 1 up to what is left.
  if (code == 0 && (msg.size() != 35 || !goods || goods->item.serial != serial ||
                    goods->price != price || num < 1 || num > goods->item.count))
    code = kBadRequest;
  out.push_back(coded("NET_SIS_stall_buy", code));
  line = "stall buy " + text(num) + " of " + text(serial) + " from " + text(seller) + ": code " +
         text(code);
  if (code != 0) return;
  goods->item.count = static_cast<int16_t>(goods->item.count - num);
  out.push_back(stallRefresh(seller, goods->item.count, slot));
  if (goods->item.count == 0) {
    // `goods` points into the map entry, so the copy to the sold-out list has to come before the
    // erase. The count in that copy is already 0.
    stall->soldOut[slot] = *goods;
    stall->goods.erase(slot);
  }
}

void titles(const Bytes& msg, KeptRole& role, uint32_t roleId, Sent& out, std::string& line) {
  const auto n = at<int32_t>(msg, 8);
  // n is tested before its cast to size_t, where a negative number would become huge. The size
  // must fit the count exactly: 3 ids make 12 + 4 * 3 = 24 bytes. A bad query is only traced, as
  // no answer goes out.
  if (n < 1 || n > 50 || msg.size() != 12 + 4 * static_cast<size_t>(n)) {
    line = "stall titles: a bad query of " + text(n);
    return;
  }
  int known = 0;
  for (int32_t i = 0; i < n; ++i) {
    const auto id = at<uint32_t>(msg, 12 + 4 * static_cast<size_t>(i));
    const Stall* stall = nullptr;
    // The role may ask about itself, and its own stall is kept apart from the players' map.
    if (id == roleId)
      stall = &role.stalls.own;
    else if (const auto found = role.stalls.players.find(id); found != role.stalls.players.end())
      stall = &found->second;
    if (stall && stall->open) {
      out.push_back(stallTitle(0, id, stall->title));
      ++known;
    } else {
      out.push_back(stallTitle(kBadRequest, id, u""));
    }
  }
  line = "stall titles: " + text(n) + " asked, " + text(known) + " open";
}

}  // namespace

// These names and the branches of answerStall have to match: a name listed here without a branch
// there would be taken as a stall request and get neither an answer nor a trace.
bool isStallRequest(const std::string& name) {
  static const std::set<std::string> kRequests = {
      "NET_SIC_stall_start",     "NET_SIC_stall_set_goods",    "NET_SIC_stall_unset_goods",
      "NET_SIC_stall_set_title", "NET_SIC_stall_set_finish",   "NET_SIC_stall_close",
      "NET_SIC_stall_get",       "NET_SIC_stall_sell_log_get", "NET_SIC_stall_buy",
      "NET_SIC_stall_get_title"};
  return kRequests.contains(name);
}

// The handlers that are given `refusal` use it as their first code. They run their own checks only
// while it is 0, change the stalls only if it is still 0 after them, and queue an answer with the
// code in either case. A new handler should keep that order, so that a refused request leaves the
// state as it was.
void answerStall(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  std::string line;
  if (name == "NET_SIC_stall_start")
    startStall(role.stalls.own, refusal, out, line);
  else if (name == "NET_SIC_stall_set_goods")
    setGoods(msg, role, refusal, out, line);
  else if (name == "NET_SIC_stall_unset_goods")
    unsetGoods(msg, role, refusal, out, line);
  else if (name == "NET_SIC_stall_set_title")
    setTitle(msg, role, refusal, out, line);
  else if (name == "NET_SIC_stall_set_finish")
    finish(role, roleId, refusal, out, line);
  else if (name == "NET_SIC_stall_close")
    close(role, roleId, refusal, out, line);
  else if (name == "NET_SIC_stall_get")
    listGoods(msg, role, refusal, false, layout64, out, line);
  else if (name == "NET_SIC_stall_sell_log_get")
    listGoods(msg, role, refusal, true, layout64, out, line);
  else if (name == "NET_SIC_stall_buy")
    buy(msg, role, refusal, out, line);
  else if (name == "NET_SIC_stall_get_title")
    titles(msg, role, roleId, out, line);
  if (!line.empty()) lines.push_back(line);
}

// The values read here are thrown away; the point is that actOnStall can later use the words
// without testing them again. `form` is set before the test in each branch, so it is ready when
// the line fails.
bool checkStallLine(const std::vector<std::string>& w, std::string& form) {
  int64_t v = 0;
  const std::string what = w.empty() ? "" : w[0];
  if (what == "open") {
    std::u16string units;
    std::string title;
    // The words are put back together with one space between them, so the 20 units include those
    // spaces. The limit is tested after the conversion to UTF-16: a character outside the basic
    // plane counts as two units.
    for (size_t i = 2; i < w.size(); ++i) title += (i > 2 ? " " : "") + w[i];
    form = "stall open PLAYER TITLE, a title of 1 to 20 units";
    return w.size() >= 3 && number(w[1], v) && engine::utf8ToUtf16(title, units) &&
           !units.empty() && units.size() <= kTitleUnits;
  }
  if (what == "goods") {
    GoodsLine line;
    form =
        "stall goods PLAYER SLOT item|equip SERIAL TYPE [count N] price P money M, a slot "
        "below 32";
    return readGoodsLine(w, line);
  }
  if (what == "close") {
    form = "stall close PLAYER";
    return w.size() == 2 && number(w[1], v);
  }
  if (what == "buy") {
    int64_t slot = 0, count = 0, h = 0, m = 0, s = 0;
    form = "stall buy PLAYER SLOT COUNT [time H M S]";
    // Either 4 words, or 8 with "time" as the fifth; nothing between. The count stays within
    // int16_t, as actOnStall narrows it for the sale message.
    return (w.size() == 4 || (w.size() == 8 && w[4] == "time" && number(w[5], h) &&
                              number(w[6], m) && number(w[7], s))) &&
           number(w[1], v) && number(w[2], slot) && slot >= 0 && slot < kStallSlots &&
           number(w[3], count) && count >= 1 && count <= 32767;
  }
  form = "stall open|goods|close|buy ...";
  return false;
}

void actOnStall(const std::vector<std::string>& w, KeptRole& role, uint32_t roleId, bool, Sent& out,
                std::vector<std::string>& lines) {
  int64_t player = 0;
  if (w.size() < 2 || !number(w[1], player)) return;
  const auto id = static_cast<uint32_t>(player);
  if (w[0] == "open") {
    std::string title;
    for (size_t i = 2; i < w.size(); ++i) title += (i > 2 ? " " : "") + w[i];
    // operator[] makes the stall when the id is new and otherwise keeps what is there, so goods
    // lines may come before or after the open line. Goods alone do not open a stall.
    Stall& stall = role.stalls.players[id];
    engine::utf8ToUtf16(title, stall.title);
    stall.started = stall.open = true;
    lines.push_back("stall of " + text(id) + " opens");
  } else if (w[0] == "goods") {
    GoodsLine line;
    if (!readGoodsLine(w, line)) return;
    // Goods for a slot in use replace the old ones, unlike the role's own request, which is
    // refused in that case.
    role.stalls.players[id].goods[line.slot] = line.goods;
    lines.push_back("stall of " + text(id) + " offers " + text(line.goods.item.serial) + " at " +
                    text(line.slot));
  } else if (w[0] == "close") {
    // An unknown id erases nothing, yet the close message still goes to the role.
    role.stalls.players.erase(id);
    out.push_back(stallClose(0, id));
    lines.push_back("stall of " + text(id) + " closes");
  } else if (w[0] == "buy") {
    int64_t slot = 0, count = 0, h = 0, m = 0, s = 0;
    number(w[2], slot);
    number(w[3], count);
    if (w.size() == 8) number(w[5], h), number(w[6], m), number(w[7], s);
    Stall& own = role.stalls.own;
    const auto at = own.goods.find(static_cast<uint8_t>(slot));
    // Too few left counts as nothing there: no part of the order is sold and no message goes out,
    // only the trace.
    if (!own.open || at == own.goods.end() || at->second.item.count < count) {
      lines.push_back("stall buy by " + text(id) + ": nothing at " + text(slot));
      return;
    }
    StallGoods& goods = at->second;
    goods.item.count = static_cast<int16_t>(goods.item.count - count);
    // Minute and second take six bits each, below the hour: 12 30 5 gives 12 * 4096 + 30 * 64 + 5
    // = 51077.
    const auto packed = static_cast<uint32_t>((h << 12) | (m << 6) | s);
    out.push_back(stallSale(id, packed, goods.item.typeId, static_cast<int16_t>(count), goods.price,
                            goods.money));
    out.push_back(stallRefresh(roleId, goods.item.count, static_cast<uint8_t>(slot)));
    if (role.inventory) {
      // The stall's goods are a copy, so the bag's record is found by serial and given the same
      // count: 5 on sale less 2 bought leaves 3 in both. If the record is no longer there, the
      // sale stands and the bag messages are skipped.
      if (ItemRecord* record = role.inventory->find(goods.item.serial)) {
        record->count = goods.item.count;
        // Taken out of the record before the erase below, so nothing is read through the pointer
        // once the record may be gone.
        const int16_t bagSlot = record->slot;
        out.push_back(itemRemoval(kBag, goods.item.serial, bagSlot, goods.item.count));
        if (goods.item.count == 0) role.inventory->erase(kBag, bagSlot);
      }
    }
    lines.push_back("stall buy by " + text(id) + ": " + text(count) + " at " + text(slot) + ", " +
                    text(goods.item.count) + " left");
    if (goods.item.count == 0) {
      // `goods` refers into own.goods, so the trace and the copy to the sold-out list must both
      // come before the erase.
      own.soldOut[static_cast<uint8_t>(slot)] = goods;
      own.goods.erase(at);
    }
  }
}

// The code is at 8, the seller at 12, the number of entries at 16, and the entries follow from 17.
// Each is the 11-byte head and an item record, whose form depends on the layout. An empty map
// gives just the 17 bytes with a count of 0.
Named stallGoodsList(uint32_t code, uint32_t seller, const std::map<uint8_t, StallGoods>& goods,
                     bool soldOut, bool layout64) {
  const char* name =
      soldOut ? (layout64 ? "NET_SIS_stall_sell_log_get_ex" : "NET_SIS_stall_sell_log_get")
              : (layout64 ? "NET_SIS_stall_get_ex" : "NET_SIS_stall_get");
  Bytes entries;
  for (const auto& [slot, g] : goods) {
    // A copy, so that setting the count to 0 for the sold-out list does not touch the stall.
    ItemRecord item = g.item;
    if (soldOut) item.count = 0;
    Bytes head(kGoodsHead, 0);
    std::memcpy(head.data(), &g.price, sizeof g.price);
    head[8] = slot;
    // The flag is the reverse of `equip`: 1 for an item, 0 for equipment.
    head[9] = item.equip ? 0 : 1;
    head[10] = g.money;
    const Bytes record = itemRecord(item, layout64);
    entries.insert(entries.end(), head.begin(), head.end());
    entries.insert(entries.end(), record.begin(), record.end());
  }
  Msg m(17 + entries.size());
  m.put(8, code).put(12, seller).put<uint8_t>(16, static_cast<uint8_t>(goods.size()));
  if (!entries.empty()) m.bytes(17, entries);
  return {name, m.message(name)};
}

// Serves both as the answer to the role's own close request and, with code 0, as the news that a
// scenario player's stall has closed.
Named stallClose(uint32_t code, uint32_t owner) {
  return {"NET_SIS_stall_close",
          Msg(16).put(8, code).put(12, owner).message("NET_SIS_stall_close")};
}

// The fields are packed without gaps: the 2-byte count at 20 puts the 8-byte price at 22, and the
// money type at 30 ends the 31 bytes. The types of the parameters fix these widths.
Named stallSale(uint32_t buyer, uint32_t packedTime, uint32_t typeId, int16_t count, int64_t price,
                uint8_t money) {
  return {"NET_SIS_stall_buy_message", Msg(31)
                                           .put(8, buyer)
                                           .put(12, packedTime)
                                           .put(16, typeId)
                                           .put(20, count)
                                           .put(22, price)
                                           .put(30, money)
                                           .message("NET_SIS_stall_buy_message")};
}

// Carries the count left, not the count bought, so 0 tells that the slot is sold out.
Named stallRefresh(uint32_t seller, int16_t left, uint8_t slot) {
  return {"NET_SIS_stall_buy_refresh",
          Msg(15).put(8, seller).put(12, left).put(14, slot).message("NET_SIS_stall_buy_refresh")};
}

Named stallTitle(uint32_t code, uint32_t owner, const std::u16string& title) {
  Fields m(56);
  m.put(8, code).put(12, owner);
  // A longer title is cut at 20 units. One of exactly 20 fills the field up to byte 56 and leaves
  // no room for a zero unit.
  for (size_t i = 0; i < title.size() && i < kTitleUnits; ++i)
    m.put<uint16_t>(16 + 2 * i, title[i]);
  return {"NET_SIS_stall_get_title", m.message("NET_SIS_stall_get_title")};
}

}  // namespace testserver
