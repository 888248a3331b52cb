/*
 * Works out which effect a skill or buffer shows and hands it to the effect player, unless the
 * caster is hidden or not visible. A buffer is first turned into a skill id; the shorter useAnims
 * then finds a position and calls the longer one, which does the playing. Effect descriptions are
 * cached by skill id and rebuilt by reLoad(). Separately, _skillMap remembers effect pointers by
 * role and skill for later lookup.
 */
#include "GameLogic/SkillAnimManager.h"

#include <iterator>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/SkillTableTexts.h"

SkillAnimManager* SkillAnimManager::getInstance() {
  static SkillAnimManager instance;
  return &instance;
}

// Reports through found whether the skill has a row, because an empty description alone could also
// come from a row with empty fields.
SkillEffectInfo SkillAnimManager::describe(unsigned skillId, bool* found) {
  SkillEffectInfo info;
  const SkillTypeData* row =
      SkillManager::getInstance()->GetSkillTypeData(static_cast<int>(skillId));
  *found = row != nullptr;
  if (!row) return info;
  info.animFile = row->strEffectName;
  info.animRideFile = row->strRideEffectFile;
  info.effectPos = static_cast<eSkillEffectPos>(row->iEffectType);
  info.effectModel = row->iModelType;
  info.musicEffectName = row->strMusicEffect;
  skillShakeText(row->strShake, info.nShakeWait, info.nShakeTime);
  return info;
}

SkillEffectInfo SkillAnimManager::getSkillInfoFromDB(unsigned skillId) {
  const auto cached = _skillInfoMap.find(skillId);
  if (cached != _skillInfoMap.end()) return cached->second;
  bool found = false;
  SkillEffectInfo info = describe(skillId, &found);
  // An unknown id is not cached, so a row that is loaded later will still be found.
  if (found) _skillInfoMap[skillId] = info;
  return info;
}

namespace {

// Other roles' effects are hidden and this caster is not the local player.
bool hiddenCaster(unsigned srcRoleId) {
  ManagerRoles& roles = managerRoles();
  if (!roles.hideRemoteEffect()) return false;
  const auto me = roles.localPlayerId();
  // Without a local player every caster counts as somebody else and is hidden.
  return !me || *me != srcRoleId;
}

}  // namespace

void SkillAnimManager::useAnims(unsigned skillId, unsigned srcRoleId, unsigned targetRoleId,
                                float x, float y, bool, float time, bool showFlag) {
  if (hiddenCaster(srcRoleId)) return;
  ManagerRoles& roles = managerRoles();
  Role* caster = srcRoleId == 0 ? nullptr : roles.findRoleOny(srcRoleId);
  const auto casterFacts = roles.roleFacts(caster);
  // When this is true casterFacts holds a value, which is what lets the lines below read it
  // without another test.
  const bool shown = casterFacts && casterFacts->visible;
  // The attack sound comes before the effect checks, so a basic attack without an effect file is
  // still heard.
  if (skillId == SkillManager::kBasicAttack && shown && casterFacts->player)
    managerWorld().playSoundEffect(casterFacts->attackSound);
  const SkillEffectInfo info = getSkillInfoFromDB(skillId);
  // A name that is empty or starts with a space stands for no effect.
  if (info.animFile.empty() || info.animFile[0] == ' ') return;
  Role* target = targetRoleId == 0 ? nullptr : roles.findRoleOny(targetRoleId);
  const SkillTypeData* row =
      SkillManager::getInstance()->GetSkillTypeData(static_cast<int>(skillId));
  // Skills of kind 1 play for 1.0 whatever the caller asked; a skill without a row keeps the
  // caller's time.
  const float playTime = row && row->_skillkind == 1 ? 1.0f : time;
  if (!shown) return;
  managerSkillEffects().playSkillEffect(static_cast<int>(skillId), caster, casterFacts->position,
                                        target, {x, y}, playTime, showFlag);
}

void SkillAnimManager::useAnims(unsigned skillId, unsigned srcRoleId, unsigned targetRoleId, bool,
                                float time) {
  if (hiddenCaster(srcRoleId)) return;
  ManagerRoles& roles = managerRoles();
  // The caster's position is preferred, then the local player's; with neither, the default Vec2 is
  // passed on.
  engine::Vec2 at;
  if (auto facts = roles.roleFacts(srcRoleId == 0 ? nullptr : roles.findRoleOny(srcRoleId)))
    at = facts->position;
  else if (auto me = roles.localPlayer())
    at = me->position;
  useAnims(skillId, srcRoleId, targetRoleId, at.x, at.y, false, time, true);
}

int SkillAnimManager::converBufferIdToSkillId(int bufferId) const {
  return managerMap().bufferSkillId(bufferId);
}

void SkillAnimManager::useBuffer(unsigned bufferId, unsigned srcRoleId, unsigned targetRoleId) {
  if (hiddenCaster(srcRoleId)) return;
  const int skillId = converBufferIdToSkillId(static_cast<int>(bufferId));
  // Zero or a negative id means the buffer has no skill to show.
  if (skillId > 0) useAnims(static_cast<unsigned>(skillId), srcRoleId, targetRoleId, false, 1.0f);
}

void SkillAnimManager::reLoad(const std::map<std::string, std::string>&) {
  _mapSkillLoad.clear();
  for (const auto& [id, row] : SkillManager::getInstance()->m_mapSkillTypeData) {
    bool found = false;
    // Calls describe() directly because getSkillInfoFromDB() would return the old cached entry.
    const SkillEffectInfo info = describe(static_cast<unsigned>(id), &found);
    _skillInfoMap[static_cast<unsigned>(id)] = info;
    // A name of one character, such as a single space, counts as blank. Key and value are the
    // same, so skills sharing a file leave one entry.
    if (info.animRideFile.size() > 1) _mapSkillLoad[info.animRideFile] = info.animRideFile;
  }
}

void SkillAnimManager::update(float) {
  // Drop the roles whose every effect went.
  for (auto role = _skillMap.begin(); role != _skillMap.end();)
    role = role->second.empty() ? _skillMap.erase(role) : std::next(role);
}

void SkillAnimManager::addSkillEffectToSkillMap(unsigned roleId, unsigned skillId,
                                                CEffectSkill* effect) {
  // Null is ignored, so no empty role entry arises and a stored pointer is never null. A second
  // effect for the same role and skill replaces the first pointer.
  if (effect) _skillMap[roleId][skillId] = effect;
}

// Forgets the pointer without deleting the effect. It has to be called before the effect is
// destroyed, or findSkillAnim() would return a dangling pointer.
void SkillAnimManager::removeSkillEffectFromSkillMap(unsigned roleId, unsigned skillId) {
  const auto role = _skillMap.find(roleId);
  if (role == _skillMap.end()) return;
  role->second.erase(skillId);
  if (role->second.empty()) _skillMap.erase(role);
}

CEffectSkill* SkillAnimManager::findSkillAnim(unsigned roleId, unsigned skillId) const {
  const auto role = _skillMap.find(roleId);
  if (role == _skillMap.end()) return nullptr;
  const auto skill = role->second.find(skillId);
  return skill == role->second.end() ? nullptr : skill->second;
}
