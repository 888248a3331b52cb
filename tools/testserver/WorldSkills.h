// What the game server's world keeps of a role's skills, and how it
// answers them: the book (by type: level, proficiency, cooldown), the
// initial skill list, the book's news (a skill taught, levelled or
// removed, a level-up result, the follow creature, the pet's state) and
// the answer to each cast: "NET_SIS_skill" to the caster (error 0, or the
// refusal's code), then, for a cast that went out, the skill's cooldown
// ("NET_SIS_start_skill_cooldwon"). A skill the book does not hold is
// refused with kUnknownSkill. Every message is written at its offsets, in
// the 32-bit or the _ex layout where twins exist.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "testserver/WorldInventory.h"

namespace testserver {

struct LearnedSkill {
  uint32_t type = 0;
  int32_t level = 1;
  int64_t proficiency = 0;
  uint32_t cooldown = 0;  // ms
  uint32_t id() const { return type * 100 + static_cast<uint32_t>(level); }
};

using SkillBook = std::map<uint32_t, LearnedSkill>;  // by type

// The code of a cast of a skill the role has not learned.
inline constexpr uint32_t kUnknownSkill = 1;
// A destination far off every map: the cast hits nothing where it lands.
inline constexpr float kFarAway = -20000.0f;

// A cast request as the client sent it.
struct CastRequest {
  uint32_t mapId = 0;
  float srcX = 0, srcFlag = 0, srcZ = 0;
  uint32_t target = 0;
  uint32_t skill = 0;
  uint32_t serial = 0;
  float dstX = 0, dstY = 0, dstZ = 0;
  int16_t flyTime = 0;
  bool operator==(const CastRequest&) const = default;
};

// The request's fields; false for a message shorter than its 50 bytes.
bool readCast(const Bytes& msg, CastRequest& cast);

// The initial skill list, every skill of the book in type order.
Named skillList(const SkillBook& book, bool layout64);
// A skill taught ("NET_SIS_add_skill") or its new level or proficiency
// ("NET_SIS_update_skill").
Named skillRecord(const LearnedSkill& skill, bool update, bool layout64);
// `id`: the skill's id (type and level).
Named skillRemoval(uint32_t id);
Named levelUpResult(uint32_t code, uint32_t type);
// 0xFFFFFFFF: none follows.
Named followCreature(uint32_t id);
// 0: fighting; otherwise resting.
Named petState(int32_t state);
// A cast the server saw: the caster at (x, z), `aimed` when it names a
// target role, its destination (x, z).
Named castSeen(uint32_t caster, uint32_t target, uint32_t skill, uint32_t serial, uint32_t error,
               float x, float z, bool aimed, float dstX, float dstZ);
Named cooldown(uint32_t skill, uint32_t ms);

// The answer to the role's cast from (x, z); `refusal` is the scenario's
// code for it (0: none). True when the cast went out (then the blow
// lands); `line` tells what was done, for the traces.
bool answerCast(const CastRequest& cast, uint32_t roleId, float x, float z, const SkillBook& book,
                uint32_t refusal, Sent& out, std::string& line);

}  // namespace testserver
