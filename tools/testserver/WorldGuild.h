// What the game server's world keeps of the guilds, and how it answers
// the client's guild requests. Every message is written at its offsets.
//
// The guilds are lines of the role block (the role is a member where a
// `member role` line says so):
//
//   guild 300 Wolves leader 9001 level 2 funds 12000   # then, optional:
//                               # apply L (the apply level), refuse (applications
//                               # refused), takes (its leader takes every
//                               # application at once), siege (signed up for
//                               # the siege), rank N
//   guild 300 member 9001 Lin pos 1 level 20   # a member: his office, then
//                               # optional class C, sex S, contribution N, offline
//   guild 300 member role pos 5 # the role (its level the role's)
//   guild 300 applicant 9005 Kai level 12      # an applicant (class C optional)
//   guild 300 notice Hunt at dusk   # the rest of the line (UTF-8)
//   guild 300 symbol Wolf head
//   guild 300 office 5 Elder    # an office's name (0 to 9)
//   guild 300 answer 9001 office 4 Welcome   # the role's first line on the
//                               # guild channel as a member: 9001 answers there
//                               # with the rest of the line and (`office N`,
//                               # optional) appoints the role to that office
//   guild castle 300 9001 0 0 0 0   # the holder and the five slots
//
// The step lines bring the other players' side:
//
//   guild accept                # the guild the role applied to takes it
//                               # ("NET_SIS_agree_join", then its guild change)
//   guild refuse                # or refuses it ("NET_SIS_noagree_join")
//   guild invite 300 9001       # a member invites the role
//                               # ("NET_SIS_guild_join_request")
//   guild apply 9007 Bob level 10   # a player applies to the role's guild:
//                               # its leader told ("..._recruit_to_leader")
//   guild join 9006 Zed level 8 # a player joins the role's guild
//                               # ("NET_SIS_guild_join_broad")
//   guild leave 9002            # a member leaves it ("NET_SIS_guild_leave_broad")
//   guild appoint 9002 4        # the leader appoints a member (or `role`)
//   guild funds -500            # the funds change ("NET_SIS_Guild_msg")
//   guild office 5 Sage         # an office's new name (the whole list goes)
//   guild holder 300            # a temporary castle holder ("NET_SIS_Castle_ID_Tmp")
//   guild dismiss 300           # a guild dismissed ("NET_SIS_guild_dismiss_broad")
//
// The requests, as the server does them (a scenario's `refuse NAME CODE`
// answers the next such request with that code where its answer has one):
// - the list (with the flag: only the guilds signed up for the siege), a
//   guild's symbol, its notice, the member and applicant lists;
// - an application to a guild the role is not in (code 21 for no such
//   guild, 22 when the guild refuses applications, 20 when the role has a
//   guild) and its withdrawal (code 1 without one);
// - acceptance and refusal of an applicant, by an officer of the guild
//   (else code 25); an invitation by id or by name of an applicant of any
//   guild: he joins the role's (code 0), else code 24; the role's answer
//   to an invitation (0: it joins that guild);
// - creation (code 10 for a taken name, 20 when the role has a guild):
//   the role leads a new guild of level 1;
// - notice and symbol (broadcast), the apply level, the refuse flag,
//   donations (code 0, 1000 more funds), the upgrade (code 190 past level
//   5), appointment, turnover, expulsion and dismissal (code 26 but by the
//   leader, or an officer for an expulsion), leaving (code 27 for the
//   leader); without a guild, code 30;
// - the type-9 initial state: the role's guild and its member record;
// - the castle data (when a castle line gives it), the siege sign-up and
//   the reward.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr uint32_t kGuildNobody = 0xFFFFFFFF;

struct GuildMember {
  uint32_t id = 0;  // 0 with `role`: the role's id once known
  bool role = false;
  std::string name;  // ASCII
  int8_t pos = 0;
  int32_t level = 1;
  uint8_t cls = 1;
  uint8_t sex = 0;
  int32_t contribution = 0;
  bool online = true;
};

struct GuildApplicant {
  uint32_t id = 0;
  std::string name;
  int32_t level = 1;
  int32_t cls = 1;
};

// A member's answer to the role's first line on the guild channel.
struct GuildAnswer {
  uint32_t member = 0;  // 0: none
  int32_t office = -1;  // the office he then appoints the role to; -1: none
  std::string text;
  bool done = false;
};

struct Guild {
  uint32_t id = 0;
  std::string name;  // UTF-8
  uint32_t leader = 0;
  uint8_t level = 1;
  int64_t funds = 0;
  int32_t applyLevel = 0;
  int16_t rank = 0;
  bool refuse = false;
  bool takes = false;  // applications taken as they come
  bool siege = false;
  std::string notice;
  std::string symbol;
  std::array<std::string, 10> offices;
  std::vector<GuildMember> members;
  std::vector<GuildApplicant> applicants;
  GuildAnswer answer;
};

struct GuildDesk {
  std::vector<Guild> guilds;
  std::array<uint32_t, 6> castle{};
  bool castleGiven = false;  // without a castle line the castle data goes unanswered
  uint32_t applied = 0;      // the guild the role applied to
  bool seeded = false;       // the role's members carry its id
};

inline constexpr const char* kGuildRequests[] = {
    "NET_SIC_get_all_guild_info",   "NET_SIC_get_guild_symbol",
    "NET_SIC_join_guild_recruit",   "NET_SIC_leave_guild_recruit",
    "NET_SIC_query_guild_recruit",  "NET_SIC_agree_join",
    "NET_SIC_noagree_join",         "NET_SIC_guild_join_request_by_name",
    "NET_SIC_guild_join_request",   "NET_SIC_guild_join_request_result",
    "NET_SIC_guild_get_all_member", "NET_SIC_get_guild_tenet",
    "NET_SIC_guild_create",         "NET_SIC_guild_tenet_change",
    "NET_SIC_guild_symbol",         "NET_SIC_Modify_ApplyLevel",
    "NET_SIC_Guild_donate_fund",    "NET_SIC_upgrede_level",
    "NET_SIC_guild_appoint",        "NET_SIC_guild_trunover",
    "NET_SIC_guild_kick",           "NET_SIC_guild_leave",
    "NET_SIC_Modify_RefuseApply",   "NET_SIC_guild_dismiss",
    "NET_SIC_get_Castle_data",      "NET_SIC_sign_up_attack",
    "NET_SIC_get_Castle_reward",    "NET_SIC_guild_position_name_change",
    "NET_SIC_Request_Allia",        "NET_SIC_Request_War",
    "NET_SIC_Agree_Allia"};
bool isGuildRequest(const std::string& name);

// The role's guild, or none.
const Guild* guildOfRole(const GuildDesk& desk, uint32_t roleId);

// The answer to "NET_SIC_get_role_init_state" of type 9: the role's guild
// state; false for another type or a role without a guild.
bool answerGuildState(const Bytes& msg, KeptRole& role, uint32_t roleId, Sent& out,
                      std::vector<std::string>& lines);

void answerGuild(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// The guild a scenario player is a member of; kGuildNobody for none.
uint32_t guildOfPlayer(const GuildDesk& desk, uint32_t id);
// The role's line "NET_SIC_role_char": on the guild channel, its guild's
// answer once (WorldChat answers the line itself).
void answerGuildLine(const Bytes& msg, KeptRole& role, uint32_t roleId, Sent& out,
                     std::vector<std::string>& lines);
// The name of a member or applicant of a guild; empty for none.
std::string guildPlayerName(const GuildDesk& desk, uint32_t id);
// "NET_SIS_get_guild_name" for a guild of the desk; false for none.
bool answerGuildName(const GuildDesk& desk, const Bytes& msg, Sent& out);

// A role block line "guild ..." and a step line "guild ...", their words
// after the keyword.
bool readGuildLine(const std::vector<std::string>& words, GuildDesk& desk, std::string& form);
bool checkGuildLine(const std::vector<std::string>& words, std::string& form);
void actOnGuild(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
