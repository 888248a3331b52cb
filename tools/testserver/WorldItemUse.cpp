// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldItemUse.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// Stands in the serial field of a bag extension request to pay from the yuanbao purse instead of
// with an item; extend() never looks it up as a record.
constexpr int64_t kYuanbaoSerial = -1;
// Subtracted from the current capacity to get the price of an extension, with a floor of 1: 30
// slots cost 1, 36 cost 7, and 20 still cost 1.
constexpr int16_t kFreeSlots = 29;
constexpr int32_t kHighestLuck = 7;
// Bounds every index into a piece's gems here, as well as the number of holes chisel() can reach.
constexpr uint8_t kMostHoles = 5;
constexpr int32_t kHpIndex = 9;
constexpr int32_t kMpIndex = 11;
constexpr int16_t kWeaponSlot = 0;

// Gives an empty string for code 0, so callers append it to their trace line whether or not the
// request went through.
std::string refused(uint32_t code) { return code ? ", refused: " + text(code) : ""; }

// What one request works on, and what it sends.
struct Job {
  // The references are borrowed from answerUse's caller, so a Job must not outlive the one request
  // it is built for.
  Inventory& inv;
  KeptRole& role;
  uint32_t roleId;
  bool layout64;
  Sent& out;
  std::vector<std::string>& lines;

  // The serial is looked up in all containers and then narrowed to the bag, so an item lying in
  // storage counts as missing. The pointer refers to the kept record itself: changes through it
  // persist, and it dangles once take() erases that record.
  ItemRecord* bagRecord(int64_t serial) {
    ItemRecord* r = inv.find(serial);
    return r && r->container == kBag ? r : nullptr;
  }
  // A piece of equipment worn or in the bag.
  ItemRecord* piece(int64_t serial) {
    ItemRecord* r = inv.find(serial);
    return r && r->equip && (r->container == kBag || r->container == kWorn) ? r : nullptr;
  }
  // Null when the weapon slot is empty or its record carries no equipment data; abrase() and
  // luckOil() both have to handle that.
  ItemRecord* weapon() {
    ItemRecord* r = inv.at(kWorn, kWeaponSlot);
    return r && r->equip ? r : nullptr;
  }

  // Takes `pieces` of the record (one use of a record with uses) and
  // tells what is left; the record goes when nothing is.
  void take(ItemRecord& r, int16_t pieces = 1) {
    int16_t left = 0;
    // A record with uses left loses exactly one use and `pieces` is ignored: 3 uses become 2.
    // Otherwise the stack shrinks: a count of 5 with 2 pieces taken leaves 3, and taking more than
    // there is leaves 0.
    if (r.useTimes > 0) {
      r.useTimes = std::max(r.useTimes - 1, 0);
      left = static_cast<int16_t>(r.useTimes);
    } else {
      r.count = static_cast<int16_t>(std::max(r.count - pieces, 0));
      left = r.count;
    }
    // Container and slot are copied because they are the keys for the erase below. After that
    // erase the caller's reference is dead, so handlers read what they need from the record before
    // calling take().
    const int32_t container = r.container;
    const int16_t slot = r.slot;
    out.push_back(itemRemoval(container, r.serial, slot, left));
    lines.push_back("took " + text(r.serial) + ", " + text(left) + " left");
    if (left == 0) inv.erase(container, slot);
  }
  void changed(const ItemRecord& r) { out.push_back(equipChange(r, layout64)); }
  void attribute(int32_t index, int64_t value) {
    // The _ex form carries the value as 64 bits (20 bytes in all), the other as 32 bits (16
    // bytes), so a value beyond the int32 range does not survive the narrow layout.
    if (layout64) {
      out.push_back(
          {"NET_SIS_single_role_att_change_ex",
           Msg(20).put(8, index).put(12, value).message("NET_SIS_single_role_att_change_ex")});
      return;
    }
    out.push_back(
        {"NET_SIS_single_role_att_change", Msg(16)
                                               .put(8, index)
                                               .put(12, static_cast<int32_t>(value))
                                               .message("NET_SIS_single_role_att_change")});
  }
  void code(const char* name, uint32_t c) {
    out.push_back({name, Msg(12).put(8, c).message(name)});
  }
};

// Adds `by` and keeps the result within 0 and `most`: 90 + 20 with a most of 100 gives 100, 10 -
// 30 gives 0. A sum that overflows goes to the end it was heading for, and a negative `most`
// counts as 0, because clamp needs its bounds in order.
int64_t raised(int64_t value, int64_t by, int64_t most) {
  int64_t sum = 0;
  if (__builtin_add_overflow(value, by, &sum)) sum = by < 0 ? 0 : most;
  return std::clamp<int64_t>(sum, 0, std::max<int64_t>(most, 0));
}

// Echoes the request's fields at 20, 24 and 32 back at 12, 16 and 28. The width of each field
// follows the type passed to put, so changing an argument's type shifts what the client reads.
Named useAnswer(uint32_t roleId, const Bytes& msg, uint32_t typeId, uint32_t code) {
  return {"NET_SIS_use_item", Msg(41)
                                  .put(8, roleId)
                                  .put(12, at<uint32_t>(msg, 20))
                                  .put(16, at<int64_t>(msg, 24))
                                  .put(24, typeId)
                                  .put(28, at<uint32_t>(msg, 32))
                                  .put<int32_t>(32, 0)
                                  .put(36, code)
                                  .put<uint8_t>(40, 1)
                                  .message("NET_SIS_use_item")};
}

void useItem(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* item = j.bagRecord(at<int64_t>(msg, 24));
  // The scenario's refusal wins over the server's own check; most handlers below choose their code
  // in this order.
  const uint32_t code = refusal ? refusal : item ? 0 : kBadRequest;
  j.out.push_back(useAnswer(j.roleId, msg, item ? item->typeId : 0, code));
  if (code != 0) {
    j.lines.push_back("use" + refused(code));
    return;
  }
  const auto found = j.role.use.potions.find(item->typeId);
  // Copied, together with the trace line below, before take() can erase the record and its typeId
  // with it. A type with no configured potion is still used up, without touching HP or MP.
  const PotionEffect effect = found == j.role.use.potions.end() ? PotionEffect{} : found->second;
  j.lines.push_back("used " + text(item->serial) + " (" + text(item->typeId) + ")");
  j.take(*item);
  if (effect.hp != 0) {
    j.role.hp = raised(j.role.hp, effect.hp, j.role.maxHp);
    j.attribute(kHpIndex, j.role.hp);
    j.lines.push_back("HP " + text(j.role.hp) + "/" + text(j.role.maxHp));
  }
  if (effect.mp != 0) {
    j.role.use.mp = raised(j.role.use.mp, effect.mp, j.role.use.maxMp);
    j.attribute(kMpIndex, j.role.use.mp);
    j.lines.push_back("MP " + text(j.role.use.mp) + "/" + text(j.role.use.maxMp));
  }
}

void extend(Job& j, const Bytes& msg, uint32_t refusal) {
  const int64_t serial = at<int64_t>(msg, 8);
  const int32_t type = at<int32_t>(msg, 16);
  // Type 0 points at the bag's size and type 1 at the storage's; any other type leaves null, which
  // is refused below and answered with a capacity of 0.
  int16_t* capacity = type == 0 ? &j.inv.bagSize : type == 1 ? &j.inv.storageSize : nullptr;
  const int16_t before = capacity ? *capacity : 0;
  const auto price = static_cast<int16_t>(std::max<int>(before - kFreeSlots, 1));
  ItemRecord* item = serial == kYuanbaoSerial ? nullptr : j.bagRecord(serial);
  const bool paid =
      serial == kYuanbaoSerial ? j.inv.purses.yuanbao >= price : item && item->count >= price;
  uint32_t code = refusal;
  // The last test keeps the new capacity within int16_t. All conditions are checked before
  // payment, so a refused extension costs nothing.
  if (!code && (!capacity || !paid || before > INT16_MAX - kExtendSlots)) code = kBadRequest;
  if (!code) {
    // `item` is null here only when the purse pays, since a missing item has already failed
    // `paid`. purseChange also stores the new balance, so the purse needs no separate update.
    if (item)
      j.take(*item, price);
    else
      j.out.push_back(purseChange(j.inv.purses, Purse::Yuanbao, j.inv.purses.yuanbao - price,
                                  -price, j.layout64));
    *capacity = static_cast<int16_t>(before + kExtendSlots);
  }
  // Read after the change, so the answer carries the new size on success and the old one on
  // refusal.
  const int16_t now = capacity ? *capacity : 0;
  j.out.push_back({"NET_SIS_bag_extend",
                   Msg(18).put(8, code).put(12, type).put(16, now).message("NET_SIS_bag_extend")});
  j.lines.push_back((type == 0 ? "bag " : "storage ") + text(now) + refused(code));
}

void learnSkill(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* book = j.bagRecord(at<int64_t>(msg, 16));
  const uint32_t code = refusal ? refusal : book ? 0 : kBadRequest;
  const uint32_t skill = at<uint32_t>(msg, 8);
  j.out.push_back(
      {"NET_SIS_learn_skill", Msg(16).put(8, code).put(12, skill).message("NET_SIS_learn_skill")});
  j.lines.push_back("learn " + text(skill) + refused(code));
  // The book goes only after the answer has been queued, so the client gets the result before the
  // removal.
  if (!code) j.take(*book);
}

void abrase(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* stone = j.bagRecord(at<int64_t>(msg, 8));
  // A refusal sends the client nothing here, only a trace line. A whetstone used with no weapon
  // worn is still consumed.
  if (refusal || !stone) {
    j.lines.push_back("whetstone" + refused(refusal ? refusal : kBadRequest));
    return;
  }
  j.take(*stone);
  if (ItemRecord* w = j.weapon()) {
    // Wear is counted upwards in a weapon's useTimes, so 0 means fully repaired; in take() the
    // same field counts down the uses left.
    w->useTimes = 0;
    j.out.push_back(
        {"NET_SIS_newess_change",
         Msg(20).put(8, w->serial).put<int32_t>(16, 0).message("NET_SIS_newess_change")});
    j.lines.push_back("weapon " + text(w->serial) + " repaired");
  }
}

void luckOil(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* oil = j.bagRecord(at<int64_t>(msg, 8));
  ItemRecord* w = j.weapon();
  uint32_t code = refusal;
  if (!code && (!oil || !w || w->luck >= kHighestLuck)) code = kBadRequest;
  // Raised before the answer is built, because the answer reports the resulting luck: 6 becomes 7,
  // while a weapon already at 7 is refused and reported as 7.
  if (!code) w->luck = static_cast<int8_t>(w->luck + 1);
  const int8_t luck = w ? w->luck : 0;
  j.out.push_back({"NET_SIS_use_luck_you", Msg(14)
                                               .put(8, luck)
                                               .put<int8_t>(9, code ? 0 : 1)
                                               .put(10, code)
                                               .message("NET_SIS_use_luck_you")});
  j.lines.push_back("luck " + text(luck) + refused(code));
  if (code) return;
  j.take(*oil);
  j.changed(*w);
}

void identify(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* scroll = j.bagRecord(at<int64_t>(msg, 8));
  const int64_t serial = at<int64_t>(msg, 16);
  ItemRecord* p = j.piece(serial);
  // Both the scroll and the piece must be found before anything is taken; the piece may be worn or
  // in the bag, the scroll only in the bag.
  const uint32_t code = refusal ? refusal : scroll && p ? 0 : kBadRequest;
  j.out.push_back({"NET_SIS_identify_equip",
                   Msg(20).put(8, code).put(12, serial).message("NET_SIS_identify_equip")});
  j.lines.push_back("identify " + text(serial) + refused(code));
  if (code) return;
  j.take(*scroll);
  j.changed(*p);
}

void chisel(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* p = j.piece(at<int64_t>(msg, 8));
  const uint32_t code = refusal ? refusal : p && p->holes < kMostHoles ? 0 : kBadRequest;
  j.code("NET_SIS_chisel", code);
  if (code) {
    j.lines.push_back("chisel" + refused(code));
    return;
  }
  ++p->holes;
  j.lines.push_back("chisel: " + text(p->holes) + " holes");
  j.changed(*p);
}

// Each gem named goes into the next empty hole; all or none.
void inlay(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* p = j.piece(at<int64_t>(msg, 8));
  std::vector<int64_t> gems;
  for (size_t i = 0; i < 5; ++i) {
    const int64_t g = at<int64_t>(msg, 16 + 8 * i);
    // 0 and -1 mark unused places in the request's five serials. A serial named twice counts once,
    // so one gem cannot fill two holes.
    if (g != 0 && g != -1 && std::find(gems.begin(), gems.end(), g) == gems.end())
      gems.push_back(g);
  }
  std::vector<size_t> holes;
  // Collects the indexes of drilled holes that are still empty. With 3 holes and a gem in the
  // first, the list is 1 and 2, so two gems fit and three are refused.
  for (size_t h = 0; p && h < std::min<size_t>(p->holes, kMostHoles); ++h)
    if (p->gems[h] == 0) holes.push_back(h);
  bool fine = p && !gems.empty() && gems.size() <= holes.size();
  for (int64_t g : gems) fine = fine && j.bagRecord(g);
  const uint32_t code = refusal ? refusal : fine ? 0 : kBadRequest;
  j.code("NET_SIS_inlay", code);
  j.lines.push_back("inlay " + text(static_cast<int64_t>(gems.size())) + refused(code));
  if (code) return;
  for (size_t i = 0; i < gems.size(); ++i) {
    // Looked up again by serial for each gem, and its type copied into the hole before take() can
    // erase it.
    ItemRecord* gem = j.bagRecord(gems[i]);
    p->gems[holes[i]] = gem->typeId;
    j.take(*gem);
  }
  j.changed(*p);
}

void levelUp(Job& j, const Bytes& msg, uint32_t refusal) {
  const int64_t serial = at<int64_t>(msg, 8);
  ItemRecord* p = j.piece(serial);
  const uint32_t code = refusal ? refusal : p ? 0 : kBadRequest;
  j.out.push_back({"NET_SIS_equip_type_change",
                   Msg(20).put(8, serial).put(16, code).message("NET_SIS_equip_type_change")});
  j.lines.push_back("level up " + text(serial) + refused(code));
  if (!code) j.changed(*p);
}

// Picks the lowest empty slot; no value means the bag is full or has no slots.
std::optional<int16_t> freeBagSlot(Inventory& inv) {
  for (int16_t s = 0; s < inv.bagSize; ++s)
    if (!inv.at(kBag, s)) return s;
  return std::nullopt;
}

void unbeset(Job& j, const Bytes& msg, uint32_t refusal) {
  ItemRecord* p = j.piece(at<int64_t>(msg, 8));
  const uint8_t pos = at<uint8_t>(msg, 20);
  const std::optional<int16_t> slot = freeBagSlot(j.inv);
  // The order matters: the piece is tested before it is dereferenced, and the position before it
  // indexes the gems. A free bag slot is required up front so that a removed gem always has
  // somewhere to go.
  const bool fine = p && pos < kMostHoles && p->gems[pos] != 0 && slot;
  const uint32_t code = refusal ? refusal : fine ? 0 : kBadRequest;
  j.code("NET_SIS_unbeset", code);
  j.lines.push_back("unbeset " + text(pos) + refused(code));
  if (code) return;
  ItemRecord gem;
  // The hole kept only the gem's type, so the gem returns as a new record with an unused serial,
  // owned by this role.
  gem.serial = j.inv.newSerial();
  gem.typeId = p->gems[pos];
  gem.container = kBag;
  gem.slot = *slot;
  gem.ownerId = j.roleId;
  // Cleared only after the type has been copied to the new record, and before changed() sends the
  // piece, so the client sees the hole empty.
  p->gems[pos] = 0;
  j.out.push_back(newRecord(gem, false, j.layout64));
  j.changed(*p);
  j.inv.store(gem);
}

bool integer(const std::string& w, int64_t& v) {
  // The whole word must be a number: "12x", "+5", an empty word and a value outside int64_t all
  // fail.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && end == w.data() + w.size();
}

// "potion TYPE" then "hp N" and "mp N" in any order, at least one.
bool potionLine(const std::vector<std::string>& w, uint32_t& type, PotionEffect& effect) {
  int64_t id = 0;
  // An even count of at least 4 means the two leading words plus complete name and value pairs, as
  // in "potion 5 hp 100". Testing the size first makes the indexing here and in the loop valid.
  if (w.size() < 4 || w.size() % 2 != 0 || w[0] != "potion" || !integer(w[1], id) || id <= 0 ||
      id > UINT32_MAX)
    return false;
  type = static_cast<uint32_t>(id);
  // A name given twice keeps its last value, and negative amounts are accepted. The outputs may be
  // partly filled when a later pair fails, so callers use them only on true.
  for (size_t i = 2; i < w.size(); i += 2) {
    int64_t v = 0;
    if (!integer(w[i + 1], v)) return false;
    if (w[i] == "hp")
      effect.hp = v;
    else if (w[i] == "mp")
      effect.mp = v;
    else
      return false;
  }
  return true;
}

using Answer = void (*)(Job&, const Bytes&, uint32_t);

// The one table behind both isUseRequest and answerUse, so a handler added here is recognised and
// dispatched at once. It is built on the first call.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> kAnswers = {{"NET_SIC_use_item", useItem},
                                                         {"NET_SIC_bag_extend", extend},
                                                         {"NET_SIC_learn_skill", learnSkill},
                                                         {"NET_SIC_abrase_stone", abrase},
                                                         {"NET_SIC_use_luck_you", luckOil},
                                                         {"NET_SIC_identify_equip", identify},
                                                         {"NET_SIC_chisel", chisel},
                                                         {"NET_SIC_inlay", inlay},
                                                         {"NET_SIC_equip_type_change", levelUp},
                                                         {"NET_SIC_unbeset", unbeset}};
  return kAnswers;
}

}  // namespace

bool isUseRequest(const std::string& name) { return answers().contains(name); }

void answerUse(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
               uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  const auto found = answers().find(name);
  if (found == answers().end()) return;
  // Checked before the Job is built, since that dereferences the inventory; the client gets no
  // answer, only the trace tells.
  if (!role.inventory) {
    lines.push_back(name + ": no inventory, not answered");
    return;
  }
  Job job{*role.inventory, role, roleId, layout64, out, lines};
  found->second(job, msg, refusal);
}

// Only parses the line and keeps nothing; `form` is written only when the line is wrong. actOnUse
// applies the same parser.
bool checkUseLine(const std::vector<std::string>& words, std::string& form) {
  uint32_t type = 0;
  PotionEffect effect;
  if (potionLine(words, type, effect)) return true;
  form = "use potion TYPE hp N mp N (either or both)";
  return false;
}

void actOnUse(const std::vector<std::string>& words, KeptRole& role,
              std::vector<std::string>& lines) {
  uint32_t type = 0;
  PotionEffect effect;
  if (!potionLine(words, type, effect)) return;
  // Replaces the type's whole effect: "hp 50" after an earlier "mp 30" for the same type drops the
  // MP part.
  role.use.potions[type] = effect;
  lines.push_back("potion " + text(type) + ": hp " + text(effect.hp) + ", mp " + text(effect.mp));
}

}  // namespace testserver
