// Offsets count from the start of the message (its 8-byte header
// included), little-endian.
#include "testserver/WorldSkills.h"

#include <cstring>

#include "testserver/Fields.h"

namespace testserver {
namespace {

using Msg = Fields;

// The last field read, flyTime, is two bytes at offset 48, so 50 is the least length that covers
// the whole layout.
constexpr size_t kCastSize = 50;
constexpr size_t kInfo = 20;
// Four bytes more than kInfo, because the proficiency grows from four bytes to eight.
constexpr size_t kInfoEx = 24;

// Copies with memcpy so that an offset need not be aligned for T. It does not check the length
// itself: readCast compares the size with kCastSize before the first call.
template <class T>
T at(const Bytes& msg, size_t offset) {
  T v{};
  std::memcpy(&v, msg.data() + offset, sizeof v);
  return v;
}

// One skill's record at `offset`: 20 bytes, or 24 with the 64-bit
// proficiency.
void putInfo(Msg& m, size_t offset, const LearnedSkill& s, bool layout64) {
  m.put(offset, s.type).put(offset + 4, s.level).put(offset + 8, static_cast<int32_t>(s.cooldown));
  // The trailing float follows the proficiency, so it moves from +16 to +20 in the wide layout.
  // The 32-bit layout carries the proficiency narrowed to an int32_t.
  if (layout64)
    m.put(offset + 12, s.proficiency).put(offset + 20, 0.0f);
  else
    m.put(offset + 12, static_cast<int32_t>(s.proficiency)).put(offset + 16, 0.0f);
}

}  // namespace

// A short message leaves `cast` untouched. A longer one is accepted and its extra bytes are
// ignored.
bool readCast(const Bytes& msg, CastRequest& cast) {
  if (msg.size() < kCastSize) return false;
  cast.mapId = at<uint32_t>(msg, 8);
  cast.srcX = at<float>(msg, 12);
  cast.srcFlag = at<float>(msg, 16);
  cast.srcZ = at<float>(msg, 20);
  cast.target = at<uint32_t>(msg, 24);
  cast.skill = at<uint32_t>(msg, 28);
  cast.serial = at<uint32_t>(msg, 32);
  cast.dstX = at<float>(msg, 36);
  cast.dstY = at<float>(msg, 40);
  cast.dstZ = at<float>(msg, 44);
  cast.flyTime = at<int16_t>(msg, 48);
  return true;
}

// The count is at 8 and the records follow from 12 without gaps. Two skills in the _ex layout make
// 12 + 2 * 24 = 60 bytes, with records at 12 and 36; an empty book gives just the 12 bytes with
// count 0.
Named skillList(const SkillBook& book, bool layout64) {
  const size_t entry = layout64 ? kInfoEx : kInfo;
  Msg m(12 + entry * book.size());
  m.put(8, static_cast<int32_t>(book.size()));
  size_t i = 0;
  for (const auto& [type, skill] : book) putInfo(m, 12 + entry * i++, skill, layout64);
  const char* name =
      layout64 ? "NET_SIS_get_role_init_state_skill_ex" : "NET_SIS_get_role_init_state_skill";
  return {name, m.message(name)};
}

// A single record has no count before it, so it starts at 8 and not at 12 as in skillList.
Named skillRecord(const LearnedSkill& skill, bool update, bool layout64) {
  std::string name = update ? "NET_SIS_update_skill" : "NET_SIS_add_skill";
  if (layout64) name += "_ex";
  Msg m(8 + (layout64 ? kInfoEx : kInfo));
  putInfo(m, 8, skill, layout64);
  return {name, m.message(name.c_str())};
}

Named skillRemoval(uint32_t id) {
  return {"NET_SIS_remove_skill", Msg(12).put(8, id).message("NET_SIS_remove_skill")};
}

Named levelUpResult(uint32_t code, uint32_t type) {
  return {"NET_SIS_level_up_skill",
          Msg(16).put(8, code).put(12, type).message("NET_SIS_level_up_skill")};
}

Named followCreature(uint32_t id) {
  return {"NET_SIS_follow_creature_change",
          Msg(12).put(8, id).message("NET_SIS_follow_creature_change")};
}

Named petState(int32_t state) {
  return {"NET_SIS_stop_pet_move", Msg(12).put(8, state).message("NET_SIS_stop_pet_move")};
}

Named castSeen(uint32_t caster, uint32_t target, uint32_t skill, uint32_t serial, uint32_t error,
               float x, float z, bool aimed, float dstX, float dstZ) {
  return {"NET_SIS_skill", Msg(56)
                               .put(8, caster)
                               .put(12, target)
                               .put(16, skill)
                               .put(20, serial)
                               .put<int32_t>(24, 0)
                               .put(28, error)
                               .put(32, x)
                               .put(36, aimed ? 0.0f : -1.0f)
                               .put(40, z)
                               .put(44, dstX)
                               .put(48, 0.0f)
                               .put(52, dstZ)
                               .message("NET_SIS_skill")};
}

Named cooldown(uint32_t skill, uint32_t ms) {
  return {"NET_SIS_start_skill_cooldwon",
          Msg(16).put(8, skill).put(12, ms).message("NET_SIS_start_skill_cooldwon")};
}

// The message that shows the cast goes out for a refused cast too, carrying the code; the cooldown
// follows only when the code is 0.
bool answerCast(const CastRequest& cast, uint32_t roleId, float x, float z, const SkillBook& book,
                uint32_t refusal, Sent& out, std::string& line) {
  // Dividing by 100 undoes LearnedSkill::id() for levels below 100: skill 10203 looks up type 102.
  // The id comparison then demands the very level in the book, so with level 2 learned (10202) the
  // cast of 10203 is unknown.
  const auto learned = book.find(cast.skill / 100);
  const bool known = learned != book.end() && learned->second.id() == cast.skill;
  // The scenario's refusal wins over the book, even for a skill the role does not know.
  const uint32_t error = refusal != 0 ? refusal : known ? 0 : kUnknownSkill;
  out.push_back(castSeen(roleId, cast.target, cast.skill, cast.serial, error, x, z,
                         cast.target != 0, cast.dstX, cast.dstZ));
  line = "skill " + std::to_string(cast.skill) + " at " + std::to_string(cast.target);
  if (error != 0) {
    line += ": refused with code " + std::to_string(error);
    return false;
  }
  // `learned` may be dereferenced here: error 0 means the skill was found in the book.
  out.push_back(cooldown(cast.skill, learned->second.cooldown));
  line += ": cast, cooldown " + std::to_string(learned->second.cooldown) + " ms";
  return true;
}

}  // namespace testserver
