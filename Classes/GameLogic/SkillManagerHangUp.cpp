// Hang-up: the switch and its parameters, the four hang-up slots that the
// automatic-play window fills and that learning a skill fills on its own,
// the mage's and the taoist's choices for one target, several targets and
// being surrounded, and the skill keys kept in "ClientConfig.cfg".
#include <algorithm>
#include <string>

#include "Base/ClientCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"

namespace {

struct Rank {
  int type;
  int rank;
};

template <size_t N>
int rankOf(const Rank (&table)[N], int type) {
  for (const Rank& r : table)
    if (r.type == type) return r.rank;
  return 0;
}

// A higher rank wins; a type not listed has rank 0.
int GetMagicOneTargetSkillPriority(int type) {
  static constexpr Rank kRanks[] = {{10201, 3}, {10212, 2}, {10209, 1}};
  return rankOf(kRanks, type);
}
int GetMultiTargetSkillPriority(int type) {
  static constexpr Rank kRanks[] = {{10204, 2}, {10213, 1}};
  return rankOf(kRanks, type);
}
int GetTaoistOneTargetSkillPriority(int type) {
  static constexpr Rank kRanks[] = {{10301, 1}};
  return rankOf(kRanks, type);
}

// Raises the choice to the type when its rank is higher; 0 clears it.
void raiseChoice(int& choice, int (*priority)(int), int type) {
  // The comparison is strict, so an unlisted type with rank 0 never replaces anything. Learning
  // 10209, 10201 and 10212 in turn ends with 10201.
  if (type == 0)
    choice = 0;
  else if (priority(type) > priority(choice))
    choice = type;
}

bool isWarrior(int roleType) { return roleType == 0 || roleType == 1; }
bool isMage(int roleType) { return roleType == 2 || roleType == 3; }
bool isTaoist(int roleType) { return roleType == 4 || roleType == 5; }

bool between(int type, int low, int high) { return type >= low && type <= high; }

AutoGameSetMgr& switches() { return *AutoGameSetMgr::getInstance(); }

// Relies on the four slot switches having consecutive values, with slot running from 0 to 3.
EAutoGameFnc slotSwitch(int slot) {
  return static_cast<EAutoGameFnc>(EAutoGame_AutoSetkillID + slot);
}

// The automatic-play switches 62 to 67, each naming a skill type.
EAutoGameFnc killData(int n) { return static_cast<EAutoGameFnc>(EAutoGame_AutokillData + n); }

// The learned skill of the type when its kind ("SkillType" 1) may enter
// the slots; null otherwise.
const SkillData* slotKind(SkillManager& book, int type) {
  const SkillData* skill = book.getSkillDataByType(static_cast<unsigned>(type));
  return skill && skill->type == 1 ? skill : nullptr;
}

// Paired practice, a stall, a trade.
bool localPlayerBusy() {
  for (int attribute : {10010, 10011, 10012})
    if (managerRoles().localAttribute(attribute).value_or(0) > 0) return true;
  return false;
}

}  // namespace

// Centre (-1, -1) and radius 0 are the same values a stop restores, so this form starts without a
// centre.
void SkillManager::setHangUp(bool on, int roleTypeId) { setHangUp(on, roleTypeId, {-1, -1}, 0); }

void SkillManager::setHangUp(bool on, int roleTypeId, engine::Vec2 centre, int radius) {
  // A repeated start changes nothing, not even role type, centre or radius; new parameters need a
  // stop first.
  if (on == _bHangUp) return;
  // Only turning on waits for the player to be free: a stop refused here
  // would keep the battle going through a stall, the disconnection and
  // the next world.
  if (on && localPlayerBusy()) return;
  _bHangUp = on;
  ManagerRoles& roles = managerRoles();
  if (!on) {
    _nHangUpRoleTypeID = 0;
    _ptHangUpCenter = {-1, -1};
    _nLenByCenter = 0;
    // The fields above are already reset, so a stop also takes effect when there is no local
    // player; only the rest needs one.
    if (!roles.localPlayer()) return;
    roles.SetPickItemID(0);
    managerScriptHost().LuaHangUpStatus(0);
    roles.ClearSearchAim();
    clearHangUpRunPoint();
  } else {
    // The order matters: the slots are emptied, refilled from the settings, and then copied to the
    // queue, which does not follow later slot changes by itself.
    ClearHangUpSkill();
    UpdateHangUpSkillFrSet();
    UpdateHangUpSkillToQueue();
    _nHangUpRoleTypeID = roleTypeId;
    _ptHangUpCenter = centre;
    _nLenByCenter = radius;
    managerScriptHost().LuaHangUpStatus(1);
    if (roles.localPlayer()) {
      // onSkill sets these results to -1 when such a cast fails; a new start clears the old
      // failure.
      roles.SetSummonResult(0);
      roles.SetShiDuResult(0);
    }
    GroundItemManager* ground = GroundItemManager::getInstance();
    ground->UpdateMyPickItems();
    ground->PickUpCurrentLand();
  }
  managerScriptHost().callFunction("Minimap.DoAutoFightBtnState", {});
}

// 0 marks a free slot, so types of 0 or less are refused. False also means that the type is
// already there or that all four slots are taken.
bool SkillManager::AddHangUpSkill(int type) {
  if (type <= 0 || HaveHangUpSkill(type)) return false;
  for (int& slot : _hangUpSkill)
    if (slot == 0) {
      slot = type;
      return true;
    }
  return false;
}

int SkillManager::GetHangUpSkillSize() const {
  return static_cast<int>(
      std::count_if(std::begin(_hangUpSkill), std::end(_hangUpSkill), [](int s) { return s > 0; }));
}

// Asking for 0 would match a free slot, so callers must pass a real type.
bool SkillManager::HaveHangUpSkill(int type) const {
  return std::find(std::begin(_hangUpSkill), std::end(_hangUpSkill), type) !=
         std::end(_hangUpSkill);
}

// True tells addMagicHangUpSkill that the new type has taken over a place and needs no slot of its
// own.
bool SkillManager::ReplaceHangUpSkill(int oldType, int newType) {
  if (oldType <= 0 || newType <= 0) return false;
  bool replaced = false;
  for (int& slot : _hangUpSkill)
    if (slot == oldType) {
      slot = newType;
      replaced = true;
    }
  return replaced;
}

// Leaves a gap instead of moving the others up: {10201, 10204, 10208, 0} without 10204 is {10201,
// 0, 10208, 0}, and the next added type goes into the gap.
void SkillManager::RemoveHangUpSkill(int type) {
  int* found = std::find(std::begin(_hangUpSkill), std::end(_hangUpSkill), type);
  if (found != std::end(_hangUpSkill)) *found = 0;
}

void SkillManager::ClearHangUpSkill() {
  for (int& slot : _hangUpSkill) slot = 0;
}

// Adds to what is there, so the slots must be cleared first for an exact reload. Zeros and
// duplicates are dropped, which closes gaps: settings 0, 10201, 0, 10208 fill slots 0 and 1.
void SkillManager::UpdateHangUpSkillFrSet() {
  for (int slot = 0; slot < 4; ++slot)
    AddHangUpSkill(switches().GetAutoGameFunEvent(slotSwitch(slot)));
}

// Writes each slot at its own position, gaps included. The general switch is turned on if any slot
// is filled, but is not turned off when all are empty.
void SkillManager::UpdateHangUpSkillToSet() {
  for (int slot = 0; slot < 4; ++slot)
    switches().SetAutoGameFunEvent(slotSwitch(slot), std::max(_hangUpSkill[slot], 0));
  if (GetHangUpSkillSize() > 0) switches().SetAutoGameFunEvent(EAutoGame_AutoOpenUseSkill, 1);
}

// Rebuilds the queue from nothing. Type 10302 goes in twice in a row, and free slots go in as 0:
// {10301, 10302, 0, 0} becomes 10301, 10302, 10302, 0, 0.
void SkillManager::UpdateHangUpSkillToQueue() {
  _queueHangUpSkill = {};
  for (int type : _hangUpSkill) {
    _queueHangUpSkill.push(type);
    if (type == 10302) _queueHangUpSkill.push(type);
  }
}

// Decides what enters a slot without being asked, and is stricter than IsHangUpSkill: for a
// taoist, 10314 fails here unless it is a charge, but passes there. Of 10303 to 10315 only 10306
// passes by its type.
bool SkillManager::IsAutoAddHangUpSkill(int type) {
  const SkillData* skill = slotKind(*this, type);
  if (!skill) return false;
  const bool charge = skill->warriorType == ESWT_Charge;
  if (isWarrior(_roleType)) return type == 10102 || type == 10103 || charge;
  if (isMage(_roleType))
    return charge || !(type == 10203 || type == 10207 || type == 10210 || type == 10211);
  if (isTaoist(_roleType))
    return charge || !(between(type, 10303, 10305) || between(type, 10307, 10315));
  return charge;
}

// For a taoist the list applies only within 10303 to 10313; types outside that range pass.
bool SkillManager::IsHangUpSkill(int type) {
  const SkillData* skill = slotKind(*this, type);
  if (!skill) return false;
  if (isWarrior(_roleType)) return type != 10101 && type != 10108;
  if (isMage(_roleType)) return true;
  if (isTaoist(_roleType)) {
    if (!between(type, 10303, 10313)) return true;
    return type == 10306 || type == 10307 || type == 10308 || type == 10310 || type == 10311;
  }
  return false;
}

// The class step comes first and returns true when it has settled the matter; otherwise the
// general rule applies. Warriors go straight to the general rule.
void SkillManager::AutoAddHangUpSkill(int type) {
  if (type == 1 || !slotKind(*this, type) || _roleType > 5) return;
  if (isMage(_roleType) && addMagicHangUpSkill(type)) return;
  if (isTaoist(_roleType) && addTaoistHangUpSkill(type)) return;
  addGenericHangUpSkill(type);
}

void SkillManager::addGenericHangUpSkill(int type) {
  if (GetHangUpSkillSize() == 4 || !IsAutoAddHangUpSkill(type)) return;
  if (getSkillId(static_cast<unsigned>(type)) >= 100) AddHangUpSkill(type);
}

// The four types in the table go to their own switches, not to a slot, and true keeps them out of
// the general step. 10301 becomes the one-target choice and still returns false, so it can take a
// slot as well.
bool SkillManager::addTaoistHangUpSkill(int type) {
  struct ToSwitch {
    int type;
    EAutoGameFnc fn;
  };
  static const ToSwitch kSwitched[] = {
      {10303, killData(0)}, {10304, killData(4)}, {10305, killData(1)}, {10312, killData(5)}};
  for (const ToSwitch& s : kSwitched)
    if (s.type == type) {
      switches().SetAutoGameFunEvent(EAutoGame_AutoOpenUseItem, 1);
      switches().SetAutoGameFunEvent(s.fn, type);
      return true;
    }
  if (type == 10301) SetTaoistOneTargetSkill(type);
  return false;
}

// The choices for one target, several targets and being surrounded are updated first, so they do
// not depend on whether the skill gets a slot.
bool SkillManager::addMagicHangUpSkill(int type) {
  if (type == 10201 || type == 10209 || type == 10212) SetMagicOneTargetSkill(type);
  if (type == 10204 || type == 10213) SetMagicMultiTargetSkill(type);
  if (type == 10214) SetMagicSurroundedByTargetSkill(type);
  if (type == 10203) {
    switches().SetAutoGameFunEvent(EAutoGame_AutoOpenUseItem, 1);
    switches().SetAutoGameFunEvent(killData(3), type);
    return true;
  }
  // A stronger skill of a kind takes the weaker one's slots; a weaker one
  // learned later stays out of them.
  switch (type) {
    case 10201:
      // The second replacement is tried only if the first found nothing, so one call replaces
      // 10209 or 10212, not both.
      if (ReplaceHangUpSkill(10209, type) || ReplaceHangUpSkill(10212, type)) return true;
      break;
    case 10212:
      if (ReplaceHangUpSkill(10209, type) || HaveHangUpSkill(10201)) return true;
      break;
    case 10209:
      if (HaveHangUpSkill(10201) || HaveHangUpSkill(10212)) return true;
      break;
    case 10204:
      if (ReplaceHangUpSkill(10214, type)) return true;
      break;
    case 10208:
      if (ReplaceHangUpSkill(10213, type)) return true;
      break;
    case 10213:
      if (HaveHangUpSkill(10208)) return true;
      break;
    case 10214:
      if (HaveHangUpSkill(10204)) return true;
      break;
    // Types without a rival go on to addGenericHangUpSkill.
    default:
      return false;
  }
  // Reached when no rival holds a slot. The result is true even if all slots are full, so the
  // general rule is not tried afterwards.
  AddHangUpSkill(type);
  return true;
}

void SkillManager::SetMagicOneTargetSkill(int type) {
  raiseChoice(m_iMagicOneTargetTypeSkill, GetMagicOneTargetSkillPriority, type);
}

void SkillManager::SetMagicMultiTargetSkill(int type) {
  raiseChoice(m_iMagicMultiTargetTypeSkill, GetMultiTargetSkillPriority, type);
}

void SkillManager::SetTaoistOneTargetSkill(int type) {
  raiseChoice(m_iTaoistOneTargetTypeSkill, GetTaoistOneTargetSkillPriority, type);
}

// Keys belong to the type, so all levels share one: 1020101 and 1020102 both look up 10201. 0
// means no key.
int SkillManager::GetSkillKey(int id) const {
  const auto found = m_mapSkillKey.find(id / 100);
  return found == m_mapSkillKey.end() ? 0 : found->second;
}

// The map is updated in any case; the configuration only when keySection gives a section.
void SkillManager::storeKey(int type, int key) {
  m_mapSkillKey[type] = key;
  if (const auto section = keySection())
    cfg().setInt64(*section, "SkillKey_" + std::to_string(type), key);
}

void SkillManager::UpdateKeySkill(int id, int key) {
  const int type = id / 100;
  if (key > 0) {
    // Frees the key from another type first, so that GetKeySkill finds one owner. Moving key 3
    // from 10201 to 10208 stores 0 for 10201, then 3 for 10208.
    const SkillData* holder = findFirst(
        [&](const SkillData& s) { return s.id / 100 != type && GetSkillKey(s.id) == key; });
    if (holder) storeKey(holder->id / 100, 0);
  }
  storeKey(type, key);
}

int SkillManager::GetKeySkill(int key) {
  // Skills without a key report 0, so a search for 0 would return one of them.
  if (key < 1) return 0;
  const SkillData* skill = findFirst([&](const SkillData& s) { return GetSkillKey(s.id) == key; });
  return skill ? skill->id : 0;
}
