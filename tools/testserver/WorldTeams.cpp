// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldTeams.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"

namespace testserver {
namespace {

template <class T>
T read(const Bytes& msg, size_t at) {
  T value{};
  if (msg.size() >= at + sizeof value) std::memcpy(&value, msg.data() + at, sizeof value);
  return value;
}

template <class T>
bool number(const std::string& word, T& out) {
  const auto [last, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && last == word.data() + word.size();
}

// A 16-unit name field of ASCII.
Fields& name16(Fields& f, size_t at, const std::string& name) {
  for (size_t i = 0; i < name.size() && i < 16; ++i)
    f.put(at + 2 * i, static_cast<uint16_t>(static_cast<unsigned char>(name[i])));
  return f;
}

TeamMate roleMate(const KeptRole& role, uint32_t roleId) {
  return {roleId, "", role.level, role.hp, role.maxHp};
}

TeamMate* memberOf(TeamDesk& desk, uint32_t id) {
  for (TeamMate& m : desk.others)
    if (m.id == id) return &m;
  return nullptr;
}

Named changeLeader(uint32_t from, uint32_t to, uint32_t code) {
  return {"NET_SIS_change_leader",
          Fields(20).put(8, from).put(12, to).put(16, code).message("NET_SIS_change_leader")};
}

// "invite|apply ID NAME level L hp HP MAX".
bool readMate(const std::vector<std::string>& w, TeamMate& mate) {
  return w.size() == 8 && number(w[1], mate.id) && !w[2].empty() && w[3] == "level" &&
         number(w[4], mate.level) && w[5] == "hp" && number(w[6], mate.hp) &&
         number(w[7], mate.maxHp) && (mate.name = w[2], true);
}

constexpr const char* kForm =
    "team invite|apply ID NAME level L hp HP MAX, team leader ID|role, team hurt ID HP";

}  // namespace

bool isTeamRequest(const std::string& name) {
  return std::any_of(std::begin(kTeamRequests), std::end(kTeamRequests),
                     [&](const char* n) { return name == n; });
}

Named teamMemberState(const TeamMate& mate, bool leader, bool layout64) {
  const char* name = layout64 ? "NET_SIS_role_state_to_team_ex" : "NET_SIS_role_state_to_team";
  Fields f(layout64 ? 134 : 118);
  f.put(8, mate.id)
      .put(12, uint32_t{11})
      .put(16, int32_t{1})
      .put(20, uint8_t{1})
      .put(21, mate.level);
  size_t online = 110;
  if (layout64) {
    f.put(25, mate.maxHp).put(33, mate.hp).put(41, int64_t{100}).put(49, int64_t{100});
    online = 126;
  } else {
    f.put(25, static_cast<int32_t>(mate.maxHp)).put(29, static_cast<int32_t>(mate.hp));
    f.put(33, int32_t{100}).put(37, int32_t{100});
  }
  f.put(online, int32_t{1}).put(online + 4, int32_t{leader ? 1 : 0});
  return {name, f.message(name)};
}

void serveTeam(const KeptRole& role, uint32_t roleId, bool layout64, Sent& out) {
  const TeamDesk& desk = role.team;
  if (desk.teamId == kTeamNobody) return;
  out.push_back({"NET_SIS_team_leader_set", Fields(20)
                                                .put(8, roleId)
                                                .put(12, desk.teamId)
                                                .put(16, int32_t{desk.leader == roleId})
                                                .message("NET_SIS_team_leader_set")});
  for (const TeamMate& m : desk.others)
    out.push_back(teamMemberState(m, m.id == desk.leader, layout64));
  out.push_back(teamMemberState(roleMate(role, roleId), desk.leader == roleId, layout64));
}

void answerTeam(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  TeamDesk& desk = role.team;
  const bool leads = desk.teamId != kTeamNobody && desk.leader == roleId;
  if (name == "NET_SIC_invite_reply") {
    const bool agree = read<int32_t>(msg, 12) != 0;
    if (refusal || !desk.inviting || desk.inviting->id != read<uint32_t>(msg, 8)) return;
    const TeamMate inviter = *std::exchange(desk.inviting, std::nullopt);
    if (!agree) return lines.push_back("team: the role refused " + inviter.name);
    desk.teamId = kTeamId;
    desk.leader = inviter.id;
    desk.others = {inviter};
    Fields reply(64);
    for (size_t i = 0; i < 12; ++i) reply.put(8 + 4 * i, kTeamNobody);
    reply.put(8, inviter.id).put(12, roleId).put(56, int32_t{1});
    out.push_back({"NET_SIS_invite_reply", reply.message("NET_SIS_invite_reply")});
    out.push_back({"NET_SIS_team_leader_set",
                   Fields(20).put(8, roleId).put(12, kTeamId).message("NET_SIS_team_leader_set")});
    out.push_back(teamMemberState(inviter, true, layout64));
    out.push_back(teamMemberState(roleMate(role, roleId), false, layout64));
    lines.push_back("team: the role joined " + inviter.name + "'s team");
  } else if (name == "NET_SIC_apply_join_team_reply") {
    const bool agree = read<int32_t>(msg, 12) != 0;
    if (refusal || !desk.applying || desk.applying->id != read<uint32_t>(msg, 8)) return;
    const TeamMate applicant = *std::exchange(desk.applying, std::nullopt);
    if (!agree || !leads) return lines.push_back("team: " + applicant.name + " not taken");
    desk.others.push_back(applicant);
    out.push_back(teamMemberState(applicant, false, layout64));
    lines.push_back("team: " + applicant.name + " joined");
  } else if (name == "NET_SIC_change_leader") {
    const uint32_t to = read<uint32_t>(msg, 8);
    const uint32_t code = refusal ? refusal : (leads && memberOf(desk, to) ? 0 : 1);
    if (code == 0) desk.leader = to;
    out.push_back(changeLeader(roleId, to, code));
  } else if (name == "NET_SIC_kick_member") {
    const uint32_t who = read<uint32_t>(msg, 12);
    const uint32_t code = refusal ? refusal : (leads && memberOf(desk, who) ? 0 : 1);
    if (code == 0)
      desk.others.erase(std::remove_if(desk.others.begin(), desk.others.end(),
                                       [who](const TeamMate& m) { return m.id == who; }),
                        desk.others.end());
    out.push_back({"NET_SIS_kick_member",
                   Fields(16).put(8, who).put(12, code).message("NET_SIS_kick_member")});
  } else if (name == "NET_SIC_leave_team") {
    if (desk.teamId == kTeamNobody && !refusal) return;
    const uint32_t next = desk.others.empty() ? kTeamNobody : desk.others.front().id;
    out.push_back(
        {"NET_SIS_leave_team",
         Fields(24).put(12, roleId).put(16, next).put(20, refusal).message("NET_SIS_leave_team")});
    if (!refusal) {
      desk = TeamDesk();
      lines.push_back("team: the role left");
    }
  } else if (name == "NET_SIC_get_map_team_info") {
    Fields f(desk.teamId == kTeamNobody ? 12 : 12 + 120);
    if (desk.teamId != kTeamNobody) {
      const TeamMate* leader = memberOf(desk, desk.leader);
      const TeamMate lead = leader ? *leader : roleMate(role, roleId);
      f.put(8, int32_t{1}).put(12, lead.id).put(16, lead.level).put(20, int32_t{1});
      f.put(24, static_cast<int32_t>(desk.others.size() + 1));
      name16(f, 68, lead.name);
    }
    out.push_back({"NET_SIS_send_map_team_info", f.message("NET_SIS_send_map_team_info")});
  }
}

bool checkTeamLine(const std::vector<std::string>& words, std::string& form) {
  form = kForm;
  if (words.empty()) return false;
  TeamMate mate;
  uint32_t id = 0;
  int64_t hp = 0;
  if (words[0] == "invite" || words[0] == "apply") return readMate(words, mate);
  if (words[0] == "leader")
    return words.size() == 2 && (words[1] == "role" || number(words[1], id));
  if (words[0] == "hurt") return words.size() == 3 && number(words[1], id) && number(words[2], hp);
  return false;
}

void actOnTeam(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId, bool,
               Sent& out, std::vector<std::string>& lines) {
  TeamDesk& desk = role.team;
  TeamMate mate;
  if (words[0] == "invite" && readMate(words, mate)) {
    desk.inviting = mate;
    Fields f(48);
    f.put(8, mate.id).put(12, roleId);
    name16(f, 16, mate.name);
    out.push_back({"NET_SIS_invite_join_team", f.message("NET_SIS_invite_join_team")});
  } else if (words[0] == "apply" && readMate(words, mate)) {
    desk.applying = mate;
    Fields f(126);
    f.put(8, mate.id).put(12, int32_t{1}).put(17, mate.level);
    name16(f, 94, mate.name);
    out.push_back({"NET_SIS_apply_data", f.message("NET_SIS_apply_data")});
  } else if (words[0] == "leader") {
    uint32_t to = roleId;
    if (words[1] != "role") number(words[1], to);
    out.push_back(changeLeader(desk.leader, to, 0));
    desk.leader = to;
    lines.push_back("team: the leadership goes to " + words[1]);
  } else if (words[0] == "hurt") {
    uint32_t id = 0;
    int32_t hp = 0;
    number(words[1], id);
    number(words[2], hp);
    if (TeamMate* m = memberOf(desk, id)) m->hp = hp;
    out.push_back(
        {"NET_SIS_single_remote_att_change", Fields(20)
                                                 .put(8, id)
                                                 .put(12, int32_t{9})
                                                 .put(16, hp)
                                                 .message("NET_SIS_single_remote_att_change")});
  }
}

}  // namespace testserver
