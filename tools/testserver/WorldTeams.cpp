// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldTeams.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

// A field that does not fit in the message reads as zero, so a short request acts as id 0 or as
// "not agreed" instead of reading past the end. The memcpy also allows offsets that are not
// aligned for T.
template <class T>
T read(const Bytes& msg, size_t at) {
  T value{};
  if (msg.size() >= at + sizeof value) std::memcpy(&value, msg.data() + at, sizeof value);
  return value;
}

// A 16-unit name field of ASCII.
Fields& name16(Fields& f, size_t at, const std::string& name) {
  // Longer names are cut at 16 units, and a name of exactly 16 has no zero unit after it. The cast
  // to unsigned char keeps a byte above 0x7F from being widened as a negative number.
  for (size_t i = 0; i < name.size() && i < 16; ++i)
    f.put(at + 2 * i, static_cast<uint16_t>(static_cast<unsigned char>(name[i])));
  return f;
}

// The role is not stored in desk.others, so its entry is made afresh from its present level and hp
// whenever a message needs it. The name stays empty, as the member state message carries none.
TeamMate roleMate(const KeptRole& role, uint32_t roleId) {
  return {roleId, "", role.level, role.hp, role.maxHp};
}

// Looks only through the others, so the role's own id gives null. That is why handing the
// leadership to itself or kicking itself gets code 1. The pointer leads into desk.others and must
// not be kept across a change to that list.
TeamMate* memberOf(TeamDesk& desk, uint32_t id) {
  for (TeamMate& m : desk.others)
    if (m.id == id) return &m;
  return nullptr;
}

// A 16-unit name field of the request, as the ASCII of a scenario name;
// empty when a unit is not ASCII.
std::string nameAt(const Bytes& msg, size_t at) {
  std::string name;
  for (size_t i = 0; i < 16; ++i) {
    const uint16_t unit = read<uint16_t>(msg, at + 2 * i);
    if (unit == 0) break;
    // The whole name is given up, not just the odd unit, so that a shortened name cannot match
    // somebody else's.
    if (unit > 0x7F) return {};
    name += static_cast<char>(unit);
  }
  return name;
}

// The members' ids, the leader's first; the rest of the 12 all bits set.
Named inviteReply(const std::vector<uint32_t>& ids, int32_t agree, uint32_t code) {
  // Twelve 4-byte ids fill bytes 8 to 55, then come the agreement at 56 and the code at 60. Ids
  // past the twelfth are left out.
  Fields reply(64);
  for (size_t i = 0; i < 12; ++i) reply.put(8 + 4 * i, i < ids.size() ? ids[i] : kTeamNobody);
  reply.put(56, agree).put(60, code);
  return {"NET_SIS_invite_reply", reply.message("NET_SIS_invite_reply")};
}

// The leader is either the role or one of the others, so each of the two steps below skips it to
// avoid listing it twice. With leader 9001, role 5 and others 9001 and 9002, the result is 9001,
// 5, 9002.
std::vector<uint32_t> memberIds(const TeamDesk& desk, uint32_t roleId) {
  std::vector<uint32_t> ids{desk.leader};
  if (roleId != desk.leader) ids.push_back(roleId);
  for (const TeamMate& m : desk.others)
    if (m.id != desk.leader) ids.push_back(m.id);
  return ids;
}

// kTeamNobody as the id means that the invitation goes by name. An empty name matches nobody, and
// neither does a scenario name of more than 16 characters, since nameAt reads no further. The
// result points into desk.answers, not at the `name` passed in.
const std::pair<TeamMate, TeamAnswer>* answererOf(const TeamDesk& desk, uint32_t id,
                                                  const std::string& name) {
  for (const auto& [key, answer] : desk.answers)
    if (id == kTeamNobody ? !name.empty() && answer.first.name == name : key == id) return &answer;
  return nullptr;
}

// The invitee joins the role's team, a new one led by the role when it
// has none.
void takeInvitee(const TeamMate& mate, TeamDesk& desk, const KeptRole& role, uint32_t roleId,
                 bool layout64, Sent& out) {
  // Remembered before teamId is set below, because the messages that introduce a new team are sent
  // only when there was none.
  const bool fresh = desk.teamId == kTeamNobody;
  if (fresh) {
    desk.teamId = kTeamId;
    desk.leader = roleId;
    desk.others.clear();
  }
  // The desk has to be complete before the reply is built, as memberIds reads the leader and the
  // new mate from it.
  desk.others.push_back(mate);
  out.push_back(inviteReply(memberIds(desk, roleId), 1, 0));
  // The client learns of the team, and of its own place as leader, ahead of the invitee's state.
  // In an existing team it has both already, so only the invitee's state follows.
  if (fresh) {
    out.push_back({"NET_SIS_team_leader_set", Fields(20)
                                                  .put(8, roleId)
                                                  .put(12, desk.teamId)
                                                  .put(16, int32_t{desk.leader == roleId})
                                                  .message("NET_SIS_team_leader_set")});
    out.push_back(teamMemberState(roleMate(role, roleId), desk.leader == roleId, layout64));
  }
  out.push_back(teamMemberState(mate, mate.id == desk.leader, layout64));
}

Named changeLeader(uint32_t from, uint32_t to, uint32_t code) {
  return {"NET_SIS_change_leader",
          Fields(20).put(8, from).put(12, to).put(16, code).message("NET_SIS_change_leader")};
}

// "invite|apply ID NAME level L hp HP MAX".
bool readMate(const std::vector<std::string>& w, TeamMate& mate) {
  // The name is assigned last, after everything else has matched; the comma then makes the
  // expression true. The numbers may be written even when the line fails, so a mate is usable only
  // on true. The first word is not looked at, which lets "invite", "apply" and the output of
  // after() share this.
  return w.size() == 8 && number(w[1], mate.id) && !w[2].empty() && w[3] == "level" &&
         number(w[4], mate.level) && w[5] == "hp" && number(w[6], mate.hp) &&
         number(w[7], mate.maxHp) && (mate.name = w[2], true);
}

constexpr const char* kForm =
    "team invite|apply ID NAME level L hp HP MAX, team leader ID|role, team hurt ID HP, "
    "team answer accept|refuse|silent ID NAME level L hp HP MAX, team ask MEMBER ID NAME level L "
    "hp HP MAX, team online|offline ID, team at ID MAP X Y, team level ID L, team id, "
    "team near ID NAME level L members N, team near empty";

// The words after the first, for a mate's fields after a word of its own.
std::vector<std::string> after(const std::vector<std::string>& w) {
  // Drops the first word so that readMate finds its fields where it expects them: "answer accept
  // 9001 Lin level ..." becomes "accept 9001 Lin level ...", 9 words down to 8.
  return w.size() < 2 ? std::vector<std::string>{}
                      : std::vector<std::string>(w.begin() + 1, w.end());
}

// An unknown word leaves `answer` as it was.
bool answerWord(const std::string& word, TeamAnswer& answer) {
  if (word == "accept")
    answer = TeamAnswer::Accept;
  else if (word == "refuse")
    answer = TeamAnswer::Refuse;
  else if (word == "silent")
    answer = TeamAnswer::Silent;
  else
    return false;
  return true;
}

bool readNear(const std::vector<std::string>& w, NearTeam& team) {
  // "near empty" succeeds with the team left at its defaults. A named team must have a leader
  // other than 0, since answerTeam takes leader 0 as an entry without a team.
  if (w.size() == 2 && w[1] == "empty") return true;
  return w.size() == 7 && number(w[1], team.leader) && team.leader != 0 && !w[2].empty() &&
         w[3] == "level" && number(w[4], team.level) && w[5] == "members" &&
         number(w[6], team.members) && (team.name = w[2], true);
}

// Tile centres in pixels, as the scenario's positions are.
float tileX(int x) { return static_cast<float>(48 * x + 24); }
// Tiles are 48 wide and 32 deep, and half a tile is added to reach the centre: column 2 gives 48 *
// 2 + 24 = 120, row 3 gives 32 * 3 + 16 = 112.
float tileZ(int y) { return static_cast<float>(32 * y + 16); }

}  // namespace

bool isTeamRequest(const std::string& name) {
  return std::any_of(std::begin(kTeamRequests), std::end(kTeamRequests),
                     [&](const char* n) { return name == n; });
}

// Both layouts agree up to byte 25. There the 64-bit one has four values of 8 bytes in place of 4,
// which adds 16 bytes: the message grows from 118 to 134, and everything after the values moves by
// as much.
Named teamMemberState(const TeamMate& mate, bool leader, bool layout64) {
  const char* name = layout64 ? "NET_SIS_role_state_to_team_ex" : "NET_SIS_role_state_to_team";
  Fields f(layout64 ? 134 : 118);
  f.put(8, mate.id)
      .put(12, uint32_t{11})
      .put(16, int32_t{1})
      .put(20, uint8_t{1})
      .put(21, mate.level);
  // The online and leader flags are the last 8 bytes in either layout: 110 + 8 = 118, or 126 + 8 =
  // 134.
  size_t online = 110;
  if (layout64) {
    f.put(25, mate.maxHp).put(33, mate.hp).put(41, int64_t{100}).put(49, int64_t{100});
    online = 126;
  } else {
    // The hp values are kept wider than this layout holds, so they are narrowed here; without the
    // casts put would write too many bytes and run into the next field.
    f.put(25, static_cast<int32_t>(mate.maxHp)).put(29, static_cast<int32_t>(mate.hp));
    f.put(33, int32_t{100}).put(37, int32_t{100});
  }
  f.put(online, int32_t{mate.online}).put(online + 4, int32_t{leader ? 1 : 0});
  return {name, f.message(name)};
}

// Tells the client of a team the role already has; without one nothing is sent. The role's own
// state comes first if it leads and last if it does not, with the others in their stored order.
void serveTeam(const KeptRole& role, uint32_t roleId, bool layout64, Sent& out) {
  const TeamDesk& desk = role.team;
  if (desk.teamId == kTeamNobody) return;
  out.push_back({"NET_SIS_team_leader_set", Fields(20)
                                                .put(8, roleId)
                                                .put(12, desk.teamId)
                                                .put(16, int32_t{desk.leader == roleId})
                                                .message("NET_SIS_team_leader_set")});
  const TeamMate me = roleMate(role, roleId);
  if (desk.leader == roleId) out.push_back(teamMemberState(me, true, layout64));
  for (const TeamMate& m : desk.others)
    out.push_back(teamMemberState(m, m.id == desk.leader, layout64));
  if (desk.leader != roleId) out.push_back(teamMemberState(me, false, layout64));
}

// Replies to an invitation, an application or a member's proposal settle what actOnTeam left
// waiting on the desk; the other requests act on the team at once. `leads` is worked out before
// any change, so each branch judges the role by its standing when the request came.
void answerTeam(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines) {
  TeamDesk& desk = role.team;
  const bool leads = desk.teamId != kTeamNobody && desk.leader == roleId;
  if (name == "NET_SIC_invite_reply") {
    const bool agree = read<int32_t>(msg, 12) != 0;
    // A reply counts only for the invitation that is waiting, by its inviter's id. One that is
    // refused by the scenario, late or for another id is dropped without a message, and the
    // invitation goes on waiting.
    if (refusal || !desk.inviting || desk.inviting->id != read<uint32_t>(msg, 8)) return;
    // Takes the invitation and clears it in one step, so a second reply to it finds nothing,
    // whether the first agreed or not.
    const TeamMate inviter = *std::exchange(desk.inviting, std::nullopt);
    if (!agree) return lines.push_back("team: the role refused " + inviter.name);
    desk.teamId = kTeamId;
    desk.leader = inviter.id;
    // The list starts over with the inviter alone, so members of an earlier team do not carry
    // over. The role itself is not put in.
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
    // The application is used up by now, even if the role declined or does not lead; the applicant
    // has to apply again.
    if (!agree || !leads) return lines.push_back("team: " + applicant.name + " not taken");
    desk.others.push_back(applicant);
    out.push_back(teamMemberState(applicant, false, layout64));
    lines.push_back("team: " + applicant.name + " joined");
  } else if (name == "NET_SIC_change_leader") {
    const uint32_t to = read<uint32_t>(msg, 8);
    // The scenario's refusal comes first; otherwise the role must lead and the new leader must be
    // among the others. The answer goes out either way, and the leader changes only on code 0.
    const uint32_t code = refusal ? refusal : (leads && memberOf(desk, to) ? 0 : 1);
    if (code == 0) desk.leader = to;
    out.push_back(changeLeader(roleId, to, code));
  } else if (name == "NET_SIC_kick_member") {
    // The id is at 12 in the request but at 8 in the answer.
    const uint32_t who = read<uint32_t>(msg, 12);
    const uint32_t code = refusal ? refusal : (leads && memberOf(desk, who) ? 0 : 1);
    if (code == 0)
      desk.others.erase(std::remove_if(desk.others.begin(), desk.others.end(),
                                       [who](const TeamMate& m) { return m.id == who; }),
                        desk.others.end());
    out.push_back({"NET_SIS_kick_member",
                   Fields(16).put(8, who).put(12, code).message("NET_SIS_kick_member")});
  } else if (name == "NET_SIC_leave_team") {
    // Without a team there is nothing to leave and no answer, unless the scenario set a refusal,
    // which is always passed on.
    if (desk.teamId == kTeamNobody && !refusal) return;
    // Read before the desk is reset below, which empties the list. front() on an empty list is
    // undefined, hence the test.
    const uint32_t next = desk.others.empty() ? kTeamNobody : desk.others.front().id;
    out.push_back(
        {"NET_SIS_leave_team",
         Fields(24).put(12, roleId).put(16, next).put(20, refusal).message("NET_SIS_leave_team")});
    if (!refusal) {
      // Puts the whole desk back to its defaults, not just the team id, so whatever later steps
      // rely on has to be set again.
      desk = TeamDesk();
      lines.push_back("team: the role left");
    }
  } else if (name == "NET_SIC_get_map_team_info") {
    std::vector<NearTeam> teams;
    if (desk.teamId != kTeamNobody) {
      // memberOf gives null when the role leads, as it is not among the others, and then the
      // role's own entry is used. The + 1 below counts the role for the same reason: two others
      // make a team of 3.
      const TeamMate* leader = memberOf(desk, desk.leader);
      const TeamMate lead = leader ? *leader : roleMate(role, roleId);
      teams.push_back(
          {lead.id, lead.name, lead.level, static_cast<int32_t>(desk.others.size() + 1)});
    }
    teams.insert(teams.end(), desk.near.begin(), desk.near.end());
    // Each team takes 120 bytes after the 12 of header and count, so 3 teams make 12 + 120 * 3 =
    // 372.
    Fields f(12 + 120 * teams.size());
    f.put(8, static_cast<int32_t>(teams.size()));
    for (size_t i = 0; i < teams.size(); ++i) {
      const size_t at = 12 + 120 * i;
      // An entry made by "near empty" still counts in the total and keeps its 120 bytes; only its
      // fields are not filled in.
      if (teams[i].leader == 0) continue;
      f.put(at, teams[i].leader).put(at + 4, teams[i].level).put(at + 8, int32_t{1});
      f.put(at + 12, teams[i].members);
      name16(f, at + 56, teams[i].name);
    }
    out.push_back({"NET_SIS_send_map_team_info", f.message("NET_SIS_send_map_team_info")});
  } else if (name == "NET_SIC_invite_join_team") {
    const uint32_t id = read<uint32_t>(msg, 8);
    const auto* asked = answererOf(desk, id, id == kTeamNobody ? nameAt(msg, 12) : "");
    // A refusal is answered even if the invitee is unknown; it names the role alone and carries
    // the scenario's code.
    if (refusal) return out.push_back(inviteReply({roleId}, 0, refusal));
    if (!asked) return lines.push_back("team: nobody of that id or name to invite");
    const TeamMate mate = asked->first;
    // Silence is played out as no message at all, so the client is left waiting; only the trace
    // tells of it.
    if (asked->second == TeamAnswer::Silent)
      return lines.push_back("team: " + mate.name + " does not answer the invitation");
    // An invitee set to accept still counts as refusing if it is already in the team, or if the
    // role is in a team it does not lead. This reply has agreement 0 and code 0, which tells it
    // from a request the scenario refused.
    if (asked->second == TeamAnswer::Refuse || memberOf(desk, mate.id) ||
        (desk.teamId != kTeamNobody && !leads)) {
      out.push_back(inviteReply({roleId, mate.id}, 0, 0));
      return lines.push_back("team: " + mate.name + " refused the invitation");
    }
    takeInvitee(mate, desk, role, roleId, layout64, out);
    lines.push_back("team: " + mate.name + " accepted the invitation");
  } else if (name == "NET_SIC_member_invite_join_team_replay") {
    const bool agree = read<int32_t>(msg, 16) != 0;
    const uint32_t dest = read<uint32_t>(msg, 12);
    // Found by the invitee's id at 12; the member who proposed it is not compared. If the same
    // invitee was proposed twice, the earliest one is settled first.
    const auto asked = std::find_if(desk.asking.begin(), desk.asking.end(),
                                    [dest](const auto& a) { return a.second.id == dest; });
    if (refusal || asked == desk.asking.end()) return;
    // Copied before the erase, which makes the iterator invalid.
    const TeamMate invitee = asked->second;
    desk.asking.erase(asked);
    if (!agree || !leads) return lines.push_back("team: " + invitee.name + " not taken");
    desk.others.push_back(invitee);
    out.push_back(teamMemberState(invitee, false, layout64));
    lines.push_back("team: " + invitee.name + " joined at a member's invitation");
  }
}

// Has to accept no line that actOnTeam cannot carry out: that function takes words by index and
// ignores the results of number(), counting on the word counts tested here. What is parsed here is
// thrown away.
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
  TeamAnswer answer;
  if (words[0] == "answer")
    return words.size() == 9 && answerWord(words[1], answer) && readMate(after(words), mate);
  if (words[0] == "ask")
    return words.size() == 9 && number(words[1], id) && readMate(after(words), mate);
  if (words[0] == "online" || words[0] == "offline")
    return words.size() == 2 && number(words[1], id);
  uint32_t map = 0;
  int x = 0, y = 0, level = 0;
  if (words[0] == "at")
    return words.size() == 5 && number(words[1], id) && number(words[2], map) &&
           number(words[3], x) && number(words[4], y);
  if (words[0] == "level")
    return words.size() == 3 && number(words[1], id) && number(words[2], level);
  if (words[0] == "id") return words.size() == 1;
  NearTeam near;
  if (words[0] == "near") return readNear(words, near);
  return false;
}

// Plays the part of the other players. Some lines only change the desk for a later request, such
// as "answer" and "near"; others also send the message the client would get at that moment.
void actOnTeam(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
               bool layout64, Sent& out, std::vector<std::string>& lines) {
  TeamDesk& desk = role.team;
  TeamMate mate;
  if (words[0] == "invite" && readMate(words, mate)) {
    // One invitation waits at a time: a new one replaces the old, and a reply to the old inviter
    // then no longer matches.
    desk.inviting = mate;
    // The 16-unit name takes 32 bytes from 16, which ends exactly at 48. The application below
    // does the same from 94 to 126.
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
    // Built before desk.leader changes, as the message names the old leader as well as the new.
    out.push_back(changeLeader(desk.leader, to, 0));
    desk.leader = to;
    lines.push_back("team: the leadership goes to " + words[1]);
  } else if (words[0] == "hurt") {
    uint32_t id = 0;
    int32_t hp = 0;
    number(words[1], id);
    number(words[2], hp);
    // HP is the new value, not the loss. The member's entry keeps it, so later state messages
    // agree; for an id outside the team only the message goes out.
    if (TeamMate* m = memberOf(desk, id)) m->hp = hp;
    out.push_back(
        {"NET_SIS_single_remote_att_change", Fields(20)
                                                 .put(8, id)
                                                 .put(12, int32_t{9})
                                                 .put(16, hp)
                                                 .message("NET_SIS_single_remote_att_change")});
  } else if (words[0] == "answer" && readMate(after(words), mate)) {
    TeamAnswer answer = TeamAnswer::Silent;
    answerWord(words[1], answer);
    // Nothing is sent now: the answer waits until the client invites this id or name. A later line
    // for the same id replaces it.
    desk.answers[mate.id] = {mate, answer};
  } else if (words[0] == "ask" && readMate(after(words), mate)) {
    uint32_t member = 0;
    number(words[1], member);
    // Several proposals can wait together, unlike the single invitation and application.
    desk.asking.emplace_back(member, mate);
    out.push_back({"NET_SIS_member_invite_join_team_to_leader",
                   Fields(16)
                       .put(8, mate.id)
                       .put(12, member)
                       .message("NET_SIS_member_invite_join_team_to_leader")});
  } else if (words[0] == "online" || words[0] == "offline") {
    uint32_t id = 0;
    number(words[1], id);
    TeamMate* m = memberOf(desk, id);
    // `online` belongs to a member's entry, so for anyone else the line leaves just a trace.
    if (!m) return lines.push_back("team: " + words[1] + " is no member");
    m->online = words[0] == "online";
    // Coming online has a short message of its own. Going offline is told by the full member
    // state, which reads the flag set just above, so the order matters.
    if (m->online)
      out.push_back(
          {"NET_SIS_member_online", Fields(12).put(8, id).message("NET_SIS_member_online")});
    else
      out.push_back(teamMemberState(*m, id == desk.leader, layout64));
  } else if (words[0] == "at") {
    uint32_t id = 0, map = 0;
    int x = 0, y = 0;
    number(words[1], id);
    number(words[2], map);
    number(words[3], x);
    number(words[4], y);
    out.push_back({"NET_SIS_role_position_to_team", Fields(24)
                                                        .put(8, id)
                                                        .put(12, map)
                                                        .put(16, tileX(x))
                                                        .put(20, tileZ(y))
                                                        .message("NET_SIS_role_position_to_team")});
  } else if (words[0] == "level") {
    uint32_t id = 0;
    int32_t level = 0;
    number(words[1], id);
    number(words[2], level);
    // Kept in the member's entry as well, so that later state messages carry the new level.
    if (TeamMate* m = memberOf(desk, id)) m->level = level;
    out.push_back({"NET_SIS_change_role_level",
                   Fields(20).put(8, id).put(12, level).message("NET_SIS_change_role_level")});
  } else if (words[0] == "id") {
    // Without a team this sends kTeamNobody, the desk's own mark for having none.
    out.push_back(
        {"NET_SIS_get_team_id", Fields(36).put(8, desk.teamId).message("NET_SIS_get_team_id")});
  } else if (words[0] == "near") {
    NearTeam near;
    // Teams add up from line to line and are listed in that order, after the role's own team if it
    // has one.
    if (readNear(words, near)) desk.near.push_back(near);
  }
}

}  // namespace testserver
