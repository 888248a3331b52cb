// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldSocial.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "testserver/Fields.h"
#include "testserver/Requests.h"
#include "testserver/Scenario.h"

namespace testserver {
namespace {

// Stands for "nobody" in several places: a request whose id field holds it names its player by
// text instead, namedPlayer returns it when no name matches, and desk.spouse holds it while the
// role is unmarried.
constexpr uint32_t kNoRole = 0xFFFFFFFF;
// Also serves as the general refusal code in this file, for example for a declined practice or
// proposal, a divorce without a spouse, and the removal of someone who is not on the list.
constexpr uint32_t kNoSuchRole = 1;
constexpr uint32_t kBlackListed = 3;
constexpr uint32_t kAlreadyFriend = 4;
constexpr uint32_t kFriendsFull = 5;
constexpr uint32_t kBlackFull = 21;
constexpr uint32_t kAlreadyBlack = 22;
constexpr uint32_t kPlaceNotFound = 24;
constexpr uint32_t kPlaceRefused = 25;
constexpr uint8_t kFriendGroup = 1;
// Needs its 64-bit type: the state is written at 12 in a 20-byte message, so it has to fill eight
// bytes.
constexpr uint64_t kPracticeState = 0x1000000;
constexpr size_t kNameUnits32 = 32;

// Gives zero when the message ends before the value does. answerSocial relies on this to read the
// id before it has checked the length, and namedPlayer to end a name that is cut short.
template <class T>
T read(const Bytes& msg, size_t at) {
  T value{};
  if (msg.size() >= at + sizeof value) std::memcpy(&value, msg.data() + at, sizeof value);
  return value;
}

std::string idText(uint32_t id) { return std::to_string(id); }

// What the world tells of a player: his level, class and sex.
struct Facts {
  // These defaults are what a message carries for an id that is not among the scenario's players.
  int32_t level = 1;
  int32_t classType = 1;
  uint8_t sex = 1;
  std::u16string name;
};

// Level and sex come from the player's record, but the class comes from the inspect data. An
// unknown id is no error: the defaults of Facts come back, with an empty name.
Facts factsOf(uint32_t id, const std::map<uint32_t, Player>& players) {
  Facts f;
  const auto at = players.find(id);
  if (at == players.end()) return f;
  f.level = at->second.record.level;
  f.classType = at->second.inspect.classType;
  f.sex = at->second.record.sex;
  f.name = at->second.name;
  return f;
}

// A 32-unit name field of a request; the id of the scenario player it
// names, or none.
uint32_t namedPlayer(const Bytes& msg, size_t at, const std::map<uint32_t, Player>& players) {
  std::u16string name;
  for (size_t i = 0; i < kNameUnits32; ++i) {
    // Two bytes a unit, so the field covers 64 bytes from `at`. A zero unit ends the name early; a
    // name of the full 32 units needs no terminator.
    const auto unit = read<uint16_t>(msg, at + 2 * i);
    if (unit == 0) break;
    name += static_cast<char16_t>(unit);
  }
  // Without this check an empty field would match a scenario player who has no name.
  if (name.empty()) return kNoRole;
  // The match is exact, and the map runs in id order, so of two players with the same name the one
  // with the lower id is found.
  for (const auto& [id, player] : players)
    if (player.name == name) return id;
  return kNoRole;
}

// Cuts a longer name at 32 units and writes no terminator. The units after a shorter name are not
// touched.
Fields& name32(Fields& f, size_t at, const std::u16string& name) {
  for (size_t i = 0; i < name.size() && i < kNameUnits32; ++i)
    f.put(at + 2 * i, static_cast<uint16_t>(name[i]));
  return f;
}

// The iterator is good only until the list changes, so callers take what they need from it, such
// as the online flag or the result code, before they erase or add.
std::vector<SocialPeer>::iterator findPeer(std::vector<SocialPeer>& list, uint32_t id) {
  return std::find_if(list.begin(), list.end(), [&](const SocialPeer& p) { return p.id == id; });
}
bool holds(std::vector<SocialPeer>& list, uint32_t id) { return findPeer(list, id) != list.end(); }

// The one-byte sex at 24 leaves the code unaligned at 25, which makes 29 bytes in all. A refusal
// uses the same layout with its code set.
Named madeFriend(uint32_t id, bool online, const Facts& f, uint32_t code) {
  return {"NET_SIS_role_make_friend", Fields(29)
                                          .put(8, id)
                                          .put(12, int32_t{online})
                                          .put(16, f.level)
                                          .put(20, f.classType)
                                          .put(24, f.sex)
                                          .put(25, code)
                                          .message("NET_SIS_role_make_friend")};
}

// A success names the group the friend was in; a failure sends group 0 with the code.
Named cancelFriend(uint32_t id, uint32_t code) {
  return {"NET_SIS_role_cancel_friend", Fields(17)
                                            .put(8, id)
                                            .put(12, code ? uint8_t{0} : kFriendGroup)
                                            .put(13, code)
                                            .message("NET_SIS_role_cancel_friend")};
}

// The 32-unit name takes the 64 bytes from 8 to 71, so the answer byte lands at 72.
Named friendAnswer(const std::u16string& name, bool agreed) {
  Fields f(73);
  name32(f, 8, name).put(72, uint8_t{agreed});
  return {"NET_SIC_make_friend_answer", f.message("NET_SIC_make_friend_answer")};
}

// The second value is often a result code and not an id, as in the answers to list removals.
Named twoIds(const char* name, size_t size, uint32_t first, uint32_t second) {
  return {name, Fields(size).put(8, first).put(12, second).message(name)};
}

Named threeIds(const char* name, uint32_t first, uint32_t second, uint32_t third) {
  return {name, Fields(20).put(8, first).put(12, second).put(16, third).message(name)};
}

// Each friend takes 12 bytes: id, online flag and level. The level is sent for offline friends
// too, unlike in the foe list of serveSocial.
Named friendStates(const SocialDesk& desk, const std::map<uint32_t, Player>& players) {
  Fields f(12 + 12 * desk.friends.size());
  f.put(8, static_cast<int32_t>(desk.friends.size()));
  for (size_t i = 0; i < desk.friends.size(); ++i) {
    const SocialPeer& p = desk.friends[i];
    f.put(12 + 12 * i, p.id)
        .put(16 + 12 * i, int32_t{p.online})
        .put(20 + 12 * i, factsOf(p.id, players).level);
  }
  return {"NET_SIS_update_friend_state", f.message("NET_SIS_update_friend_state")};
}

// Tile centres in pixels, as the scenario's positions are.
float tileX(int x) { return static_cast<float>(48 * x + 24); }
// A tile is 48 by 32 pixels and the half tile moves the point to its centre: tile 10,5 becomes 504
// and 176.
float tileZ(int y) { return static_cast<float>(32 * y + 16); }

// Any other word returns false and leaves `accept` as it was, so the same function both checks a
// line as it loads and reads it when it is acted on.
bool acceptWord(const std::string& word, bool& accept) {
  if (word != "accept" && word != "refuse") return false;
  accept = word == "accept";
  return true;
}

// Decides in two stages: first the rules that refuse with a code, then the answer the scenario has
// set for this player. The caller has checked for 76 bytes, which covers the id at 8 and the name
// field from 12 to 75.
void answerFriendRequest(const Bytes& msg, SocialDesk& desk, uint32_t roleId,
                         const std::map<uint32_t, Player>& players, Sent& out,
                         std::vector<std::string>& lines) {
  uint32_t id = read<uint32_t>(msg, 8);
  if (id == kNoRole) id = namedPlayer(msg, 12, players);
  const Facts f = factsOf(id, players);
  uint32_t code = 0;
  // The order decides which code is sent when several apply: someone who is already a friend gets
  // kAlreadyFriend even when the list is full. A name that matched nobody is still kNoRole here
  // and falls under the first case.
  if (id == kNoRole || id == roleId || !players.contains(id))
    code = kNoSuchRole;
  else if (holds(desk.friends, id))
    code = kAlreadyFriend;
  else if (desk.friends.size() >= kMaxFriends)
    code = kFriendsFull;
  else if (holds(desk.black, id))
    code = kBlackListed;
  if (code) {
    out.push_back(madeFriend(id, false, f, code));
    lines.push_back("social: friend request for " + idText(id) + " refused, code " +
                    std::to_string(code));
    return;
  }
  // Without an `answer` line the request stays open: nothing is sent and the list is unchanged,
  // only the trace tells of it. An answer is not used up, so it serves later requests as well.
  const auto answer = desk.answers.find(id);
  if (answer == desk.answers.end()) {
    lines.push_back("social: friend request for " + idText(id) + ", no answer");
    return;
  }
  // Consent adds the friend and sends that news before the answer itself. A refusal sends only the
  // answer.
  if (answer->second) {
    desk.friends.push_back({id, true});
    out.push_back(madeFriend(id, true, f, 0));
  }
  out.push_back(friendAnswer(f.name, answer->second));
  lines.push_back("social: " + idText(id) + (answer->second ? " accepted" : " refused") +
                  " the friend request");
}

// Works through the same checks as a friend request, but sends its result message in either case,
// with code 0 when the player was listed. A refusal changes neither list.
void answerBlack(const Bytes& msg, SocialDesk& desk, uint32_t roleId,
                 const std::map<uint32_t, Player>& players, Sent& out,
                 std::vector<std::string>& lines) {
  uint32_t id = read<uint32_t>(msg, 8);
  if (id == kNoRole) id = namedPlayer(msg, 12, players);
  const Facts f = factsOf(id, players);
  uint32_t code = 0;
  if (id == kNoRole || id == roleId || !players.contains(id))
    code = kNoSuchRole;
  else if (holds(desk.black, id))
    code = kAlreadyBlack;
  else if (desk.black.size() >= kMaxBlack)
    code = kBlackFull;
  // These values stand for a player who was not a friend: no old group, and taken to be online. A
  // friend replaces them with his group and his known state.
  uint8_t oldGroup = 0;
  bool online = true;
  if (!code) {
    // A friend leaves the friend list first, with its own message.
    if (const auto at = findPeer(desk.friends, id); at != desk.friends.end()) {
      oldGroup = kFriendGroup;
      online = at->online;
      desk.friends.erase(at);
      out.push_back(cancelFriend(id, 0));
    }
    desk.black.push_back({id, online});
  }
  out.push_back({"NET_SIS_move_to_black_list", Fields(30)
                                                   .put(8, id)
                                                   .put(12, oldGroup)
                                                   .put(13, int32_t{online})
                                                   .put(17, f.level)
                                                   .put(21, f.classType)
                                                   .put(25, f.sex)
                                                   .put(26, code)
                                                   .message("NET_SIS_move_to_black_list")});
  lines.push_back("social: " + idText(id) +
                  (code ? " not black-listed, code " + std::to_string(code) : " black-listed"));
}

// A place is told only for someone on the foe list who also has a `place` line. A foe without such
// a line gets kPlaceNotFound, and one whose line says `refuse` gets kPlaceRefused.
void answerPosition(const Bytes& msg, SocialDesk& desk, Sent& out,
                    std::vector<std::string>& lines) {
  const uint32_t id = read<uint32_t>(msg, 8);
  const auto place = desk.places.find(id);
  uint32_t code = 0;
  if (!holds(desk.foes, id) || place == desk.places.end())
    code = kPlaceNotFound;
  else if (place->second.refused)
    code = kPlaceRefused;
  Fields f(28);
  // The id and code are written in both cases. The position at 8 and 12 and the map at 20 are
  // filled in only when the code is 0.
  f.put(16, id).put(24, code);
  if (!code) {
    f.put(8, tileX(place->second.x)).put(12, tileZ(place->second.y)).put(20, place->second.map);
    lines.push_back("social: foe " + idText(id) + " stands on map " +
                    std::to_string(place->second.map) + " at " + std::to_string(place->second.x) +
                    "," + std::to_string(place->second.y));
  } else {
    lines.push_back("social: foe " + idText(id) + "'s place not told, code " +
                    std::to_string(code));
  }
  out.push_back({"NET_SIS_get_enemy_position", f.message("NET_SIS_get_enemy_position")});
}

// Only the role and that player in the team.
bool teamOfTwo(const TeamDesk& team, uint32_t id) {
  // The role itself is not counted in `others`, so a team of two has exactly one entry there.
  return team.teamId != kTeamNobody && team.others.size() == 1 && team.others[0].id == id;
}

// checkSocialLine hands this text back whatever the line was. It also covers forms, such as `card`
// and `mentor`, that are not among the words checkSocialLine tests itself.
constexpr const char* kForm =
    "social friend|foe ID online|offline, social black ID, social lists, social answer ID "
    "accept|refuse, social ask|login|logout ID, social place ID MAP X Y, social place ID refuse, "
    "social flowers ID 1|9|99, social practice|propose ID accept|refuse, social card STAR CITY "
    "SIGNATURE, social mentor ID master|brother|apprentice, social mentors, social "
    "apply|invite|break|graduate ID, social reply ID accept|CODE, social teach ID EXP";

}  // namespace

bool isSocialRequest(const std::string& name) {
  return std::any_of(std::begin(kSocialRequests), std::end(kSocialRequests),
                     [&](const char* n) { return name == n; });
}

// The length check matters because read gives 0 for a short message, which would otherwise pass
// for a request by role id 0.
bool isOwnCard(const std::string& name, const Bytes& msg, uint32_t roleId) {
  return name == "NET_SIC_get_role_card" && msg.size() >= 12 && read<uint32_t>(msg, 8) == roleId;
}

// Sends the friend, black and foe lists in that order, each even when it is empty, then the mentor
// part if desk.mentorsTold is set. The three lists share one trace line. Runs on the scenario's
// `lists` line, among other uses open to callers.
void serveSocial(const SocialDesk& desk, uint32_t roleId, const std::map<uint32_t, Player>& players,
                 Sent& out, std::vector<std::string>& lines) {
  Fields friends(12 + 22 * desk.friends.size());
  friends.put(8, static_cast<int32_t>(desk.friends.size()));
  std::string line = "social: friends";
  for (size_t i = 0; i < desk.friends.size(); ++i) {
    const SocialPeer& p = desk.friends[i];
    const Facts f = factsOf(p.id, players);
    // Records are 22 bytes: with two friends they start at 12 and 34 and the message ends at 56.
    // The four bytes after the id are not written.
    const size_t at = 12 + 22 * i;
    friends.put(at, p.id)
        .put(at + 8, kFriendGroup)
        .put(at + 9, int32_t{p.online})
        .put(at + 13, f.level)
        .put(at + 17, f.classType)
        .put(at + 21, f.sex);
    line += " " + idText(p.id) + (p.online ? " (online)" : " (offline)");
  }
  out.push_back({"NET_SIS_send_friend_list", friends.message("NET_SIS_send_friend_list")});
  // A black-list record is 13 bytes and has no online flag, though the desk keeps one for each
  // peer.
  Fields black(12 + 13 * desk.black.size());
  black.put(8, static_cast<int32_t>(desk.black.size()));
  line += "; black";
  for (size_t i = 0; i < desk.black.size(); ++i) {
    const Facts f = factsOf(desk.black[i].id, players);
    const size_t at = 12 + 13 * i;
    black.put(at, desk.black[i].id)
        .put(at + 4, f.level)
        .put(at + 8, f.classType)
        .put(at + 12, f.sex);
    line += " " + idText(desk.black[i].id);
  }
  out.push_back({"NET_SIS_send_black_list", black.message("NET_SIS_send_black_list")});
  // Here 21 bytes are set aside for each foe, of which the first 13 are written.
  Fields foes(12 + 21 * desk.foes.size());
  foes.put(8, static_cast<int32_t>(desk.foes.size()));
  line += "; foes";
  for (size_t i = 0; i < desk.foes.size(); ++i) {
    const Facts f = factsOf(desk.foes[i].id, players);
    const size_t at = 12 + 21 * i;
    // An offline foe has no level.
    foes.put(at, desk.foes[i].id)
        .put(at + 4, desk.foes[i].online ? f.level : 0)
        .put(at + 8, f.classType)
        .put(at + 12, f.sex);
    line += " " + idText(desk.foes[i].id);
  }
  out.push_back({"NET_SIS_send_enemy_list", foes.message("NET_SIS_send_enemy_list")});
  lines.push_back(line);
  if (desk.mentorsTold) serveMentors(desk, roleId, players, out, lines);
}

// Takes one request to the branch of its name. Each branch that reads fields first checks the
// length it needs; a request that is too short or matches no branch is dropped with no message and
// no trace.
void answerSocial(const std::string& name, const Bytes& msg, SocialDesk& desk, const TeamDesk& team,
                  uint32_t roleId, const std::map<uint32_t, Player>& players, Sent& out,
                  std::vector<std::string>& lines) {
  // The mentor requests get the first look, and what answerMentors takes is not handled again
  // below.
  if (answerMentors(name, msg, desk, roleId, players, out, lines)) return;
  const uint32_t id = read<uint32_t>(msg, 8);
  if (name == "NET_SIC_role_make_friend" && msg.size() >= 76) {
    answerFriendRequest(msg, desk, roleId, players, out, lines);
  } else if (name == "NET_CIS_make_friend_answer" && msg.size() >= 13) {
    // Only an answer to an open `ask` line counts. Erasing the id uses the question up, so a
    // second answer to it is ignored.
    if (!desk.asking.erase(id)) return;
    const bool agreed = read<uint8_t>(msg, 12) != 0;
    lines.push_back("social: the role " + std::string(agreed ? "accepted" : "refused") +
                    " the friend request of " + idText(id));
    // The check of the list keeps a player from being added twice if he became a friend after he
    // had asked.
    if (!agreed || holds(desk.friends, id)) return;
    desk.friends.push_back({id, true});
    out.push_back(madeFriend(id, true, factsOf(id, players), 0));
  } else if (name == "NET_SIC_role_cancel_friend" && msg.size() >= 12) {
    const auto at = findPeer(desk.friends, id);
    // The code has to be worked out before the erase, which invalidates `at`. The black-list and
    // foe removals below follow the same pattern.
    const uint32_t code = at == desk.friends.end() ? kNoSuchRole : 0;
    if (!code) desk.friends.erase(at);
    out.push_back(cancelFriend(id, code));
    lines.push_back("social: friend " + idText(id) + (code ? " not removed" : " removed"));
  } else if (name == "NET_SIC_move_to_black_list" && msg.size() >= 76) {
    answerBlack(msg, desk, roleId, players, out, lines);
  } else if (name == "NET_SIC_delete_black_list" && msg.size() >= 12) {
    const auto at = findPeer(desk.black, id);
    const uint32_t code = at == desk.black.end() ? kNoSuchRole : 0;
    if (!code) desk.black.erase(at);
    out.push_back(twoIds("NET_SIS_delete_black_list", 16, id, code));
    lines.push_back("social: " + idText(id) + (code ? " not on the black list" : " unlisted"));
  } else if (name == "NET_SIC_delete_enemy_list" && msg.size() >= 12) {
    const auto at = findPeer(desk.foes, id);
    const uint32_t code = at == desk.foes.end() ? kNoSuchRole : 0;
    if (!code) desk.foes.erase(at);
    out.push_back(twoIds("NET_SIS_delete_enemy_list", 16, id, code));
    lines.push_back("social: foe " + idText(id) + (code ? " not removed" : " removed"));
  } else if (name == "NET_SIC_get_enemy_position" && msg.size() >= 12) {
    answerPosition(msg, desk, out, lines);
  } else if (name == "NET_SIC_update_friend_state") {
    out.push_back(friendStates(desk, players));
    lines.push_back("social: " + std::to_string(desk.friends.size()) + " friends' states");
  } else if (name == "NET_SIC_invite_practice" && msg.size() >= 12) {
    // The invitation is confirmed first, whatever the other player will say. Without a `practice`
    // line for him, that is all the role hears.
    out.push_back(twoIds("NET_SIS_invite_practice_to_both", 16, roleId, 0));
    const auto answer = desk.practice.find(id);
    if (answer == desk.practice.end()) return;
    out.push_back(
        threeIds("NET_SIS_invite_practice_to_src", roleId, id, answer->second ? 0 : kNoSuchRole));
    lines.push_back("social: " + idText(id) +
                    (answer->second ? " practises" : " will not practise") + " with the role");
  } else if (name == "NET_SIC_cancel_practice") {
    out.push_back(
        {"NET_SIS_unset_role_state",
         Fields(20).put(8, roleId).put(12, kPracticeState).message("NET_SIS_unset_role_state")});
    lines.push_back("social: the practice ended");
  } else if (name == "NET_SIC_male_propose" && msg.size() >= 12) {
    // A proposal needs the other player as the only teammate; otherwise it is refused at once and
    // the scenario's answer is not looked at.
    if (!teamOfTwo(team, id)) {
      out.push_back(twoIds("NET_SIS_propose_to_both", 16, roleId, kNoSuchRole));
      lines.push_back("social: a proposal to " + idText(id) + " outside a team of two");
      return;
    }
    out.push_back(twoIds("NET_SIS_propose_to_both", 16, roleId, 0));
    const auto answer = desk.proposals.find(id);
    if (answer == desk.proposals.end()) return;
    // Only consent changes the spouse. The later divorce request clears him again.
    if (answer->second) desk.spouse = id;
    out.push_back(
        threeIds("NET_SIS_propose_reply_to_both", roleId, id, answer->second ? 0 : kNoSuchRole));
    lines.push_back("social: " + idText(id) + (answer->second ? " accepted" : " refused") +
                    " the proposal");
  } else if (name == "NET_SIC_role_divorce") {
    // Read the spouse before clearing him, or the code would report a missing spouse each time.
    const uint32_t code = desk.spouse == kNoRole ? kNoSuchRole : 0;
    desk.spouse = kNoRole;
    out.push_back(twoIds("NET_SIS_role_divorce_to_both", 16, roleId, code));
    lines.push_back(code ? "social: a divorce without a spouse" : "social: divorced");
  } else if (name == "NET_SIC_set_role_card" && msg.size() >= 90) {
    // Keeps the 78 bytes from 12 to 89 as they came: the star in byte 0, the city in 1 to 14, the
    // signature's length in 15 and its text from 16.
    desk.card.assign(msg.begin() + 12, msg.begin() + 90);
    out.push_back(twoIds("NET_SIS_set_role_card", 16, 0, roleId));
    lines.push_back("social: the role's card kept");
  } else if (isOwnCard(name, msg, roleId)) {
    // The kept card: star, city and signature within its 62 bytes.
    Bytes card = desk.card;
    // With no card kept yet the copy may be empty, so it is brought to 78 bytes before it is
    // indexed. The kept card itself stays unchanged.
    card.resize(78, 0);
    // The length byte can say up to 255, but only 62 bytes of text follow it. A length of 200 is
    // cut to 62, so the last byte read is card[77].
    const size_t signature = std::min<size_t>(card[15], 62);
    // The message is only as long as the signature needs: star at 40, city from 41 to 54, length
    // at 55, text from 56. A signature of 10 bytes makes 66 in all.
    Fields f(56 + signature);
    f.put(8, uint32_t{0}).put(12, roleId).put(40, card[0]);
    for (size_t i = 0; i < 14; ++i) f.put(41 + i, card[1 + i]);
    f.put(55, static_cast<uint8_t>(signature));
    for (size_t i = 0; i < signature; ++i) f.put(56 + i, card[16 + i]);
    out.push_back({"NET_SIS_get_role_card", f.message("NET_SIS_get_role_card")});
    lines.push_back("social: the role's own card, star " + std::to_string(card[0]));
  }
}

// Ignores a killer who is not a scenario player or is already a foe, so repeated kills by one
// player send the news once while he stays on the list.
void makeFoe(SocialDesk& desk, uint32_t killer, const std::map<uint32_t, Player>& players,
             Sent& out, std::vector<std::string>& lines) {
  if (!players.contains(killer) || holds(desk.foes, killer)) return;
  desk.foes.push_back({killer, true});
  // Before any social line the world keeps the foe unspoken; the lists
  // bring him later.
  if (!desk.live) return;
  const Facts f = factsOf(killer, players);
  out.push_back({"NET_SIS_add_enemy", Fields(25)
                                          .put(8, killer)
                                          .put(12, f.level)
                                          .put(16, f.classType)
                                          .put(20, int32_t{1})
                                          .put(24, f.sex)
                                          .message("NET_SIS_add_enemy")});
  lines.push_back("social: " + idText(killer) + " became a foe");
}

// Run as the scenario loads, so that actOnSocial can index the words and convert the numbers
// without testing them again. Changes to the accepted forms therefore have to be made in both
// functions.
bool checkSocialLine(const std::vector<std::string>& w, std::string& form) {
  form = kForm;
  uint32_t id = 0;
  bool accept = false;
  // The first result tells whether the line belongs to the mentor words, and `fine` whether it is
  // well formed. Such a line is settled here and skips the rules below.
  if (bool fine = false; checkMentorLine(w, fine)) return fine;
  if (w.empty()) return false;
  const std::string& what = w[0];
  // Has to come before the id check, since `lists` is the one form below that names no player.
  if (what == "lists") return w.size() == 1;
  // The id kNoRole is turned away because it means "nobody" throughout the desk.
  if (w.size() < 2 || !number(w[1], id) || id == kNoRole) return false;
  if (what == "friend" || what == "foe")
    return w.size() == 3 && (w[2] == "online" || w[2] == "offline");
  if (what == "black" || what == "ask" || what == "login" || what == "logout") return w.size() == 2;
  if (what == "answer" || what == "practice" || what == "propose")
    return w.size() == 3 && acceptWord(w[2], accept);
  if (what == "place") {
    uint32_t map = 0;
    int x = 0;
    int y = 0;
    return (w.size() == 3 && w[2] == "refuse") ||
           (w.size() == 5 && number(w[2], map) && number(w[3], x) && number(w[4], y) && x >= 0 &&
            y >= 0);
  }
  if (what == "flowers") return w.size() == 3 && (w[2] == "1" || w[2] == "9" || w[2] == "99");
  return false;
}

// Expects a line that checkSocialLine has accepted. Some lines only set up the desk for later
// requests, such as `answer` and `place`; others send a message at once, such as `ask` and
// `flowers`.
void actOnSocial(const std::vector<std::string>& w, SocialDesk& desk, uint32_t roleId,
                 const std::map<uint32_t, Player>& players, Sent& out,
                 std::vector<std::string>& lines) {
  // Set before anything else, so that from the first social line on makeFoe announces new foes.
  desk.live = true;
  if (w[0] == "lists") return serveSocial(desk, roleId, players, out, lines);
  if (actOnMentors(w, desk, roleId, players, out, lines)) return;
  uint32_t id = 0;
  number(w[1], id);
  const std::string& what = w[0];
  if (what == "friend" || what == "foe" || what == "black") {
    auto& list = what == "friend" ? desk.friends : what == "foe" ? desk.foes : desk.black;
    // Removing an earlier entry first makes a repeated line replace the player's state instead of
    // listing him twice; he moves to the end of the list.
    if (const auto at = findPeer(list, id); at != list.end()) list.erase(at);
    // A `black` line has just two words, so the size test makes that player online.
    list.push_back({id, w.size() < 3 || w[2] == "online"});
  } else if (what == "answer" || what == "practice" || what == "propose") {
    bool accept = false;
    acceptWord(w[2], accept);
    (what == "answer"     ? desk.answers
     : what == "practice" ? desk.practice
                          : desk.proposals)[id] = accept;
  } else if (what == "ask") {
    // Remembers the open question; the role's answer is accepted in answerSocial only while the id
    // is in this set.
    desk.asking.insert(id);
    Fields f(76);
    f.put(8, id);
    name32(f, 12, factsOf(id, players).name);
    out.push_back({"NET_CIS_make_friend_request", f.message("NET_CIS_make_friend_request")});
    lines.push_back("social: " + idText(id) + " asks the role to be friends");
  } else if (what == "login" || what == "logout") {
    const bool in = what == "login";
    // When mentorPresence takes the change, the friend's flag and message below are skipped.
    if (mentorPresence(desk, id, in, out, lines)) return;
    // The message goes out even for a player who is not a friend; only the kept flag depends on
    // the list.
    if (const auto at = findPeer(desk.friends, id); at != desk.friends.end()) at->online = in;
    const char* name = in ? "NET_SIS_login_to_friend" : "NET_SIS_logout_to_friend";
    out.push_back({name, Fields(12).put(8, id).message(name)});
    lines.push_back("social: " + idText(id) + (in ? " logged in" : " logged out"));
  } else if (what == "place") {
    FoePlace place;
    // A refused place keeps its default map and tile, which answerPosition does not send. A later
    // `place` line for the same foe replaces this one.
    place.refused = w[2] == "refuse";
    if (!place.refused) {
      number(w[2], place.map);
      number(w[3], place.x);
      number(w[4], place.y);
    }
    desk.places[id] = place;
  } else if (what == "flowers") {
    // The gift's level is a step and the charm the number of flowers itself: `flowers 5 9` sends
    // level 2 and charm 9. checkSocialLine lets only 1, 9 and 99 through, so the last case means
    // 99.
    const uint8_t level = w[2] == "1" ? 1 : w[2] == "9" ? 2 : 3;
    uint32_t charm = 0;
    number(w[2], charm);
    out.push_back(
        {"NET_SIS_send_gift_to_friend", Fields(21).put(8, id).put(12, level).put(13, charm).message(
                                            "NET_SIS_send_gift_to_friend")});
    lines.push_back("social: " + idText(id) + " sends " + w[2] + " flowers");
  }
}

}  // namespace testserver
