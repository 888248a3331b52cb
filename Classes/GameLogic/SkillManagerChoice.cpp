// The choice of a skill for an attack: the tiles around the player that
// the warrior's special attacks look at, the best-candidate rule every
// chooser shares, and the class rules of automatic fighting.
#include <chrono>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/SvrConfigMsg.h"
#include "platform/android/Log.h"

namespace {

constexpr int kSlaying = 10101;
constexpr int kHalfMoon = 10102;
constexpr int kThrust = 10103;
constexpr int kFlameBlade = 10104;
constexpr int kPoison = 10302;
constexpr int kInvisible = 10310;

// Any nonzero answer for the tile counts, whatever kind of role stands there.
bool occupied(const CCMapPoint& tile) { return managerRoles().PointRoleForMap(tile) != 0; }

bool switchOn(EAutoGameFnc fn) {
  return AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(fn) != 0;
}

bool slayingFires(int id) {
  return SvrConfigMsg::getInstance()->useSlaying(static_cast<unsigned>(id));
}

CCMapPoint plus(const CCMapPoint& p, const CCMapPoint& d, int times = 1) {
  return {p._X + d._X * times, p._Y + d._Y * times};
}

// What a refusal counts as when it lowers the reported state.
eSkillQueryState reported(eSkillQueryState state) {
  if (state == SQS_EXIST) return SQS_INCD;
  return state;
}

}  // namespace

// Directions go round in eighths from 0 at (0, 1), so d and d + 4 are opposite: 1 is (-1, 1) and 5
// is (1, -1). A bad d is logged and gives no offset, which makes the callers test the starting
// tile itself.
CCMapPoint SkillManager::dirOffset(int d) {
  static const CCMapPoint kOffsets[8] = {{0, 1},  {-1, 1}, {-1, 0}, {-1, -1},
                                         {0, -1}, {1, -1}, {1, 0},  {1, 1}};
  if (d >= 0 && d < 8) return kOffsets[d];
  android::log_print(android::LogPriority::Error, "SkillManager", "assert %s %s %d", __FILE__,
                     "dirOffset", __LINE__);
  return {0, 0};
}

bool SkillManager::GetSlayingForDir(const CCMapPoint& p, int d) const {
  return occupied(plus(p, dirOffset(d)));
}

// Looks at the tile next to p and yields only 0 or 1. The warrior's charge depends on it.
int SkillManager::GetNumToThrust(const CCMapPoint& p, int d) const {
  return occupied(plus(p, dirOffset(d))) ? 1 : 0;
}

// Looks two tiles ahead, ignoring the one between: from (5, 5) with d = 1 it tests (3, 7).
bool SkillManager::GetThrustForDir(const CCMapPoint& p, int d) const {
  return occupied(plus(p, dirOffset(d), 2));
}

// Counts the target's tile t plus its two flanks, 0 to 3, and 0 whenever t itself is empty.
// Choosers ask for at least 2, so the arc must hit a second role.
int SkillManager::GetNumToHalfMoon(const CCMapPoint& t, int d) const {
  if (!occupied(t)) return 0;
  CCMapPoint a = t;
  CCMapPoint b = t;
  switch (d) {
    case 0:
    case 4:
      a = {t._X - 1, t._Y};
      b = {t._X + 1, t._Y};
      break;
    case 2:
    case 6:
      a = {t._X, t._Y - 1};
      b = {t._X, t._Y + 1};
      break;
    // For a diagonal the flanks are the two tiles that touch both target and attacker. With d = 1
    // and t = (4, 6) the attacker stands at (5, 5), and the flanks are (4, 5) and (5, 6).
    case 1:
      a = {t._X, t._Y - 1};
      b = {t._X + 1, t._Y};
      break;
    case 3:
      a = {t._X, t._Y + 1};
      b = {t._X + 1, t._Y};
      break;
    case 5:
      a = {t._X - 1, t._Y};
      b = {t._X, t._Y + 1};
      break;
    case 7:
      a = {t._X - 1, t._Y};
      b = {t._X, t._Y - 1};
      break;
    default:
      break;
  }
  return 1 + (occupied(a) ? 1 : 0) + (occupied(b) ? 1 : 0);
}

// A lower priority number wins, and on a tie the later one in map order: of 5, 3, 3 the second 3
// is returned. take filters without touching the state, while check may lower it; state may be
// null. Gather skills are never candidates.
SkillData* SkillManager::bestCandidate(const std::function<bool(SkillData&)>& take,
                                       const std::function<eSkillQueryState(SkillData*)>& check,
                                       eSkillQueryState* state) {
  SkillData* best = nullptr;
  for (const auto& [id, owned] : _readyStateSkill) {
    SkillData* record = owned.get();
    if (isGatherSkill(id) || !take(*record)) continue;
    const eSkillQueryState answer = check(record);
    if (answer == SQS_SUCCESS || answer == SQS_BUFFER) {
      if (!best || record->priority <= best->priority) best = record;
      continue;
    }
    // The mage's last skill, provisionally best until a candidate of lower
    // or equal priority comes.
    if (answer == SQS_SUCCESS2 && !best) {
      best = record;
      continue;
    }
    // Keeps the lowest enum value among the refusals. A repeated mage skill met after a best was
    // found also lands here, but chooseForSelected overwrites the state whenever there is a best.
    if (state && reported(answer) < *state) *state = reported(answer);
  }
  return best;
}

// On -1 the state holds the lowest refusal, or the caller's starting value if nothing lowered it.
// On success the check is asked again for the winner, because bestCandidate does not record its
// answer.
int SkillManager::chooseForSelected(const std::function<bool(SkillData&)>& take,
                                    eSkillQueryState* state, bool use) {
  Role* target = managerRoles().selectedRole();
  const float mp = currentMp();
  auto check = [&](SkillData* s) { return canSkillRun(s, mp, 0, target, false); };
  SkillData* best = bestCandidate(take, check, state);
  if (!best) return -1;
  if (state) {
    const eSkillQueryState answer = check(best);
    *state = answer == SQS_SUCCESS2 ? SQS_SUCCESS : answer == SQS_EXIST ? SQS_INCD : answer;
  }
  const int id = best->id;
  if (use) useSkill(id, true);
  return id;
}

// The counts come from the caller, so the tiles are not looked at here. The state starts at
// SQS_NOTARGET and a refusal replaces it only with a lower value.
int SkillManager::querySkill(eSkillQueryState& state, int slaying, int halfMoonCount, int thrust,
                             bool use, int allowFlameBlade) {
  state = SQS_NOTARGET;
  if (isDuringCommonCd() || _readyStateSkill.empty()) {
    state = SQS_INCD;
    return -1;
  }
  const bool sordSwitch = switchOn(EAutoGame_SordSkill);
  auto take = [&](SkillData& s) {
    if (!s.activity) return false;
    const int type = s.id / 100;
    // A skill with replaceId -1 is decided entirely here: only the flame blade may pass, and only
    // if the caller allows it.
    if (s.replaceId == -1) return allowFlameBlade != 0 && type == kFlameBlade;
    if (type == kHalfMoon && halfMoonCount < 2) return false;
    // With the switch on, thrust is a candidate even when nobody stands on the far tile.
    if (type == kThrust && !sordSwitch && thrust == 0) return false;
    if (type == kSlaying) return slaying != 0 && slayingFires(s.id);
    return true;
  };
  return chooseForSelected(take, &state, use);
}

// Does not wait for the common cooldown. Ids of this type are exempt in useSkill, so the skill
// stays ready afterwards and starts no common cooldown either.
int SkillManager::UseThrust(Role*, eSkillQueryState& state) {
  state = SQS_NOTARGET;
  if (_readyStateSkill.empty()) {
    state = SQS_INCD;
    return -1;
  }
  auto take = [](SkillData& s) { return s.activity && s.replaceId != -1 && s.id / 100 == kThrust; };
  return chooseForSelected(take, &state, true);
}

// Only the warrior branch may write warriorType. "Nothing found" differs by class: the warrior
// falls back to the basic attack, or 0 when target or player is missing, while mage and taoist
// give -1.
int SkillManager::queryAutoSkill(Role* target, ESkillWarriorType& warriorType) {
  const auto start = std::chrono::steady_clock::now();
  int id = kBasicAttack;
  switch (_roleType) {
    case 0:
    case 1:
      id = queryAutoSkillWarrior(target, warriorType);
      break;
    case 2:
    case 3:
      id = queryAutoSkillMagic();
      break;
    case 4:
    case 5:
      id = queryAutoSkillTaoist();
      break;
    default:
      break;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  if (ms >= 21)
    android::log_print(android::LogPriority::Warn, "SkillManager", "queryAutoSkill[%d]",
                       static_cast<int>(ms));
  return id;
}

// Measures the tiles first: d points from the player to the target and may differ from the way the
// player faces. warriorType is written only when a skill wins, not for the basic attack.
int SkillManager::queryAutoSkillWarrior(Role* target, ESkillWarriorType& warriorType) {
  ManagerRoles& roles = managerRoles();
  const auto me = roles.localPlayer();
  const auto aim = roles.roleFacts(target);
  if (!aim || !me) return 0;
  const engine::Vec2 centre = managerMap().getStandardMap(aim->position);
  const int d = roles.dirForPoint(centre - me->position);
  const int facing = me->dir;
  const int near = GetNumToThrust(me->tile, d);
  const bool far = GetThrustForDir(me->tile, d);
  const int arc = GetNumToHalfMoon(aim->tile, d);
  if (isDuringCommonCd() || _readyStateSkill.empty()) return kBasicAttack;
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  const bool sordSwitch = switchOn(EAutoGame_SordSkill);
  const bool rampage = switchOn(EAutoGame_AutoSkill_Rampage);
  auto take = [&](SkillData& s) {
    if (!s.activity) return false;
    const int type = s.id / 100;
    const bool charge = s.warriorType == ESWT_Charge;
    // Skills with replaceId -1 need their own automatic switch, and a charge among them needs the
    // rampage switch too.
    if (s.replaceId == -1 && (!settings->IsAutoSkill(type) || (charge && !rampage))) return false;
    if (type == kHalfMoon && arc < 2) return false;
    if (type == kThrust && !sordSwitch && !far) return false;
    // A charge needs the player already turned towards the target and a role on the very next
    // tile.
    if (charge && (d != facing || near == 0)) return false;
    if (type == kSlaying) return slayingFires(s.id);
    return true;
  };
  const float mp = currentMp();
  // The bool argument selects the short overload, so no pet check applies and the basic attack has
  // to meet its MP cost.
  auto check = [&](SkillData* s) { return canSkillRun(s, mp, false); };
  SkillData* best = bestCandidate(take, check, nullptr);
  if (!best) return kBasicAttack;
  warriorType = best->warriorType;
  return best->id;
}

// Through SQS_SUCCESS2 the last skill is repeated only if no other usable one has a lower or equal
// priority number.
int SkillManager::queryAutoSkillMagic() {
  if (isDuringCommonCd() || _readyStateSkill.empty()) return -1;
  auto take = [](SkillData& s) { return s.activity && s.replaceId != -1; };
  const float mp = currentMp();
  auto check = [&](SkillData* s) { return canSkillRun(s, mp, false); };
  SkillData* best = bestCandidate(take, check, nullptr);
  return best ? best->id : -1;
}

int SkillManager::queryAutoSkillTaoist() {
  if (isDuringCommonCd() || _readyStateSkill.empty()) return -1;
  const bool poison = switchOn(EAutoGame_AutoSkill_DualPoison);
  const bool invisible = switchOn(EAutoGame_AutoSkill_YinShen);
  auto take = [&](SkillData& s) {
    if (!s.activity) return false;
    // Skills with replaceId -1 are left out, except poison and invisibility when their switches
    // are on.
    if (s.replaceId != -1) return true;
    const int type = s.id / 100;
    return (type == kPoison && poison) || (type == kInvisible && invisible);
  };
  const float mp = currentMp();
  auto check = [&](SkillData* s) { return canSkillRun(s, mp, false); };
  SkillData* best = bestCandidate(take, check, nullptr);
  return best ? best->id : -1;
}

// Casts at once. No state is asked for, so -1 is the only sign that nothing was cast.
int SkillManager::useSkillFlameblade() {
  if (isDuringCommonCd() || _readyStateSkill.empty()) return -1;
  auto take = [](SkillData& s) { return s.id / 100 == kFlameBlade; };
  return chooseForSelected(take, nullptr, true);
}

// The first ready record of the type decides. A skill that is cooling is not in this map and
// answers false.
bool SkillManager::IsReadySkill(int type) const {
  for (const auto& [id, record] : _readyStateSkill)
    if (id / 100 == type) return record->activity;
  return false;
}
