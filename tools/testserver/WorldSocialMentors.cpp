// The master-and-apprentice side of the world's social desk
// (WorldSocial.h). Ids are 64-bit on the wire whatever the world's layout;
// offsets count from the start of the message, header included.
#include <algorithm>

#include "testserver/Fields.h"
#include "testserver/Requests.h"
#include "testserver/Scenario.h"
#include "testserver/WorldSocial.h"

namespace testserver {
namespace {

// Keeps the role's master, fellow apprentices and own apprentices in the desk's member list, and
// turns client requests and scenario lines into changes of that list and messages to the client.
// Scenario lines enter through checkMentorLine, which tests their form, and then actOnMentors,
// which reads the words without testing them again. Client requests enter through answerMentors,
// which checks the size before a helper reads the fields. The two meet in the desk: a `reply` line
// is used up by no request but read by each later one, while an `apply` or `invite` line opens one
// waiting entry that the role's answer removes. Outgoing messages go to `out` and a readable
// account to `lines`.
constexpr uint64_t kNoOne = ~uint64_t{0};
constexpr uint32_t kNoSuchMaster = 1;
constexpr uint32_t kHasMaster = 2;
constexpr uint32_t kNoSuchPrentice = 11;
constexpr uint32_t kPrenticesFull = 16;
constexpr uint32_t kNotAPrentice = 40;
constexpr size_t kMaxPrentices = 5;
constexpr int64_t kExpPerLevel = 100;
// 8 bytes of id, 1 of level, 1 fixed byte, 4 of class, 1 of sex and 4 of kind make 19, with no
// padding between them. It must change together with the offsets in putMember.
constexpr size_t kMemberSize = 19;

std::string idText(uint32_t id) { return std::to_string(id); }

// 16 bytes are the 8 of the header and one 64-bit id.
Named oneId(const char* name, uint64_t id) { return {name, Fields(16).put(8, id).message(name)}; }

Named idAndCode(const char* name, uint64_t id, uint64_t code) {
  return {name, Fields(24).put(8, id).put(16, code).message(name)};
}

// A `tagMPMember` at its offset: the player's level, class and sex.
void putMember(Fields& f, size_t at, const MentorPeer& m,
               const std::map<uint32_t, Player>& players) {
  // A member need not be a known player: one without a scenario block goes out with level, class
  // and sex 1.
  const auto player = players.find(m.id);
  int32_t level = 1;
  int32_t cls = 1;
  uint8_t sex = 1;
  if (player != players.end()) {
    level = player->second.record.level;
    cls = player->second.inspect.classType;
    sex = player->second.record.sex;
  }
  // The level has one byte on the wire, so it is clamped before the cast: 300 goes out as 255,
  // where a bare cast would give 44.
  f.put(at, uint64_t{m.id})
      .put(at + 8, static_cast<uint8_t>(std::clamp(level, 0, 255)))
      .put(at + 9, uint8_t{1})
      .put(at + 10, cls)
      .put(at + 14, sex)
      .put(at + 15, static_cast<int32_t>(m.kind));
}

Named newPrentice(const MentorPeer& m, const std::map<uint32_t, Player>& players) {
  Fields f(8 + kMemberSize);
  putMember(f, 8, m, players);
  return {"NET_SIS_new_prentice", f.message("NET_SIS_new_prentice")};
}

// join keeps an id from appearing twice, so the first match is the only one. The iterator is void
// once the list is changed.
std::vector<MentorPeer>::iterator findMentor(SocialDesk& desk, uint32_t id) {
  return std::find_if(desk.mentors.begin(), desk.mentors.end(),
                      [&](const MentorPeer& m) { return m.id == id; });
}

bool hasKind(const SocialDesk& desk, MentorKind kind) {
  return std::any_of(desk.mentors.begin(), desk.mentors.end(),
                     [&](const MentorPeer& m) { return m.kind == kind; });
}

// Counts the role's own apprentices, for the limit in askPrentice and for serveMentors' test of
// whether the role is a master.
size_t prentices(const SocialDesk& desk) {
  return static_cast<size_t>(
      std::count_if(desk.mentors.begin(), desk.mentors.end(),
                    [](const MentorPeer& m) { return m.kind == MentorKind::Apprentice; }));
}

// The role's master and brothers leave the relation.
void dropMaster(SocialDesk& desk) {
  std::erase_if(desk.mentors, [](const MentorPeer& m) { return m.kind != MentorKind::Apprentice; });
}

// An earlier entry of the same id goes first, so a player has one place in the relation, and his
// new entry stands last. Neither the limit of five nor a second master is tested here; askMaster
// and askPrentice do that before they call.
void join(SocialDesk& desk, uint32_t id, MentorKind kind) {
  if (const auto at = findMentor(desk, id); at != desk.mentors.end()) desk.mentors.erase(at);
  desk.mentors.push_back({id, kind});
}

bool kindWord(const std::string& word, MentorKind& kind) {
  if (word == "master")
    kind = MentorKind::Master;
  else if (word == "brother")
    kind = MentorKind::Brother;
  else if (word == "apprentice")
    kind = MentorKind::Apprentice;
  else
    return false;
  return true;
}

// accept, or a refusal's code above 0.
bool replyWord(const std::string& word, uint32_t& code) {
  // 0 stands for acceptance in the desk's replies, which is why a written 0 is turned down as a
  // refusal code: "accept" gives 0, "7" gives 7, "0" fails.
  code = 0;
  if (word == "accept") return true;
  return number(word, code) && code != 0;
}

// The answer a player gave to the role's application or invitation; false
// without one.
bool replyOf(const SocialDesk& desk, uint32_t id, uint32_t& code) {
  // The reply is read and left in place, so the same player answers a repeated request the same
  // way.
  const auto at = desk.replies.find(id);
  if (at == desk.replies.end()) return false;
  code = at->second;
  return true;
}

// Settles the role's application on the spot from the player's stored reply. An unknown player is
// tested before an existing master, so code 1 wins over code 2, and the stored reply counts only
// when both tests pass.
void askMaster(uint64_t wanted, SocialDesk& desk, uint32_t roleId,
               const std::map<uint32_t, Player>& players, Sent& out,
               std::vector<std::string>& lines) {
  // Wire ids have 64 bits, the desk's 32. Plain truncation would turn 0x100002329 into 9001 and
  // match the wrong player, so a wider id is looked up as 0.
  const uint32_t id = wanted > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(wanted);
  uint32_t code = 0;
  if (!players.contains(id))
    code = kNoSuchMaster;
  else if (hasKind(desk, MentorKind::Master))
    code = kHasMaster;
  else if (!replyOf(desk, id, code)) {
    // Without a `reply` line the client hears nothing, and only the log tells of the request.
    lines.push_back("social: " + idText(id) + " has not answered the role's application");
    return;
  }
  // The answer repeats the id as the client sent it, not the narrowed one, and goes out before the
  // relation's list.
  out.push_back(idAndCode("NET_SIS_make_master", wanted, code));
  if (code) {
    lines.push_back("social: the role's application to " + idText(id) + " refused, code " +
                    std::to_string(code));
    return;
  }
  join(desk, id, MentorKind::Master);
  // Marks the relation as known to the client, so that a later load report brings it again.
  desk.mentorsTold = true;
  lines.push_back("social: " + idText(id) + " took the role as apprentice");
  serveMentors(desk, roleId, players, out, lines);
}

// The counterpart of askMaster for an invitation. With four apprentices the request still reaches
// the player's reply; with five it ends in code 16. Success sends the new member alone, not the
// whole list.
void askPrentice(uint64_t wanted, SocialDesk& desk, const std::map<uint32_t, Player>& players,
                 Sent& out, std::vector<std::string>& lines) {
  const uint32_t id = wanted > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(wanted);
  uint32_t code = 0;
  if (!players.contains(id))
    code = kNoSuchPrentice;
  else if (prentices(desk) >= kMaxPrentices)
    code = kPrenticesFull;
  else if (!replyOf(desk, id, code)) {
    lines.push_back("social: " + idText(id) + " has not answered the role's invitation");
    return;
  }
  out.push_back(idAndCode("NET_SIS_make_prentice", wanted, code));
  if (code) {
    lines.push_back("social: the role's invitation to " + idText(id) + " refused, code " +
                    std::to_string(code));
    return;
  }
  join(desk, id, MentorKind::Apprentice);
  desk.mentorsTold = true;
  out.push_back(newPrentice({id, MentorKind::Apprentice}, players));
  lines.push_back("social: " + idText(id) + " became the role's apprentice");
}

void answerApplication(const Bytes& msg, bool asMaster, SocialDesk& desk, uint32_t roleId,
                       const std::map<uint32_t, Player>& players, Sent& out,
                       std::vector<std::string>& lines) {
  const uint64_t wide = at<uint64_t>(msg, 8);
  const uint32_t id = wide > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(wide);
  // Applications and invitations wait in separate sets, so an answer to one kind cannot settle a
  // request of the other kind from the same player.
  std::set<uint32_t>& waiting = asMaster ? desk.applying : desk.inviting;
  // erase both tests and closes the request: an answer nobody waits for is dropped without a
  // message, and a second answer to the same player finds nothing.
  if (!waiting.erase(id)) return;
  const bool agreed = at<uint8_t>(msg, 16) != 0;
  lines.push_back(std::string("social: the role ") + (agreed ? "agreed to " : "refused ") +
                  (asMaster ? "the application of " : "the invitation of ") + idText(id));
  if (!agreed) return;
  desk.mentorsTold = true;
  if (asMaster) {
    join(desk, id, MentorKind::Apprentice);
    out.push_back(oneId("NET_SIS_make_master_result_to_master", id));
    out.push_back(newPrentice({id, MentorKind::Apprentice}, players));
    return;
  }
  // The role is now the apprentice, so it gets the result and then the full list, where the other
  // branch sends only the new member.
  join(desk, id, MentorKind::Master);
  out.push_back(oneId("NET_SIS_make_prentice_result_to_prentice", id));
  serveMentors(desk, roleId, players, out, lines);
}

// The flag byte at 8 pushes the id to the unaligned offset 9, which makes 8 + 1 + 8 = 17 bytes.
// The id is that of the apprentice who is out of the relation, whichever side ended it.
Named breakOff(bool byMaster, uint64_t id) {
  return {"NET_SIS_master_prentice_break",
          Fields(17).put(8, uint8_t{byMaster}).put(9, id).message("NET_SIS_master_prentice_break")};
}

void answerBreak(const Bytes& msg, SocialDesk& desk, uint32_t roleId, Sent& out,
                 std::vector<std::string>& lines) {
  const uint64_t id = at<uint64_t>(msg, 16);
  // An id with all bits set means the role leaves its own master. This must be tested before the
  // search, which takes any id above 32 bits for no member.
  if (id == kNoOne) {
    if (!hasKind(desk, MentorKind::Master)) return;
    // Brothers are tied to the role through the master, so they go with him; the role's own
    // apprentices stay.
    dropMaster(desk);
    out.push_back(breakOff(false, roleId));
    lines.push_back("social: the role left its master");
    return;
  }
  const auto member =
      id > 0xFFFFFFFFu ? desk.mentors.end() : findMentor(desk, static_cast<uint32_t>(id));
  // Only an apprentice can be broken off by id; naming the master or a brother changes nothing and
  // sends nothing.
  if (member == desk.mentors.end() || member->kind != MentorKind::Apprentice) return;
  desk.mentors.erase(member);
  out.push_back(breakOff(true, id));
  lines.push_back("social: the role broke off its apprentice " + std::to_string(id));
}

void answerTeaching(const Bytes& msg, SocialDesk& desk, const std::map<uint32_t, Player>& players,
                    Sent& out, std::vector<std::string>& lines) {
  const uint64_t id = at<uint64_t>(msg, 8);
  // An id above 32 bits becomes "not found" here instead of being cut down to some member's id.
  const auto member =
      id > 0xFFFFFFFFu ? desk.mentors.end() : findMentor(desk, static_cast<uint32_t>(id));
  uint64_t exp = 0;
  uint64_t code = kNotAPrentice;
  if (member != desk.mentors.end() && member->kind == MentorKind::Apprentice) {
    const auto player = players.find(member->id);
    // A level 30 apprentice gets 100 * 30 = 3000; one without a scenario block counts as level 1
    // and gets 100.
    exp = kExpPerLevel * (player == players.end() ? 1 : player->second.record.level);
    code = 0;
  }
  // A refusal is sent too, with experience 0 and code 40.
  out.push_back(
      {"NET_SIS_Master_teach_Prentice",
       Fields(32).put(8, id).put(16, exp).put(24, code).message("NET_SIS_Master_teach_Prentice")});
  lines.push_back(code ? "social: the role cannot teach " + std::to_string(id)
                       : "social: the role taught " + std::to_string(id) + " " +
                             std::to_string(exp) + " experience");
}

}  // namespace

// True means the name belongs to the relation, even when the message was too short or changed
// nothing; false leaves the request to the caller.
bool answerMentors(const std::string& name, const Bytes& msg, SocialDesk& desk, uint32_t roleId,
                   const std::map<uint32_t, Player>& players, Sent& out,
                   std::vector<std::string>& lines) {
  if (name == "NET_SIC_make_master") {
    if (msg.size() >= 16) askMaster(at<uint64_t>(msg, 8), desk, roleId, players, out, lines);
  } else if (name == "NET_SIC_make_prentice") {
    if (msg.size() >= 16) askPrentice(at<uint64_t>(msg, 8), desk, players, out, lines);
  } else if (name == "NET_SIC_make_master_extend" || name == "NET_SIC_make_prentice_extend") {
    // The id fills offsets 8 to 15 and the agreed byte stands at 16, hence 17 bytes at least.
    if (msg.size() >= 17)
      answerApplication(msg, name == "NET_SIC_make_master_extend", desk, roleId, players, out,
                        lines);
  } else if (name == "NET_SIC_master_prentice_break") {
    // This request has its id at 16, not at 8, so it needs 24 bytes.
    if (msg.size() >= 24) answerBreak(msg, desk, roleId, out, lines);
  } else if (name == "NET_SIC_say_goodbye_to_master") {
    // The body is not read; without a master there is nothing to graduate from, and the request
    // ends silently.
    if (msg.size() < 9 || !hasKind(desk, MentorKind::Master)) return true;
    dropMaster(desk);
    out.push_back(oneId("NET_SIS_prentice_graduate", roleId));
    lines.push_back("social: the role graduated");
  } else if (name == "NET_SIC_Master_teach_Prentice") {
    if (msg.size() >= 16) answerTeaching(msg, desk, players, out, lines);
  } else {
    return false;
  }
  return true;
}

void serveMentors(const SocialDesk& desk, uint32_t roleId,
                  const std::map<uint32_t, Player>& players, Sent& out,
                  std::vector<std::string>& lines) {
  // A role that has a master is not announced as one, even with apprentices of its own.
  const bool master = !hasKind(desk, MentorKind::Master) && prentices(desk) > 0;
  if (master) out.push_back(oneId("NET_SIS_master_moral_and_gradates", roleId));
  // The count is one byte: the list stops at 255.
  const size_t n = std::min<size_t>(desk.mentors.size(), 255);
  // 8 bytes of header, the count, then 19 for each member: three members make 66 bytes, the third
  // starting at 47. An empty relation still goes out, with count 0.
  Fields f(9 + kMemberSize * n);
  f.put(8, static_cast<uint8_t>(n));
  std::string line = "social: the relation";
  for (size_t i = 0; i < n; ++i) {
    const MentorPeer& m = desk.mentors[i];
    putMember(f, 9 + kMemberSize * i, m, players);
    line += std::string(" ") + idText(m.id) +
            (m.kind == MentorKind::Master    ? " (master)"
             : m.kind == MentorKind::Brother ? " (brother)"
                                             : " (apprentice)");
  }
  if (master) line += "; the role is a master";
  out.push_back({"NET_SIS_master_and_prentices", f.message("NET_SIS_master_and_prentices")});
  lines.push_back(line);
}

// The return value says whether the line is one of these, `fine` whether it is well formed. `fine`
// starts false, so an early return of true reports a malformed line.
bool checkMentorLine(const std::vector<std::string>& w, bool& fine) {
  fine = false;
  if (w.empty()) return false;
  const std::string& what = w[0];
  if (what == "mentors") {
    fine = w.size() == 1;
    return true;
  }
  static const char* const kWords[] = {"mentor", "apply",    "invite", "reply",
                                       "break",  "graduate", "teach",  "card"};
  if (std::find_if(std::begin(kWords), std::end(kWords),
                   [&](const char* k) { return what == k; }) == std::end(kWords))
    return false;
  if (what == "card") {
    uint32_t star = 0;
    // The star must fit one byte and the city its 7 units. The signature may be missing, and a
    // long one passes because actOnMentors cuts it.
    fine = w.size() >= 3 && number(w[1], star) && star <= 255 && w[2].size() <= 7;
    return true;
  }
  uint32_t id = 0;
  if (w.size() < 2 || !number(w[1], id) || id == 0xFFFFFFFF) return true;
  MentorKind kind{};
  uint32_t code = 0;
  int64_t exp = 0;
  if (what == "mentor")
    fine = w.size() == 3 && kindWord(w[2], kind);
  else if (what == "reply")
    fine = w.size() == 3 && replyWord(w[2], code);
  else if (what == "teach")
    fine = w.size() == 3 && number(w[2], exp) && exp > 0;
  else
    fine = w.size() == 2;
  return true;
}

bool actOnMentors(const std::vector<std::string>& w, SocialDesk& desk, uint32_t roleId,
                  const std::map<uint32_t, Player>& players, Sent& out,
                  std::vector<std::string>& lines) {
  // The line must have passed checkMentorLine: the branches below read w[2] without looking at the
  // size.
  const std::string& what = w[0];
  if (what == "mentors") {
    desk.mentorsTold = true;
    serveMentors(desk, roleId, players, out, lines);
    return true;
  }
  uint32_t id = 0;
  if (w.size() >= 2) number(w[1], id);
  if (what == "mentor") {
    MentorKind kind{};
    kindWord(w[2], kind);
    // Only the desk changes; the client learns of the member with the next list.
    join(desk, id, kind);
  } else if (what == "apply" || what == "invite") {
    const bool apply = what == "apply";
    (apply ? desk.applying : desk.inviting).insert(id);
    // The waiting entry is what lets answerApplication accept the role's answer. Repeating the
    // line sends the request again but adds no second entry.
    out.push_back(oneId(apply ? "NET_SIS_make_master_extend" : "NET_SIS_make_prentice_extend", id));
    lines.push_back(
        "social: " + idText(id) +
        (apply ? " asks the role to be his master" : " invites the role as apprentice"));
  } else if (what == "reply") {
    // A later line for the same player replaces the earlier one, and the reply serves an
    // application as well as an invitation.
    replyWord(w[2], desk.replies[id]);
  } else if (what == "break") {
    const auto member = findMentor(desk, id);
    if (member == desk.mentors.end()) return true;
    // The kind is copied out because the erase below ends the iterator's use.
    const MentorKind kind = member->kind;
    desk.mentors.erase(member);
    // With master 9001, brother 9002 and apprentice 9003, `break 9001` leaves only 9003.
    if (kind == MentorKind::Master) dropMaster(desk);
    // The master breaks the role or a brother off; an apprentice leaves.
    out.push_back(
        breakOff(kind != MentorKind::Apprentice, kind == MentorKind::Master ? roleId : id));
    lines.push_back("social: " + idText(id) + " left the relation");
  } else if (what == "graduate") {
    const auto member = findMentor(desk, id);
    if (member == desk.mentors.end()) return true;
    desk.mentors.erase(member);
    out.push_back(oneId("NET_SIS_prentice_graduate", id));
    lines.push_back("social: " + idText(id) + " graduated");
  } else if (what == "teach") {
    uint64_t exp = 0;
    number(w[2], exp);
    // The id field names the one who is taught, here the role, so the teacher's id appears only in
    // the log line.
    out.push_back({"NET_SIS_Master_teach_Prentice", Fields(32)
                                                        .put(8, uint64_t{roleId})
                                                        .put(16, exp)
                                                        .message("NET_SIS_Master_teach_Prentice")});
    lines.push_back("social: " + idText(id) + " taught the role " + w[2] + " experience");
  } else if (what == "card") {
    // The body of "NET_SIC_set_role_card" after the role id: star, the
    // city's 7 units, the signature's size and its 62 bytes.
    Bytes card(78, 0);
    uint32_t star = 0;
    number(w[1], star);
    card[0] = static_cast<uint8_t>(star);
    // Each character takes a 16-bit unit, low byte first, with the high byte left 0: "Lake" fills
    // offsets 1, 3, 5 and 7. More than 7 characters would run into the size byte at 15.
    for (size_t i = 0; i < w[2].size(); ++i) card[1 + 2 * i] = static_cast<uint8_t>(w[2][i]);
    std::string signature;
    // The line was split into words, so the signature is joined again with single spaces: "Hunts",
    // "at", "dusk" become 13 characters.
    for (size_t i = 3; i < w.size(); ++i) signature += (i > 3 ? " " : "") + w[i];
    // 62 bytes hold 31 units; the rest of a longer signature is dropped. The size byte is 62
    // whatever the text's length, and unused units stay 0.
    const size_t units = std::min<size_t>(signature.size(), 31);
    card[15] = 62;
    for (size_t i = 0; i < units; ++i) card[16 + 2 * i] = static_cast<uint8_t>(signature[i]);
    desk.card = card;
  } else {
    return false;
  }
  return true;
}

bool mentorPresence(const SocialDesk& desk, uint32_t id, bool in, Sent& out,
                    std::vector<std::string>& lines) {
  // findMentor takes a desk it may change, so this const one needs its own search.
  const auto member = std::find_if(desk.mentors.begin(), desk.mentors.end(),
                                   [&](const MentorPeer& m) { return m.id == id; });
  // False sends nothing, which leaves the caller free to give the friend's notice instead.
  if (member == desk.mentors.end() || member->kind == MentorKind::Brother) return false;
  const bool master = member->kind == MentorKind::Master;
  const char* name = master ? (in ? "NET_SIS_Master_Login" : "NET_SIS_Master_Logout")
                            : (in ? "NET_SIS_Prentice_Login" : "NET_SIS_Prentice_Logout");
  out.push_back(oneId(name, id));
  lines.push_back("social: " + std::string(master ? "the master " : "the apprentice ") +
                  idText(id) + (in ? " logged in" : " logged out"));
  return true;
}

}  // namespace testserver
