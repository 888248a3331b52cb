// What the game server's world keeps of the role's friends, black list,
// foes and card, and how it answers the client's social requests. Every
// message is written at its offsets. A player's level, sex and class come
// from his scenario block (class from his inspection's).
//
// The scenario's step lines (after the keyword `social`):
//
//   social friend 9001 online   # kept in the role's lists (online or
//   social friend 9002 offline  # offline), sent with `social lists`
//   social black 9004
//   social foe 9005 offline     # an offline foe goes out with level 0
//   social lists                # the three lists ("NET_SIS_send_friend_list",
//                               # "..._black_list", "..._enemy_list"); a
//                               # reconnect's load report gets them again
//   social answer 9003 accept   # how a player answers the role's friend
//   social answer 9004 refuse   # request (without a line: nothing comes back)
//   social ask 9003             # a player asks the role to be friends
//                               # ("NET_CIS_make_friend_request")
//   social login 9002           # a friend's log-in or log-out notice
//   social logout 9002          # ("NET_SIS_login_to_friend"), kept
//   social place 9002 10 20 11  # where a foe stands: map and tile
//   social place 9002 refuse    # his position is not told
//   social flowers 9001 9       # a player's flowers (1, 9 or 99) reach
//                               # the role with the charm they bring
//   social practice 9001 accept # how a player answers the role's joint
//                               # practice or proposal (refuse: code 1)
//   social propose 9001 accept
//   social card 5 Lake Hunts at dusk   # the role's kept card: star, city
//                               # (a word) and signature (the rest)
//
// The master-and-apprentice relation (ids on the wire are 64-bit):
//
//   social mentor 9001 master   # kept in the role's relation: its master,
//   social mentor 9002 brother  # a fellow apprentice or its own apprentice
//   social mentor 9003 apprentice
//   social mentors              # the relation ("NET_SIS_master_and_prentices",
//                               # after "..._master_moral_and_gradates" when
//                               # the role is a master); a reconnect's load
//                               # report gets it again once it was sent
//                               # (or a request changed it)
//   social apply 9005           # 9005 asks the role to be his master
//                               # ("NET_SIS_make_master_extend")
//   social invite 9001          # 9001 invites the role as his apprentice
//                               # ("NET_SIS_make_prentice_extend")
//   social reply 9001 accept    # how a player answers the role's application
//   social reply 9004 7         # or invitation: accepted, or refused with
//                               # that code (without a line: nothing comes)
//   social break 9001           # a member leaves the relation: the master
//                               # breaks the role off, an apprentice leaves,
//                               # the master breaks a brother off
//   social graduate 9003        # the role's apprentice graduates
//   social teach 9001 500       # the master teaches the role that experience
// `social login` and `logout` of a member bring the relation's notice
// ("NET_SIS_Master_Login", "NET_SIS_Prentice_Login" and their log-outs)
// in place of the friend's.
//
// The role's death by a scenario player makes him a foe, unless he is
// one; once any social line ran (the desk is live) the world tells it
// ("NET_SIS_add_enemy"), before that the lists bring him.
//
// The requests, as the server does them (codes: 1 no such role or not on
// the list, 3 black-listed, 4 already a friend, 5 the friend list full at
// 100, 21 the black list full at 20, 22 already black-listed, 24 a foe's
// place not found, 25 refused):
// - "NET_SIC_role_make_friend" (by id, or by name with id -1): refused
//   with its code in "NET_SIS_role_make_friend"; else the player's `answer`:
//   accepting, the friend ("NET_SIS_role_make_friend") and his answer
//   ("NET_SIC_make_friend_answer", agreed); refusing, his answer alone;
// - "NET_CIS_make_friend_answer" to a player's pending request: agreed,
//   he becomes a friend ("NET_SIS_role_make_friend"); the request goes;
// - "NET_SIC_role_cancel_friend": "NET_SIS_role_cancel_friend";
// - "NET_SIC_move_to_black_list" (by id or name): a friend leaves the
//   friend list first ("NET_SIS_role_cancel_friend"), then
//   "NET_SIS_move_to_black_list" with his old group;
// - "NET_SIC_delete_black_list", "NET_SIC_delete_enemy_list": their
//   answers ("NET_SIS_delete_black_list", "NET_SIS_delete_enemy_list");
// - "NET_SIC_get_enemy_position": a foe's `place`, else code 24, or 25;
// - "NET_SIC_update_friend_state": every friend's state;
// - "NET_SIC_invite_practice": the invitation to both, then the player's
//   `practice` answer ("NET_SIS_invite_practice_to_src"); "..._cancel_practice"
//   ends the state ("NET_SIS_unset_role_state");
// - "NET_SIC_male_propose" in a team of the role and that player alone:
//   the proposal to both, then his `propose` answer; else code 1;
//   "NET_SIC_role_divorce" of a married role: "NET_SIS_role_divorce_to_both";
// - "NET_SIC_set_role_card" keeps the role's card ("NET_SIS_set_role_card");
//   "NET_SIC_get_role_card" with the role's own id answers the kept card;
// - "NET_SIC_make_master" (code 1 for no such player, 2 when the role has
//   a master) and "NET_SIC_make_prentice" (11 for no such player, 16 with
//   five apprentices): the player's `reply`, accepted ("..._make_master"
//   with code 0 and the relation, or "..._make_prentice" with 0 and
//   "NET_SIS_new_prentice") or refused with its code;
// - "NET_SIC_make_master_extend", "NET_SIC_make_prentice_extend": the
//   role's answer to a waiting application or invitation; agreed, the
//   player is an apprentice ("..._result_to_master", "NET_SIS_new_prentice")
//   or the master ("..._result_to_prentice" and the relation);
// - "NET_SIC_master_prentice_break": of -1, the role leaves its master; of
//   an apprentice, the role breaks him off; "NET_SIC_say_goodbye_to_master":
//   the role graduates ("NET_SIS_prentice_graduate"), master and brothers
//   gone;
// - "NET_SIC_Master_teach_Prentice": an apprentice gets 100 experience
//   per level, anyone else code 40.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct Player;

inline constexpr size_t kMaxFriends = 100;
inline constexpr size_t kMaxBlack = 20;

struct SocialPeer {
  uint32_t id = 0;
  bool online = true;
};

struct FoePlace {
  bool refused = false;
  uint32_t map = 0;
  int x = 0;
  int y = 0;
};

// A member's place in the role's relation, as the wire numbers it.
enum class MentorKind : int32_t { Apprentice = 0, Master = 1, Brother = 2 };

struct MentorPeer {
  uint32_t id = 0;
  MentorKind kind = MentorKind::Apprentice;
};

struct SocialDesk {
  bool live = false;  // a social line ran
  std::vector<SocialPeer> friends, black, foes;
  std::map<uint32_t, bool> answers;  // friend requests: accepted or not
  std::set<uint32_t> asking;         // players awaiting the role's answer
  std::map<uint32_t, FoePlace> places;
  std::map<uint32_t, bool> practice;   // how a player answers an invitation
  std::map<uint32_t, bool> proposals;  // and a proposal
  uint32_t spouse = 0xFFFFFFFF;
  Bytes card;  // the body of the last card set (78 bytes), none yet
  // The master-and-apprentice relation.
  std::vector<MentorPeer> mentors;
  bool mentorsTold = false;               // its list was sent or a request changed it
  std::set<uint32_t> applying, inviting;  // players awaiting the role's answer
  std::map<uint32_t, uint32_t> replies;   // a player's answer: 0 accepts, else the code
};

inline constexpr const char* kSocialRequests[] = {
    "NET_SIC_role_make_friend",      "NET_CIS_make_friend_answer",
    "NET_SIC_role_cancel_friend",    "NET_SIC_move_to_black_list",
    "NET_SIC_delete_black_list",     "NET_SIC_delete_enemy_list",
    "NET_SIC_get_enemy_position",    "NET_SIC_update_friend_state",
    "NET_SIC_invite_practice",       "NET_SIC_cancel_practice",
    "NET_SIC_male_propose",          "NET_SIC_role_divorce",
    "NET_SIC_set_role_card",         "NET_SIC_make_master",
    "NET_SIC_make_prentice",         "NET_SIC_make_master_extend",
    "NET_SIC_make_prentice_extend",  "NET_SIC_master_prentice_break",
    "NET_SIC_say_goodbye_to_master", "NET_SIC_Master_teach_Prentice"};
bool isSocialRequest(const std::string& name);

// The role's card request of its own id.
bool isOwnCard(const std::string& name, const Bytes& msg, uint32_t roleId);

// The three lists, after a load report; the relation too once it was sent.
void serveSocial(const SocialDesk& desk, uint32_t roleId, const std::map<uint32_t, Player>& players,
                 Sent& out, std::vector<std::string>& lines);

struct TeamDesk;
void answerSocial(const std::string& name, const Bytes& msg, SocialDesk& desk, const TeamDesk& team,
                  uint32_t roleId, const std::map<uint32_t, Player>& players, Sent& out,
                  std::vector<std::string>& lines);

// The relation's requests (those of kSocialRequests from
// "NET_SIC_make_master" on); false for another.
bool answerMentors(const std::string& name, const Bytes& msg, SocialDesk& desk, uint32_t roleId,
                   const std::map<uint32_t, Player>& players, Sent& out,
                   std::vector<std::string>& lines);
// The relation's list, as `social mentors` sends it.
void serveMentors(const SocialDesk& desk, uint32_t roleId,
                  const std::map<uint32_t, Player>& players, Sent& out,
                  std::vector<std::string>& lines);
// A relation or card line (its words after `social`); false for another
// line.
bool checkMentorLine(const std::vector<std::string>& words, bool& fine);
bool actOnMentors(const std::vector<std::string>& words, SocialDesk& desk, uint32_t roleId,
                  const std::map<uint32_t, Player>& players, Sent& out,
                  std::vector<std::string>& lines);
// A member's log-in or log-out (a master's or an apprentice's notice);
// false for a brother or one who is not a member.
bool mentorPresence(const SocialDesk& desk, uint32_t id, bool in, Sent& out,
                    std::vector<std::string>& lines);

// A death by `killer`.
void makeFoe(SocialDesk& desk, uint32_t killer, const std::map<uint32_t, Player>& players,
             Sent& out, std::vector<std::string>& lines);

// A scenario line "social ...", its words after the keyword.
bool checkSocialLine(const std::vector<std::string>& words, std::string& form);
void actOnSocial(const std::vector<std::string>& words, SocialDesk& desk, uint32_t roleId,
                 const std::map<uint32_t, Player>& players, Sent& out,
                 std::vector<std::string>& lines);

}  // namespace testserver
