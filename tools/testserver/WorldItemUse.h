// What the game server's world keeps of item use for a role (its mana and
// what each potion type restores), and how it answers the client's use,
// extension and enhancement requests. Every message is written at its
// offsets; the attribute messages in the 32-bit or the _ex layout.
//
// The requests, as the server does them (a request naming no record where
// it says gets kBadRequest; a refused one the scenario's code; nothing is
// applied either way; without the scenario's inventory nothing is
// answered):
// - "NET_SIC_use_item": a bag record: "NET_SIS_use_item", then one piece
//   (or one use, for a record with uses) taken: "NET_SIS_item_remove"
//   with what is left; then the potion's hit points and mana, each capped
//   at its maximum, as single attribute changes (9 and 11);
// - "NET_SIC_bag_extend": the bag (0) or the storage (1) grows by
//   kExtendSlots; it costs the capacity less 29 (at least 1) pieces of
//   the record named, or that much yuanbao for serial -1; the answer
//   carries the new capacity (the old one with a code);
// - "NET_SIC_learn_skill": the answer with the skill, then the book taken;
// - "NET_SIC_abrase_stone": no answer of its own: the stone taken and the
//   worn weapon's use count back to 0 ("NET_SIS_newess_change");
// - "NET_SIC_use_luck_you": the worn weapon's luck up by 1 (to 7 at most):
//   the answer with the new luck and +1, the oil taken, the weapon's new
//   properties;
// - "NET_SIC_identify_equip", "NET_SIC_chisel" (one more hole, up to 5),
//   "NET_SIC_inlay" (each gem named into the next free hole, the gems
//   taken), "NET_SIC_equip_type_change" and "NET_SIC_unbeset" (the gem of
//   that hole back into the first free bag slot as a new record): the
//   answer's code, then the records taken or gained and the piece's
//   properties.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr int16_t kExtendSlots = 6;

// What a plain use of an item type restores.
struct PotionEffect {
  int64_t hp = 0;
  int64_t mp = 0;
};

struct ItemUseDesk {
  int64_t mp = 0;  // the role's mana, from its attributes 11 and 10
  int64_t maxMp = 0;
  std::map<uint32_t, PotionEffect> potions;  // by type
};

// The client's requests answered here.
bool isUseRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerUse(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
               uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "use ...", its words after the keyword:
//   use potion TYPE hp N mp N   # what a use of the type restores (either
//                               # or both; later lines replace earlier ones)
// Checked as the scenario loads (false with the line's form in `form`),
// then acted on when its step is due.
bool checkUseLine(const std::vector<std::string>& words, std::string& form);
void actOnUse(const std::vector<std::string>& words, KeptRole& role,
              std::vector<std::string>& lines);

}  // namespace testserver
