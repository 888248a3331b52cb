// Casting: the checks whether a skill may run, the move of a used skill to
// the cooling list with the common cooldown and the lock, the per-frame
// count-down, and the server's cast and cooldown messages.
#include <cmath>
#include <string>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/SkillMsg.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

namespace {

constexpr int kMpAttribute = 11;  // ERA_MP

bool isMage(int roleType) { return roleType == 2 || roleType == 3; }
// The range is the same as id / 100 == 10103. useSkill and ToCDSkill return at once for it, so
// such a skill stays in the ready map, starts no common cooldown and is not remembered as the last
// used one.
bool neverCools(int id) { return id >= 1010300 && id <= 1010399; }

}  // namespace

// A missing attribute counts as 0, so then only skills that cost nothing pass the MP checks.
float SkillManager::currentMp() const {
  return static_cast<float>(managerRoles().localAttribute(kMpAttribute).value_or(0));
}

// Brings skills back from cooling. useSkill and ToCDSkill move a record's owning pointer from
// _readyStateSkill to _cdStateSkill; this moves it back once cdTime reaches zero, so setting
// cdTime to 0 elsewhere means ready at the next update.
void SkillManager::update(float dt) {
  std::vector<int> ready;
  for (auto& [id, record] : _cdStateSkill) {
    record->cdTime -= dt;
    if (record->cdTime <= 0) {
      ready.push_back(id);
      _readyStateSkill[id] = std::move(record);
    }
  }
  // Erased only after the loop, because erasing the current element inside the range-for would
  // invalidate its iterator.
  for (int id : ready) _cdStateSkill.erase(id);
  if (_commonCdTime > 0) _commonCdTime -= dt;
}

// Does nothing unless the skill is in the ready map. With lock set, the skill then waits for the
// server: onStartSkillCooldown gives the real time, or an error in onSkill cancels the lock.
void SkillManager::useSkill(int id, bool lock) {
  if (neverCools(id)) return;
  const auto ready = _readyStateSkill.find(id);
  if (ready == _readyStateSkill.end()) return;
  if (id != kBasicAttack) _commonCdTime = _commonCd;
  // Taken before the move, which empties the map's pointer; the record itself stays at the same
  // address, so it can still be used at the end.
  SkillData* record = ready->second.get();
  // Has to follow the line that starts the common cooldown, since it wipes it again: after a Blaze
  // skill another one may be cast at once.
  if (record->warriorType == ESWT_Blaze) _commonCdTime = 0;
  _cdStateSkill[id] = std::move(ready->second);
  _readyStateSkill.erase(ready);
  _lastUsedSkillId = id;
  LockSkillCDForID(record, lock);
}

// Without lock the skill's own cd starts to run. With lock cdTime becomes kLockedCd, a placeholder
// that the server's answer replaces.
void SkillManager::LockSkillCDForID(SkillData* record, bool lock) {
  if (!record) return;
  if (!lock) {
    record->cdTime = record->cd;
    if (record->cd != 0) UpdateLuaLayerSkillCD(record->id);
    return;
  }
  // A skill with practically no cooldown is not locked, so it needs no server message to come
  // back: the next update returns it to the ready map.
  if (record->cd <= 0.001f) {
    record->cdTime = 0;
    return;
  }
  record->cdTime = kLockedCd;
  UpdateLuaLayerSkillCD(record->id);
}

// Leaves cdTime as it was, so the caller must set it before the next update, which would otherwise
// send a record at zero straight back.
void SkillManager::ToCDSkill(int id) {
  if (neverCools(id)) return;
  const auto ready = _readyStateSkill.find(id);
  if (ready == _readyStateSkill.end()) return;
  _cdStateSkill[id] = std::move(ready->second);
  _readyStateSkill.erase(ready);
}

// Undoes only a lock. A cdTime below kLockedFrom counts as a real cooldown and keeps running.
void SkillManager::CancelSkillCDForID(int id) {
  SkillData* record = getCDSkillForID(id);
  if (!record || record->cdTime < kLockedFrom) return;
  record->cdTime = 0;
  UpdateLuaLayerSkillCD(id);
}

void SkillManager::UpdateLuaLayerSkillCD(int id) {
  managerScriptHost().dispatchEvent("UPDATE_SKILL_CD", {int32_t{id}});
}

// The order of the checks decides which refusal is reported: common cooldown, missing id, skill
// not ready, then MP. A skill whose replaceId is -1 answers as if it were cooling.
eSkillQueryState SkillManager::userSkillHand(int id, float, float, bool use) {
  if (isDuringCommonCd()) return SQS_INCD;
  if (id == -1) return SQS_NOTARGET;
  const auto ready = _readyStateSkill.find(id);
  if (ready == _readyStateSkill.end() || ready->second->replaceId != -1) return SQS_INCD;
  if (static_cast<float>(ready->second->mp) > currentMp()) return SQS_LESSMP;
  const eSkillQueryState state = id / 100 == 10203 ? SQS_BUFFER : SQS_SUCCESS;
  if (use) useSkill(id, true);
  return state;
}

// MP is tested before the buffer type, so a 10203 skill that is too dear answers SQS_LESSMP. A
// mage's repeat of the last skill gives SQS_SUCCESS2, which bestCandidate treats as second choice.
eSkillQueryState SkillManager::canSkillRun(SkillData* record, float mp, bool ignoreExisting) {
  if (!record) return SQS_NOTARGET;
  const int type = record->id / 100;
  if (static_cast<float>(record->mp) > mp) return SQS_LESSMP;
  if (type == 10203) return SQS_BUFFER;
  if (type == 10304 && !ignoreExisting &&
      (managerRoles().hasHighBuff(record->id) || managerRoles().hasBuff(record->id)))
    return SQS_EXIST;
  if (isMage(_roleType) && record->id == _lastUsedSkillId) return SQS_SUCCESS2;
  return SQS_SUCCESS;
}

// Unlike the shorter overload, this one lets the basic attack through before the MP test and
// refuses types 10303 and 10305 while a pet exists.
eSkillQueryState SkillManager::canSkillRun(SkillData* record, float mp, float, Role*,
                                           bool ignoreExisting) {
  if (!record) return SQS_NOTARGET;
  if (record->id == kBasicAttack) return SQS_SUCCESS;
  const int type = record->id / 100;
  if (static_cast<float>(record->mp) > mp) return SQS_LESSMP;
  if (type == 10203) return SQS_BUFFER;
  if ((type == 10303 || type == 10305) && _petExist) return SQS_EXIST;
  if (type == 10304 && !ignoreExisting &&
      (managerRoles().hasHighBuff(record->id) || managerRoles().hasBuff(record->id)))
    return SQS_EXIST;
  if (isMage(_roleType) && record->id == _lastUsedSkillId) return SQS_SUCCESS2;
  return SQS_SUCCESS;
}

// SQS_SUCCESS2 is not accepted here, so a mage gets false for the skill used last.
bool SkillManager::queryAndUseSkill(int id, bool use) {
  if (isDuringCommonCd()) return false;
  const auto ready = _readyStateSkill.find(id);
  if (ready == _readyStateSkill.end()) return false;
  Role* target = managerRoles().selectedRole();
  const float mp = currentMp();
  SkillData* record = ready->second.get();
  if (!record->activity || record->cdTime > 0) return false;
  const eSkillQueryState state = canSkillRun(record, mp, 0, target, false);
  if (state != SQS_SUCCESS && state != SQS_BUFFER) return false;
  if (use) useSkill(id, true);
  return true;
}

// Splits on the caster. Another role's cast becomes an attack to show; the player's own message
// only settles what the cast left open, such as the lock, the charge or the progress display.
unsigned SkillManager::onSkill(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_skill>(cmd, "NET_SIS_skill");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  Role* caster = roles.findRole(m->dwSrcRoleID);
  const auto me = roles.localPlayerId();
  if (!caster || !me) return 0;
  const int id = static_cast<int>(m->dwSkillID);
  const int type = static_cast<int>(m->dwSkillID / 100);
  const SkillTypeData* row = GetSkillTypeData(id);
  if (m->dwSrcRoleID != *me) {
    if (m->dw_error_code != 0) return 0;
    const float dstX = m->vDstPos[0];
    const float dstY = m->vDstPos[2];
    // Positions that are no numbers count as the far-away case.
    bool finite = true;
    for (float v : {m->vSrcPos[0], m->vSrcPos[1], m->vSrcPos[2], dstX, dstY})
      finite = finite && std::isfinite(v);
    if (!finite) {
      android::log_print(android::LogPriority::Warn, "SkillManager",
                         "NET_SIS_skill: a position is not finite, no attack");
      return 0;
    }
    // Both coordinates must lie below the limit: (-20000, -20000) is dropped, (-20000, 5) is not.
    // A NaN would compare false here and pass, hence the finite test first.
    if (dstX < -10000.0f && dstY < -10000.0f) return 0;
    if (row && row->iSkillTarget == TARGET_Buffer && m->dwSrcRoleID == m->dwTarRoleID) return 0;
    if (row && row->_warriorType == ESWT_Charge) return 0;
    if (type == 10307) return 0;
    roles.findRole(m->dwTarRoleID);
    if (type == 10203) roles.removeBufferID(caster, id);
    RoleCast cast;
    cast.skillId = m->dwSkillID;
    cast.targetId = m->dwTarRoleID;
    cast.skillPoint = {dstX, dstY};
    cast.rolePoint = {m->vSrcPos[0], m->vSrcPos[2]};
    // The middle source component serves as a flag, not a height: zero or more means there is a
    // target.
    cast.bTarget = m->vSrcPos[1] >= 0;
    cast.data = static_cast<int32_t>(m->dwSerial);
    roles.dispatchAttack(caster, cast);
    return 0;
  }
  if (m->dw_error_code != 0) {
    const uint32_t code = m->dw_error_code;
    // The bound keeps 13251 + code within int. Code 5 shows string 13256; code 2 shows no text but
    // still runs the clean-up below.
    if (code != 2 && code <= static_cast<uint32_t>(0x7FFFFFFF - 13251)) {
      const std::string text = StringMgr::getInstance()->getString(13251 + static_cast<int>(code));
      if (!text.empty()) managerChat().DoLuaAddTempMsg(text, 255, 0, 0, 2);
    }
    if (type == 10303 || type == 10305) roles.SetSummonResult(-1);
    if (type == 10302) roles.SetShiDuResult(-1);
    if (row && row->_warriorType == ESWT_Charge) roles.releaseRampage();
    CancelSkillCDForID(id);
    return 0;
  }
  // Runs before the record lookup, so the charge ends properly even when no record is found.
  if (row && row->_warriorType == ESWT_Charge) roles.standAfterCharge(caster);
  SkillData* record = getSkillDataByID(m->dwSkillID);
  if (!record) {
    android::log_write(android::LogPriority::Warn, "SkillManager",
                       "World::onSkill NULL == skillData");
    return 0;
  }
  if (isGatherSkill(id))
    roles.openSkillProgressUI(static_cast<int>(record->readyTime), m->dwSkillID);
  return 0;
}

unsigned SkillManager::onStartSkillCooldown(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_start_skill_cooldwon>(cmd, "NET_SIS_start_skill_cooldwon");
  if (!m || !managerRoles().localPlayerId()) return 0;
  const int id = static_cast<int>(m->skill_id);
  if (!IsSkillInCD(m->skill_id)) ToCDSkill(id);
  SkillData* record = getCDSkillForID(id);
  if (!record) return 0;
  // Milliseconds to seconds, with the fraction kept: 1500 gives 1.5. This also overwrites a lock
  // set by useSkill.
  record->cdTime = static_cast<float>(m->cool_down_tiem / 1000.0);
  if (id != kBasicAttack) UpdateLuaLayerSkillCD(id);
  return 0;
}
