/*
 * Turns a scenario's `inspect` lines into a player's Inspection and later builds the server's
 * replies from it. checkInspectLine picks a parser by the line's first word, and the parsers check
 * ranges as they store. The reply builders lean on those checks: equipView indexes its attribute
 * array with ids it does not test again, so an Inspection filled in another way must keep the same
 * limits. At run time answerInspect reads the player's id from the request, settles whether he is
 * online and sends what equipView or roleCard lays out. answerInspectedGuild works apart from
 * that, searching the players' inspections for a guild's name.
 */
#include "testserver/WorldInspect.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "testserver/Fields.h"
#include "testserver/Requests.h"
#include "testserver/Scenario.h"

namespace testserver {

namespace {

constexpr int kAttributes = 150;
constexpr size_t kView = 7046;
constexpr size_t kView64 = 7546;
constexpr size_t kCityUnits = 7;
constexpr size_t kSignatureUnits = 31;

// Each byte becomes one UTF-16 unit, which lets the callers hold a word's byte size against a
// limit counted in units.
std::u16string units(const std::string& word, bool spaces) {
  std::u16string out;
  for (char c : word) out.push_back(spaces && c == '_' ? u' ' : static_cast<char16_t>(c));
  return out;
}

template <class T>
void put(Bytes& out, size_t at, T value) {
  // The value's type decides how many bytes are written, and nothing checks that they fit: `out`
  // must have its full size before the first call, as in viewRecord.
  std::memcpy(out.data() + at, &value, sizeof value);
}

// One worn piece as the view shows it.
Bytes viewRecord(const InspectPiece& piece, bool layout64) {
  Bytes out(layout64 ? kView64 : kView, 0);
  put(out, 0, piece.typeId);
  put(out, 4, piece.level);
  put(out, 9, piece.slot);
  put(out, 10, static_cast<uint8_t>(piece.bound ? 1 : 0));
  // Empty attribute entries name no attribute.
  const size_t entry = layout64 ? 12 : 8;
  // Only the first four bytes of each entry are set; the rest stay zero. The 25 entries end at
  // byte 216 with 8-byte entries and at 316 with 12-byte ones, where the next loop's five words
  // begin.
  for (size_t i = 0; i < 25; ++i) put(out, 16 + i * entry, int32_t{-1});
  for (size_t i = 0; i < 5; ++i) put(out, 16 + 25 * entry + 4 * i, uint32_t{0xFFFFFFFF});
  return out;
}

// The piece is built aside and appended once the whole line has parsed, so a rejected line leaves
// the equipment as it was.
bool pieceLine(const std::vector<std::string>& w, Inspection& inspection) {
  InspectPiece piece;
  int slot = 0;
  if (w.size() < 4 || !number(w[1], piece.typeId) || piece.typeId == 0 || w[2] != "at" ||
      !number(w[3], slot) || slot < 0 || slot > 255)
    return false;
  piece.slot = static_cast<uint8_t>(slot);
  // `level` takes its number by moving `i` on inside the condition. In `equip 2001001 at 0 level
  // 10 bound`, i is 4 at `level`, 5 at `10` and 6 at `bound`. A `level` that ends the line makes i
  // equal the size and fails before w[i] is read.
  for (size_t i = 4; i < w.size(); ++i) {
    if (w[i] == "bound")
      piece.bound = true;
    else if (w[i] != "level" || ++i == w.size() || !number(w[i], piece.level))
      return false;
  }
  inspection.equipment.push_back(piece);
  return true;
}

bool cardLine(const std::vector<std::string>& w, Inspection& inspection) {
  // Each pair is stored as soon as it parses, so a false return can leave the line's earlier pairs
  // in the inspection.
  for (size_t i = 1; i + 1 < w.size(); i += 2) {
    int star = 0;
    if (w[i] == "star" && number(w[i + 1], star) && star >= 0 && star <= 255)
      inspection.star = static_cast<uint8_t>(star);
    else if (w[i] == "city" && w[i + 1].size() <= kCityUnits)
      inspection.city = units(w[i + 1], true);
    else if (w[i] == "sign" && w[i + 1].size() <= kSignatureUnits)
      inspection.signature = units(w[i + 1], true);
    else
      return false;
  }
  // An odd count means the keyword and whole pairs. The loop passes over a last word without a
  // value, so `card star 3 city` is rejected here, as is a bare `card`.
  return w.size() % 2 == 1 && w.size() > 1;
}

bool valuesLine(const std::vector<std::string>& w, Inspection& inspection) {
  // The first word is already a value's name here, so pairs begin at 0. `class` is parsed into an
  // int and range-checked before it is narrowed to a byte.
  for (size_t i = 0; i + 1 < w.size(); i += 2) {
    const std::string& v = w[i + 1];
    int classType = 0;
    if (w[i] == "class" && number(v, classType) && classType >= 0 && classType <= 255)
      inspection.classType = static_cast<uint8_t>(classType);
    else if (!(w[i] == "power" && number(v, inspection.power)) &&
             !(w[i] == "charm" && number(v, inspection.charm)) &&
             !(w[i] == "honour" && number(v, inspection.honour)) &&
             !(w[i] == "pk" && number(v, inspection.pk)) &&
             !(w[i] == "spouse" && number(v, inspection.spouse)))
      return false;
  }
  return !w.empty() && w.size() % 2 == 0;
}

}  // namespace

bool isInspectRequest(const std::string& name) {
  for (const char* request : kInspectRequests)
    if (name == request) return true;
  return false;
}

bool checkInspectLine(const std::vector<std::string>& w, Inspection& inspection,
                      std::string& form) {
  // `form` is set in the branch taken, ahead of its checks, so it fits the line that fails.
  // `offline` followed by more words drops through to valuesLine, which has no such name and
  // rejects it.
  const std::string first = w.empty() ? std::string() : w[0];
  if (first == "offline" && w.size() == 1) {
    inspection.offline = true;
    return true;
  }
  if (first == "guild") {
    form = "inspect guild ID NAME";
    if (w.size() != 3 || !number(w[1], inspection.guild) || w[2].size() > 31) return false;
    inspection.guildName = units(w[2], false);
    return true;
  }
  if (first == "attr") {
    form = "inspect attr ATTRIBUTE VALUE ...";
    if (w.size() < 3 || w.size() % 2 == 0) return false;
    for (size_t i = 1; i < w.size(); i += 2) {
      int32_t id = 0;
      int64_t value = 0;
      if (!number(w[i], id) || id < 0 || id >= kAttributes || !number(w[i + 1], value))
        return false;
      inspection.attributes.emplace_back(id, value);
    }
    return true;
  }
  if (first == "equip") {
    form = "inspect equip TYPE at SLOT [level N] [bound]";
    return pieceLine(w, inspection);
  }
  if (first == "card") {
    form = "inspect card [star N] [city WORD] [sign WORD]";
    return cardLine(w, inspection);
  }
  form = "inspect offline|guild|spouse|class|power|charm|honour|pk|attr|equip|card ...";
  return valuesLine(w, inspection);
}

Bytes equipView(uint32_t roleId, const Player& player, bool layout64) {
  const Inspection& in = player.inspect;
  const size_t valueSize = layout64 ? 8 : 4;
  // The width of the attribute values shifts all that follows them: the tail starts at 620 and the
  // records at 727 with 4-byte values, at 1220 and 1327 with 8-byte ones.
  const size_t tail = 20 + kAttributes * valueSize;  // dwGuildID
  const size_t records = tail + 107;                 // byEquip
  const size_t view = layout64 ? kView64 : kView;
  // Without worn pieces the message still reaches one byte into the record area: 728 bytes in the
  // 32-bit layout, against 7773 with one piece.
  Fields m(std::max(records + 1, records + view * in.equipment.size()));
  m.put(8, roleId).put(12, static_cast<int32_t>(in.equipment.size()));
  m.put(16, player.record.level);
  int64_t values[kAttributes] = {};
  values[8] = player.record.maxHp;
  values[9] = player.record.hp;
  // Applied after the two HP values, so an `attr 8` line replaces maxHp; of two values for one id
  // the later wins.
  for (const auto& [id, value] : in.attributes) values[id] = value;
  for (int i = 0; i < kAttributes; ++i) {
    const size_t at = 20 + i * valueSize;
    if (layout64)
      m.put(at, values[i]);
    else
      m.put(at, static_cast<int32_t>(values[i]));
  }
  m.put(tail, in.guild).put(tail + 4, in.spouse);
  m.put(tail + 8, in.classType).put(tail + 9, player.record.sex);
  m.put(tail + 10, in.power).put(tail + 14, in.charm).put(tail + 18, in.honour);
  m.put(tail + 22, in.pk);
  const size_t avatar = tail + 26;
  m.put(avatar + 10, player.record.sex).put(avatar + 11, in.classType);
  const size_t displays = avatar + 13;
  // Each display has eight bytes, its id first and its index four bytes on. The eight of them end
  // at tail + 103, short of the records at tail + 107.
  for (uint8_t i = 0; i < 8; ++i)
    m.put(displays + 8 * i, player.record.display[i]).put(displays + 8 * i + 4, i);
  for (size_t i = 0; i < in.equipment.size(); ++i)
    m.bytes(records + view * i, viewRecord(in.equipment[i], layout64));
  return m.message(layout64 ? "NET_SIS_get_remote_role_equip_info_ex"
                            : "NET_SIS_get_remote_role_equip_info");
}

Bytes roleCard(uint32_t roleId, const Inspection& in) {
  Fields m(56 + 2 * in.signature.size());
  m.put(8, uint32_t{0}).put(12, roleId).put(40, in.star);
  // The city has bytes 41 to 54, seven units; the bound keeps a longer one off the length at 55.
  for (size_t i = 0; i < in.city.size() && i < kCityUnits; ++i)
    m.put(41 + 2 * i, static_cast<uint16_t>(in.city[i]));
  // The length is in bytes, not units: `Lake_wind` gives 18. The 31 units that cardLine admits
  // give 62, which fits the single byte.
  m.put(55, static_cast<uint8_t>(2 * in.signature.size()));
  for (size_t i = 0; i < in.signature.size(); ++i)
    m.put(56 + 2 * i, static_cast<uint16_t>(in.signature[i]));
  return m.message("NET_SIS_get_role_card");
}

void answerInspect(const std::string& name, const Bytes& msg,
                   const std::map<uint32_t, Player>& players, bool layout64, Sent& out,
                   std::vector<std::string>& lines) {
  if (name != "NET_SIC_get_remote_role_equip_info" && name != "NET_SIC_get_role_card") return;
  if (msg.size() < 12) return;
  uint32_t id = 0;
  std::memcpy(&id, msg.data() + 8, 4);
  const auto found = players.find(id);
  // The offline mark is read only from a player that was found; from here on an unknown id and a
  // marked player are treated alike.
  const bool online = found != players.end() && !found->second.inspect.offline;
  if (name == "NET_SIC_get_role_card") {
    if (!online) return;
    out.emplace_back(name, roleCard(id, found->second.inspect));
    lines.push_back("inspect: the card of " + std::to_string(id));
  } else if (!online) {
    out.emplace_back("NET_SIS_get_remote_role_equip_info_offline",
                     Fields(8).message("NET_SIS_get_remote_role_equip_info_offline"));
    lines.push_back("inspect: " + std::to_string(id) + " is offline");
  } else {
    const Bytes view = equipView(id, found->second, layout64);
    out.emplace_back(
        layout64 ? "NET_SIS_get_remote_role_equip_info_ex" : "NET_SIS_get_remote_role_equip_info",
        view);
    lines.push_back("inspect: the equipment of " + std::to_string(id) + ", " +
                    std::to_string(found->second.inspect.equipment.size()) + " pieces");
  }
}

bool answerInspectedGuild(const Bytes& msg, const std::map<uint32_t, Player>& players, Sent& out) {
  if (msg.size() < 12) return false;
  uint32_t guild = 0;
  std::memcpy(&guild, msg.data() + 8, 4);
  for (const auto& [id, player] : players) {
    const Inspection& in = player.inspect;
    // A guild id without a name cannot answer, so the search goes on; the first match in id order
    // is used.
    if (in.guild != guild || in.guildName.empty()) continue;
    Fields m(12 + 2 * (in.guildName.size() + 1));
    m.put(8, guild);
    for (size_t i = 0; i < in.guildName.size(); ++i)
      m.put(12 + 2 * i, static_cast<uint16_t>(in.guildName[i]));
    out.emplace_back("NET_SIS_get_guild_name", m.message("NET_SIS_get_guild_name"));
    return true;
  }
  return false;
}

}  // namespace testserver
