// What the game server's world shows of a scenario player when the role
// inspects him: the equipment view (level, attributes, guild, spouse,
// class, sex, power, charm, honour, PK value, the display ids of his look
// and his worn pieces) in the 32-bit or the _ex layout, or the offline
// answer, and his role card. Every message is written at its offsets.
//
// A request for a player of the scenario is answered with his view and
// his card; one for any other id, or for a player marked offline, with the
// offline answer (and no card). A guild-name query for a guild an
// inspection names gets its name. The key actions' requests are only
// recorded.
//
// The player block's lines (after the keyword `inspect`):
//
//     inspect guild 300 Wolves  # his guild's id and name
//     inspect spouse 9002       # his spouse's id
//     inspect class 2 power 4200 charm 30 honour 12 pk 5   # any of them
//     inspect attr 8 500 9 480  # attributes of the view (ATTRIBUTE VALUE ...);
//                               # 8 and 9 are otherwise his HP's
//     inspect equip 2001001 at 0 level 10   # a worn piece: type, slot and,
//                               # optional, its level and `bound`
//     inspect card star 3 city Lakeside sign Lake_wind   # the card; the
//                               # signature's `_` are spaces
//     inspect offline           # he is reported offline
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct Player;

struct InspectPiece {
  uint32_t typeId = 0;
  uint8_t slot = 0;
  int32_t level = 0;
  bool bound = false;
};

struct Inspection {
  bool offline = false;
  uint32_t guild = 0xFFFFFFFF;
  std::u16string guildName;
  uint32_t spouse = 0xFFFFFFFF;
  uint8_t classType = 1;
  int32_t power = 0;
  uint32_t charm = 0;
  int32_t honour = 0;
  int32_t pk = 0;
  std::vector<std::pair<int32_t, int64_t>> attributes;
  std::vector<InspectPiece> equipment;
  uint8_t star = 0;
  std::u16string city;       // at most 7 units
  std::u16string signature;  // at most 31 units
};

// The client's requests this file answers or records.
inline constexpr const char* kInspectRequests[] = {
    "NET_SIC_get_remote_role_equip_info", "NET_SIC_get_role_card", "NET_SIC_change_pk_value",
    "NET_SIC_stop_pet_move"};
bool isInspectRequest(const std::string& name);

// A player block's line "inspect ...", its words after the keyword, into
// his inspection; false with the line's form in `form`.
bool checkInspectLine(const std::vector<std::string>& words, Inspection& inspection,
                      std::string& form);

// The answer to the role's request `name` about the scenario's players;
// `lines` get what was done, for the traces. A guild-name query is
// answered when an inspection names the guild (true when it was).
void answerInspect(const std::string& name, const Bytes& msg,
                   const std::map<uint32_t, Player>& players, bool layout64, Sent& out,
                   std::vector<std::string>& lines);
bool answerInspectedGuild(const Bytes& msg, const std::map<uint32_t, Player>& players, Sent& out);

// The messages themselves, for the tests.
Bytes equipView(uint32_t roleId, const Player& player, bool layout64);
Bytes roleCard(uint32_t roleId, const Inspection& inspection);

}  // namespace testserver
