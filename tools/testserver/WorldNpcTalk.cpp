// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldNpcTalk.h"

#include "testserver/Fields.h"
#include "testserver/KeptRole.h"
#include "testserver/Requests.h"

namespace testserver {
namespace {

// Each offset builds on the one before: 16, 144, 272 and 400. A change to kNpcTalkField moves the
// later ones.
constexpr size_t kFileAt = 16;
constexpr size_t kFunctionAt = kFileAt + kNpcTalkField;
constexpr size_t kRemarkAt = kFunctionAt + kNpcTalkField;
constexpr size_t kParameterAt = kRemarkAt + kNpcTalkField;

// Writes no closing zero and checks no field width; readScript's limits keep a text from running
// into the next field.
void putText(Fields& f, size_t offset, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) f.put(offset + i, static_cast<uint8_t>(s[i]));
}

// The line's words as a script: false when one is missing or a text does
// not fit its field.
bool readScript(const std::vector<std::string>& w, uint32_t& npc, NpcScript& out) {
  // NPC 0 is refused because answerNpcTalkOf takes 0 as no NPC.
  if (w.size() < 4 || !number(w[0], npc) || npc == 0) return false;
  out.file = w[1];
  out.function = w[2];
  out.remark = w[3] == "-" ? std::string() : w[3];
  out.parameter.clear();
  for (size_t i = 4; i < w.size(); ++i) out.parameter += (i == 4 ? "" : " ") + w[i];
  // Strictly below the limits: a name has at most 127 bytes, which leaves one for its closing
  // zero.
  return out.file.size() < kNpcTalkField && out.function.size() < kNpcTalkField &&
         out.remark.size() < kNpcTalkField && out.parameter.size() < kNpcTalkParameter;
}

}  // namespace

bool isNpcTalkRequest(const std::string& name) { return name == "NET_SIC_lua_npc"; }

Named luaMessage(uint32_t roleId, const NpcScript& script) {
  // The message is as long as its parameter needs: a 7-byte text gives 400 + 7 + 1 = 408 bytes.
  Fields f(kParameterAt + script.parameter.size() + 1);
  // Widened to 64 bits, the role id fills bytes 8 to 15, right up to the file name.
  f.put(8, uint64_t{roleId});
  putText(f, kFileAt, script.file);
  putText(f, kFunctionAt, script.function);
  putText(f, kRemarkAt, script.remark);
  putText(f, kParameterAt, script.parameter);
  return {"NET_SI_lua_message", f.message("NET_SI_lua_message")};
}

bool answerNpcTalkOf(const NpcTalkDesk& desk, const Bytes& msg, uint32_t roleId, Sent& out,
                     std::vector<std::string>& lines) {
  const auto type = at<uint32_t>(msg, 12);
  const auto npc = at<uint32_t>(msg, 16);
  auto found = desk.scripts.find(npc);
  // The type is tried only when the id has no script, so one NPC can differ from the others of its
  // type.
  if (found == desk.scripts.end()) found = desk.scripts.find(type);
  // An id of 0 goes unanswered even when the type has a script.
  if (npc == 0 || found == desk.scripts.end()) {
    lines.push_back("npc talk: NPC " + text(npc) + " of type " + text(type) + " has no script");
    return false;
  }
  out.push_back(luaMessage(roleId, found->second));
  lines.push_back("npc talk: NPC " + text(npc) + " runs " + found->second.function);
  return true;
}

void answerNpcTalk(const std::string&, const Bytes& msg, KeptRole& role, uint32_t roleId,
                   uint32_t refusal, bool, Sent& out, std::vector<std::string>& lines) {
  if (refusal != 0) {
    lines.push_back("npc talk: refused");
    return;
  }
  // The result can be dropped: a missing script has already been traced and the client gets no
  // message for it.
  answerNpcTalkOf(role.talks, msg, roleId, out, lines);
}

bool checkNpcTalkLine(const std::vector<std::string>& words, std::string& form) {
  form = "npctalk NPC FILE FUNCTION REMARK [PARAMETER...], names below 128 bytes";
  uint32_t npc = 0;
  NpcScript script;
  return readScript(words, npc, script);
}

void actOnNpcTalk(const std::vector<std::string>& words, KeptRole& role,
                  std::vector<std::string>& lines) {
  uint32_t npc = 0;
  NpcScript script;
  if (!readScript(words, npc, script)) return;
  // A later line for the same NPC replaces its script.
  role.talks.scripts[npc] = script;
  lines.push_back("npc " + text(npc) + " talks through " + script.function);
}

}  // namespace testserver
