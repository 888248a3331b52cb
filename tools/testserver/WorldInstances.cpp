// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldInstances.h"

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

using Msg = Fields;

// Code 0 means success and adds nothing to a trace line; 16 adds `, code 16`.
std::string coded(uint32_t code) { return code ? ", code " + text(code) : ""; }

// What a handler gets for one request. It refers to answerInstance's arguments, so it must not
// outlive that call; `code` is settled before the handler runs.
struct Job {
  InstanceDesk& desk;
  uint32_t code;
  Sent& out;
  std::vector<std::string>& lines;
};

void enter(Job& j, const Bytes& msg) {
  const InstanceDesk& d = j.desk;
  // A refused entry carries a time limit of 0, while the crossing rules go out either way. The
  // desk is only read, so its settings hold for later entries too.
  j.out.push_back({"NET_SIS_enter_instance", Msg(24)
                                                 .put(8, j.code ? 0 : d.timeLimit)
                                                 .put(12, j.code)
                                                 .put(16, d.crossPeople)
                                                 .put(20, d.crossMonster)
                                                 .message("NET_SIS_enter_instance")});
  j.lines.push_back("posthouse of NPC " + text(at<uint32_t>(msg, 8)) + " to map " +
                    text(at<uint32_t>(msg, 21)) + ", index " + text(at<int32_t>(msg, 12)) +
                    coded(j.code));
}

void sweep(Job& j, const Bytes& msg) {
  const auto index = at<int32_t>(msg, 8);
  // A code already settled wins over the desk's own check. Without one, a first sweep gets 0 and
  // sets `sweeping`; a second one gets kBadRequest and leaves at the early return, with no begin
  // time sent and the running sweep untouched.
  const uint32_t code = j.code ? j.code : j.desk.sweeping ? kBadRequest : 0;
  j.out.push_back({"NET_SIS_instance_saodang",
                   Msg(16).put(8, index).put(12, code).message("NET_SIS_instance_saodang")});
  j.lines.push_back("sweep " + text(index) + " begun" + coded(code));
  if (code) return;
  j.desk.sweeping = true;
  j.out.push_back(
      {"NET_SIS_get_saodang_data",
       Msg(16).put(8, index).put(12, j.desk.sweepBegin).message("NET_SIS_get_saodang_data")});
}

void sweepOver(Job& j, const Bytes&) {
  const uint32_t code = j.code ? j.code : j.desk.sweeping ? 0 : kBadRequest;
  // A refused end leaves the sweep running, so a later request can still end it.
  if (!code) j.desk.sweeping = false;
  j.out.push_back({"NET_SIS_saodang_over", Msg(12).put(8, code).message("NET_SIS_saodang_over")});
  j.lines.push_back("sweep over" + coded(code));
}

void leave(Job& j, const Bytes& msg) {
  // Nothing is sent, and a running sweep is not ended.
  j.lines.push_back("role " + text(at<uint32_t>(msg, 8)) + " leaves the instance");
}

using Answer = void (*)(Job&, const Bytes&);

// The table both dispatches the requests and decides which names isInstanceRequest accepts, and
// through it which names an `instance code` line may use.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> kAnswers = {{"NET_SIC_posthouse", enter},
                                                         {"NET_SIC_instance_saodang", sweep},
                                                         {"NET_SIC_saodang_over", sweepOver},
                                                         {"NET_SIS_initiative_leave_map", leave}};
  return kAnswers;
}

constexpr const char* kLineForms =
    "instance limit SECONDS, instance cross PEOPLE MONSTERS, instance begin TIME, "
    "instance data N or instance code REQUEST CODE";

}  // namespace

bool isInstanceRequest(const std::string& name) { return answers().contains(name); }

void answerInstance(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t,
                    uint32_t refusal, bool, Sent& out, std::vector<std::string>& lines) {
  const auto found = answers().find(name);
  if (found == answers().end()) return;
  uint32_t code = refusal;
  // A reference, because taking a code has to shorten the desk's own queue. A refusal leaves the
  // queue alone, so the scripted code waits for the next request that is not refused. A scripted 0
  // is used up like any other: after codes 0 and 16 the first request gets no code and the second
  // gets 16.
  auto& scripted = role.instances.codes[name];
  if (!code && !scripted.empty()) {
    code = scripted.front();
    scripted.pop_front();
  }
  Job job{role.instances, code, out, lines};
  found->second(job, msg);
}

bool checkInstanceLine(const std::vector<std::string>& w, std::string& form) {
  // This only checks the line and changes no role. The numbers are parsed into the same types as
  // in actOnInstance, so what passes here parses there.
  form = kLineForms;
  if (w.empty()) return false;
  const std::string& verb = w[0];
  uint32_t v = 0;
  int32_t a = 0, b = 0;
  if (verb == "limit" || verb == "begin") return w.size() == 2 && number(w[1], v);
  if (verb == "cross") return w.size() == 3 && number(w[1], a) && number(w[2], b);
  if (verb == "data") return w.size() == 2 && number(w[1], a);
  if (verb == "code") return w.size() == 3 && isInstanceRequest(w[1]) && number(w[2], v);
  return false;
}

void actOnInstance(const std::vector<std::string>& w, KeptRole& role, uint32_t roleId, Sent& out,
                   std::vector<std::string>& lines) {
  // The line must have passed checkInstanceLine: the words are indexed below without a look at
  // their count.
  InstanceDesk& d = role.instances;
  const std::string& verb = w[0];
  uint32_t v = 0;
  int32_t a = 0;
  if (verb == "limit" && number(w[1], v)) {
    d.timeLimit = v;
    lines.push_back("instance time limit " + text(v) + " s");
  } else if (verb == "begin" && number(w[1], v)) {
    d.sweepBegin = v;
    lines.push_back("sweeps begin at " + text(v));
  } else if (verb == "cross" && number(w[1], d.crossPeople) && number(w[2], d.crossMonster)) {
    lines.push_back("instance crossing " + text(d.crossPeople) + " " + text(d.crossMonster));
  } else if (verb == "data" && number(w[1], a)) {
    // Sent at once and not kept in the desk, unlike the limit, the begin time and the crossing
    // rules.
    out.push_back({"NET_SIS_set_instance_data",
                   Msg(16).put(8, roleId).put(12, a).message("NET_SIS_set_instance_data")});
    lines.push_back("instance data " + text(a));
  } else if (verb == "code" && number(w[2], v)) {
    // Codes queue by request name in the order of the lines, so two lines for one name serve two
    // successive requests.
    d.codes[w[1]].push_back(v);
    lines.push_back("the next " + w[1] + " gets code " + text(v));
  }
}

}  // namespace testserver
