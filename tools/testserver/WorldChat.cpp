// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldChat.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Utf.h"
#include "testserver/Fields.h"
#include "testserver/Requests.h"
#include "testserver/Scenario.h"

namespace testserver {
namespace {

using Msg = Fields;

// Answers the chat requests of a role and plays the scenario's chat lines, both as ready messages
// for the caller to send. answerChat() decodes a request into a Said, then picks the receivers by
// channel or by addressee and sorts the results into the sender's messages and those of other
// connections. Scenario words go through checkChatLine() first and actOnChat() later, which relies
// on that check. The two sides share only the ChatDesk: a `reply` line stores a text there, and
// privateLine() sends it back.
constexpr size_t kRequestText = 22;  // the units of NET_SIC_role_char
constexpr size_t kSecretName = 8;
// The name field ends where the embedded line starts: 8 + 2 * 32 = 72, which is kSecretLine.
constexpr size_t kSecretNameUnits = 32;
constexpr size_t kSecretLine = 72;
// The marquee's field size, zero unit included, so a text may have 255 units at most.
constexpr size_t kMarqueeUnits = 256;
constexpr uint8_t kPrivate = 13;
constexpr uint8_t kAnnouncement = 10;

// Units from `from` to the first zero unit or the message's end.
std::u16string unitsFrom(const Bytes& msg, size_t from, size_t most = SIZE_MAX) {
  std::u16string units;
  // Two whole bytes are needed for a unit, so an odd last byte is ignored, and a start at or past
  // the end gives an empty text.
  for (size_t at = from; at + 2 <= msg.size() && units.size() < most; at += 2) {
    const char16_t unit = static_cast<char16_t>(msg[at] | (msg[at + 1] << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return units;
}

// Used for trace lines only, so text that does not convert becomes a placeholder and does not stop
// the answer.
std::string utf8(const std::u16string& units) {
  std::string text;
  if (!engine::utf16ToUtf8(units, text)) return "(not UTF-16)";
  return text;
}

// The conversion's result is ignored here; the scenario texts that come this way were already
// converted once by checkChatLine().
std::u16string utf16(const std::string& text) {
  std::u16string units;
  engine::utf8ToUtf16(text, units);
  return units;
}

std::string joined(const std::vector<std::string>& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
  return text;
}

// The line a request carries, read from `at` (its message's start).
struct Said {
  uint32_t destination = kChatNobody;
  uint8_t channel = 0;
  uint8_t autoReply = 0;
  int32_t tag = 0;
  std::u16string text;
};

// Offsets are relative to `at`, so one reader serves both requests. For the secret one at 72 the
// destination is read from 80 and the text from 94, which is also the least size accepted. On
// false `said` is untouched; an empty text is accepted.
bool readLine(const Bytes& msg, size_t at, Said& said) {
  if (msg.size() < at + kRequestText) return false;
  // Qualified because the parameter `at` hides the function of the same name.
  said.destination = testserver::at<uint32_t>(msg, at + 8);
  said.channel = testserver::at<uint8_t>(msg, at + 12);
  said.autoReply = testserver::at<uint8_t>(msg, at + 13);
  said.tag = testserver::at<int32_t>(msg, at + 18);
  said.text = unitsFrom(msg, at + kRequestText);
  return true;
}

// Decides whether a line on a public channel gets from one role to another. Two roles without a
// team, or without a guild, both hold kChatNobody, so the equal ids alone must not count as a
// match.
bool reaches(uint8_t channel, const ChatRole& from, const ChatRole& to) {
  const auto near = [&] {
    const Tile a = tileOf(from.x, from.z);
    const Tile b = tileOf(to.x, to.z);
    // The distance is taken per axis and the limit is included: 16 tiles away in both x and y is
    // still near, 17 in one of them is not.
    return std::abs(a.x - b.x) <= kNearTiles && std::abs(a.y - b.y) <= kNearTiles;
  };
  switch (channel) {
    case 0:
      return from.mapId == to.mapId && near();
    case 2:
      return from.teamId != kChatNobody && from.teamId == to.teamId;
    case 3:
      return from.guildId != kChatNobody && from.guildId == to.guildId;
    case 4:
      return from.mapId == to.mapId;
    case 5:
    case 6:
    case 7:
      return true;
    default:
      return false;
  }
}

// Channel, reply mark, tag and text come from `said`, but the destination is a parameter of its
// own and said.destination is not used.
Named line(uint32_t code, uint32_t source, uint32_t destination, const Said& said) {
  return {"NET_SIS_role_char",
          chatLine(code, source, destination, said.channel, said.autoReply, said.tag, said.text)};
}

std::string channelText(uint8_t channel) { return "channel " + std::to_string(channel); }

// Delivers a private line in three ways: refused when nobody has the id, passed on to a connected
// role, or answered from the desk for a scenario player. A connected role wins over a player with
// the same id, and gets no automatic reply made for it.
void privateLine(const Said& said, const ChatRole& sender, const std::vector<ChatRole>& others,
                 const std::map<uint32_t, Player>& players, const ChatDesk& desk, ChatAnswer& out,
                 std::vector<std::string>& lines) {
  const uint32_t to = said.destination;
  const auto role =
      std::find_if(others.begin(), others.end(), [&](const ChatRole& r) { return r.id == to; });
  const bool player = players.contains(to);
  if (role == others.end() && !player) {
    // The refusal keeps the request's channel, mark and tag but carries no text.
    Said refused = said;
    refused.text.clear();
    out.toSender.push_back(line(kChatNoAddressee, sender.id, to, refused));
    lines.push_back("chat private from " + std::to_string(sender.id) + ": no role " +
                    std::to_string(to));
    return;
  }
  // The echo is queued before the player's reply, so the sender sees its own line first.
  out.toSender.push_back(line(0, sender.id, to, said));
  lines.push_back("chat private from " + std::to_string(sender.id) + " to " + std::to_string(to) +
                  (said.autoReply ? " (automatic reply)" : "") + ": " + utf8(said.text));
  if (role != others.end()) {
    out.toOthers.emplace_back(role->connection, line(0, sender.id, to, said));
    return;
  }
  const auto reply = desk.replies.find(to);
  // An automatic reply is never answered, so two of them cannot talk forever.
  if (reply == desk.replies.end() || said.autoReply) return;
  // Source and destination swap for the answer. If role 7 writes to player 9001, the sender gets
  // the echo 7 to 9001, then 9001 to 7 with the mark set to 1 and tag 0.
  Said answer{sender.id, kPrivate, 1, 0, reply->second};
  out.toSender.push_back(line(0, to, sender.id, answer));
  lines.push_back("chat private from " + std::to_string(to) + " to " + std::to_string(sender.id) +
                  " (automatic reply): " + utf8(reply->second));
}

// The addressee of a private line by name: a connected role, then a
// scenario player.
uint32_t named(const std::u16string& name, const std::vector<ChatRole>& others,
               const std::map<uint32_t, Player>& players) {
  for (const ChatRole& r : others)
    if (r.name == name) return r.id;
  // The map is walked by rising id, so of two players with one name the lower id is taken.
  for (const auto& [id, p] : players)
    if (p.name == name) return id;
  return kChatNobody;
}

}  // namespace

bool isChatRequest(const std::string& name) {
  return std::find(std::begin(kChatRequests), std::end(kChatRequests), name) !=
         std::end(kChatRequests);
}

// The size counts one unit more than the text has, for the closing zero: "hi" gives 27 + 2 * 3 =
// 33 bytes, with units at 27 and 29 and the zero at 31.
Bytes chatLine(uint32_t code, uint32_t source, uint32_t destination, uint8_t channel,
               uint8_t autoReply, int32_t tag, const std::u16string& text) {
  Msg m(27 + 2 * (text.size() + 1));
  // The argument's type sets the width of its field, so the types must stay as they are: three
  // 4-byte values from 8, single bytes at 20 and 21, the 4-byte tag at 22 and one byte at 26.
  m.put(8, code).put(12, source).put(16, destination).put(20, channel).put(21, autoReply);
  m.put(22, tag).put(26, uint8_t{0});
  for (size_t i = 0; i < text.size(); ++i) m.put(27 + 2 * i, text[i]);
  return m.message("NET_SIS_role_char");
}

// Works in a fixed order: the two requests that carry no chat line, then decoding, the scripted
// refusal, the lookup by name, and last the delivery. `out` and `lines` are appended to.
void answerChat(const std::string& name, const Bytes& msg, const ChatRole& sender,
                const std::vector<ChatRole>& others, const std::map<uint32_t, Player>& players,
                const ChatDesk& desk, uint32_t refusal, ChatAnswer& out,
                std::vector<std::string>& lines) {
  // Handled before the refusal is looked at, so a scripted code has no effect on this request or
  // on the game-master order below.
  if (name == "NET_SIC_return_role_select") {
    out.toSender.push_back({"NET_SIS_return_role_select",
                            Msg(12).put(8, uint32_t{0}).message("NET_SIS_return_role_select")});
    out.backToSelection = true;
    lines.push_back("back to role selection: role " + std::to_string(sender.id));
    return;
  }
  if (name == "NET_SIC_gm_command") {
    lines.push_back("gm command: " + utf8(unitsFrom(msg, 8, 128)));
    return;
  }
  Said said;
  const bool secret = name == "NET_SIC_role_char_secret";
  if (!readLine(msg, secret ? kSecretLine : 0, said)) {
    lines.push_back("chat: a short " + name + " (" + std::to_string(msg.size()) + " bytes)");
    return;
  }
  // Comes after decoding, since the refusal repeats the request's channel and destination, and
  // before the lookup by name, so a refused secret line keeps both as they were sent.
  if (refusal != 0) {
    Said refused = said;
    refused.text.clear();
    out.toSender.push_back(line(refusal, sender.id, said.destination, refused));
    lines.push_back("chat refused on " + channelText(said.channel) + ": code " +
                    std::to_string(refusal));
    return;
  }
  if (secret) {
    const std::u16string to = unitsFrom(msg, kSecretName, kSecretNameUnits);
    said.channel = kPrivate;
    // An unknown name becomes kChatNobody, which privateLine() then looks up as an id and refuses
    // when nobody has it.
    said.destination = named(to, others, players);
    lines.push_back("chat private by name " + utf8(to));
  }
  if (said.channel == kPrivate) return privateLine(said, sender, others, players, desk, out, lines);
  size_t reached = 0;
  for (const ChatRole& r : others) {
    if (!reaches(said.channel, sender, r)) continue;
    out.toOthers.emplace_back(r.connection, line(0, sender.id, said.destination, said));
    ++reached;
  }
  // The sender's copy does not depend on reaches(), so a line on a channel that reaches no one is
  // still echoed.
  out.toSender.push_back(line(0, sender.id, said.destination, said));
  lines.push_back("chat " + channelText(said.channel) + " from " + std::to_string(sender.id) +
                  ": " + utf8(said.text) + " (" + std::to_string(reached) + " others)");
}

// Tests one scenario line without acting on it. `form` is filled in before the words are tested,
// so it holds the usage text on success too.
bool checkChatLine(const std::vector<std::string>& words, std::string& form) {
  uint32_t id = 0;
  int32_t n = 0;
  const std::string kind = words.empty() ? "" : words[0];
  // Wants at least one word from `at` on, text that converts, and a length within `most`; the
  // limit counts UTF-16 units, hence the conversion.
  const auto textFrom = [&](size_t at, size_t most) {
    std::u16string units;
    return words.size() > at && engine::utf8ToUtf16(joined(words, at), units) &&
           units.size() <= most;
  };
  if (kind == "say") {
    form = "chat say ID CHANNEL TEXT, a channel from 0 to 255";
    // The channel ends up in a single byte, so the range is tested here, before actOnChat() casts
    // it.
    return words.size() >= 4 && number(words[1], id) && number(words[2], n) && n >= 0 && n <= 255 &&
           textFrom(3, kMaxFieldUnits);
  }
  if (kind == "whisper" || kind == "reply") {
    form = "chat " + kind + " ID TEXT";
    return words.size() >= 3 && number(words[1], id) && textFrom(2, kMaxFieldUnits);
  }
  if (kind == "announce") {
    form = "chat announce TEXT";
    return textFrom(1, kMaxFieldUnits);
  }
  if (kind == "marquee") {
    form = "chat marquee TEXT, at most 255 UTF-16 units";
    return textFrom(1, kMarqueeUnits - 1);
  }
  if (kind == "shutdown") {
    form = "chat shutdown SECONDS";
    return words.size() == 2 && number(words[1], n);
  }
  if (kind == "hearsay") {
    form = "chat hearsay TYPE ROLE|none P0 P1 P2 P3 [channel C] [guild NAME]";
    // Seven words are the fixed part: the kind, type, role and four parameters at 3 to 6. The
    // number read into `id` is dropped, as only its form matters here.
    if (words.size() < 7 || !number(words[1], n) || (words[2] != "none" && !number(words[2], id)))
      return false;
    for (size_t i = 3; i < 7; ++i)
      if (!number(words[i], id)) return false;
    size_t at = 7;
    // The options have a fixed order, channel before guild. A `channel` without a number leaves
    // `at` on that word, and the line then fails the last test.
    if (at + 1 < words.size() && words[at] == "channel" && number(words[at + 1], n)) at += 2;
    // The guild name takes the rest of the line, so nothing can follow it.
    if (at < words.size() && words[at] == "guild") return textFrom(at + 1, kSecretNameUnits - 1);
    return at == words.size();
  }
  form = "chat say|whisper|reply|announce|hearsay|marquee|shutdown ...";
  return false;
}

// Expects words that passed checkChatLine(): words[0] and the later ones are read without a size
// test, and the results of number() are ignored. Most kinds append a message to `out`; `reply`
// changes the desk alone.
void actOnChat(const std::vector<std::string>& words, uint32_t roleId, ChatDesk& desk, Sent& out,
               std::vector<std::string>& lines) {
  uint32_t id = 0;
  int32_t n = 0;
  const std::string kind = words[0];
  if (kind == "say") {
    number(words[1], id);
    number(words[2], n);
    const std::string text = joined(words, 3);
    out.push_back({"NET_SIS_role_char",
                   chatLine(0, id, kChatNobody, static_cast<uint8_t>(n), 0, 1, utf16(text))});
    lines.push_back("chat " + channelText(static_cast<uint8_t>(n)) + " from " + std::to_string(id) +
                    ": " + text);
  } else if (kind == "whisper") {
    number(words[1], id);
    const std::string text = joined(words, 2);
    out.push_back({"NET_SIS_role_char", chatLine(0, id, roleId, kPrivate, 0, 1, utf16(text))});
    lines.push_back("chat private from " + std::to_string(id) + " to " + std::to_string(roleId) +
                    ": " + text);
  } else if (kind == "reply") {
    number(words[1], id);
    // A later `reply` line for the same id replaces the earlier text.
    desk.replies[id] = utf16(joined(words, 2));
    lines.push_back("chat: " + std::to_string(id) + " answers private lines automatically");
  } else if (kind == "announce") {
    const std::string text = joined(words, 1);
    out.push_back({"NET_SIS_role_char",
                   chatLine(0, kChatNobody, kChatNobody, kAnnouncement, 0, 0, utf16(text))});
    lines.push_back("chat announcement: " + text);
  } else if (kind == "marquee") {
    const std::u16string units = utf16(joined(words, 1));
    // The message has one size, 8 + 2 * 256 = 520 bytes, whatever the text's length. With the 255
    // units allowed the last one is written at 516, which leaves the unit at 518 for the zero.
    Msg m(8 + 2 * kMarqueeUnits);
    for (size_t i = 0; i < units.size(); ++i) m.put(8 + 2 * i, units[i]);
    out.push_back({"NET_SIS_paomadeng_string", m.message("NET_SIS_paomadeng_string")});
    lines.push_back("chat marquee: " + joined(words, 1));
  } else if (kind == "shutdown") {
    number(words[1], n);
    out.push_back({"NET_SIS_ShutDown_Time", Msg(12).put(8, n).message("NET_SIS_ShutDown_Time")});
    lines.push_back("chat shutdown in " + std::to_string(n) + " s");
  } else if (kind == "hearsay") {
    int32_t type = 0;
    number(words[1], type);
    uint32_t role = kChatNobody;
    if (words[2] != "none") number(words[2], role);
    uint32_t p[4] = {};
    for (size_t i = 0; i < 4; ++i) number(words[3 + i], p[i]);
    int32_t channel = 0;
    size_t at = 7;
    // Must step through the options exactly as checkChatLine() does. For `hearsay 5 9002 3 0 0 0
    // channel 1 guild Wolves` the channel is word 8, `at` moves from 7 to 9, and the name is
    // joined from word 10.
    if (at + 1 < words.size() && words[at] == "channel") {
      number(words[at + 1], channel);
      at += 2;
    }
    std::u16string guild;
    if (at < words.size() && words[at] == "guild") guild = utf16(joined(words, at + 1));
    // Without a guild the record ends at 36; with one its units and a zero follow, so "Wolves"
    // gives 36 + 2 * 7 = 50 bytes.
    Msg m(36 + (guild.empty() ? 0 : 2 * (guild.size() + 1)));
    m.put(8, role).put(12, p[0]).put(16, p[1]).put(20, p[2]).put(24, p[3]);
    m.put(28, channel).put(32, type);
    for (size_t i = 0; i < guild.size(); ++i) m.put(36 + 2 * i, guild[i]);
    out.push_back({"NET_SIS_HearSayChannel", m.message("NET_SIS_HearSayChannel")});
    lines.push_back("chat broadcast " + std::to_string(type) + " of " +
                    (role == kChatNobody ? std::string("none") : std::to_string(role)));
  }
}

}  // namespace testserver
