// What the game server's world keeps of a role's rewards (its pending
// lists by source, its sign-in, its new role's gift and the
// server-activity day), and how it answers the client's reward requests.
// Every message is written at its offsets (Fields.h).
//
// The requests, as the server does them (each answered with 0 unless the
// scenario scripted a code for the next such request, `reward code`, or
// the request names what is not there, kBadRequest; nothing is applied
// with a code):
// - "NET_SIC_get_reward_data": the whole lists ("NET_SIS_get_reward_data");
// - "NET_SIC_receive_reward": the source's rewards taken: the answer, then
//   each entry the source had as an empty update; a source outside the
//   lists or with nothing pending is a bad request;
// - "NET_SIC_get_sign_reward": the day's sign-in: the answer, then the
//   sign-in level one up ("NET_SIS_update_sign_level"); a second one the
//   same run is a bad request;
// - "NET_SIC_begin_role_gift_time": the gift's countdown begun; no answer;
// - "NET_SIC_get_new_role_gift": the gift taken; without one a bad request;
// - "NET_SIC_receive_serial_reward", "NET_SIC_role_active_receive" and
//   "NET_SIC_get_server_acitvity_receive": their answers (the activity's
//   with its index).
//
// The scenario's step lines (after the keyword `reward`); none needs the
// role's inventory:
//
//     reward entry 3 0 1001001 count 2   # source, index, item type and
//                               # count (1 when not given): kept when the
//                               # source is 0 to 7 and the index 0 to 11, and
//                               # sent as an update either way (index to 255)
//     reward lists              # the whole lists, unasked
//     reward gift 1001004 count 2 time 0   # the new role's gift: its type,
//                               # pieces and milliseconds left
//     reward sign 3             # the sign-in level
//     reward activity 2 10 20 30 40 50 60 70   # the server-activity day and
//                               # the role's seven values
//     reward code NET_SIC_get_sign_reward 5   # the next such request gets
//                               # the code (any, 0 too)
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr int kRewardSources = 8;
inline constexpr int kRewardEntries = 12;

struct RewardEntry {
  uint32_t typeId = 0;  // 0: empty
  uint32_t count = 0;
};

struct RewardDesk {
  std::array<std::array<RewardEntry, kRewardEntries>, kRewardSources> lists{};
  int32_t signLevel = 0;
  bool signedIn = false;  // today's sign-in is done
  uint32_t giftType = 0;  // 0: no gift
  uint32_t giftCount = 0;
  bool giftBegun = false;
  int32_t day = 0;                                    // the server-activity day
  std::map<std::string, std::deque<uint32_t>> codes;  // by request: the next ones'
};

// The client's requests answered here.
inline constexpr const char* kRewardRequests[] = {
    "NET_SIC_get_reward_data",     "NET_SIC_receive_reward",
    "NET_SIC_get_sign_reward",     "NET_SIC_begin_role_gift_time",
    "NET_SIC_get_new_role_gift",   "NET_SIC_receive_serial_reward",
    "NET_SIC_role_active_receive", "NET_SIC_get_server_acitvity_receive",
};
bool isRewardRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the world's code
// for it (0: none), before the scenario's own. `lines` get what was done.
void answerReward(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                  uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "reward ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkRewardLine(const std::vector<std::string>& words, std::string& form);
void actOnReward(const std::vector<std::string>& words, KeptRole& role, Sent& out,
                 std::vector<std::string>& lines);

}  // namespace testserver
