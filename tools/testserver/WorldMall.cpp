// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldMall.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Base/tagDWORDTime.h"
#include "testserver/Fields.h"
#include "testserver/KeptRole.h"

namespace testserver {
namespace {

using Msg = Fields;

constexpr int32_t kMallCreateMode = 7;  // made by the mall

// Copies the bytes with memcpy, so the offset needs no alignment. The length is not checked here:
// the caller makes sure first that at + sizeof(T) bytes exist, as purchaseOf does.
template <class T>
T read(const Bytes& msg, size_t at) {
  T value{};
  std::memcpy(&value, msg.data() + at, sizeof value);
  return value;
}

// A window's two ends, in seconds from the clock.
struct Window {
  int64_t from = 0;
  int64_t to = 0;
  bool given = false;
};

// A parsed line. The windows stay in relative seconds because the clock is known only when the
// line is acted on; until then the packed times inside goods keep kMallUnset.
struct Line {
  MallGoods goods;
  Window sale;
  Window shelf;
};

// A cursor over a line's words. It moves on only when a word matches, so a failed keyword leaves
// the word for the next one to try, which readLine's chain of options relies on. It holds a
// reference: the vector must outlive it.
class Words {
 public:
  explicit Words(const std::vector<std::string>& words) : m_words(words) {}
  bool end() const { return m_at == m_words.size(); }
  bool keyword(const char* word) {
    if (end() || m_words[m_at] != word) return false;
    ++m_at;
    return true;
  }
  // The whole word must be a number that fits T: "10x" stops early and is refused, and so is 300
  // for the 8-bit index or -1 for an unsigned id.
  template <class T>
  bool number(T& out) {
    if (end()) return false;
    const std::string& w = m_words[m_at];
    const auto [last, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || last != w.data() + w.size()) return false;
    ++m_at;
    return true;
  }

 private:
  const std::vector<std::string>& m_words;
  size_t m_at = 0;
};

constexpr const char* kForm =
    "mall goods ID TYPE sheet S price P [sale SP from FROM to TO] [shelf FROM TO] [pay K] "
    "[index N]";

// Reads the fixed head, then the options in whatever order they come; an option given twice keeps
// its last values. On false, line may be half filled, so callers drop it.
bool readLine(const std::vector<std::string>& words, Line& line) {
  Words w(words);
  MallGoods& g = line.goods;
  if (!w.keyword("goods") || !w.number(g.id) || !w.number(g.typeId) || !w.keyword("sheet") ||
      !w.number(g.sheet) || !w.keyword("price") || !w.number(g.price))
    return false;
  while (!w.end()) {
    if (w.keyword("sale")) {
      line.sale.given = true;
      if (!w.number(g.salePrice) || !w.keyword("from") || !w.number(line.sale.from) ||
          !w.keyword("to") || !w.number(line.sale.to))
        return false;
    } else if (w.keyword("shelf")) {
      line.shelf.given = true;
      if (!w.number(line.shelf.from) || !w.number(line.shelf.to)) return false;
    } else if (w.keyword("pay")) {
      if (!w.number(g.payType)) return false;
    } else if (w.keyword("index")) {
      if (!w.number(g.index)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The sign picks the direction, as the amount passed on is unsigned: -3600 becomes
// DecreaseTime(clock, 3600). The clamp comes before the narrowing, so 4294967296 seconds is held
// at UINT32_MAX instead of wrapping to 0.
uint32_t shifted(tagDWORDTime clock, int64_t seconds) {
  const auto by = static_cast<uint32_t>(std::min<int64_t>(std::abs(seconds), UINT32_MAX));
  return static_cast<uint32_t>(seconds < 0 ? DecreaseTime(clock, by) : IncreaseTime(clock, by));
}

// The first free slot of the bag; -1 when it is full.
int16_t freeBagSlot(Inventory& inventory) {
  for (int16_t slot = 0; slot < inventory.capacity(kBag); ++slot)
    if (!inventory.at(kBag, slot)) return slot;
  return -1;
}

struct Purchase {
  uint64_t id = 0;
  int64_t price = 0;
  int16_t count = 0;
};

// The narrow layout has a 4-byte id at 8, a 4-byte price at 12 and the count at 16; the wide one
// has 8-byte fields at 8 and 16 and the count at 24. Both minimum lengths are one byte past the
// count's end (18 and 26). A shorter message keeps count 0, which buy answers with kMallNoGoods.
Purchase purchaseOf(const Bytes& msg, bool wide) {
  Purchase p;
  if (wide && msg.size() >= 27) {
    p.id = read<uint64_t>(msg, 8);
    p.price = read<int64_t>(msg, 16);
    p.count = read<int16_t>(msg, 24);
  } else if (!wide && msg.size() >= 19) {
    p.id = read<uint32_t>(msg, 8);
    p.price = read<int32_t>(msg, 12);
    p.count = read<int16_t>(msg, 16);
  }
  return p;
}

// The purse a currency pays from, its balance and its shortfall's code.
struct Paid {
  Purse purse = Purse::Gold;
  int64_t balance = 0;
  int32_t shortCode = 0;
};

// An empty result means that the currency has no purse here, and buy then skips both the balance
// check and the purse message.
std::optional<Paid> purseOf(int32_t payType, const Purses& purses) {
  switch (payType) {
    case 0:
      return Paid{Purse::Gold, purses.gold, kMallNoMoney};
    case 1:
      return Paid{Purse::Yuanbao, purses.yuanbao, kMallNoMoney};
    case 2:
      return Paid{Purse::Honour, purses.honour, kMallNoHonour};
    default:
      return std::nullopt;
  }
}

// The code of a failure (0: done), with the goods and the purse's change
// in `out`.
int32_t buy(const Purchase& p, KeptRole& role, uint32_t roleId, bool layout64, Sent& out,
            std::string& line) {
  // Every check comes before the first change, so a failure leaves the inventory as it was and
  // uses up no serial. With several goods of one id, the first in the list is the one sold.
  const auto at = std::find_if(role.mall.goods.begin(), role.mall.goods.end(),
                               [&p](const MallGoods& g) { return g.id == p.id; });
  if (at == role.mall.goods.end() || p.count < 1 ||
      (p.price != at->price && p.price != at->salePrice))
    return kMallNoGoods;
  // A role without a kept inventory is answered as if its bag were full.
  if (!role.inventory || freeBagSlot(*role.inventory) < 0) return kMallBagFull;
  Inventory& inventory = *role.inventory;
  // The price has matched one of the good's 32-bit prices by now, so its product with a 16-bit
  // count fits 64 bits.
  const int64_t total = p.price * p.count;
  const std::optional<Paid> paid = purseOf(at->payType, inventory.purses);
  if (paid && total > paid->balance) return paid->shortCode;
  ItemRecord item;
  item.serial = inventory.newSerial();
  item.typeId = at->typeId;
  // The whole count goes into one record, so one free slot is enough for a purchase of several
  // pieces.
  item.count = p.count;
  item.createMode = kMallCreateMode;
  item.ownerId = roleId;
  item.container = kBag;
  // Cannot be -1: a free slot was found above and nothing has been stored since.
  item.slot = freeBagSlot(inventory);
  inventory.store(item);
  out.push_back(newRecord(item, false, layout64));
  // The purse message takes the new balance and the signed change: 3 pieces at 10 from a balance
  // of 100 give 70 and -30.
  if (paid)
    out.push_back(
        purseChange(inventory.purses, paid->purse, paid->balance - total, -total, layout64));
  line = "mall: sold " + std::to_string(p.count) + " of " + std::to_string(p.id) + " at " +
         std::to_string(p.price);
  return 0;
}

}  // namespace

Named mallGoods(const std::vector<MallGoods>& goods, std::optional<int32_t> count) {
  Msg m(12 + kMallRecord * goods.size());
  // Only the stated number follows count; the records and the message's size follow goods.size(),
  // so the two may disagree when a caller passes its own count.
  m.put(8, count.value_or(static_cast<int32_t>(goods.size())));
  size_t at = 12;
  for (const MallGoods& g : goods) {
    // Each put is as wide as its member's type, so changing a type in MallGoods changes the
    // record. The first record starts at 12, the second at 72.
    m.put(at, g.id)
        .put(at + 4, g.payType)
        .put(at + 8, g.price)
        .put(at + 12, g.salePrice)
        .put(at + 16, g.saleStart)
        .put(at + 20, g.saleEnd)
        .put(at + 24, g.shelfBegin)
        .put(at + 28, g.shelfEnd)
        .put<uint8_t>(at + 36, 1)  // one piece a purchase
        .put(at + 47, g.index)
        .put(at + 52, g.typeId)
        .put(at + 56, g.sheet);
    at += kMallRecord;
  }
  return {"NET_SIS_mall_item", m.message("NET_SIS_mall_item")};
}

Named mallResult(int32_t code) {
  return {"NET_SIS_mall_buy_item", Msg(12).put(8, code).message("NET_SIS_mall_buy_item")};
}

bool isMallRequest(const std::string& name) {
  return std::any_of(std::begin(kMallRequests), std::end(kMallRequests),
                     [&name](const char* request) { return name == request; });
}

// Any name but the list request is handled as a purchase, so callers should filter with
// isMallRequest first.
void answerMall(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  if (name == "NET_SIC_mall_get") {
    out.push_back(mallGoods(role.mall.goods));
    lines.push_back("mall: " + std::to_string(role.mall.goods.size()) + " goods");
    return;
  }
  std::string line;
  // buy's messages wait here because the result, known only after buy returns, must go out before
  // them.
  Sent done;
  // The cast brings back negative codes given as unsigned words: 4294967196 becomes -100.
  auto code = static_cast<int32_t>(refusal);
  if (code == 0)
    code = buy(purchaseOf(msg, name == "NET_SIC_mall_buy_item_ex"), role, roleId, layout64, done,
               line);
  out.push_back(mallResult(code));
  if (code == 0)
    out.insert(out.end(), done.begin(), done.end());
  else
    line = name + " refused: " + std::to_string(code);
  lines.push_back(line);
}

bool checkMallLine(const std::vector<std::string>& words, std::string& form) {
  Line line;
  if (readLine(words, line)) return true;
  form = kForm;
  return false;
}

void actOnMall(const std::vector<std::string>& words, KeptRole& role, std::optional<uint32_t> clock,
               std::vector<std::string>& lines) {
  Line line;
  if (!readLine(words, line)) return;
  // Both windows are shifted from this single reading of the time.
  const tagDWORDTime now = clock ? tagDWORDTime(*clock) : GetCurrentDWORDTime();
  MallGoods& g = line.goods;
  if (line.sale.given) {
    g.saleStart = shifted(now, line.sale.from);
    g.saleEnd = shifted(now, line.sale.to);
  }
  if (line.shelf.given) {
    g.shelfBegin = shifted(now, line.shelf.from);
    g.shelfEnd = shifted(now, line.shelf.to);
  }
  role.mall.goods.push_back(g);
  lines.push_back("mall goods " + std::to_string(g.id));
}

}  // namespace testserver
