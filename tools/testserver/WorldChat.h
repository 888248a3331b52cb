// What the game server's world does with the chat: the role's lines, its
// private lines, game-master orders and the way back to role selection,
// and the scenario's lines of other players and the server's broadcasts.
// Every message is written at its offsets (Fields.h), its texts UTF-16.
//
// The requests, as the server does them:
// - a line ("NET_SIC_role_char") goes back to its sender and to the other
//   connected roles its channel reaches: near (0) those on the role's map
//   within kNearTiles along each axis, team (2) those of the role's team,
//   guild (3) those of its guild, map (4) those on its map, world (5), the
//   long-range shout (6) and the decree (7) everyone; other channels reach
//   the sender alone;
// - a private line (channel 13) by id, or by name ("NET_SIC_role_char_secret",
//   the name in 32 units at 8, a whole line behind it at 72), goes to that
//   role with the echo to the sender, source and destination kept; to a
//   scenario player only the echo goes, then the player's automatic reply
//   (marked as one) when the scenario gave it one and the line is not an
//   automatic reply itself; an addressee nobody has gets refusal code 1;
// - a scripted refusal (`refuse NET_SIC_role_char CODE`, or the secret
//   request's) answers the sender with that code alone;
// - a game-master order is only noted;
// - the return to role selection is answered at once with code 0; the
//   role leaves the world, and its next choice enters it again.
//
// The scenario's step lines (after the keyword `chat`); TEXT is the rest of
// the line's words joined by one space:
//
//     chat say 9001 4 hello all      # player 9001 says a line on channel 4
//     chat whisper 9001 psst         # 9001's private line to the role
//     chat reply 9001 away now       # 9001 answers private lines with this
//     chat announce The gate opens   # a line on channel 10 with no sender
//     chat hearsay 5 9002 3 0 0 0 [channel 1] [guild Wolves]
//                                    # a broadcast: type, role (or none),
//                                    # four parameters, the chat channel and
//                                    # a guild name after the record
//     chat marquee Sale today        # the marquee's string
//     chat shutdown 30               # the shutdown countdown in seconds
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testserver/Frames.h"
#include "testserver/WorldInventory.h"

namespace testserver {

struct Player;

inline constexpr uint32_t kChatNobody = 0xFFFFFFFF;
inline constexpr int kNearTiles = 16;
inline constexpr uint32_t kChatNoAddressee = 1;

inline constexpr const char* kChatRequests[] = {"NET_SIC_role_char", "NET_SIC_role_char_secret",
                                                "NET_SIC_gm_command", "NET_SIC_return_role_select"};
bool isChatRequest(const std::string& name);

// A connection's role as the chat reaches it.
struct ChatRole {
  size_t connection = 0;
  uint32_t id = 0;
  std::u16string name;
  uint32_t mapId = 0;
  float x = 0;  // pixels on the map plane
  float z = 0;
  uint32_t teamId = kChatNobody;
  uint32_t guildId = kChatNobody;
};

// The scenario players' automatic replies, by id.
struct ChatDesk {
  std::map<uint32_t, std::u16string> replies;
};

// What a request brings: the sender's messages and those of other
// connections, by connection.
struct ChatAnswer {
  Sent toSender;
  std::vector<std::pair<size_t, Named>> toOthers;
  bool backToSelection = false;
};

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerChat(const std::string& name, const Bytes& msg, const ChatRole& sender,
                const std::vector<ChatRole>& others, const std::map<uint32_t, Player>& players,
                const ChatDesk& desk, uint32_t refusal, ChatAnswer& out,
                std::vector<std::string>& lines);

// A chat line of the server: 27 bytes, then the text and its zero unit.
Bytes chatLine(uint32_t code, uint32_t source, uint32_t destination, uint8_t channel,
               uint8_t autoReply, int32_t tag, const std::u16string& text);

bool checkChatLine(const std::vector<std::string>& words, std::string& form);
void actOnChat(const std::vector<std::string>& words, uint32_t roleId, ChatDesk& desk, Sent& out,
               std::vector<std::string>& lines);

}  // namespace testserver
