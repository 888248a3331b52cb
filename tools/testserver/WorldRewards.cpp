// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldRewards.h"

#include <charconv>
#include <cstring>

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// An entry's number fixes its place: entry n starts at 8 + 12 * n. With 8 sources of 12 entries
// the whole list message takes 8 + 96 * 12 = 1160 bytes.
constexpr size_t kListsAt = 8;
constexpr size_t kEntrySize = 12;
constexpr size_t kSerialBytes = 32;
constexpr int kActivityValues = 7;

std::string coded(uint32_t code) { return code ? ", code " + text(code) : ""; }

// The whole word has to be one decimal integer: from_chars skips no blanks and takes no plus sign,
// and the test of `end` turns down a tail. "12" gives 12; "12x", "+5" and an empty word give
// false, and so does a number beyond int64.
bool integer(const std::string& w, int64_t& v) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && end == w.data() + w.size();
}

// Takes 64-bit values so that a number is tested before it is narrowed or used as a subscript of
// the lists. receive() passes index 0 to test the source alone.
bool inLists(int64_t source, int64_t index) {
  return source >= 0 && source < kRewardSources && index >= 0 && index < kRewardEntries;
}

// The one-byte index pushes the type and the count to the unaligned offsets 13 and 17. The source
// is written twice, at 8 and again at 21, where it ends the 25 bytes.
Bytes update(int32_t source, uint8_t index, const RewardEntry& e) {
  return Msg(25)
      .put(8, source)
      .put(12, index)
      .put(13, e.typeId)
      .put(17, e.count)
      .put(21, source)
      .message("NET_SIS_update_reward_data");
}

Bytes lists(const RewardDesk& desk) {
  Msg m(kListsAt + kRewardSources * kRewardEntries * kEntrySize);
  for (int s = 0; s < kRewardSources; ++s)
    for (int i = 0; i < kRewardEntries; ++i) {
      // Empty entries are written too, since the place tells source and index. Source 2, index 3
      // is entry 2 * 12 + 3 = 27 and starts at 8 + 27 * 12 = 332.
      const size_t entry = kListsAt + (s * kRewardEntries + i) * kEntrySize;
      const RewardEntry& e = desk.lists[s][i];
      m.put(entry, e.typeId).put(entry + 4, e.count).put<int32_t>(entry + 8, s);
    }
  return m.message("NET_SIS_get_reward_data");
}

Named codeAnswer(const char* name, uint32_t code) {
  return {name, Msg(12).put(8, code).message(name)};
}

// What one request works on, and what it sends.
struct Job {
  RewardDesk& desk;
  uint32_t code;  // the scripted one, or 0
  Sent& out;
  std::vector<std::string>& lines;
};

// This answer has no field for a code, so j.code plays no part in it.
void sendLists(Job& j, const Bytes&) {
  j.out.push_back({"NET_SIS_get_reward_data", lists(j.desk)});
  int pending = 0;
  for (const auto& source : j.desk.lists)
    for (const RewardEntry& e : source) pending += e.typeId != 0;
  j.lines.push_back("reward lists: " + text(pending) + " pending");
}

// Claims the source's entries all at once. The request's index is echoed in the answer and picks
// nothing.
void receive(Job& j, const Bytes& msg) {
  const int32_t source = at<int32_t>(msg, 8);
  const uint8_t index = at<uint8_t>(msg, 12);
  bool pending = false;
  if (inLists(source, 0))
    for (const RewardEntry& e : j.desk.lists[source]) pending = pending || e.typeId != 0;
  // A code already set wins; after it, a source with nothing pending gives kBadRequest.
  const uint32_t code = j.code ? j.code : pending ? 0 : kBadRequest;
  j.out.push_back(
      {"NET_SIS_receive_reward",
       Msg(17).put(8, source).put(12, index).put(13, code).message("NET_SIS_receive_reward")});
  j.lines.push_back("rewards of source " + text(source) + " claimed" + coded(code));
  // Past this return the code is 0, which needs `pending`, and that needs a source inside the
  // lists. The loop below subscripts with the source on that ground.
  if (code) return;
  for (int i = 0; i < kRewardEntries; ++i) {
    RewardEntry& e = j.desk.lists[source][i];
    if (e.typeId == 0) continue;
    // Emptied before update() reads it, so the message carries type 0 and count 0.
    e = RewardEntry{};
    j.out.push_back({"NET_SIS_update_reward_data", update(source, static_cast<uint8_t>(i), e)});
  }
}

// A refused sign-in leaves signedIn as it was, so a later request can still succeed. After a
// success the next one gets kBadRequest.
void signIn(Job& j, const Bytes&) {
  const uint32_t code = j.code ? j.code : j.desk.signedIn ? kBadRequest : 0;
  j.out.push_back(codeAnswer("NET_SIS_get_sign_reward", code));
  if (code) {
    j.lines.push_back("sign-in" + coded(code));
    return;
  }
  j.desk.signedIn = true;
  // Raised before the message is built: a kept level of 3 goes out as 4.
  ++j.desk.signLevel;
  j.out.push_back({"NET_SIS_update_sign_level",
                   Msg(12).put(8, j.desk.signLevel).message("NET_SIS_update_sign_level")});
  j.lines.push_back("signed in: level " + text(j.desk.signLevel));
}

void beginGift(Job& j, const Bytes&) {
  j.desk.giftBegun = true;
  j.lines.push_back("gift countdown begun");
}

// The gift can be taken whether or not its countdown has begun; the type alone decides.
void takeGift(Job& j, const Bytes&) {
  const uint32_t code = j.code ? j.code : j.desk.giftType ? 0 : kBadRequest;
  j.out.push_back(codeAnswer("NET_SIS_get_new_role_gift", code));
  // Written before the gift is cleared below, so the line can still name its type.
  j.lines.push_back("gift " + text(j.desk.giftType) + " taken" + coded(code));
  if (code) return;
  j.desk.giftType = j.desk.giftCount = 0;
  j.desk.giftBegun = false;
}

void serial(Job& j, const Bytes& msg) {
  std::string typed;
  // The text ends at the first zero, after 32 bytes or where the message ends, whichever comes
  // first; a text that fills the 32 bytes needs no zero.
  for (size_t i = 8; i < msg.size() && i < 8 + kSerialBytes && msg[i] != 0; ++i)
    typed.push_back(static_cast<char>(msg[i]));
  j.out.push_back(codeAnswer("NET_SIS_receive_serial_reward", j.code));
  j.lines.push_back("code reward '" + typed + "'" + coded(j.code));
}

void activity(Job& j, const Bytes& msg) {
  const int32_t index = at<int32_t>(msg, 8);
  j.out.push_back({"NET_SIS_role_active_receive",
                   Msg(16).put(8, index).put(12, j.code).message("NET_SIS_role_active_receive")});
  j.lines.push_back("activity reward " + text(index) + coded(j.code));
}

// The day read from the request goes into the trace line and is not compared with the desk's day.
// The name's spelling has to stay, since requests are matched by the exact name.
void serverActivity(Job& j, const Bytes& msg) {
  j.out.push_back(codeAnswer("NET_SIS_get_server_acitvity_receive", j.code));
  j.lines.push_back("server-activity reward of day " + text(at<int32_t>(msg, 8)) + coded(j.code));
}

using Answer = void (*)(Job&, const Bytes&);

// Built at the first call and shared afterwards. A new request needs its entry here and also in
// kRewardRequests, from which WorldServer learns the names behind the ids.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> kAnswers = {
      {"NET_SIC_get_reward_data", sendLists},
      {"NET_SIC_receive_reward", receive},
      {"NET_SIC_get_sign_reward", signIn},
      {"NET_SIC_begin_role_gift_time", beginGift},
      {"NET_SIC_get_new_role_gift", takeGift},
      {"NET_SIC_receive_serial_reward", serial},
      {"NET_SIC_role_active_receive", activity},
      {"NET_SIC_get_server_acitvity_receive", serverActivity}};
  return kAnswers;
}

// The words as integers from `from` on; false when one is not.
bool integers(const std::vector<std::string>& w, size_t from, std::vector<int64_t>& v) {
  // On false the numbers read so far stay in `v`, so a caller may use it only after true.
  for (size_t i = from; i < w.size(); ++i) {
    int64_t n = 0;
    if (!integer(w[i], n)) return false;
    v.push_back(n);
  }
  return true;
}

// Tests the 64-bit value before a cast: 4294967296 is turned down here instead of becoming 0.
bool u32(int64_t v) { return v >= 0 && v <= UINT32_MAX; }
bool i32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

constexpr const char* kLineForms =
    "reward entry SOURCE INDEX TYPE [count N], reward lists, reward gift TYPE count N time MS, "
    "reward sign LEVEL, reward activity DAY V1 .. V7 or reward code REQUEST CODE";

// "entry SOURCE INDEX TYPE [count N]": its numbers.
bool entryLine(const std::vector<std::string>& w, std::vector<int64_t>& v) {
  if (w.size() != 4 && !(w.size() == 6 && w[4] == "count")) return false;
  std::vector<std::string> numbers(w.begin() + 1, w.begin() + 4);
  if (w.size() == 6) numbers.push_back(w[5]);
  if (!integers(numbers, 0, v)) return false;
  // A count left out becomes 1, so after true `v` holds four numbers.
  if (v.size() == 3) v.push_back(1);
  // The index need only fit the message's single byte. An index of 200 passes, and actOnReward
  // then sends it without keeping it.
  return i32(v[0]) && v[1] >= 0 && v[1] <= UINT8_MAX && u32(v[2]) && u32(v[3]);
}

// "gift TYPE count N time MS".
bool giftLine(const std::vector<std::string>& w, std::vector<int64_t>& v) {
  // The size test stands first because the words after it are read by subscript.
  return w.size() == 6 && w[2] == "count" && w[4] == "time" && integers({w[1], w[3], w[5]}, 0, v) &&
         u32(v[0]) && u32(v[1]) && u32(v[2]);
}

}  // namespace

bool isRewardRequest(const std::string& name) { return answers().contains(name); }

void answerReward(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t,
                  uint32_t refusal, bool, Sent& out, std::vector<std::string>& lines) {
  const auto found = answers().find(name);
  if (found == answers().end()) return;
  RewardDesk& desk = role.rewards;
  uint32_t code = refusal;
  auto& scripted = desk.codes[name];
  // A refusal from the world leaves the scripted queue alone, so its front waits for the next
  // request. A scripted 0 is used up like other codes: after 0 and 5, the first request succeeds
  // and the second gets 5.
  if (!code && !scripted.empty()) {
    code = scripted.front();
    scripted.pop_front();
  }
  Job job{desk, code, out, lines};
  found->second(job, msg);
}

bool checkRewardLine(const std::vector<std::string>& words, std::string& form) {
  // Set ahead of the tests, so that each return of false has the form to show.
  form = kLineForms;
  if (words.empty()) return false;
  const std::string& verb = words[0];
  std::vector<int64_t> v;
  if (verb == "entry") return entryLine(words, v);
  if (verb == "lists") return words.size() == 1;
  if (verb == "gift") return giftLine(words, v);
  if (verb == "sign") return words.size() == 2 && integers(words, 1, v) && i32(v[0]);
  if (verb == "activity") {
    // Nine words: the verb, the day and seven values.
    if (words.size() != 2 + kActivityValues || !integers(words, 1, v) || !i32(v[0])) return false;
    for (size_t i = 1; i < v.size(); ++i)
      if (!u32(v[i])) return false;
    return true;
  }
  // The request's name is tested as the scenario loads, since a code queued under an unknown name
  // would wait without being used.
  if (verb == "code")
    return words.size() == 3 && isRewardRequest(words[1]) && integers(words, 2, v) && u32(v[0]);
  return false;
}

// Parses the words anew, and reads words[0] and casts the numbers without testing them again. The
// line must therefore have passed checkRewardLine.
void actOnReward(const std::vector<std::string>& words, KeptRole& role, Sent& out,
                 std::vector<std::string>& lines) {
  RewardDesk& desk = role.rewards;
  const std::string& verb = words[0];
  std::vector<int64_t> v;
  if (verb == "entry" && entryLine(words, v)) {
    const RewardEntry e{static_cast<uint32_t>(v[2]), static_cast<uint32_t>(v[3])};
    if (inLists(v[0], v[1])) desk.lists[v[0]][v[1]] = e;
    out.push_back({"NET_SIS_update_reward_data",
                   update(static_cast<int32_t>(v[0]), static_cast<uint8_t>(v[1]), e)});
    lines.push_back("reward entry " + text(v[0]) + "/" + text(v[1]) + ": " + text(e.typeId) + " x" +
                    text(e.count) + (inLists(v[0], v[1]) ? "" : " (outside the lists)"));
  } else if (verb == "lists") {
    out.push_back({"NET_SIS_get_reward_data", lists(desk)});
    lines.push_back("reward lists sent");
  } else if (verb == "gift" && giftLine(words, v)) {
    desk.giftType = static_cast<uint32_t>(v[0]);
    desk.giftCount = static_cast<uint32_t>(v[1]);
    // A new gift replaces the old one and starts with its countdown not begun. The milliseconds
    // are sent but not kept.
    desk.giftBegun = false;
    out.push_back({"NET_SIS_new_role_gift", Msg(24)
                                                .put(8, desk.giftType)
                                                .put(12, desk.giftCount)
                                                .put(16, static_cast<uint32_t>(v[2]))
                                                .put<int32_t>(20, 0)
                                                .message("NET_SIS_new_role_gift")});
    lines.push_back("gift " + text(v[0]) + " x" + text(v[1]) + " in " + text(v[2]) + " ms");
  } else if (verb == "sign" && integers(words, 1, v)) {
    desk.signLevel = static_cast<int32_t>(v[0]);
    out.push_back({"NET_SIS_update_sign_level",
                   Msg(12).put(8, desk.signLevel).message("NET_SIS_update_sign_level")});
    lines.push_back("sign-in level " + text(desk.signLevel));
  } else if (verb == "activity" && integers(words, 1, v)) {
    desk.day = static_cast<int32_t>(v[0]);
    Msg m(40);
    m.put(8, desk.day);
    // The values fill the offsets 12 to 36 in steps of four and end the 40 bytes. The desk keeps
    // the day alone.
    for (int i = 0; i < kActivityValues; ++i) m.put(12 + 4 * i, static_cast<uint32_t>(v[1 + i]));
    out.push_back({"NET_SIS_get_server_acitvity", m.message("NET_SIS_get_server_acitvity")});
    lines.push_back("server-activity day " + text(desk.day));
  } else if (verb == "code" && integers(words, 2, v)) {
    desk.codes[words[1]].push_back(static_cast<uint32_t>(v[0]));
    lines.push_back("the next " + words[1] + " gets code " + text(v[0]));
  }
}

}  // namespace testserver
