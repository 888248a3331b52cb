// The host's skills: the book as the server's list fills it, what it
// learns on the way, and each cast as the server answers it, with its
// target and the cooldown the server names, or the refusal and the
// release of the skill's lock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

SkillManager* skills() { return SkillManager::getInstance(); }

// Reads a T at a byte offset counted from the start of the command, header included. The copy
// through memcpy works at offsets not aligned for T. No length is checked here, so each handler
// first tests cmd->size against its furthest field: on_cast reads a float at 52 and therefore asks
// for 56 bytes.
template <class T>
T field(const s_net_cmd* cmd, size_t at) {
  T v{};
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(cmd) + at, sizeof v);
  return v;
}

std::string skillName(uint32_t id) {
  const std::string name = skills()->getSkillNameByID(id);
  return name.empty() ? "skill " + std::to_string(id) : name;
}

constexpr uint32_t kNoTarget = 0xFFFFFFFF;

// Falls back to the bare id when the role is not found or has no name yet, so the text is never
// empty.
std::string roleName(uint32_t id) {
  const Role* role = RoleManager::getInstance()->findRole(id, false, true);
  const std::string name = role ? role->getNameUtf8() : std::string();
  return name.empty() ? std::to_string(id) : name;
}

std::string skillText(const SkillData& s) {
  if (skills()->IsForbiddenShow(s.id)) return s.skillName;
  return s.skillName + " " + std::to_string(s.level);
}

}  // namespace

std::string hostBookLine(SkillManager& book) {
  std::vector<SkillData*> all;
  book.getSkills(all);
  // The book keeps ready, cooling and unused skills apart: told by id, the
  // line does not change with the cooldowns.
  std::sort(all.begin(), all.end(),
            [](const SkillData* a, const SkillData* b) { return a->id < b->id; });
  std::string line;
  for (const SkillData* s : all) {
    std::string one = skillText(*s);
    // Keys are stored by id without its last two digits: id 1203 is looked up under 12. A stored 0
    // counts as no key.
    const auto key = book.m_mapSkillKey.find(s->id / 100);
    if (key != book.m_mapSkillKey.end() && key->second != 0)
      one += " (key " + std::to_string(key->second) + ")";
    line += (line.empty() ? "" : ", ") + one;
  }
  return "skills: " + (line.empty() ? std::string("none") : line);
}

std::string hostCooldownLine(const std::string& skill, const std::string& target, uint32_t ms) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", ms / 1000.0);
  const std::string at = target.empty() ? " with no target" : " on " + target;
  return skill + at + ": ready again in " + seconds + " s";
}

// Tells what the packet handlers below have queued: first the book, then skill news, then
// refusals. It has to be called repeatedly, because a refusal may wait over several calls.
void HostJob::follow_skills() {
  SkillManager* book = skills();
  if (m_bookDue) {
    m_bookDue = false;
    // Only the first list is told; a later one merely clears m_bookDue.
    if (!m_bookTold) trace(hostBookLine(*book));
    m_bookTold = true;
  }
  for (const auto& [type, update] : m_skillNews) {
    // News of a skill the book does not hold is dropped, since the queue is cleared after the
    // loop.
    const SkillData* s = book->getSkillData(static_cast<int>(type), true);
    if (!s) continue;
    trace(update ? s->skillName + " now at level " + std::to_string(s->level)
                 : "learned: " + skillText(*s));
  }
  m_skillNews.clear();
  // A refused cast's lock is released by the book's own handler.
  for (auto it = m_refusedCasts.begin(); it != m_refusedCasts.end();) {
    const SkillData* s = book->getSkillDataByID(it->skill);
    // A cdTime from kLockedFrom upwards means the lock still holds, so the entry stays for the
    // next call. A skill missing from the book has no lock to wait for and is told at once.
    if (s && s->cdTime >= SkillManager::kLockedFrom) {
      ++it;
      continue;
    }
    // Refusal texts start at string 13251, so code 3 gives 13254. The cap keeps the sum at 113251
    // or less, within int, whatever code arrives.
    const std::string reason = StringMgr::getInstance()->getString(
        static_cast<int>(13251 + std::min<uint32_t>(it->code, 100000)));
    trace(skillName(it->skill) + " on " + roleName(it->target) + ": refused (" +
          (reason.empty() ? "code " + std::to_string(it->code) : reason) +
          "), its cooldown released");
    it = m_refusedCasts.erase(it);
  }
}

unsigned int HostJob::on_skill_list(s_net_cmd*) {
  m_bookDue = true;
  return 0;
}

unsigned int HostJob::on_skill_news(s_net_cmd* cmd) {
  // News before the book was told is skipped: the book line is built from the skills as they stand
  // at that moment.
  if (cmd->size < 12 || !m_bookTold) return 0;
  const bool update = cmd->id == message_id_crc("NET_SIS_update_skill") ||
                      cmd->id == message_id_crc("NET_SIS_update_skill_ex");
  m_skillNews.emplace_back(field<uint32_t>(cmd, 8), update);
  return 0;
}

unsigned int HostJob::on_cast(s_net_cmd* cmd) {
  const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  if (cmd->size < 56 || !me) return 0;
  const auto caster = field<uint32_t>(cmd, 8);
  const auto target = field<uint32_t>(cmd, 12);
  const auto skill = field<uint32_t>(cmd, 16);
  const auto error = field<uint32_t>(cmd, 28);
  if (caster == me->_id) {
    // Kept for refused casts too, and overwritten by the next cast of the same skill; on_cooldown
    // takes its target from here.
    m_castTargets[skill] = target;
    if (error == 0 && m_hudAct == 2) m_hudCasts.emplace_back(skill, target);
    if (error != 0) m_refusedCasts.push_back({skill, target, error});
    return 0;
  }
  if (target != me->_id) return 0;
  // Both coordinates must lie below -10000 for the landing to count as far away.
  const bool far = field<float>(cmd, 44) < -10000.0f && field<float>(cmd, 52) < -10000.0f;
  trace(roleName(caster) + " casts " + skillName(skill) + " at the role" +
        (far ? ", landing far away" : ""));
  return 0;
}

unsigned int HostJob::on_cooldown(s_net_cmd* cmd) {
  if (cmd->size < 16) return 0;
  const auto skill = field<uint32_t>(cmd, 8);
  // The target comes from the role's last cast of this skill; without one, the cooldown is told
  // "with no target".
  const auto cast = m_castTargets.find(skill);
  // A cast at nobody names the id 0 or 0xFFFFFFFF.
  const bool aimed = cast != m_castTargets.end() && cast->second != 0 && cast->second != kNoTarget;
  const std::string target = aimed ? roleName(cast->second) : std::string();
  trace(hostCooldownLine(skillName(skill), target, field<uint32_t>(cmd, 12)));
  return 0;
}
