// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldQuests.h"

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

std::string coded(uint32_t code) { return code ? ", code " + text(code) : ""; }

// The 16-bit id at 8 puts the 32-bit code at 10, with no padding between them: 14 bytes in all.
Named questCode(const char* name, uint16_t id, uint32_t code) {
  return {name, Msg(14).put(8, id).put(10, code).message(name)};
}

// Here the quest id travels as 32 bits, unlike in questCode.
Named acceptable(const char* name, uint16_t id) {
  return {name, Msg(12).put<uint32_t>(8, id).message(name)};
}

// What a handler works on, gathered so that all of them fit the one Answer signature. The
// references are valid only during the answerQuest call; code is the refusal or scripted code, 0
// when the handler is to judge for itself.
struct Job {
  QuestDesk& desk;
  uint32_t roleId;
  uint32_t code;
  Sent& out;
  std::vector<std::string>& lines;
};

// A given code wins over the handler's own check. The answer goes out either way, but the desk
// changes only when the final code is 0; complete and giveUp follow the same pattern.
void accept(Job& j, const Bytes& msg) {
  const auto id = at<uint16_t>(msg, 12);
  const auto offered = j.desk.offered.find(id);
  const bool open = offered != j.desk.offered.end() && !j.desk.doing.contains(id);
  const uint32_t code = j.code ? j.code : open ? 0 : kBadRequest;
  j.out.push_back(questCode("NET_SIS_accept_quest", id, code));
  j.lines.push_back("quest " + text(id) + " accepted at " + text(at<uint32_t>(msg, 8)) +
                    coded(code));
  if (code) return;
  // The copy must come before the erase, which invalidates the iterator. The count starts at 0
  // because offerLine never sets it.
  j.desk.doing[id] = offered->second;
  j.desk.offered.erase(offered);
  j.out.push_back(acceptable("NET_SIS_Del_Can_Accept_Quest", id));
}

void complete(Job& j, const Bytes& msg) {
  const auto id = at<uint16_t>(msg, 12);
  const auto doing = j.desk.doing.find(id);
  // At least the total is enough, as a collect line may set a count above it; a quest with total 0
  // can be completed at once.
  const bool done = doing != j.desk.doing.end() && doing->second.count >= doing->second.total;
  const uint32_t code = j.code ? j.code : done ? 0 : kBadRequest;
  j.out.push_back(questCode("NET_SIS_complete_quest", id, code));
  j.lines.push_back("quest " + text(id) + " completed" + coded(code));
  // Code 0 means done was true, so the iterator points at a real entry.
  if (!code) j.desk.doing.erase(doing);
}

void giveUp(Job& j, const Bytes& msg) {
  // The 16 bits are the quest id, whatever their sign on the wire.
  const auto id = at<uint16_t>(msg, 8);
  const bool doing = j.desk.doing.contains(id);
  const uint32_t code = j.code ? j.code : doing ? 0 : kBadRequest;
  // The code is widened to 64 bits in this message: 10 + 8 makes 18 bytes.
  j.out.push_back({"NET_SIS_delete_quest",
                   Msg(18).put(8, id).put<uint64_t>(10, code).message("NET_SIS_delete_quest")});
  j.lines.push_back("quest " + text(id) + " removed" + coded(code));
  if (!code) j.desk.doing.erase(id);
}

void loop(Job& j, const Bytes& msg) {
  j.lines.push_back("loop quest bought for " + text(at<uint32_t>(msg, 8)));
}

void escort(Job& j, const Bytes& msg) {
  j.lines.push_back("escort level refreshed for " + text(at<uint32_t>(msg, 8)));
}

using Answer = void (*)(Job&, const Bytes&);

// The one table behind both isQuestRequest and answerQuest, built on the first call.
// kQuestRequests in the header lists the same names separately, so a new request belongs in both.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> kAnswers = {{"NET_SIC_npc_accept_quest", accept},
                                                         {"NET_SIC_complete_quest", complete},
                                                         {"NET_SIC_delete_quest", giveUp},
                                                         {"NET_SIC_buy_loop_quest", loop},
                                                         {"NET_SIC_refresh_biaoche_level", escort}};
  return kAnswers;
}

constexpr const char* kLineForms =
    "quest offer ID kill|item TYPE TOTAL, quest withdraw ID, quest collect ID COUNT, "
    "quest limit MAP ENTERED LIMIT, quest interrupt skill ID|ride|item SERIAL TYPE or "
    "quest code REQUEST CODE";

// The total is capped at 65535 because countQuestKill sends the count in 16 bits. On false, id and
// q may already be partly written.
bool offerLine(const std::vector<std::string>& w, uint16_t& id, KeptQuest& q) {
  if (w.size() != 5 || !number(w[1], id) || (w[2] != "kill" && w[2] != "item")) return false;
  q.kill = w[2] == "kill";
  return number(w[3], q.target) && number(w[4], q.total) && q.total >= 0 && q.total <= UINT16_MAX;
}

}  // namespace

bool isQuestRequest(const std::string& name) { return answers().contains(name); }

void answerQuest(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool, Sent& out, std::vector<std::string>& lines) {
  const auto found = answers().find(name);
  if (found == answers().end()) return;
  uint32_t code = refusal;
  // The world's refusal leaves the queue alone, so a scripted code waits for the next request that
  // is not refused. An unknown name has returned above and gets no queue.
  auto& scripted = role.quests.codes[name];
  if (!code && !scripted.empty()) {
    code = scripted.front();
    scripted.pop_front();
  }
  Job job{role.quests, roleId, code, out, lines};
  found->second(job, msg);
}

// One kill may advance several quests. Each message carries the new count, not the step: with a
// total of 3 the kills send 1, 2 and 3, and a fourth sends nothing.
void countQuestKill(uint32_t typeId, KeptRole& role, Sent& out, std::vector<std::string>& lines) {
  for (auto& [id, q] : role.quests.doing) {
    if (!q.kill || q.target != typeId || q.count >= q.total) continue;
    ++q.count;
    out.push_back(
        {"NET_SIS_quest_update_kill_creature", Msg(16)
                                                   .put(8, id)
                                                   .put<int32_t>(10, 0)
                                                   .put(14, static_cast<uint16_t>(q.count))
                                                   .message("NET_SIS_quest_update_kill_creature")});
    lines.push_back("quest " + text(id) + ": " + text(q.count) + "/" + text(q.total));
  }
}

bool checkQuestLine(const std::vector<std::string>& w, std::string& form) {
  form = kLineForms;
  // Guards w[0] here, and for actOnQuest, which reads it without a check.
  if (w.empty()) return false;
  const std::string& verb = w[0];
  uint16_t id = 0;
  uint32_t v = 0;
  int32_t n = 0;
  KeptQuest q;
  if (verb == "offer") return offerLine(w, id, q);
  if (verb == "withdraw") return w.size() == 2 && number(w[1], id);
  if (verb == "collect") return w.size() == 3 && number(w[1], id) && number(w[2], n) && n >= 0;
  // Both numbers go into v since only their form matters here; actOnQuest reads them again.
  if (verb == "limit")
    return w.size() == 4 && number(w[1], v) && number(w[2], v) && number(w[3], n);
  if (verb == "interrupt") {
    int64_t serial = 0;
    return (w.size() == 3 && w[1] == "skill" && number(w[2], v)) ||
           (w.size() == 2 && w[1] == "ride") ||
           (w.size() == 4 && w[1] == "item" && number(w[2], serial) && number(w[3], v));
  }
  if (verb == "code") return w.size() == 3 && isQuestRequest(w[1]) && number(w[2], v);
  return false;
}

// Expects a line that checkQuestLine has accepted: the words are indexed without looking at how
// many there are.
void actOnQuest(const std::vector<std::string>& w, KeptRole& role, uint32_t roleId, Sent& out,
                std::vector<std::string>& lines) {
  QuestDesk& desk = role.quests;
  const std::string& verb = w[0];
  uint16_t id = 0;
  KeptQuest q;
  if (verb == "offer" && offerLine(w, id, q)) {
    // Offering an id again replaces the waiting offer. A quest already in progress is untouched,
    // and accept refuses the new offer until that one is finished or given up.
    desk.offered[id] = q;
    out.push_back(acceptable("NET_SIC_Add_Can_Accept_Quest", id));
    lines.push_back("quest " + text(id) + " offered");
  } else if (verb == "withdraw" && number(w[1], id)) {
    // Erasing an id that was not offered does nothing; the notice is sent all the same.
    desk.offered.erase(id);
    out.push_back(acceptable("NET_SIS_Del_Can_Accept_Quest", id));
    lines.push_back("quest " + text(id) + " withdrawn");
  } else if (verb == "collect" && number(w[1], id)) {
    int16_t n = 0;
    number(w[2], n);
    // Sets the count rather than adding to it. The message goes out even when the quest is not in
    // progress.
    if (const auto doing = desk.doing.find(id); doing != desk.doing.end()) doing->second.count = n;
    out.push_back(
        {"NET_SIS_quest_update_item",
         Msg(16).put(8, id).put<int32_t>(10, 0).put(14, n).message("NET_SIS_quest_update_item")});
    lines.push_back("quest " + text(id) + ": " + text(n) + " collected");
  } else if (verb == "limit") {
    uint32_t map = 0, entered = 0;
    int32_t limit = 0;
    number(w[1], map);
    number(w[2], entered);
    number(w[3], limit);
    // The world keeps nothing of the limit; it is only sent.
    out.push_back(
        {"NET_SIS_map_limit",
         Msg(20).put(8, map).put(12, entered).put(16, limit).message("NET_SIS_map_limit")});
    lines.push_back("map " + text(map) + " entered " + text(entered) + " of " + text(limit));
  } else if (verb == "interrupt") {
    uint32_t v = 0;
    if (w[1] == "skill" && number(w[2], v)) {
      out.push_back({"NET_SIS_skill_interrupt",
                     Msg(16).put(8, roleId).put(12, v).message("NET_SIS_skill_interrupt")});
    } else if (w[1] == "ride") {
      out.push_back({"NET_SIS_interrupt_begin_ride",
                     Msg(12).put(8, roleId).message("NET_SIS_interrupt_begin_ride")});
    } else {
      int64_t serial = 0;
      number(w[2], serial);
      number(w[3], v);
      out.push_back({"NET_SIS_use_item_interrupt", Msg(24)
                                                       .put(8, roleId)
                                                       .put(12, serial)
                                                       .put(20, v)
                                                       .message("NET_SIS_use_item_interrupt")});
    }
    lines.push_back("gather interrupted by " + w[1]);
  } else if (verb == "code") {
    uint32_t v = 0;
    number(w[2], v);
    // Codes queue up in line order, one for each request. A 0 uses up a turn and lets that request
    // be judged normally, so 0 and then 5 spares the first request and refuses the second.
    desk.codes[w[1]].push_back(v);
    lines.push_back("the next " + w[1] + " gets code " + text(v));
  }
}

}  // namespace testserver
