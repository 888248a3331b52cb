// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldTrade.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// ---- The server's trade messages.

Named invitation(uint32_t inviter) {
  return {"NET_SIS_exchange_request", Msg(12).put(8, inviter).message("NET_SIS_exchange_request")};
}

// The inviter always comes before the invited player, whichever of them is the role: invite()
// passes the role second, answer() passes it third.
Named requestResult(uint32_t code, uint32_t inviter, uint32_t invited) {
  return {"NET_SIS_exchange_request_result", Msg(20)
                                                 .put(8, code)
                                                 .put(12, inviter)
                                                 .put(16, invited)
                                                 .message("NET_SIS_exchange_request_result")};
}

// The 64-bit serial lies between the partner and the slot, so the slot is at 24 and the count at
// 28. A refused offer goes out with slot -1 and count 0.
Named ownItemPlaced(uint32_t code, uint32_t partner, int64_t serial, int32_t slot, uint32_t count) {
  return {"NET_SIS_add_exchange_to_src", Msg(32)
                                             .put(8, code)
                                             .put(12, partner)
                                             .put(16, serial)
                                             .put(24, slot)
                                             .put(28, count)
                                             .message("NET_SIS_add_exchange_to_src")};
}

Named partnerItemPlaced(uint32_t partner, int32_t slot, const ItemRecord& item, bool layout64) {
  // The name and the record's size must follow the same layout flag, since the record fills the
  // message from offset 20 to its end.
  const char* name = layout64 ? "NET_SIS_add_exchange_to_dest_ex" : "NET_SIS_add_exchange_to_dest";
  return {name, Msg(20 + (layout64 ? kEquipSize64 : kEquipSize))
                    .put(8, partner)
                    .put(12, slot)
                    .put(16, static_cast<uint32_t>(item.count))
                    .bytes(20, itemRecord(item, layout64))
                    .message(name)};
}

// `from` is the side whose item goes back and `to` the other one: the role's withdrawal names the
// role first, the partner's names the partner first.
Named itemWithdrawn(uint32_t code, uint32_t from, uint32_t to, int64_t serial) {
  return {"NET_SIS_cancel_exchange_item", Msg(28)
                                              .put(8, code)
                                              .put(12, from)
                                              .put(16, to)
                                              .put(20, serial)
                                              .message("NET_SIS_cancel_exchange_item")};
}

Named lockReport(uint32_t code, uint32_t who) {
  return {"NET_SIS_exchange_item_lock",
          Msg(16).put(8, code).put(12, who).message("NET_SIS_exchange_item_lock")};
}

Named cancelReport(uint32_t who) {
  return {"NET_SIS_exchange_cancel", Msg(12).put(8, who).message("NET_SIS_exchange_cancel")};
}

// `failed` is 0 when the trade went through; a refused or failed trade names the role there.
Named finishReport(uint32_t code, uint32_t failed) {
  return {"NET_SIS_exchange_finish",
          Msg(16).put(8, code).put(12, failed).message("NET_SIS_exchange_finish")};
}

// The sum is 64-bit and starts at 12, right after the code, which puts the player at 20.
Named moneyReport(uint32_t code, int64_t money, uint32_t who) {
  return {"NET_SIS_exchange_money",
          Msg(24).put(8, code).put(12, money).put(20, who).message("NET_SIS_exchange_money")};
}

// ---- The trade's course.

void unlockBoth(TradeDesk& desk) {
  // Runs after each change of items or money on either side. Both sides must then lock and confirm
  // again, so no confirmation stands for an offer that has since changed.
  desk.locked = desk.partnerLocked = false;
  desk.confirmed = desk.partnerConfirmed = false;
}

// Closes the trade; the invitations waiting stay.
void close(TradeDesk& desk) {
  // The invitations are copied out before the desk is overwritten and put back after; without
  // this, ending one trade would lose the other players' invitations.
  const std::set<uint32_t> invitedBy = desk.invitedBy;
  desk = TradeDesk{};
  desk.invitedBy = invitedBy;
}

void open(TradeDesk& desk, uint32_t partner) {
  // Closing first gives the new trade an empty desk, so no offer, sum or lock of an earlier one
  // carries over.
  close(desk);
  desk.partner = partner;
}

int16_t freeBagSlot(const Inventory& inv) {
  const auto bag = inv.containers.find(kBag);
  // Takes the lowest free slot. A bag with no container entry yet counts as empty, so slot 0 is
  // free if the capacity allows; -1 means the bag is full.
  for (int16_t slot = 0; slot < inv.capacity(kBag); ++slot)
    if (bag == inv.containers.end() || !bag->second.contains(slot)) return slot;
  return -1;
}

// The exchange itself: the role's offer leaves its bag, the partner's
// arrives in free slots, the gold moves; then the report.
void finish(KeptRole& role, bool layout64, Sent& out, std::vector<std::string>& lines) {
  TradeDesk& desk = role.trade;
  size_t gone = 0, came = 0;
  // Without an inventory nothing moves, but the report still goes out and the desk still closes.
  if (Inventory* inv = role.inventory ? &*role.inventory : nullptr) {
    for (const auto& [slot, offered] : desk.offer) {
      // The offer holds a serial and a count, not the item itself, so the item is looked up again
      // here. One that is gone or no longer in the bag is passed over and not counted as given.
      ItemRecord* kept = inv->find(offered.first);
      if (!kept || kept->container != kBag) continue;
      ++gone;
      // A stack offered in part stays, smaller.
      if (offered.second < static_cast<uint32_t>(kept->count)) {
        kept->count = static_cast<int16_t>(kept->count - offered.second);
        out.push_back(stackCount(*kept, 0));
        continue;
      }
      // The slot is copied first because `kept` points into the inventory and must not be used
      // once the item is erased.
      const int16_t at = kept->slot;
      inv->erase(kBag, at);
      out.push_back(itemRemoval(kBag, offered.first, at, 0));
    }
    // This comes after the role's own items have left, so their slots can be filled: with a full
    // bag, one item given whole makes room for one taken.
    for (const auto& [slot, offered] : desk.partnerOffer) {
      ItemRecord item = offered;
      item.container = kBag;
      item.slot = freeBagSlot(*inv);
      // A full bag ends the taking; `came` counts only what was stored.
      if (item.slot < 0) break;
      // Items are found by serial, so one that clashes with an item already held gets a new serial
      // before it is stored.
      if (inv->find(item.serial)) item.serial = inv->newSerial();
      inv->store(item);
      out.push_back(newRecord(item, false, layout64));
      ++came;
    }
    // Both sums are settled in one purse message with the net change. If the role gives 300 and
    // the partner 1000, the change is 700, and 5000 gold becomes 5700. Equal sums still send a
    // message, with change 0.
    if (desk.money != 0 || desk.partnerMoney != 0) {
      const int64_t change = desk.partnerMoney - desk.money;
      out.push_back(
          purseChange(inv->purses, Purse::Gold, inv->purses.gold + change, change, layout64));
    }
  }
  out.push_back(finishReport(0, 0));
  // The trace reads the partner from the desk, so it must be written before the desk is closed.
  lines.push_back("trade finished with " + text(desk.partner) + ": " + text(gone) + " given, " +
                  text(came) + " taken");
  close(desk);
}

// ---- The role's requests.

struct Request {
  // Bundles what each handler needs, so that they all share one signature and fit the table below.
  // It holds references and lives only for the one call.
  KeptRole& role;
  uint32_t roleId;
  uint32_t refusal;
  bool layout64;
  Sent& out;
  std::vector<std::string>& lines;

  TradeDesk& desk() const { return role.trade; }
  void line(const std::string& l) const { lines.push_back(l); }
};

void invite(const Bytes& msg, const Request& r) {
  const auto invited = at<uint32_t>(msg, 8);
  // The scenario's refusal comes first; without one, the player must be in the role's view.
  const uint32_t code = r.refusal ? r.refusal : (r.role.view.contains(invited) ? 0 : kBadRequest);
  r.out.push_back(requestResult(code, r.roleId, invited));
  if (code != 0) return r.line("trade invitation of " + text(invited) + ": code " + text(code));
  // The trade opens at once, without waiting for the other player to answer. A refused invitation
  // has returned above and leaves any open trade as it was.
  open(r.desk(), invited);
  r.line("trade opened with " + text(invited) + ", who was invited");
}

void answer(const Bytes& msg, const Request& r) {
  const auto code = at<uint32_t>(msg, 8);
  const auto inviter = at<uint32_t>(msg, 12);
  // Erasing is also the test: it removes nothing when that player never invited the role. An
  // invitation is used up by its first answer, even when that answer is then refused or declines.
  if (!r.desk().invitedBy.erase(inviter)) {
    r.out.push_back(requestResult(kBadRequest, inviter, r.roleId));
    return r.line("trade answer to " + text(inviter) + ": no invitation");
  }
  if (r.refusal) {
    r.out.push_back(requestResult(r.refusal, inviter, r.roleId));
    return r.line("trade answer to " + text(inviter) + ": refused with " + text(r.refusal));
  }
  // A code other than 0 is the role declining: the trace records it and no message goes out.
  if (code != 0) return r.line("trade invitation of " + text(inviter) + " declined");
  open(r.desk(), inviter);
  r.out.push_back(requestResult(0, inviter, r.roleId));
  r.line("trade opened with " + text(inviter) + ", who invited");
}

std::optional<int32_t> offeredSlot(const TradeDesk& desk, int64_t serial) {
  // The offer is keyed by trade slot, so the serial has to be searched for.
  for (const auto& [slot, offered] : desk.offer)
    if (offered.first == serial) return slot;
  return std::nullopt;
}

std::optional<int32_t> firstFree(const TradeDesk& desk, bool partner) {
  for (int32_t slot = 0; slot < kTradeSlots; ++slot)
    if (partner ? !desk.partnerOffer.contains(slot) : !desk.offer.contains(slot)) return slot;
  return std::nullopt;
}

void addItem(const Bytes& msg, const Request& r) {
  TradeDesk& desk = r.desk();
  const auto serial = at<int64_t>(msg, 8);
  const auto count = at<uint32_t>(msg, 16);
  const ItemRecord* item = r.role.inventory ? r.role.inventory->find(serial) : nullptr;
  // An item offered before keeps its slot, and its count is replaced, not added to: offering 5 and
  // then 8 of a stack leaves 8 offered. Only a new serial takes the first free slot.
  std::optional<int32_t> slot = offeredSlot(desk, serial);
  if (!slot) slot = firstFree(desk, false);
  uint32_t code = r.refusal;
  // `!item` stands before the tests that read the item. The count must be from 1 to the size of
  // the stack: of a stack of 10, 10 is accepted and 11 gets kBadRequest. Once the role has locked,
  // its offer cannot change.
  if (!code && (!desk.partner || desk.locked || !item || item->container != kBag || !slot ||
                count == 0 || count > static_cast<uint32_t>(item->count)))
    code = kBadRequest;
  if (code) {
    r.out.push_back(ownItemPlaced(code, desk.partner, serial, -1, 0));
    return r.line("trade offer of " + text(serial) + ": code " + text(code));
  }
  // The item stays in the bag and is only noted here; finish() takes it out.
  desk.offer[*slot] = {serial, count};
  unlockBoth(desk);
  r.out.push_back(ownItemPlaced(0, desk.partner, serial, *slot, count));
  r.line("trade offer of " + text(serial) + " x" + text(count) + " in slot " + text(*slot));
}

void withdraw(const Bytes& msg, const Request& r) {
  TradeDesk& desk = r.desk();
  const auto serial = at<int64_t>(msg, 8);
  const std::optional<int32_t> slot = offeredSlot(desk, serial);
  uint32_t code = r.refusal;
  // Code 0 after this means that the serial was found in the offer, so the slot can be read below.
  if (!code && (!desk.partner || desk.locked || !slot)) code = kBadRequest;
  if (code) {
    r.out.push_back(itemWithdrawn(code, r.roleId, desk.partner, serial));
    return r.line("trade withdrawal of " + text(serial) + ": code " + text(code));
  }
  desk.offer.erase(*slot);
  unlockBoth(desk);
  r.out.push_back(itemWithdrawn(0, r.roleId, desk.partner, serial));
  r.line("trade withdrawal of " + text(serial) + " from slot " + text(*slot));
}

void money(const Bytes& msg, const Request& r) {
  TradeDesk& desk = r.desk();
  const auto amount = at<int64_t>(msg, 8);
  // A role without an inventory has 0 gold, so 0 is the only sum it can offer.
  const int64_t gold = r.role.inventory ? r.role.inventory->purses.gold : 0;
  uint32_t code = r.refusal;
  if (!code && (!desk.partner || desk.locked || amount < 0 || amount > gold)) code = kBadRequest;
  if (code) {
    r.out.push_back(moneyReport(code, amount, r.roleId));
    return r.line("trade money " + text(amount) + ": code " + text(code));
  }
  // The new sum replaces the earlier one, and the purse is untouched until finish().
  desk.money = amount;
  unlockBoth(desk);
  r.out.push_back(moneyReport(0, amount, r.roleId));
  r.line("trade money " + text(amount));
}

void lock(const Bytes&, const Request& r) {
  TradeDesk& desk = r.desk();
  // The refusal is looked at before the open trade, so a refused lock is answered even with no
  // trade open.
  if (r.refusal) {
    r.out.push_back(lockReport(r.refusal, r.roleId));
    return r.line("trade lock: refused with " + text(r.refusal));
  }
  if (!desk.partner) return r.line("trade lock: no trade open");
  // The lock holds until a change by either side clears it through unlockBoth().
  desk.locked = true;
  r.out.push_back(lockReport(0, r.roleId));
  r.line("trade lock by the role");
}

void verify(const Bytes&, const Request& r) {
  TradeDesk& desk = r.desk();
  if (!desk.partner) return r.line("trade confirmation: no trade open");
  // A refused confirmation ends the trade: the report carries the code and the role, the desk
  // closes, and no item or gold has moved.
  if (r.refusal) {
    r.out.push_back(finishReport(r.refusal, r.roleId));
    r.line("trade confirmation: refused with " + text(r.refusal));
    return close(desk);
  }
  // The role's confirmation counts only with both sides locked, so `confirmed` being set implies
  // both locks: whatever clears a lock clears it too.
  if (!desk.locked || !desk.partnerLocked) return r.line("trade confirmation: not both locked");
  desk.confirmed = true;
  // The side that confirms second completes the trade. If the partner is still to come, its
  // `confirm` line calls finish() instead.
  if (!desk.partnerConfirmed) return r.line("trade confirmation by the role");
  finish(r.role, r.layout64, r.out, r.lines);
}

void cancel(const Bytes&, const Request& r) {
  TradeDesk& desk = r.desk();
  if (!desk.partner) return r.line("trade cancel: no trade open");
  // The report and the trace come before the closing, which resets the desk.
  r.out.push_back(cancelReport(r.roleId));
  r.line("trade cancelled by the role");
  close(desk);
}

struct Answerer {
  const char* name;
  // The least length in bytes, header included; a longer message is accepted.
  size_t size;
  void (*answer)(const Bytes&, const Request&);
};

// Both isTradeRequest() and answerTrade() go by this table, so a new request needs one row here
// and its handler.
const Answerer kRequests[] = {
    {"NET_SIC_exchange_request", 12, invite}, {"NET_SIC_exchange_request_result", 16, answer},
    {"NET_SIC_add_exchange", 20, addItem},    {"NET_SIC_cancel_exchange_item", 16, withdraw},
    {"NET_SIC_exchange_money", 16, money},    {"NET_SIC_exchange_item_lock", 8, lock},
    {"NET_SIC_exchange_cancel", 8, cancel},   {"NET_SIC_exchange_verify", 12, verify},
};

// ---- The scenario's lines.

bool number(const std::string& w, int64_t& v) {
  // The whole word must be used up, so "12x" and an empty word fail, as does a number too large
  // for 64 bits. A minus sign is accepted, so the callers check the range themselves.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && end == w.data() + w.size();
}

// "offer SERIAL TYPE [count N] [equip]" into a record.
bool offerLine(const std::vector<std::string>& w, ItemRecord& item) {
  int64_t serial = 0, type = 0;
  // The length is tested before words 1 and 2 are read. The type must fit the record's 32-bit
  // field, and neither number may be 0.
  if (w.size() < 3 || !number(w[1], serial) || !number(w[2], type) || serial <= 0 || type <= 0 ||
      type > UINT32_MAX)
    return false;
  item.serial = serial;
  item.typeId = static_cast<uint32_t>(type);
  // The options come in any order: "offer 5001 200 count 3 equip" reads the same with `equip`
  // first. The count is capped at INT16_MAX because the record keeps it in 16 bits.
  for (size_t i = 3; i < w.size(); ++i) {
    int64_t count = 0;
    if (w[i] == "equip") {
      item.equip = true;
    } else if (w[i] == "count" && i + 1 < w.size() && number(w[i + 1], count) && count > 0 &&
               count <= INT16_MAX) {
      item.count = static_cast<int16_t>(count);
      // Steps over the count's number, which would otherwise be read as an option and fail the
      // line.
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

constexpr const char* kLineForms =
    "trade invite PLAYER, offer SERIAL TYPE [count N] [equip], withdraw SERIAL, money AMOUNT, "
    "lock, confirm, cancel or fail CODE";

}  // namespace

bool isTradeRequest(const std::string& name) {
  for (const Answerer& a : kRequests)
    if (name == a.name) return true;
  return false;
}

void answerTrade(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  for (const Answerer& a : kRequests) {
    if (name != a.name) continue;
    // The handlers read their fields at fixed offsets, so a message shorter than its row's size
    // never reaches them. It is noted in the trace and gets no answer.
    if (msg.size() < a.size) {
      lines.push_back(name + ": " + text(static_cast<int64_t>(msg.size())) + " bytes, short of " +
                      text(static_cast<int64_t>(a.size)));
      return;
    }
    a.answer(msg, Request{role, roleId, refusal, layout64, out, lines});
    return;
  }
}

bool checkTradeLine(const std::vector<std::string>& words, std::string& form) {
  // Set before any check, so every failure has the forms to report, an empty line included.
  form = kLineForms;
  if (words.empty()) return false;
  const std::string& verb = words[0];
  int64_t v = 0;
  if (verb == "invite" || verb == "withdraw" || verb == "fail")
    return words.size() == 2 && number(words[1], v) && v > 0 && v <= UINT32_MAX;
  // A sum of 0 is allowed: it takes back the partner's money.
  if (verb == "money") return words.size() == 2 && number(words[1], v) && v >= 0;
  if (verb == "offer") {
    // The record is only a trial reading and is dropped; the line is read again when it is acted
    // on.
    ItemRecord item;
    return offerLine(words, item);
  }
  return words.size() == 1 && (verb == "lock" || verb == "confirm" || verb == "cancel");
}

void actOnTrade(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                bool layout64, Sent& out, std::vector<std::string>& lines) {
  TradeDesk& desk = role.trade;
  // Relies on checkTradeLine() having passed these words: there is at least one, and the numbers
  // are known to read.
  const std::string& verb = words[0];
  int64_t v = 0;
  if (words.size() > 1) number(words[1], v);
  if (verb == "invite") {
    const auto inviter = static_cast<uint32_t>(v);
    // The set keeps a player once however often he invites, but each line sends its message.
    desk.invitedBy.insert(inviter);
    out.push_back(invitation(inviter));
    lines.push_back("trade invitation from " + text(inviter));
    return;
  }
  // Every verb except `invite` speaks for the partner of the open trade; with none open, the line
  // only leaves a trace.
  if (!desk.partner) {
    lines.push_back("trade " + verb + ": no trade open");
    return;
  }
  // Kept as a copy, so the id stays usable whatever happens to the desk below.
  const uint32_t partner = desk.partner;
  if (verb == "offer") {
    ItemRecord item;
    offerLine(words, item);
    const std::optional<int32_t> slot = firstFree(desk, true);
    if (!slot) {
      lines.push_back("trade offer of " + text(item.serial) + " by " + text(partner) + ": full");
      return;
    }
    // The record belongs to the partner while it is on offer, and the client is sent it that way.
    item.ownerId = partner;
    desk.partnerOffer[*slot] = item;
    unlockBoth(desk);
    out.push_back(partnerItemPlaced(partner, *slot, item, layout64));
    lines.push_back("trade offer of " + text(item.serial) + " by " + text(partner) + " in slot " +
                    text(*slot));
  } else if (verb == "withdraw") {
    for (auto it = desk.partnerOffer.begin(); it != desk.partnerOffer.end(); ++it) {
      if (it->second.serial != v) continue;
      // The erase invalidates the iterator, which does no harm because the branch returns before
      // the loop moves on.
      desk.partnerOffer.erase(it);
      unlockBoth(desk);
      out.push_back(itemWithdrawn(0, partner, roleId, v));
      lines.push_back("trade withdrawal of " + text(v) + " by " + text(partner));
      return;
    }
    lines.push_back("trade withdrawal of " + text(v) + " by " + text(partner) + ": not offered");
  } else if (verb == "money") {
    // The world keeps no purse for the partner, so the sum is taken as the line gives it.
    desk.partnerMoney = v;
    unlockBoth(desk);
    out.push_back(moneyReport(0, v, partner));
    lines.push_back("trade money " + text(v) + " by " + text(partner));
  } else if (verb == "lock") {
    desk.partnerLocked = true;
    out.push_back(lockReport(0, partner));
    lines.push_back("trade lock by " + text(partner));
  } else if (verb == "confirm") {
    // No message goes out for this. It may come before the role confirms, and then waits on the
    // desk for verify(); any change of the offers clears it.
    desk.partnerConfirmed = true;
    lines.push_back("trade confirmation by " + text(partner));
    // The role's confirmation is set only once both sides are locked, so the locks need no second
    // check here.
    if (desk.confirmed) finish(role, layout64, out, lines);
  } else if (verb == "cancel") {
    out.push_back(cancelReport(partner));
    lines.push_back("trade cancelled by " + text(partner));
    close(desk);
  } else if (verb == "fail") {
    // Reports the trade as failed with the line's code, naming the role; the desk closes without
    // finish(), so both sides keep what they had.
    out.push_back(finishReport(static_cast<uint32_t>(v), roleId));
    lines.push_back("trade failed with " + text(v));
    close(desk);
  }
}

}  // namespace testserver
