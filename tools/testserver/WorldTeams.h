// What the game server's world keeps of the role's team, and how it
// answers the client's team requests. Every message is written at its
// offsets; a member's state goes out in the 32-bit or the _ex layout.
//
// The scenario's lines bring the other players' side:
//
//   team invite 9001 Lin level 20 hp 500 500   # a player invites the role
//                               # ("NET_SIS_invite_join_team"); his level
//                               # and HP are his state once he is a member
//   team apply 9002 Mei level 20 hp 500 500    # a player applies to the
//                               # role's team ("NET_SIS_apply_data")
//   team leader 9001            # the leadership goes to a member (`role`:
//                               # the role) ("NET_SIS_change_leader")
//   team hurt 9001 380          # a member's HP ("NET_SIS_single_remote_att_change")
//   team answer accept 9003 Kai level 5 hp 100 100   # how a player answers
//                               # the role's invitation: accept, refuse or
//                               # silent (nothing comes back)
//   team ask 9002 9004 Zed level 5 hp 100 100   # a member invites a player:
//                               # the leader's question
//                               # ("NET_SIS_member_invite_join_team_to_leader")
//   team online 9001            # a member comes online ("NET_SIS_member_online")
//   team offline 9001           # or goes offline (his state, online 0)
//   team at 9001 11 12 5        # a member's map and tile
//                               # ("NET_SIS_role_position_to_team")
//   team level 9001 22          # a member's level ("NET_SIS_change_role_level")
//   team id                     # the role's team id ("NET_SIS_get_team_id")
//   team near 9005 Bob level 30 members 3   # another team on the map, told
//   team near empty             # with the map's teams; `empty`: an entry
//                               # with LeaderID 0
//
// The requests, as the server does them:
// - "NET_SIC_invite_reply" agreeing to the pending invitation: a team of
//   the inviter (leading) and the role, id kTeamId: the answer with the
//   members ("NET_SIS_invite_reply"), the role's team
//   ("NET_SIS_team_leader_set") and each member's state; refusing it, or
//   for no invitation: nothing;
// - "NET_SIC_apply_join_team_reply" agreeing to the pending application:
//   the applicant joins, and his state goes out;
// - "NET_SIC_change_leader" by the leader, naming a member: the change
//   ("NET_SIS_change_leader"), else the change with code 1;
// - "NET_SIC_kick_member" by the leader: the member goes
//   ("NET_SIS_kick_member"), else code 1;
// - "NET_SIC_leave_team": the role goes, the first other member leads
//   ("NET_SIS_leave_team"), and the world forgets the team;
// - "NET_SIC_invite_join_team" by id or by name, to a player of a `team
//   answer` line: accepting, he joins the role's team (a new one, led by
//   the role, when it has none): the answer with the members, the team
//   for a new one, and the states of the new members; refusing, the
//   answer naming him with no agreement; silent, or no such player:
//   nothing;
// - "NET_SIC_member_invite_join_team_replay" agreeing to the pending
//   question, by the leader: the invitee joins, and his state goes out;
// - "NET_SIC_get_map_team_info": the role's team when it has one, then
//   the other teams of `team near` lines ("NET_SIS_send_map_team_info").
// A scenario's refusal code answers the request with that code instead
// (the change, the kick, the leaving and the invitation carry it; the
// others send nothing).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr uint32_t kTeamId = 7;
inline constexpr uint32_t kTeamNobody = 0xFFFFFFFF;

// A member of the role's team other than the role, or one asking to be.
struct TeamMate {
  uint32_t id = 0;
  std::string name;  // ASCII
  int32_t level = 1;
  int64_t hp = 100;
  int64_t maxHp = 100;
  bool online = true;
};

// How a player answers the role's invitation.
enum class TeamAnswer { Accept, Refuse, Silent };

// Another team on the role's map; a leader of 0 is an empty entry.
struct NearTeam {
  uint32_t leader = 0;
  std::string name;  // ASCII
  int32_t level = 0;
  int32_t members = 0;
};

struct TeamDesk {
  uint32_t teamId = kTeamNobody;
  uint32_t leader = kTeamNobody;
  std::vector<TeamMate> others;
  std::optional<TeamMate> inviting;
  std::optional<TeamMate> applying;
  std::map<uint32_t, std::pair<TeamMate, TeamAnswer>> answers;  // by id
  // Members' invitees awaiting the leader: the inviting member and the
  // invitee, in the order asked.
  std::vector<std::pair<uint32_t, TeamMate>> asking;
  std::vector<NearTeam> near;
};

inline constexpr const char* kTeamRequests[] = {
    "NET_SIC_invite_reply",     "NET_SIC_apply_join_team_reply",
    "NET_SIC_change_leader",    "NET_SIC_kick_member",
    "NET_SIC_leave_team",       "NET_SIC_get_map_team_info",
    "NET_SIC_invite_join_team", "NET_SIC_member_invite_join_team_replay"};
bool isTeamRequest(const std::string& name);

// A member's state in the world's layout.
Named teamMemberState(const TeamMate& mate, bool leader, bool layout64);

// The role's team again, for a reconnect's load report: the role's team
// id and each member's state (the role's first when it leads, else last);
// nothing out of a team.
void serveTeam(const KeptRole& role, uint32_t roleId, bool layout64, Sent& out);

void answerTeam(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "team ...", its words after the keyword.
bool checkTeamLine(const std::vector<std::string>& words, std::string& form);
void actOnTeam(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
               bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
