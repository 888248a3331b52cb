// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldConsign.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"

namespace testserver {
namespace {

using Msg = Fields;

// Plays the consignment market for one role, with role.consign.goods as the list of what is on
// offer. answerConsign() either lists that desk in batches or runs an add, withdrawal or purchase,
// which moves records between the desk and the role's inventory and queues the messages that tell
// of it. Scenario lines change the same desk or send prices, errors and auction pages;
// checkConsignLine() and actOnConsign() share one parser, so they accept the same lines. The
// layout64 flag runs through the market messages and picks their names, price width and record
// size.
constexpr size_t kPriceEntry = 28;
// Four bytes more than kPriceEntry, because the price at 16 grows from 4 to 8 bytes and moves the
// time from 20 to 24.
constexpr size_t kPriceEntry64 = 32;
constexpr size_t kAuctionHead = 300;
// Bytes of an auction entry that stand before its item record.
constexpr size_t kAuctionPrice = 80;

// Copies the bytes because fields may be unaligned, such as the price at 22. It does no bounds
// test: answerConsign() compares the message with requestSize() before the functions that use it
// run.
template <class T>
T read(const Bytes& msg, size_t at) {
  T value{};
  std::memcpy(&value, msg.data() + at, sizeof value);
  return value;
}

// Takes digits with an optional minus in front; "", "-" and "+5" fail. This is stricter than
// strtoll(), which would skip leading blanks and stop quietly at the first odd character.
bool isNumber(const std::string& word) {
  if (word.empty()) return false;
  const size_t start = word[0] == '-' ? 1 : 0;
  return start < word.size() && std::all_of(word.begin() + static_cast<long>(start), word.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
}

// One scenario line, read word by word.
class LineReader {
 public:
  // Keeps a reference to the words, so they must outlive the reader.
  LineReader(const std::vector<std::string>& words, uint32_t roleId)
      : m_words(words), m_roleId(roleId) {}
  bool end() const { return m_at == m_words.size(); }
  // Moves on only when the word matches, so callers can try one keyword after another at the same
  // place.
  bool keyword(const char* word) {
    if (end() || m_words[m_at] != word) return false;
    ++m_at;
    return true;
  }
  template <class T>
  bool number(T& out) {
    if (end() || !isNumber(m_words[m_at])) return false;
    // strtoll() reports a value out of range through errno alone, so it is cleared first. On
    // failure neither the position nor `out` changes.
    errno = 0;
    const long long value = std::strtoll(m_words[m_at].c_str(), nullptr, 10);
    if (errno != 0) return false;
    out = static_cast<T>(value);
    ++m_at;
    return true;
  }
  // An id, or `role` for the connection's.
  bool who(uint32_t& out) {
    if (keyword("role")) {
      out = m_roleId;
      return true;
    }
    return number(out);
  }

 private:
  const std::vector<std::string>& m_words;
  uint32_t m_roleId;
  size_t m_at = 0;
};

// The optional words after a market line's price, in any order.
bool goodsOptions(LineReader& r, Consigned& g, bool withRecord) {
  // Runs to the end of the line, so an unknown word or a missing value fails the whole line; when
  // an option is repeated, the last one counts.
  while (!r.end()) {
    int32_t count = 0;
    // `count` and `equip` belong to the item record, which a price line does not have, so there
    // they fail as unknown words.
    if (withRecord && r.keyword("count")) {
      // The record holds its count in 16 signed bits, so the limit is tested before the cast
      // below.
      if (!r.number(count) || count < 1 || count > INT16_MAX) return false;
      g.item.count = static_cast<int16_t>(count);
    } else if (r.keyword("seller")) {
      if (!r.who(g.seller)) return false;
    } else if (r.keyword("pay")) {
      if (!r.number(g.payType)) return false;
    } else if (r.keyword("time")) {
      if (!r.number(g.time)) return false;
    } else if (withRecord && r.keyword("equip")) {
      g.item.equip = true;
    } else {
      return false;
    }
  }
  return true;
}

// One parsed scenario line. `kind` tells which fields mean something: goods for Goods and Price,
// opType and code for the two errors, the rest for Auction. An empty `count` means the line gave
// none.
struct Line {
  enum Kind { Goods, Price, Error, Auction, AuctionError } kind = Goods;
  Consigned goods;
  uint32_t opType = 0;
  uint32_t code = 0;
  std::vector<AuctionEntry> entries;
  uint32_t total = 0;
  std::optional<uint32_t> count;
};

constexpr const char* kForm =
    "consign goods SERIAL TYPE price P [count N] [seller ID|role] [pay N] [time T] [equip], "
    "consign price SERIAL price P [seller ID|role] [pay N] [time T], consign error OP CODE, "
    "consign auction total N [count C] (item|equip SERIAL TYPE [price P])..., "
    "consign auctionerror OP CODE";

// Reads the total, an optional count, then entries up to the end of the line; a page with no
// entries is accepted.
bool readAuction(LineReader& r, Line& line) {
  if (!r.keyword("total") || !r.number(line.total)) return false;
  if (r.keyword("count")) {
    uint32_t count = 0;
    if (!r.number(count)) return false;
    line.count = count;
  }
  while (!r.end()) {
    AuctionEntry e;
    // An entry opens with `equip` or `item`. A matched `equip` is already consumed, so `item` is
    // tried only when it was not there.
    e.item.equip = r.keyword("equip");
    if (!e.item.equip && !r.keyword("item")) return false;
    if (!r.number(e.item.serial) || e.item.serial <= 0 || !r.number(e.item.typeId)) return false;
    // The price when the entry names none; the word `price` without a number after it fails the
    // line.
    e.price = 100;
    if (r.keyword("price") && !r.number(e.price)) return false;
    line.entries.push_back(e);
  }
  return true;
}

// Parses any of the five kinds. On false `line` may be partly filled, so callers must drop it.
bool readLine(const std::vector<std::string>& words, uint32_t roleId, Line& line) {
  LineReader r(words, roleId);
  if (r.keyword("goods")) {
    line.kind = Line::Goods;
    Consigned& g = line.goods;
    // The connection's role is the seller unless a `seller` option read later overwrites it.
    g.seller = roleId;
    g.item.container = kConsignment;
    return r.number(g.item.serial) && g.item.serial > 0 && r.number(g.item.typeId) &&
           g.item.typeId != 0 && r.keyword("price") && r.number(g.price) &&
           goodsOptions(r, g, true);
  }
  if (r.keyword("price")) {
    line.kind = Line::Price;
    Consigned& g = line.goods;
    g.seller = roleId;
    return r.number(g.item.serial) && g.item.serial > 0 && r.keyword("price") &&
           r.number(g.price) && goodsOptions(r, g, false);
  }
  // The result is kept because keyword() consumes the word, and a second look for `error` would no
  // longer find it.
  const bool error = r.keyword("error");
  if (error || r.keyword("auctionerror")) {
    line.kind = error ? Line::Error : Line::AuctionError;
    return r.number(line.opType) && r.number(line.code) && r.end();
  }
  if (r.keyword("auction")) {
    line.kind = Line::Auction;
    return readAuction(r, line);
  }
  return false;
}

// Gives end() when the serial is not on the desk, and the first match when it is there twice.
// Adding to or erasing from the desk makes the iterator invalid.
std::vector<Consigned>::iterator findGoods(ConsignDesk& desk, int64_t serial) {
  return std::find_if(desk.goods.begin(), desk.goods.end(),
                      [serial](const Consigned& g) { return g.item.serial == serial; });
}

// The first slot of the bag no record holds; -1 when it is full.
int16_t freeBagSlot(Inventory& inventory) {
  for (int16_t slot = 0; slot < inventory.capacity(kBag); ++slot)
    if (!inventory.at(kBag, slot)) return slot;
  return -1;
}

// The record into the bag's first free slot, announced; false when full.
bool intoBag(ItemRecord item, Inventory& inventory, uint32_t roleId, bool layout64, Sent& out) {
  // Looks for room before changing anything, so false means that neither the inventory nor `out`
  // was touched. The item is a copy, as its container, slot and owner are rewritten.
  const int16_t slot = freeBagSlot(inventory);
  if (slot < 0) return false;
  item.container = kBag;
  item.slot = slot;
  item.ownerId = roleId;
  inventory.store(item);
  out.push_back(newRecord(item, false, layout64));
  return true;
}

// Each answer: the code of a failure (0: done) and what to trace.
uint32_t addGoods(const Bytes& msg, KeptRole& role, uint32_t roleId, bool layout64, Sent& out,
                  std::string& line) {
  const auto serial = read<int64_t>(msg, 8);
  Consigned g;
  g.seller = roleId;
  g.payType = read<uint16_t>(msg, 20);
  // The message's size tells the two add requests apart: a 4-byte price at 22 ends at 26, an
  // 8-byte one at 30.
  g.price = msg.size() >= 30 ? read<int64_t>(msg, 22) : read<uint32_t>(msg, 22);
  ItemRecord* held = role.inventory ? role.inventory->find(serial) : nullptr;
  if (!held || held->container == kConsignment) return kConsignNoItem;
  // The record is copied before erase(), since `held` points into the inventory, and the old
  // container and slot are still needed for the removal message.
  g.item = *held;
  role.inventory->erase(held->container, held->slot);
  out.push_back(itemRemoval(g.item.container, serial, g.item.slot, 0));
  // The place changes only after the removal was written with the old one. The price goes out
  // ahead of the record that appears in the consignment container.
  g.item.container = kConsignment;
  g.item.slot = 0;
  role.consign.goods.push_back(g);
  out.push_back(singlePrice(g, layout64));
  out.push_back(newRecord(g.item, false, layout64));
  line = "consigned " + std::to_string(serial) + " at " + std::to_string(g.price);
  return 0;
}

// Makes its three checks before the first change, so a refusal leaves desk, bag and `out` as they
// were.
uint32_t withdrawGoods(const Bytes& msg, KeptRole& role, uint32_t roleId, bool layout64, Sent& out,
                       std::string& line) {
  const auto serial = read<int64_t>(msg, 8);
  const auto at = findGoods(role.consign, serial);
  if (at == role.consign.goods.end()) return kConsignNoItem;
  if (at->seller != roleId) return kConsignNotYours;
  if (!role.inventory || freeBagSlot(*role.inventory) < 0) return kConsignBagFull;
  // Copied out because erase() destroys the entry that `at` refers to.
  const ItemRecord item = at->item;
  role.consign.goods.erase(at);
  out.push_back(itemRemoval(kConsignment, serial, item.slot, 0));
  // The result can be ignored, as a free slot was found above and nothing has filled it since.
  intoBag(item, *role.inventory, roleId, layout64, out);
  line = "withdrawn " + std::to_string(serial);
  return 0;
}

uint32_t buyGoods(const Bytes& msg, KeptRole& role, uint32_t roleId, bool layout64, Sent& out,
                  std::string& line) {
  const auto serial = read<int64_t>(msg, 8);
  const auto count = read<uint32_t>(msg, 16);
  const auto at = findGoods(role.consign, serial);
  if (at == role.consign.goods.end()) return kConsignNoItem;
  // An entry with a count of 0 is sold as a single piece, hence the lower bound of 1.
  if (count == 0 || count > static_cast<uint32_t>(std::max<int16_t>(at->item.count, 1)))
    return kConsignBuyCount;
  if (!role.inventory || freeBagSlot(*role.inventory) < 0) return kConsignBagFull;
  ItemRecord bought = at->item;
  // The purchase must not share the serial of what stays on the desk, so it gets at least serial +
  // 1: if newSerial() gives 50 and the offer is 80, the bought record is 81.
  bought.serial = std::max(role.inventory->newSerial(), serial + 1);
  bought.count = static_cast<int16_t>(count);
  // Buying 2 of 5 leaves 3 on offer. An entry with count 0 drops to -1 after one purchase and is
  // erased below, as is equipment whatever its count.
  at->item.count = static_cast<int16_t>(at->item.count - static_cast<int16_t>(count));
  if (at->item.count < 1 || at->item.equip) role.consign.goods.erase(at);
  intoBag(bought, *role.inventory, roleId, layout64, out);
  line = "bought " + std::to_string(count) + " of " + std::to_string(serial);
  return 0;
}

// The least size of each request, up to the end of its last field; the final 24 is for the
// purchase, whose name is not tested.
size_t requestSize(const std::string& name) {
  if (name == "NET_JM_CIS_ADD_ITEM_EX") return 30;
  if (name == "NET_JM_CIS_ADD_ITEM") return 26;
  return name == "NET_JM_CIS_DELETE_ITEM" ? 20 : 24;
}

}  // namespace

// Splits the desk into messages of kConsignPrices entries each. They have one fixed size, so a
// part-filled last batch is as long as a full one.
std::vector<Named> priceBatches(const std::vector<Consigned>& goods, bool layout64) {
  const char* name = layout64 ? "NET_JM_SIC_GET_PRICE_EX" : "NET_JM_SIC_GET_PRICE";
  const size_t entry = layout64 ? kPriceEntry64 : kPriceEntry;
  std::vector<Named> out;
  size_t next = 0;
  // The body runs at least once, so an empty desk still gives one message, with the last-batch
  // byte at 8 set to 1.
  do {
    const size_t end = std::min(goods.size(), next + kConsignPrices);
    Msg m(9 + kConsignPrices * entry);
    m.put<uint8_t>(8, end == goods.size() ? 1 : 0);
    for (size_t i = next; i < end; ++i) {
      const Consigned& g = goods[i];
      // Entries start at 9, right behind that byte: the second one is at 37 in the short layout
      // and at 41 in the long one.
      const size_t at = 9 + (i - next) * entry;
      m.put(at, g.item.serial).put(at + 8, g.seller).put(at + 12, g.payType);
      if (layout64)
        m.put(at + 16, g.price).put(at + 24, g.time);
      else
        m.put(at + 16, static_cast<uint32_t>(g.price)).put(at + 20, g.time);
    }
    out.emplace_back(name, m.message(name));
    next = end;
  } while (next < goods.size());
  return out;
}

// Sends ordinary items first and equipment after, in messages of their own, as their records
// differ in size. Unlike the prices, a kind with no goods gives no message and there is no
// last-batch byte.
std::vector<Named> goodsBatches(const std::vector<Consigned>& goods, bool layout64) {
  std::vector<Named> out;
  for (const bool equip : {false, true}) {
    const char* name =
        equip ? (layout64 ? "NET_JM_SIC_GET_EQUIP_EX" : "NET_JM_SIC_GET_EQUIP")
              : (layout64 ? "NET_JM_SIC_GET_NORMAL_ITEM_EX" : "NET_JM_SIC_GET_NORMAL_ITEM");
    const size_t record =
        equip ? (layout64 ? kEquipSize64 : kEquipSize) : (layout64 ? kItemSize64 : kItemSize);
    // Points into `goods`, which must not change while the batches are built.
    std::vector<const ItemRecord*> kind;
    for (const Consigned& g : goods)
      if (g.item.equip == equip) kind.push_back(&g.item);
    for (size_t next = 0; next < kind.size(); next += kConsignGoods) {
      Msg m(8 + kConsignGoods * record);
      for (size_t i = next; i < std::min(kind.size(), next + kConsignGoods); ++i)
        m.bytes(8 + (i - next) * record, itemRecord(*kind[i], layout64));
      out.emplace_back(name, m.message(name));
    }
  }
  return out;
}

// Holds the fields of one priceBatches() entry directly behind the 8-byte header, so the sizes are
// 8 + 28 = 36 and 8 + 32 = 40.
Named singlePrice(const Consigned& g, bool layout64) {
  const char* name =
      layout64 ? "NET_JM_SIC_UPDATA_SINGE_PRICE_EX" : "NET_JM_SIC_UPDATA_SINGE_PRICE";
  Msg m(layout64 ? 40 : 36);
  m.put(8, g.item.serial).put(16, g.seller).put(20, g.payType);
  if (layout64)
    m.put(24, g.price).put(32, g.time);
  else
    m.put(24, static_cast<uint32_t>(g.price)).put(28, g.time);
  return {name, m.message(name)};
}

// Both values take 4 bytes behind the header, the operation at 8 and the code at 12.
// auctionError() has the same layout under another name.
Named consignError(uint32_t opType, uint32_t code) {
  return {"NET_JM_SIC_ERROR", Msg(16).put(8, opType).put(12, code).message("NET_JM_SIC_ERROR")};
}

Named auctionError(uint32_t opType, uint32_t code) {
  return {"NET_PM_SIC_ERROR", Msg(16).put(8, opType).put(12, code).message("NET_PM_SIC_ERROR")};
}

// Walks the entries twice, first to add up the size and then to write, because item and equipment
// records differ in length. Records are in the 64-bit layout here, without a choice.
Named auctionPage(const std::vector<AuctionEntry>& entries, uint32_t totalCount, uint32_t count) {
  size_t size = kAuctionHead;
  for (const AuctionEntry& e : entries)
    size += kAuctionPrice + (e.item.equip ? kEquipSize64 : kItemSize64);
  Msg m(size);
  m.put<uint32_t>(28, static_cast<uint32_t>(entries.size()))  // the page size asked
      .put(292, totalCount)
      .put(296, count);
  size_t at = kAuctionHead;
  for (const AuctionEntry& e : entries) {
    m.put(at, e.item.serial)
        .put(at + 8, e.seller)
        .put(at + 12, uint32_t{0xFFFFFFFF})  // no bid
        .put(at + 16, uint32_t{1})
        .put(at + 28, e.guild);
    // Writes the one price into four 8-byte fields, at 32, 40, 48 and 56 from the entry's start.
    for (size_t price = 32; price < 64; price += 8) m.put(at + price, e.price);
    const Bytes record = itemRecord(e.item, true);
    m.bytes(at + kAuctionPrice, record);
    // Steps by the record's real length, which has to agree with the sizes summed up above.
    at += kAuctionPrice + record.size();
  }
  return {"NET_PM_SIC_GET_ITEM_EX", m.message("NET_PM_SIC_GET_ITEM_EX")};
}

bool isConsignRequest(const std::string& name) {
  return std::any_of(std::begin(kConsignRequests), std::end(kConsignRequests),
                     [&name](const char* request) { return name == request; });
}

// Handles the two listing requests first, which ignore `refusal`, then the three that change the
// desk. Names should have passed isConsignRequest(): one that is neither a listing, an add nor a
// delete is treated as a purchase.
void answerConsign(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                   uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  if (name == "NET_JM_CIS_ASK_JM_PRICE" || name == "NET_JM_CIS_ASK_JM_ITEM") {
    const bool prices = name == "NET_JM_CIS_ASK_JM_PRICE";
    const std::vector<Named> batches = prices ? priceBatches(role.consign.goods, layout64)
                                              : goodsBatches(role.consign.goods, layout64);
    out.insert(out.end(), batches.begin(), batches.end());
    lines.push_back(std::string(prices ? "market prices: " : "market goods: ") +
                    std::to_string(role.consign.goods.size()) + " in " +
                    std::to_string(batches.size()) + " batches");
    return;
  }
  const bool add = name == "NET_JM_CIS_ADD_ITEM" || name == "NET_JM_CIS_ADD_ITEM_EX";
  const uint32_t opType = add                                ? kConsignAdd
                          : name == "NET_JM_CIS_DELETE_ITEM" ? kConsignDelete
                                                             : kConsignBuy;
  const size_t needed = requestSize(name);
  std::string line;
  // A scripted refusal comes first and keeps the operation from running at all. After it a message
  // that is too short is answered like a missing item, before any field is read.
  uint32_t code = refusal;
  if (code == 0 && msg.size() < needed) code = kConsignNoItem;
  if (code == 0) {
    Sent done;
    // Each of these returns its failure code before it queues a message, so an error below does
    // not follow half an operation.
    code = add                        ? addGoods(msg, role, roleId, layout64, done, line)
           : opType == kConsignDelete ? withdrawGoods(msg, role, roleId, layout64, done, line)
                                      : buyGoods(msg, role, roleId, layout64, done, line);
    out.insert(out.end(), done.begin(), done.end());
  }
  if (code != 0) {
    out.push_back(consignError(opType, code));
    line = name + " refused: " + std::to_string(code);
  }
  lines.push_back(line);
}

// Parses with role id 0, since the id only fills in the seller and has no part in whether a line
// is accepted. `form` is written on failure alone.
bool checkConsignLine(const std::vector<std::string>& words, std::string& form) {
  Line line;
  if (readLine(words, 0, line)) return true;
  form = kForm;
  return false;
}

void actOnConsign(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                  bool layout64, Sent& out, std::vector<std::string>& lines) {
  Line line;
  // Parsed again, now with the real role id for the seller; a line that does not parse does
  // nothing.
  if (!readLine(words, roleId, line)) return;
  switch (line.kind) {
    case Line::Goods:
      // Goes onto the desk without a message, so the client learns of it when it next asks for
      // prices or goods.
      role.consign.goods.push_back(line.goods);
      lines.push_back("market goods " + std::to_string(line.goods.item.serial));
      break;
    case Line::Price: {
      const auto at = findGoods(role.consign, line.goods.item.serial);
      // The price message goes out whether or not the serial is on the desk. When it is, all four
      // fields are replaced, so an option left out of the line puts that field back to its
      // starting value.
      if (at != role.consign.goods.end()) {
        at->seller = line.goods.seller;
        at->payType = line.goods.payType;
        at->price = line.goods.price;
        at->time = line.goods.time;
      }
      out.push_back(singlePrice(line.goods, layout64));
      break;
    }
    case Line::Error:
      out.push_back(consignError(line.opType, line.code));
      break;
    case Line::Auction:
      // Without a `count` word the page reports the number of entries it carries.
      out.push_back(auctionPage(line.entries, line.total,
                                line.count.value_or(static_cast<uint32_t>(line.entries.size()))));
      break;
    case Line::AuctionError:
      out.push_back(auctionError(line.opType, line.code));
      break;
  }
}

}  // namespace testserver
