// What the game server's world keeps of a face-to-face trade between the
// role and one of the scenario's players, and how it answers the client's
// trade requests. Every message is written at its offsets (Fields.h,
// ItemRecords.h); the partner's item goes in the 32-bit or the _ex layout.
//
// The requests, as the server does them:
// - an invitation of a player in view is accepted by that player at once
//   (the result names the role as the inviter); one not in view gets the
//   result with kBadRequest;
// - the answer to a player's invitation (a `trade invite` line): an
//   agreement opens the trade (the result names the player as the
//   inviter); a refusal is told to the inviter only, so nothing comes
//   back; an answer to nobody's invitation gets the result with
//   kBadRequest;
// - an item offered from the bag goes to the first free trade slot (or
//   the slot it holds already, with the new count); money up to the gold
//   purse; a withdrawal of an offered item; each of them unlocks both sides;
// - the lock; the confirmation, once both sides are locked, finishes the
//   trade when the player has confirmed too (otherwise when it does): the
//   role's offered items leave its bag, the player's arrive in free bag
//   slots and the gold moves, each with the inventory's own message;
// - the cancel, answered with the cancel report.
// A request while no trade is open, from a locked side, or naming what is
// not there gets its error form with kBadRequest (the lock and the cancel
// are not answered then); a refused one (the scenario's code) gets its
// error form with that code, and a refused confirmation ends the trade
// with that code. Nothing is applied either way.
//
// The scenario's step lines (after the keyword `trade`), the player's side
// of the trade; like the trade's refusals they need the role block's
// inventory, and all but `invite` act on the open trade only:
//
//     trade invite 9001         # the player invites the role
//     trade offer 6001 1001001 count 2       # the player offers an item
//     trade offer 6002 2009001 equip         # (serial, type, count) or a
//                               # piece of equipment, in its first free slot
//     trade withdraw 6001       # the player takes an offered item back
//     trade money 250           # the player's money offer
//     trade lock                # the player locks its offer
//     trade confirm             # the player confirms
//     trade cancel              # the player cancels
//     trade fail 2              # the server ends the trade with that code
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testserver/ItemRecords.h"
#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr int kTradeSlots = 10;

struct TradeDesk {
  std::set<uint32_t> invitedBy;  // players whose invitation waits for an answer
  uint32_t partner = 0;          // 0: no trade open
  std::map<int32_t, std::pair<int64_t, uint32_t>> offer;  // the role's: slot -> serial, count
  std::map<int32_t, ItemRecord> partnerOffer;             // slot -> record (its count offered)
  int64_t money = 0;
  int64_t partnerMoney = 0;
  bool locked = false;
  bool partnerLocked = false;
  bool confirmed = false;
  bool partnerConfirmed = false;
};

// The client's requests answered here.
bool isTradeRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerTrade(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "trade ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkTradeLine(const std::vector<std::string>& words, std::string& form);
void actOnTrade(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
