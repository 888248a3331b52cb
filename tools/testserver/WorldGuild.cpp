// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldGuild.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/engine/Utf.h"
#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"
#include "testserver/WorldChat.h"

namespace testserver {
namespace {

// Sizes of the packed records. An entry's last field closes it: the refuse flag at 149 of a list
// entry and at 785 of the base record, each one byte long.
constexpr size_t kWarEntry = 150;
constexpr size_t kMemberEntry = 41;
constexpr size_t kApplicantEntry = 16;
constexpr size_t kBase = 786;
constexpr size_t kOfficeUnits = 12;
constexpr int8_t kLeaderPos = 1;
constexpr uint8_t kTopLevel = 5;

// Gives zero when the message ends before the field, so a short request reads as id 0, which no
// guild has. The copy by memcpy lets a field lie at any offset, aligned or not.
template <class T>
T read(const Bytes& msg, size_t at) {
  T value{};
  if (msg.size() >= at + sizeof value) std::memcpy(&value, msg.data() + at, sizeof value);
  return value;
}

std::u16string units(const std::string& text) {
  std::u16string out;
  engine::utf8ToUtf16(text, out);
  return out;
}

// A UTF-16 field of `room` units, cut to leave its zero.
void putUnits(Fields& f, size_t at, const std::string& text, size_t room) {
  // With a room of 32, a name of 40 units is cut to 31. The office names pass kOfficeUnits + 1
  // instead, so all 12 units of their field can be used and a full name has no zero after it.
  const std::u16string u = units(text);
  for (size_t i = 0; i < u.size() && i + 1 < room; ++i) f.put(at + 2 * i, uint16_t{u[i]});
}

// The request's text from `at` to its zero, the field's end (`room`
// units) or the message's end.
std::string textAt(const Bytes& msg, size_t at, size_t room = SIZE_MAX) {
  std::u16string u;
  // An odd byte at the end of the message is left out, since a unit needs both of its bytes.
  for (size_t i = at; i + 2 <= msg.size() && u.size() < room; i += 2) {
    const auto unit = read<uint16_t>(msg, i);
    if (unit == 0) break;
    u.push_back(static_cast<char16_t>(unit));
  }
  std::string out;
  engine::utf16ToUtf8(u, out);
  return out;
}

// A message of an id and a text running to its end (with its zero).
Named idText(const char* name, uint32_t id, const std::string& text) {
  const std::u16string u = units(text);
  // The size follows the text: "ab" gives 12 + 2 * 3 = 18 bytes.
  Fields f(12 + 2 * (u.size() + 1));
  f.put(8, id);
  for (size_t i = 0; i < u.size(); ++i) f.put(12 + 2 * i, uint16_t{u[i]});
  return {name, f.message(name)};
}

// A text alone after the header (with its zero).
Named textOnly(const char* name, const std::string& text) {
  const std::u16string u = units(text);
  Fields f(8 + 2 * (u.size() + 1));
  for (size_t i = 0; i < u.size(); ++i) f.put(8 + 2 * i, uint16_t{u[i]});
  return {name, f.message(name)};
}

Named code(const char* name, uint32_t value) {
  return {name, Fields(12).put(8, value).message(name)};
}

Named pair(const char* name, uint32_t a, uint32_t b) {
  return {name, Fields(16).put(8, a).put(12, b).message(name)};
}

// The pointer leads into desk.guilds: adding or erasing a guild may leave it dangling, so callers
// copy what they need before they change the list.
Guild* guildById(GuildDesk& desk, uint32_t id) {
  for (Guild& g : desk.guilds)
    if (g.id == id) return &g;
  return nullptr;
}

// The cast takes away no real constness, as the desk passed in here is not const; it saves a
// second copy of the search.
Guild* guildOf(GuildDesk& desk, uint32_t roleId) {
  return const_cast<Guild*>(guildOfRole(desk, roleId));
}

// Points into g.members, so it holds until a member is added or dropped.
GuildMember* memberOf(Guild& g, uint32_t id) {
  for (GuildMember& m : g.members)
    if (m.id == id) return &m;
  return nullptr;
}

// Looks through all the guilds, not just the role's, because an invited player may already belong
// to another one.
bool inAnyGuild(const GuildDesk& desk, uint32_t id) {
  return std::any_of(desk.guilds.begin(), desk.guilds.end(), [id](const Guild& g) {
    return std::any_of(g.members.begin(), g.members.end(),
                       [id](const GuildMember& m) { return m.id == id; });
  });
}

// Leader, deputy leaders and the next office may take applicants.
bool officer(const Guild& g, uint32_t roleId) {
  // Office 0, which newcomers get, does not count, nor does an id missing from the members.
  for (const GuildMember& m : g.members)
    if (m.id == roleId) return m.pos >= 1 && m.pos <= 3;
  return false;
}

// A `role` member is read from the scenario without an id, which is known only once the role is
// connected. This fills in id and level, and makes the role leader where it holds office 1. It
// must run before guildOf, which finds the role by that id, and so the entry points below call it
// first. It works once; the level is the role's at that moment.
void seed(GuildDesk& desk, const KeptRole& role, uint32_t roleId) {
  if (desk.seeded) return;
  desk.seeded = true;
  for (Guild& g : desk.guilds)
    for (GuildMember& m : g.members)
      if (m.role) {
        m.id = roleId;
        m.level = role.level;
        if (m.pos == kLeaderPos) g.leader = roleId;
      }
}

// The entries are gathered first because the message size and the count at 8 depend on how many
// pass the filter.
Named guildList(const GuildDesk& desk, bool siegeOnly) {
  std::vector<const Guild*> listed;
  for (const Guild& g : desk.guilds)
    if (!siegeOnly || g.siege) listed.push_back(&g);
  Fields f(12 + kWarEntry * listed.size());
  f.put(8, static_cast<int32_t>(listed.size()));
  for (size_t i = 0; i < listed.size(); ++i) {
    const Guild& g = *listed[i];
    const size_t at = 12 + kWarEntry * i;
    // Stays empty when the leader's id is not among the members, or when the leader is the role,
    // whose entry is given no name.
    std::string leader;
    for (const GuildMember& m : g.members)
      if (m.id == g.leader) leader = m.name;
    // The fields are packed without padding: after the one-byte level at +4 the member count
    // starts at the odd offset +5.
    f.put(at, g.id)
        .put(at + 4, g.level)
        .put(at + 5, static_cast<int32_t>(g.members.size()))
        .put(at + 9, g.applyLevel)
        .put(at + 13, g.rank)
        .put(at + 15, int16_t{1})
        .put(at + 17, int32_t{g.siege});
    // Two fields of 32 units, 64 bytes each: the guild's name fills +21 to +84 and the leader's
    // +85 to +148, just before the flag at +149.
    putUnits(f, at + 21, g.name, 32);
    putUnits(f, at + 85, leader, 32);
    f.put(at + 149, uint8_t{g.refuse});
  }
  return {"NET_SIS_get_all_guild_info", f.message("NET_SIS_get_all_guild_info")};
}

// The guild's base record at `at`.
void putBase(Fields& f, size_t at, const Guild& g) {
  f.put(at, g.id)
      .put(at + 4, g.leader)
      .put(at + 8, g.leader)
      .put(at + 16, g.level)
      .put(at + 20, g.applyLevel)
      .put(at + 24, g.funds)
      .put(at + 46, static_cast<int16_t>(g.members.size()))
      .put(at + 48, g.rank)
      .put(at + 467, int32_t{g.siege})
      .put(at + 785, uint8_t{g.refuse});
  // The names stand 24 bytes apart without gaps, name 1 starting at +153. The extra unit of room
  // lets a name use its whole field.
  for (size_t i = 0; i < g.offices.size(); ++i)
    putUnits(f, at + 129 + 2 * kOfficeUnits * i, g.offices[i], kOfficeUnits + 1);
}

// An error goes out in the same message as a list: the caller passes an empty guild with the code,
// and the count is then 0.
Named memberList(const Guild& g, uint32_t error) {
  Fields f(14 + kMemberEntry * g.members.size());
  f.put(8, error).put(12, static_cast<int16_t>(g.members.size()));
  for (size_t i = 0; i < g.members.size(); ++i) {
    const GuildMember& m = g.members[i];
    const size_t at = 14 + kMemberEntry * i;
    f.put(at, m.id)
        .put(at + 4, m.pos)
        .put(at + 5, m.level)
        .put(at + 9, m.sex)
        .put(at + 10, m.cls)
        .put(at + 11, m.contribution)
        .put(at + 23, uint8_t{m.online});
  }
  return {"NET_SIS_guild_get_all_member", f.message("NET_SIS_guild_get_all_member")};
}

// A null guild gives an empty list, the answer for a role that belongs to none.
Named applicantList(const Guild* g) {
  const size_t n = g ? g->applicants.size() : 0;
  Fields f(12 + kApplicantEntry * n);
  f.put(8, static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const GuildApplicant& a = g->applicants[i];
    const size_t at = 12 + kApplicantEntry * i;
    f.put(at, a.id).put(at + 4, a.level).put(at + 8, a.cls).put(at + 12, int32_t{1});
  }
  return {"NET_SIS_query_guild_recruit", f.message("NET_SIS_query_guild_recruit")};
}

// Tells the client which guild and office a role now has; kGuildNobody as the guild means it has
// none. The office is a single byte at 16, which makes the message 17 bytes long.
Named guildChange(uint32_t roleId, uint32_t guildId, int8_t pos) {
  return {"NET_SIS_remote_role_guild_info_change",
          Fields(17)
              .put(8, roleId)
              .put(12, guildId)
              .put(16, pos)
              .message("NET_SIS_remote_role_guild_info_change")};
}

Named joined(const GuildMember& m) {
  const std::u16string u = units(m.name);
  Fields f(16 + 2 * (u.size() + 1));
  // The new member's id goes into both id fields, with the name behind them.
  f.put(8, m.id).put(12, m.id);
  for (size_t i = 0; i < u.size(); ++i) f.put(16 + 2 * i, uint16_t{u[i]});
  return {"NET_SIS_guild_join_broad", f.message("NET_SIS_guild_join_broad")};
}

Named offices(const Guild& g) {
  // 252 bytes are the 12 before the names and ten names of 24 bytes.
  Fields f(252);
  f.put(8, g.id);
  for (size_t i = 0; i < g.offices.size(); ++i)
    putUnits(f, 12 + 2 * kOfficeUnits * i, g.offices[i], kOfficeUnits + 1);
  return {"NET_SIS_guild_position_name_change", f.message("NET_SIS_guild_position_name_change")};
}

// The role enters a guild: its change, which makes the client ask for
// the guild's state.
void enter(Guild& g, const KeptRole& role, uint32_t roleId, int8_t pos, Sent& out) {
  GuildMember me;
  me.id = roleId;
  me.role = true;
  me.pos = pos;
  me.level = role.level;
  g.members.push_back(me);
  if (pos == kLeaderPos) g.leader = roleId;
  out.push_back(guildChange(roleId, g.id, pos));
}

// Pointers from memberOf do not outlive this call.
void dropMember(Guild& g, uint32_t id) {
  std::erase_if(g.members, [id](const GuildMember& m) { return m.id == id; });
}

// Applicants and members named by a line: "ID NAME level L [class C]".
bool readPlayer(const std::vector<std::string>& w, size_t from, uint32_t& id, std::string& name,
                int32_t& level, int32_t& cls) {
  // The size must match exactly, with or without the class: "join 5 Ann level 30" has 5 words, and
  // "class 2" makes it 7. Without a class `cls` keeps the caller's value.
  if (w.size() != from + 4 && w.size() != from + 6) return false;
  if (!number(w[from], id) || w[from + 1].empty() || w[from + 2] != "level" ||
      !number(w[from + 3], level))
    return false;
  name = w[from + 1];
  return w.size() == from + 4 || (w[from + 4] == "class" && number(w[from + 5], cls));
}

std::string joinWords(const std::vector<std::string>& w, size_t from) {
  std::string out;
  for (size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
  return out;
}

constexpr const char* kBlockForm =
    "guild ID NAME leader ID level L funds F [apply L] [refuse] [takes] [siege] [rank N], "
    "guild ID member ID|role NAME pos P level L [class C] [sex S] [contribution N] [offline], "
    "guild ID applicant ID NAME level L [class C], guild ID notice|symbol TEXT, "
    "guild ID office N NAME, guild ID answer MEMBER [office N] TEXT, "
    "guild castle HOLDER S1 S2 S3 S4 S5";

// The form of the step lines, told to the user by checkGuildLine; kBlockForm above serves
// readGuildLine.
constexpr const char* kStepForm =
    "guild accept|refuse, guild invite GUILD MEMBER, guild apply|join ID NAME level L [class C], "
    "guild leave ID, guild appoint ID|role POS, guild funds CHANGE, guild office N NAME, "
    "guild holder GUILD, guild dismiss GUILD";

bool readMember(const std::vector<std::string>& w, GuildMember& m) {
  // ID member ID|role [NAME] pos P [level L] ...
  size_t at = 2;
  if (w.size() < 3) return false;
  // The role's own entry has neither id nor name in the line; seed supplies the id later.
  if (w[at] == "role") {
    m.role = true;
    ++at;
  } else {
    if (!number(w[at], m.id) || w.size() < 4) return false;
    m.name = w[at + 1];
    at += 2;
  }
  // Only the office is required; the other fields keep their defaults when not given.
  bool pos = false;
  while (at < w.size()) {
    const std::string& key = w[at];
    // `offline` stands alone, so it is dealt with before the test that a value follows.
    if (key == "offline") {
      m.online = false;
      ++at;
      continue;
    }
    if (at + 1 >= w.size()) return false;
    const std::string& v = w[at + 1];
    int32_t n = 0;
    if (!number(v, n)) return false;
    // The limits are those of the narrow fields: 127 for the signed byte of the office, 255 for
    // class and sex.
    if (key == "pos" && n >= 0 && n <= 127) {
      m.pos = static_cast<int8_t>(n);
      pos = true;
    } else if (key == "level") {
      m.level = n;
    } else if (key == "class" && n >= 0 && n <= 255) {
      m.cls = static_cast<uint8_t>(n);
    } else if (key == "sex" && n >= 0 && n <= 255) {
      m.sex = static_cast<uint8_t>(n);
    } else if (key == "contribution") {
      m.contribution = n;
    } else {
      return false;
    }
    at += 2;
  }
  return pos;
}

// The first eight words have a fixed order and the options after them any order. The id in w[0] is
// left to the caller, which has already read it.
bool readGuild(const std::vector<std::string>& w, Guild& g) {
  // ID NAME leader ID level L funds F [apply L] [refuse] [siege] [rank N]
  int32_t level = 0;
  // The level must fit its byte and not be 0, hence 1 to 255.
  if (w.size() < 8 || w[2] != "leader" || !number(w[3], g.leader) || w[4] != "level" ||
      !number(w[5], level) || level < 1 || level > 255 || w[6] != "funds" || !number(w[7], g.funds))
    return false;
  g.name = w[1];
  g.level = static_cast<uint8_t>(level);
  for (size_t at = 8; at < w.size(); ++at) {
    if (w[at] == "refuse")
      g.refuse = true;
    else if (w[at] == "siege")
      g.siege = true;
    else if (w[at] == "takes")
      g.takes = true;
    else if (w[at] == "apply" && at + 1 < w.size() && number(w[at + 1], g.applyLevel))
      ++at;
    else if (w[at] == "rank" && at + 1 < w.size() && number(w[at + 1], g.rank))
      ++at;
    else
      return false;
  }
  return true;
}

}  // namespace

bool isGuildRequest(const std::string& name) {
  return std::any_of(std::begin(kGuildRequests), std::end(kGuildRequests),
                     [&](const char* n) { return name == n; });
}

// Finds the role only after seed has given its entry an id. The first guild that lists the id
// wins.
const Guild* guildOfRole(const GuildDesk& desk, uint32_t roleId) {
  for (const Guild& g : desk.guilds)
    for (const GuildMember& m : g.members)
      if (m.id == roleId) return &g;
  return nullptr;
}

// Applicants are searched as well as members, so a player still waiting to be taken has a name
// too. The role's own entry is passed over, and an unknown id gives an empty string.
std::string guildPlayerName(const GuildDesk& desk, uint32_t id) {
  for (const Guild& g : desk.guilds) {
    for (const GuildMember& m : g.members)
      if (m.id == id && !m.role) return m.name;
    for (const GuildApplicant& a : g.applicants)
      if (a.id == id) return a.name;
  }
  return {};
}

// Returns false and sends nothing for a short message or an unknown guild. No seeding is needed,
// since a guild's name does not depend on the role's id.
bool answerGuildName(const GuildDesk& desk, const Bytes& msg, Sent& out) {
  if (msg.size() < 12) return false;
  const auto id = read<uint32_t>(msg, 8);
  for (const Guild& g : desk.guilds)
    if (g.id == id) {
      out.push_back(idText("NET_SIS_get_guild_name", id, g.name));
      return true;
    }
  return false;
}

bool answerGuildState(const Bytes& msg, KeptRole& role, uint32_t roleId, Sent& out,
                      std::vector<std::string>& lines) {
  // Of the state requests, this one answers the kind numbered 9; for others it returns false
  // before it touches the desk.
  if (msg.size() < 12 || read<uint32_t>(msg, 8) != 9) return false;
  GuildDesk& desk = role.guild;
  seed(desk, role, roleId);
  Guild* g = guildOf(desk, roleId);
  // A role without a guild gets no message from here, and the false tells the caller so.
  if (!g) return false;
  // Cannot be null: guildOf has just found the guild by this same member id.
  const GuildMember& me = *memberOf(*g, roleId);
  // The header, the base record, then 48 bytes about the role itself: 842 in all, the role's part
  // starting at 794.
  Fields f(8 + kBase + 48);
  putBase(f, 8, *g);
  f.put(8 + kBase, roleId)
      .put(8 + kBase + 4, int32_t{me.pos})
      .put(8 + kBase + 8, me.contribution)
      .put(8 + kBase + 12, me.contribution);
  out.push_back(
      {"NET_SIS_get_role_init_state_guild", f.message("NET_SIS_get_role_init_state_guild")});
  lines.push_back("guild state: " + g->name + ", level " + std::to_string(g->level) + ", " +
                  std::to_string(g->members.size()) + " members, office " + std::to_string(me.pos));
  return true;
}

// One branch per request. Where a branch reports an error, a `refusal` from the scenario goes
// ahead of the desk's own checks, and a nonzero error leaves the guild as it was. Requests that
// need a guild test `own` first, which is null for a role without one.
void answerGuild(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool, Sent& out, std::vector<std::string>& lines) {
  GuildDesk& desk = role.guild;
  seed(desk, role, roleId);
  Guild* own = guildOf(desk, roleId);
  // Reads 0 where the message is too short, and guildById finds nothing for 0.
  const auto u32 = [&](size_t at) { return read<uint32_t>(msg, at); };
  if (name == "NET_SIC_get_all_guild_info") {
    const bool siege = read<int32_t>(msg, 8) != 0;
    out.push_back(guildList(desk, siege));
    // Counted again with the list's own filter, so that the trace agrees with what was sent.
    const size_t listed =
        siege ? static_cast<size_t>(std::count_if(desk.guilds.begin(), desk.guilds.end(),
                                                  [](const Guild& g) { return g.siege; }))
              : desk.guilds.size();
    lines.push_back("guild list: " + std::to_string(listed) + " guilds" +
                    (siege ? " (the siege's)" : ""));
  } else if (name == "NET_SIC_get_guild_symbol") {
    if (const Guild* g = guildById(desk, u32(8)))
      out.push_back(idText("NET_SIS_get_guild_symbol", g->id, g->symbol));
  } else if (name == "NET_SIC_join_guild_recruit") {
    Guild* g = guildById(desk, u32(12));
    // The first reason that holds gives the code: the scenario's refusal, 20 for a role already in
    // a guild, 21 for an unknown guild, 22 for one that refuses applications. `g` is read only
    // after the test that it exists.
    const uint32_t error = refusal ? refusal : own ? 20 : !g ? 21 : g->refuse ? 22 : 0;
    if (error == 0) {
      // The desk remembers one application of the role by its guild id; a cancellation and the
      // `accept` and `refuse` steps find the guild through it.
      desk.applied = g->id;
      g->applicants.push_back({roleId, "", role.level, 1});
    }
    out.push_back(pair("NET_SIS_join_guild_recruit", u32(12), error));
    lines.push_back(error == 0 ? "guild: the role applied to " + g->name
                               : "guild: an application refused, code " + std::to_string(error));
    // A guild with `takes` set answers at once; otherwise the application waits for an `accept` or
    // `refuse` step.
    if (error != 0 || !g->takes) return;
    // The application goes before the role enters, so it is never both applicant and member of
    // this guild.
    std::erase_if(g->applicants, [roleId](const GuildApplicant& a) { return a.id == roleId; });
    desk.applied = 0;
    out.push_back(pair("NET_SIS_agree_join", roleId, 0));
    enter(*g, role, roleId, 0, out);
    lines.push_back("guild: " + g->name + " took the role");
  } else if (name == "NET_SIC_leave_guild_recruit") {
    // `applied` is 0 when nothing is pending. No guild has that id, so the search fails and the
    // error is 1.
    Guild* g = guildById(desk, desk.applied);
    const uint32_t error = refusal ? refusal : g ? 0 : 1;
    if (error == 0) {
      std::erase_if(g->applicants, [roleId](const GuildApplicant& a) { return a.id == roleId; });
      desk.applied = 0;
    }
    out.push_back(code("NET_SIS_leave_guild_recruit", error));
  } else if (name == "NET_SIC_query_guild_recruit") {
    out.push_back(applicantList(own));
  } else if (name == "NET_SIC_agree_join" || name == "NET_SIC_noagree_join") {
    const bool agree = name == "NET_SIC_agree_join";
    const uint32_t id = u32(8);
    // Without a guild the iterator is an empty one that must not be compared; `listed` tests `own`
    // first for that reason.
    const auto found = own ? std::find_if(own->applicants.begin(), own->applicants.end(),
                                          [id](const GuildApplicant& a) { return a.id == id; })
                           : std::vector<GuildApplicant>::iterator{};
    const bool listed = own && found != own->applicants.end();
    // 25 covers both an unknown applicant and a role whose office may not decide. `own` is read
    // only when `listed` holds, which implies a guild.
    const uint32_t error = refusal ? refusal : !listed || !officer(*own, roleId) ? 25 : 0;
    const char* answer = agree ? "NET_SIS_agree_join" : "NET_SIS_noagree_join";
    out.push_back(pair(answer, id, error));
    if (error != 0) return;
    // Copied before the erase below, after which `found` is no longer valid.
    GuildMember m;
    m.id = id;
    m.name = found->name;
    m.level = found->level;
    m.cls = static_cast<uint8_t>(found->cls);
    own->applicants.erase(found);
    // A refused applicant is already off the list at this point; just the trace is left to write.
    if (!agree) return lines.push_back("guild: " + m.name + " refused");
    own->members.push_back(m);
    out.push_back(joined(m));
    lines.push_back("guild: " + m.name + " taken into " + own->name);
  } else if (name == "NET_SIC_guild_join_request" || name == "NET_SIC_guild_join_request_by_name") {
    const bool byName = name == "NET_SIC_guild_join_request_by_name";
    const std::string wanted = byName ? textAt(msg, 8) : std::string();
    const uint32_t id = byName ? 0 : u32(8);
    // The invited player is looked for among the applicants of all guilds, by name or by id, and
    // the first match stays. It is kept as a copy because the applications are erased further
    // down.
    std::optional<GuildApplicant> invitee;
    for (const Guild& g : desk.guilds)
      for (const GuildApplicant& a : g.applicants)
        if (!invitee && (byName ? a.name == wanted : a.id == id)) invitee = a;
    // For an invitation by name the id comes from the match; without one the answer carries 0. By
    // id, the id asked for goes back either way.
    const uint32_t inviteeId = invitee ? invitee->id : id;
    const uint32_t error = refusal                                           ? refusal
                           : !own || !invitee || inAnyGuild(desk, inviteeId) ? 24
                                                                             : 0;
    out.push_back(
        {"NET_SIS_guild_join_request_result", Fields(20)
                                                  .put(8, error)
                                                  .put(12, roleId)
                                                  .put(16, inviteeId)
                                                  .message("NET_SIS_guild_join_request_result")});
    if (error != 0) return;
    // Applications to every guild go, not just to this one, since the player now belongs
    // somewhere.
    for (Guild& g : desk.guilds)
      std::erase_if(g.applicants, [&](const GuildApplicant& a) { return a.id == inviteeId; });
    GuildMember m;
    m.id = inviteeId;
    m.name = invitee->name;
    m.level = invitee->level;
    own->members.push_back(m);
    out.push_back(joined(m));
    // The new member's own change follows the broadcast, telling which guild that player is in
    // now.
    out.push_back(guildChange(m.id, own->id, 0));
    lines.push_back("guild: " + m.name + " accepted the invitation");
  } else if (name == "NET_SIC_guild_join_request_result") {
    Guild* g = guildById(desk, u32(16));
    // A nonzero word at 8 is the role's no. An unknown guild, or a role that has one already, ends
    // the same way with nothing sent.
    if (u32(8) != 0 || !g || own) return lines.push_back("guild: the role declined");
    enter(*g, role, roleId, 0, out);
    lines.push_back("guild: the role joined " + g->name);
  } else if (name == "NET_SIC_guild_get_all_member") {
    if (own)
      out.push_back(memberList(*own, 0));
    else
      out.push_back(memberList(Guild{}, refusal ? refusal : 30));
  } else if (name == "NET_SIC_get_guild_tenet") {
    if (own) out.push_back(textOnly("NET_SIS_get_guild_tenet", own->notice));
  } else if (name == "NET_SIC_guild_create") {
    // The name starts at 16, behind the 8-byte value at 8 that the trace line below shows.
    const std::string wanted = textAt(msg, 16);
    const bool taken = std::any_of(desk.guilds.begin(), desk.guilds.end(),
                                   [&](const Guild& g) { return g.name == wanted; });
    // 10 stands for a name another guild has as well as for an empty one.
    const uint32_t error = refusal ? refusal : own ? 20 : taken || wanted.empty() ? 10 : 0;
    if (error != 0) {
      out.push_back(code("NET_SIS_guild_failed_disposal", error));
      return lines.push_back("guild: creation refused, code " + std::to_string(error));
    }
    Guild g;
    // The new id is at least 1000 and above every other: guilds 7 and 12 give 1000, guilds 7 and
    // 1500 give 1501.
    g.id = 1000;
    for (const Guild& other : desk.guilds) g.id = std::max(g.id, other.id + 1);
    g.name = wanted;
    desk.guilds.push_back(g);
    // The role must enter the stored guild, not the local `g`, which was copied into the list. The
    // stored one is also what its leader id has to be set in.
    enter(desk.guilds.back(), role, roleId, kLeaderPos, out);
    lines.push_back("guild: the role founded " + wanted + " with item " +
                    std::to_string(read<int64_t>(msg, 8)));
  } else if (name == "NET_SIC_guild_tenet_change" || name == "NET_SIC_guild_symbol") {
    // Notice and symbol are handled alike: the text replaces the old one and goes out under the
    // role's id, as the one who changed it.
    const bool notice = name == "NET_SIC_guild_tenet_change";
    if (!own) return;
    const std::string text = textAt(msg, 8);
    (notice ? own->notice : own->symbol) = text;
    out.push_back(idText(notice ? "NET_SIS_guild_tenet_change_broad" : "NET_SIS_guild_symbol_broad",
                         roleId, text));
  } else if (name == "NET_SIC_Modify_ApplyLevel") {
    const auto level = read<int32_t>(msg, 8);
    // The level is kept just when the request succeeds, though the answer repeats it in both cases
    // beside the code, 0 for success.
    if (own && !refusal) own->applyLevel = level;
    out.push_back({"NET_SIS_Modify_ApplyLevel", Fields(16)
                                                    .put(8, level)
                                                    .put(12, own ? refusal : 30)
                                                    .message("NET_SIS_Modify_ApplyLevel")});
  } else if (name == "NET_SIC_Guild_donate_fund") {
    const uint32_t error = refusal ? refusal : own ? 0 : 30;
    out.push_back(code("NET_SIS_Guild_donate_fund", error));
    if (error != 0) return;
    // A donation is a fixed 1000 whatever the request holds, and the message to the client names
    // the same amount.
    own->funds += 1000;
    out.push_back(
        {"NET_SIS_Guild_msg",
         Fields(13).put(8, int32_t{1000}).put(12, uint8_t{0}).message("NET_SIS_Guild_msg")});
  } else if (name == "NET_SIC_upgrede_level") {
    // The top level is reachable but not passed: a guild at 4 goes to 5, and the next request gets
    // 190.
    const uint32_t error = refusal ? refusal : !own ? 30 : own->level >= kTopLevel ? 190 : 0;
    if (error != 0) return out.push_back(code("NET_SIS_guild_failed_disposal", error));
    ++own->level;
    out.push_back(
        {"NET_SIS_guild_upgrade",
         Fields(13).put(8, int32_t{0}).put(12, own->level).message("NET_SIS_guild_upgrade")});
  } else if (name == "NET_SIC_guild_appoint") {
    GuildMember* m = own ? memberOf(*own, u32(8)) : nullptr;
    // 26 is given for a target outside the guild and for a role that is not the leader. `!m` also
    // covers having no guild, so `own` can be read after it.
    const uint32_t error = refusal ? refusal : !m || own->leader != roleId ? 26 : 0;
    if (error != 0) return out.push_back(code("NET_SIS_guild_failed_disposal", error));
    m->pos = static_cast<int8_t>(read<int32_t>(msg, 12));
    out.push_back({"NET_SIS_guild_appoint_broad", Fields(20)
                                                      .put(8, roleId)
                                                      .put(12, m->id)
                                                      .put(16, read<int32_t>(msg, 12))
                                                      .message("NET_SIS_guild_appoint_broad")});
  } else if (name == "NET_SIC_guild_trunover") {
    GuildMember* m = own ? memberOf(*own, u32(8)) : nullptr;
    const uint32_t error = refusal ? refusal : !m || own->leader != roleId ? 26 : 0;
    if (error != 0) return out.push_back(code("NET_SIS_guild_failed_disposal", error));
    // The leadership is kept in two places, the office of a member and the guild's leader id. Both
    // must change together, since the checks here use the id while officer reads the office.
    m->pos = kLeaderPos;
    memberOf(*own, roleId)->pos = 0;
    own->leader = m->id;
    out.push_back(pair("NET_SIS_guild_trunover_broad", roleId, m->id));
  } else if (name == "NET_SIC_guild_kick") {
    const uint32_t id = u32(8);
    // The role may not kick itself, and it needs office 1 to 3. The test for a guild stands first
    // because the rest read through `own`.
    const uint32_t error = refusal ? refusal
                           : !own || !memberOf(*own, id) || id == roleId || !officer(*own, roleId)
                               ? 26
                               : 0;
    if (error != 0) return out.push_back(code("NET_SIS_guild_failed_disposal", error));
    dropMember(*own, id);
    out.push_back(code("NET_SIS_guild_kick_broad", id));
  } else if (name == "NET_SIC_guild_leave") {
    // The leader cannot leave and gets 27; such a role has to hand over or dismiss the guild
    // first.
    const uint32_t error = refusal ? refusal : !own ? 30 : own->leader == roleId ? 27 : 0;
    if (error != 0) return out.push_back(code("NET_SIS_guild_failed_disposal", error));
    lines.push_back("guild: the role left " + own->name);
    // With the entry gone guildOf finds no guild, so later requests treat the role as free.
    dropMember(*own, roleId);
    out.push_back(code("NET_SIS_guild_leave_broad", roleId));
  } else if (name == "NET_SIC_Modify_RefuseApply") {
    if (!own) return;
    // While this is set, the guild answers applications with 22.
    own->refuse = read<uint8_t>(msg, 8) != 0;
    out.push_back({"NET_SIS_Modify_RefuseApply",
                   Fields(9).put(8, uint8_t{own->refuse}).message("NET_SIS_Modify_RefuseApply")});
  } else if (name == "NET_SIC_guild_dismiss") {
    const uint32_t error = refusal ? refusal : !own || own->leader != roleId ? 26 : 0;
    if (error != 0) return out.push_back(code("NET_SIS_guild_failed_disposal", error));
    // A copy, because the erase leaves `own` dangling or on another guild, while id and name are
    // still needed for the messages. The comparison also uses the copy, as the elements shift
    // during the erase.
    const Guild gone = *own;
    std::erase_if(desk.guilds, [&](const Guild& g) { return g.id == gone.id; });
    out.push_back(idText("NET_SIS_guild_dismiss_broad", gone.id, gone.name));
    out.push_back(guildChange(roleId, kGuildNobody, 0));
    lines.push_back("guild: " + gone.name + " dismissed");
  } else if (name == "NET_SIC_get_Castle_data") {
    // Without a `castle` line in the scenario the request stays unanswered.
    if (!desk.castleGiven) return;
    // Six numbers of 4 bytes behind the header make 32: the holder and the five that follow it in
    // the line.
    Fields f(32);
    for (size_t i = 0; i < desk.castle.size(); ++i) f.put(8 + 4 * i, desk.castle[i]);
    out.push_back({"NET_SIS_get_Castle_data", f.message("NET_SIS_get_Castle_data")});
  } else if (name == "NET_SIC_sign_up_attack") {
    const uint32_t error = refusal ? refusal : own ? 0 : 4;
    // From now on the guild is in the siege's list, which picks guilds by this flag.
    if (error == 0) own->siege = true;
    out.push_back(code("NET_SIS_sign_up_attack", error));
  } else if (name == "NET_SIC_get_Castle_reward") {
    out.push_back(code("NET_SIS_get_Castle_reward", refusal ? refusal : 0));
  } else if (name == "NET_SIC_guild_position_name_change") {
    if (!own) return;
    for (size_t i = 0; i < own->offices.size(); ++i)
      own->offices[i] = textAt(msg, 8 + 2 * kOfficeUnits * i, kOfficeUnits);
    out.push_back(offices(*own));
  } else {
    // Other requests change nothing and get no answer, just a line in the trace.
    lines.push_back("guild: " + name + " recorded");
  }
}

// The role's own entry is left out, so this speaks for the other players. An id in no guild gives
// kGuildNobody.
uint32_t guildOfPlayer(const GuildDesk& desk, uint32_t id) {
  for (const Guild& g : desk.guilds)
    for (const GuildMember& m : g.members)
      if (!m.role && m.id == id) return g.id;
  return kGuildNobody;
}

bool readGuildLine(const std::vector<std::string>& w, GuildDesk& desk, std::string& form) {
  form = kBlockForm;
  // The castle line is tried first, as its first word is not a guild id.
  if (w.size() == 7 && w[0] == "castle") {
    for (size_t i = 0; i < 6; ++i)
      if (!number(w[1 + i], desk.castle[i])) return false;
    desk.castleGiven = true;
    return true;
  }
  uint32_t id = 0;
  // 0 and kGuildNobody both stand for "no guild" elsewhere, so neither can be an id.
  if (w.size() < 2 || !number(w[0], id) || id == 0 || id == kGuildNobody) return false;
  // The second word tells a detail from a new guild, so a guild cannot be named by one of these
  // words. In a declaration it is the name.
  if (w[1] != "member" && w[1] != "applicant" && w[1] != "notice" && w[1] != "symbol" &&
      w[1] != "office" && w[1] != "answer") {
    Guild g;
    g.id = id;
    // An id can be declared once; a second declaration is refused.
    if (guildById(desk, id) || !readGuild(w, g)) return false;
    desk.guilds.push_back(g);
    return true;
  }
  Guild* g = guildById(desk, id);
  // Details need their guild declared on an earlier line.
  if (!g) return false;
  if (w[1] == "member") {
    GuildMember m;
    if (!readMember(w, m)) return false;
    g->members.push_back(m);
    return true;
  }
  if (w[1] == "applicant") {
    GuildApplicant a;
    if (!readPlayer(w, 2, a.id, a.name, a.level, a.cls)) return false;
    g->applicants.push_back(a);
    return true;
  }
  if (w[1] == "office") {
    size_t n = 0;
    // Offices count from 0, and the name is a single word.
    if (w.size() != 4 || !number(w[2], n) || n >= g->offices.size()) return false;
    g->offices[n] = w[3];
    return true;
  }
  if (w[1] == "answer") {
    // ID answer MEMBER [office N] TEXT
    GuildAnswer& a = g->answer;
    size_t at = 3;
    // The member who answers must be listed before this line, as the id is looked up at once.
    if (w.size() < 4 || !number(w[2], a.member) || !memberOf(*g, a.member)) return false;
    if (w[at] == "office") {
      // With an office the line needs six words, so that some text is left behind it. Its range is
      // that of the office byte.
      if (w.size() < 6 || !number(w[at + 1], a.office) || a.office < 0 || a.office > 127)
        return false;
      at += 2;
    }
    a.text = joinWords(w, at);
    return !a.text.empty();
  }
  if (w.size() < 3) return false;
  (w[1] == "notice" ? g->notice : g->symbol) = joinWords(w, 2);
  return true;
}

// Gives the guild's scripted answer when the role speaks on the guild channel, and with it the
// appointment if the line named an office.
void answerGuildLine(const Bytes& msg, KeptRole& role, uint32_t roleId, Sent& out,
                     std::vector<std::string>& lines) {
  // The line's channel is its byte at 12.
  constexpr uint8_t kGuildChannel = 3;
  if (msg.size() < 22 || read<uint8_t>(msg, 12) != kGuildChannel) return;
  GuildDesk& desk = role.guild;
  seed(desk, role, roleId);
  Guild* own = guildOf(desk, roleId);
  // Member 0 means the scenario gave no answer. `done` makes it come once, at the role's first
  // line on the channel, and later lines pass without effect.
  if (!own || own->answer.member == 0 || own->answer.done) return;
  GuildAnswer& a = own->answer;
  a.done = true;
  std::u16string text;
  engine::utf8ToUtf16(a.text, text);
  out.push_back(
      {"NET_SIS_role_char", chatLine(0, a.member, kChatNobody, kGuildChannel, 0, 1, text)});
  lines.push_back("guild: " + std::to_string(a.member) +
                  " answers on the guild channel: " + a.text);
  GuildMember* me = memberOf(*own, roleId);
  // A negative office means the answer appoints nobody, so the text alone is sent.
  if (a.office < 0 || !me) return;
  // Fits the byte, since readGuildLine accepted offices from 0 to 127 only.
  me->pos = static_cast<int8_t>(a.office);
  out.push_back({"NET_SIS_guild_appoint_broad", Fields(20)
                                                    .put(8, a.member)
                                                    .put(12, roleId)
                                                    .put(16, a.office)
                                                    .message("NET_SIS_guild_appoint_broad")});
  lines.push_back("guild: " + std::to_string(a.member) + " appointed the role to office " +
                  std::to_string(a.office));
}

// Checks the shape of a step line and not whether its ids exist, which can change until the step
// is due; actOnGuild passes over a step that finds nothing to act on.
bool checkGuildLine(const std::vector<std::string>& w, std::string& form) {
  form = kStepForm;
  if (w.empty()) return false;
  const std::string& k = w[0];
  uint32_t id = 0;
  int32_t n = 0;
  std::string name;
  if (k == "accept" || k == "refuse") return w.size() == 1;
  if (k == "invite") return w.size() == 3 && number(w[1], id) && number(w[2], id);
  // The values are dropped, so `n` may serve for both level and class.
  if (k == "apply" || k == "join") return readPlayer(w, 1, id, name, n, n);
  if (k == "leave" || k == "holder" || k == "dismiss") return w.size() == 2 && number(w[1], id);
  if (k == "appoint")
    return w.size() == 3 && (w[1] == "role" || number(w[1], id)) && number(w[2], n) && n >= 0 &&
           n <= 127;
  if (k == "funds") return w.size() == 2 && number(w[1], n);
  // The bound matters later: actOnGuild uses this number as an index into the offices without
  // another test.
  if (k == "office") return w.size() == 3 && number(w[1], n) && n >= 0 && n < 10;
  return false;
}

// Expects a line that checkGuildLine has passed, and so reads its words without testing their
// number or form again. A step that finds no guild or member to act on ends without a message.
void actOnGuild(const std::vector<std::string>& w, KeptRole& role, uint32_t roleId, bool, Sent& out,
                std::vector<std::string>& lines) {
  GuildDesk& desk = role.guild;
  seed(desk, role, roleId);
  Guild* own = guildOf(desk, roleId);
  const std::string& k = w[0];
  uint32_t id = 0;
  if (w.size() > 1) number(w[1], id);
  if (k == "accept" || k == "refuse") {
    // Acts on the role's pending application. If there is none, or the role has joined a guild
    // meanwhile, the step does nothing.
    Guild* g = guildById(desk, desk.applied);
    if (!g || own) return;
    std::erase_if(g->applicants, [roleId](const GuildApplicant& a) { return a.id == roleId; });
    desk.applied = 0;
    if (k == "refuse") {
      out.push_back(pair("NET_SIS_noagree_join", roleId, 0));
      return lines.push_back("guild: " + g->name + " refused the role");
    }
    // Same order as for a guild that takes applicants by itself: first the answer to the
    // application, then the change of guild.
    out.push_back(pair("NET_SIS_agree_join", roleId, 0));
    enter(*g, role, roleId, 0, out);
    lines.push_back("guild: " + g->name + " took the role");
  } else if (k == "invite") {
    // The line names the guild first and the member second; the message has the member at 8 and
    // the guild at 12.
    uint32_t from = 0;
    number(w[2], from);
    out.push_back({"NET_SIS_guild_join_request", Fields(20)
                                                     .put(8, from)
                                                     .put(12, id)
                                                     .put(16, int32_t{0})
                                                     .message("NET_SIS_guild_join_request")});
  } else if (k == "apply" || k == "join") {
    GuildApplicant a;
    readPlayer(w, 1, a.id, a.name, a.level, a.cls);
    if (!own) return;
    if (k == "apply") {
      own->applicants.push_back(a);
      // This message is a bare header: it tells that someone applied, not who. The applicant's
      // data goes out in the answer to NET_SIC_query_guild_recruit.
      out.push_back({"NET_SIS_join_guild_recruit_to_leader",
                     Fields(8).message("NET_SIS_join_guild_recruit_to_leader")});
      return lines.push_back("guild: " + a.name + " applied to " + own->name);
    }
    GuildMember m;
    m.id = a.id;
    m.name = a.name;
    m.level = a.level;
    m.cls = static_cast<uint8_t>(a.cls);
    own->members.push_back(m);
    // The broadcast brings the name, and the change after it the guild and office 0.
    out.push_back(joined(m));
    out.push_back(guildChange(m.id, own->id, 0));
  } else if (k == "leave") {
    if (!own || !memberOf(*own, id)) return;
    dropMember(*own, id);
    out.push_back(code("NET_SIS_guild_leave_broad", id));
  } else if (k == "appoint") {
    // The word `role` is no number, so the id is set here from the connection.
    if (w[1] == "role") id = roleId;
    int32_t pos = 0;
    number(w[2], pos);
    GuildMember* m = own ? memberOf(*own, id) : nullptr;
    if (!m) return;
    m->pos = static_cast<int8_t>(pos);
    out.push_back({"NET_SIS_guild_appoint_broad", Fields(20)
                                                      .put(8, own->leader)
                                                      .put(12, id)
                                                      .put(16, pos)
                                                      .message("NET_SIS_guild_appoint_broad")});
  } else if (k == "funds") {
    int32_t change = 0;
    // Read again as a signed number, because the change may be negative: -500 lowers the funds by
    // 500.
    number(w[1], change);
    if (!own) return;
    own->funds += change;
    out.push_back({"NET_SIS_Guild_msg",
                   Fields(13).put(8, change).put(12, uint8_t{0}).message("NET_SIS_Guild_msg")});
  } else if (k == "office") {
    if (!own) return;
    own->offices[id] = w[2];
    out.push_back(offices(*own));
  } else if (k == "holder") {
    // Only the message is sent; the castle data kept on the desk stays as it is.
    out.push_back(code("NET_SIS_Castle_ID_Tmp", id));
  } else if (k == "dismiss") {
    Guild* g = guildById(desk, id);
    if (!g) return;
    // Copied, and compared with the role's guild, before the erase: afterwards neither `g` nor
    // `own` may be used.
    const Guild gone = *g;
    const bool ours = own && own->id == gone.id;
    std::erase_if(desk.guilds, [&](const Guild& x) { return x.id == gone.id; });
    out.push_back(idText("NET_SIS_guild_dismiss_broad", gone.id, gone.name));
    // The role's change of guild is sent only if the dismissed guild was its own; for another
    // guild the notice is enough.
    if (ours) out.push_back(guildChange(roleId, kGuildNobody, 0));
  }
}

}  // namespace testserver
