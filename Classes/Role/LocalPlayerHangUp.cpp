// The automatic battle: while it is switched on, each free frame of the
// run step fetches the player's loot, keeps the protective buffs up and
// chooses the next monster, which the attack approach then fights. Its
// state between frames is the held monster and its search point, the held
// loot item, the pick list's refresh count and the pause on the client
// clock. Two held targets are weighed by a path comparison on the
// path-search thread; while it runs (-1) the held one stays.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Base/ItemDefine.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "Role/LocalPlayer.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr int kGuardianShield = 30012;
constexpr int kMagicShield = 10203;
constexpr int kSummons[] = {10305, 10303};
constexpr int kGhostShield = 10304;
constexpr int kHolyBattlegear = 10312;
constexpr int kHeal = 10308;
constexpr unsigned long kCastPause = 2000;   // ms
constexpr float kShieldLift = 60;            // px above the player
constexpr float kSelectReach = 10;           // tiles
constexpr uint32_t kNoTarget = 0xFFFFFFFF;   // -1 on the wire
constexpr uint32_t kMonsterReach = 1000;     // px round the player
constexpr uint32_t kNearMonsterReach = 500;  // px, the older search
constexpr uint32_t kStuckMillis = 3000;

SkillManager* skills() { return SkillManager::getInstance(); }
AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
GroundItemManager* ground() { return GroundItemManager::getInstance(); }
RoleManager* roles() { return RoleManager::getInstance(); }

int64_t clockNow() { return roleWorld().getClientTime(); }

CCMapPoint tileOf(const engine::Vec2& point) { return playerMap().getTitleForMap(point); }

// ClearSearchAim stores (-1,-1) for no point, while (0,0) counts as a real one.
bool hasPoint(const engine::Vec2& point) { return point.x >= 0 && point.y >= 0; }

float tileDistance(const CCMapPoint& a, const CCMapPoint& b) {
  const float dx = static_cast<float>(a._X - b._X);
  const float dy = static_cast<float>(a._Y - b._Y);
  return std::sqrt(dx * dx + dy * dy);
}

// The position is a copy taken now. An ulID of 0 means that no item is held, which the loot step
// tests.
LocalPlayer::AimInfo itemAim(const GroundItem& item) {
  LocalPlayer::AimInfo aim;
  aim.ulTypeID = item._typeId;
  aim.ulID = static_cast<unsigned long>(item._nSerialID);
  aim.x = item.getPosition().x;
  aim.y = item.getPosition().y;
  return aim;
}

// An empty pick list spends one of the refreshes still due; none left
// makes the count idle (-1).
void spendRefresh(int& due) {
  if (due > 0) {
    ground()->UpdateMyPickItems();
    --due;
  } else if (due == 0) {
    due = -1;
  }
}

// A free tile round the player and a free slot in the bag.
bool roomToPick(const LocalPlayer& player) {
  CCMapPoint round = player.getMapTitlePoint();
  return playerMap().getRoundFree(round) &&
         PackageManager::getInstance()->getBlankSpace(EICT_Bag) >= 0;
}

// The percentage of HP left, whole; a role without a maximum counts as
// whole, as the low-HP tip counts it, and more than the maximum as 100.
int hpPercent(Role& role) {
  const int64_t hp = role.getAttribute(ERA_HP);
  const int64_t maxHp = role.getAttribute(ERA_MaxHP);
  if (maxHp <= 0 || hp >= maxHp) return 100;
  // Rounded down: 299 of 300 HP gives 99 and 1 of 300 gives 0, so less than full HP does not show
  // as 100.
  return static_cast<int>(static_cast<float>(hp) / static_cast<float>(maxHp) * 100);
}

void shake(int skillId) {
  const SkillEffectInfo info =
      SkillAnimManager::getInstance()->getSkillInfoFromDB(static_cast<unsigned>(skillId));
  // The shake needs both a wait and a duration of at least 1; otherwise the skill's row is not
  // even looked up.
  if (info.nShakeWait < 1 || info.nShakeTime < 1) return;
  if (const SkillTypeData* row = skills()->GetSkillTypeData(skillId))
    roleMap().playShake(info.nShakeWait, info.nShakeTime, row->_shakeX, row->_shakeY);
}

// The cast's action (magic or attack, by the skill's row) for its action
// time, then back to standing.
void playCastAction(LocalPlayer& player, int skillId) {
  const SkillTypeData* row = skills()->GetSkillTypeData(skillId);
  if (!row) return;
  engine::Node* node = player.getNode();
  // Also removes the pending stand-back of an earlier cast, which would cut this action short.
  if (node) node->stopAllActions();
  const eRoleAct act = row->_skillkind != 0 ? RA_MAGIC : RA_ATTACK;
  player.setRoleAct(act);
  const float time = player.getActionTime(act);
  player.doPlayAnimal(act, time, false);
  if (!node) return;
  // The callback keeps a reference to the player, so the player must outlive the action on its
  // node.
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(time),
                               engine::CallFunc::create([&player] { player.callStandBack(); })));
}

// A skill the player casts on itself (or a point by itself): booked, told
// to the server, shown, and played unless it summons.
void selfCast(LocalPlayer& player, const SkillData& skill, uint32_t targetId,
              const engine::Vec2& point, bool playAction) {
  skills()->userSkillHand(skill.id, point.x, point.y, true);
  player.SendMsgAttackToRole(skill.id, targetId, point);
  // The effect is shown on the player whatever targetId went to the server, be it 0 or kNoTarget.
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(skill.id), player._id, player._id,
                                            point.x, point.y, false, 1.0f, true);
  shake(skill.id);
  if (playAction) playCastAction(player, skill.id);
}

// The usable learned skill of the type: active and not cooling down.
SkillData* readySkill(int type) {
  SkillData* skill = skills()->getSkillDataByType(type);
  return skill && skill->activity && skill->cdTime <= 0 ? skill : nullptr;
}

// A protective buff kept up by its own switch. The taoist's ones hold the
// battle for a while whether or not they go out, and are cast above the
// player on the player.
bool castShield(LocalPlayer& player, int type, EAutoGameFnc setting, bool taoist) {
  // Returns true only when the cast went out, which lets DoHangUpProtectAutoTaoist go on to the
  // next buff. A setting of 0 is off, and a buff of the type that is still running prevents a new
  // cast.
  if (settings()->GetAutoGameFunEvent(setting) == 0) return false;
  if (!skills()->getSkillDataByType(type) || player.hasTypeBuff(type)) return false;
  SkillData* skill = readySkill(type);
  if (!skill) return false;
  engine::Vec2 point = player.getPosition();
  uint32_t target = 0;
  if (taoist) {
    if (skill->id == 0) return false;
    // For the next 2000 ms ToHangUp returns before it reaches loot, buffs and battle.
    player.SetAutoWaitTime(kCastPause);
    if (skills()->IsSkillInCD(static_cast<unsigned>(skill->id))) return false;
    player.playMagicAni();
    point.y += kShieldLift;
    target = player._id;
  }
  selfCast(player, *skill, target, point, true);
  return true;
}

// Returns true when healing is due, even if the skill is not ready and nothing is cast. False
// means switched off, enough HP or no such skill.
bool heal(LocalPlayer& player, Role& healed, EAutoGameFnc setting) {
  const int wanted = settings()->GetAutoGameFunEvent(setting);
  // The setting is the percentage below which to heal: at 70, a role with 69 is healed and one
  // with 70 is not.
  if (wanted < 1 || hpPercent(healed) >= wanted) return false;
  if (skills()->isDuringCommonCd() || !skills()->IsReadySkill(kHeal)) return true;
  const SkillData* skill = skills()->getSkillDataByType(kHeal);
  if (!skill) return false;
  const engine::Vec2 point = healed.getPosition();
  player.playMagicAni();
  player.SendMsgAttackToRole(skill->id, player._id, point);
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(skill->id), player._id,
                                            healed._id, point.x, point.y, false, 1.0f, true);
  return true;
}

// Covers the states before, during and on the receiving end of a charge. Without a state machine
// the answer is no.
bool inCollide(const LocalPlayer& player) {
  const State<Role>* now =
      player.getStateMachine() ? player.getStateMachine()->CurrentState() : nullptr;
  return now &&
         (now == RoleStateBeforeCollide::getInstance() || now == RoleStateCollide::getInstance() ||
          now == RoleStateBeCollide::getInstance());
}

// Skills cast on the player's own place whatever the target.
bool castOnSelf(int skillId) {
  for (int type : {10312, 10304, 10311, 10310, 10308, 10315})
    if (SkillManager::isSkill(type, skillId)) return true;
  return false;
}

}  // namespace

// The decision step ----------------------------------------------------------

bool LocalPlayer::ToHangUp(float dt) {
  // True tells the caller that the frame is used up, by the pause or by loot. False lets it go on,
  // also after DoHangUpBattle has chosen a monster to fight.
  if (!skills()->getHangUp()) return false;
  if (isDead()) {
    // Death switches the automatic battle off for good, so it does not resume by itself once the
    // player lives again.
    skills()->setHangUp(false, 0);
    roles()->setSelectedRole(0);
    return false;
  }
  if (!IsAutoTimeOut()) return true;
  // Loot comes first: while an item is being fetched, no buff is cast and no monster chosen.
  if (DoHangUpRunToPickItemsAim(dt)) return true;
  DoHangUpProtectAutoSkill();
  DoHangUpBattle();
  return false;
}

// Counts from now and replaces a pause still running; two pauses do not add up.
void LocalPlayer::SetAutoWaitTime(unsigned long ms) {
  m_autoWaitTime = ms;
  m_autoLastTime = static_cast<unsigned long>(clockNow());
}

bool LocalPlayer::IsAutoTimeOut() const {
  // A pause of 2000 set at 10000 ends at 12000 exactly, since the comparison includes the end.
  return static_cast<uint64_t>(clockNow()) >=
         static_cast<uint64_t>(m_autoLastTime) + static_cast<uint64_t>(m_autoWaitTime);
}

// Loot --------------------------------------------------------------------------

bool LocalPlayer::DoHangUpRunToPickItemsAim(float dt) {
  // Without a free tile, a bag slot or weight to spare, the loot is left and the frame goes on to
  // buffs and battle. A held item stays held meanwhile.
  if (!roomToPick(*this) || PackageManager::getInstance()->ResidueWeightInPackage() < 1)
    return false;
  GroundItem* nearest = ground()->GetFirstMyPickItem();
  if (_AimPickInfo.ulID == 0) {
    if (!nearest) {
      spendRefresh(_iPickEndUpdate);
      return false;
    }
    _AimPickInfo = itemAim(*nearest);
    if (_AimPickInfo.ulID == 0) return true;
  } else if (nearest && static_cast<unsigned long>(nearest->_nSerialID) != _AimPickInfo.ulID) {
    const int better = playerMap().ThreadCompareTilePath(
        getMapTitlePoint(), tileOf({_AimPickInfo.x, _AimPickInfo.y}),
        tileOf(nearest->getPosition()), _id, _AimPickInfo.ulID,
        static_cast<unsigned long>(nearest->_nSerialID));
    if (better == -2) {
      _AimPickInfo = {};
      return true;
    }
    if (better == 2) _AimPickInfo = itemAim(*nearest);
  }
  if (settings()->IsAutoItemTakeUp(static_cast<unsigned>(_AimPickInfo.ulTypeID))) {
    RunToPickItemAim(dt);
  } else {
    // The settings do not want this item. It is let go and the list rebuilt, or the same entry
    // would be held again next frame.
    _AimPickInfo = {};
    ground()->UpdateMyPickItems();
  }
  return true;
}

// Makes one step towards the held item and reports true as long as there was one to deal with,
// even if it has just been given up.
bool LocalPlayer::RunToPickItemAim(float) {
  if (isDead()) {
    roles()->setSelectedRole(0);
    return false;
  }
  if (_AimPickInfo.ulID == 0) return false;
  const auto serial = static_cast<int64_t>(_AimPickInfo.ulID);
  const engine::Vec2 point{_AimPickInfo.x, _AimPickInfo.y};
  const CCMapPoint tile = tileOf(point);
  if (tile != getMapTitlePoint()) {
    if (playerMap().isBlock(tile._X, tile._Y, false)) {
      ground()->removeMyPickItem(serial);
      _AimPickInfo = {};
      // Wakes the idle count for one more refresh: -1 becomes 1, spendRefresh updates the list and
      // leaves 0, and the next empty list sets -1 again.
      if (_iPickEndUpdate == -1) _iPickEndUpdate = 1;
    } else if (RunToPoint(point, 1) < 0) {
      // RunToPoint failed, so the item leaves the list as well; otherwise the next frame would
      // choose it again.
      ground()->removeMyPickItem(serial);
      _AimPickInfo = {};
    }
  } else if (!ground()->searchMyItem(serial)) {
    _AimPickInfo = {};
  }
  return true;
}

void LocalPlayer::SetPickItemID(int64_t serial) {
  _iPickSeriallID = serial;
  if (serial == 0) {
    _AimPickInfo = {};
    return;
  }
  // A serial that is not in the list changes _iPickSeriallID alone; the item held for the loot
  // step stays as it was.
  if (const GroundItem* item = ground()->searchMyItem(serial)) _AimPickInfo = itemAim(*item);
}

void LocalPlayer::PickAim(const engine::Vec2& point, int64_t serial, unsigned typeId) {
  _ptPickAim = point;
  _iPickSeriallID = serial;
  _iPickTypeId = typeId;
  _bPickAim = true;
}

// The single-item pick flow: the first form refreshes an empty list at
// once, the second spends the refresh count as the loot step does.
bool LocalPlayer::DoHangUpPickItems() {
  if (!roomToPick(*this)) return false;
  if (_iPickSeriallID == 0) {
    GroundItem* item = ground()->GetFirstMyPickItem();
    if (!item) {
      ground()->UpdateMyPickItems();
      return false;
    }
    _iPickSeriallID = item->_nSerialID;
  }
  if (!ground()->IsAutoPickItem(_iPickSeriallID) || !ground()->IsToPickItem(_iPickSeriallID)) {
    _iPickSeriallID = 0;
    return false;
  }
  return RunToPickAim(0);
}

bool LocalPlayer::DoHangUpRunToPickItems(float dt) {
  if (!roomToPick(*this)) return false;
  if (_iPickSeriallID == 0) {
    GroundItem* item = ground()->GetFirstMyPickItem();
    if (!item) {
      spendRefresh(_iPickEndUpdate);
      return false;
    }
    _iPickSeriallID = item->_nSerialID;
  }
  if (!ground()->IsAutoPickItem(_iPickSeriallID)) {
    _iPickSeriallID = 0;
    return false;
  }
  return RunToPickAim(dt);
}

bool LocalPlayer::RunToPickAim(float) {
  // The item is looked up anew on each call, as it may have gone since the last one. A miss
  // rebuilds the list and frees the serial for another choice.
  const GroundItem* item = ground()->searchPickItem(_iPickSeriallID);
  if (!item) {
    ground()->UpdateMyPickItems();
    _iPickSeriallID = 0;
    return false;
  }
  const CCMapPoint tile = tileOf(item->getPosition());
  // Already on the tile: nothing to run, and the serial stays held.
  if (tile == getMapTitlePoint()) return true;
  if (playerMap().isBlock(tile._X, tile._Y, false)) {
    ground()->removeMyPickItem(_iPickSeriallID);
    _iPickSeriallID = 0;
    if (_iPickEndUpdate == -1) _iPickEndUpdate = 1;
    return false;
  }
  if (RunToPoint(item->getPosition(), 1) < 0) _iPickSeriallID = 0;
  return true;
}

// Protection --------------------------------------------------------------------

bool LocalPlayer::hasTypeBuff(int type) const {
  for (int buff : _buffersId)
    if (buff / 100 == type) return true;
  return false;
}

bool LocalPlayer::DoHangUpGuardianShield() {
  return castShield(*this, kGuardianShield, EAutoGame_AutoSkill_GuardianShield, false);
}

bool LocalPlayer::DoHangUpMagicShield() {
  return isMagic() && castShield(*this, kMagicShield, EAutoGame_AutoSkill_HuDun, false);
}

bool LocalPlayer::DoHangUpTaoistGhostShield() {
  return castShield(*this, kGhostShield, EAutoGame_AutoSkill_SpectralArmor, true);
}

bool LocalPlayer::DoHangUpTaoistHolyBattlegear() {
  return castShield(*this, kHolyBattlegear, EAutoGame_AutoSkill_HolyArmor, true);
}

bool LocalPlayer::DoHangUpTaoistSummon() {
  // One summoned pet at a time: as long as there is one, no summons is cast.
  if (getPetBySummon() != 0) return false;
  SkillData* chosen = nullptr;
  // The order of kSummons is the preference: 10303 is taken only when 10305 is switched off, not
  // learned, inactive or cooling down.
  for (int type : kSummons) {
    if (!settings()->GetAutoFightAutoSkillIDEx(type)) continue;
    SkillData* skill = readySkill(type);
    if (skill && skill->id != 0) {
      chosen = skill;
      break;
    }
  }
  if (!chosen) return false;
  // The pause starts even if the cooldown check below stops the cast, as with the taoist's
  // shields.
  SetAutoWaitTime(kCastPause);
  if (skills()->IsSkillInCD(static_cast<unsigned>(chosen->id))) return false;
  playMagicAni();
  // The action is not played by selfCast, because playMagicAni has already started it.
  selfCast(*this, *chosen, kNoTarget, getPosition(), false);
  return true;
}

bool LocalPlayer::DoHangUpTaoistZhiLiao(float) {
  return heal(*this, *this, EAutoGame_ZhiLiao_Percent);
}

bool LocalPlayer::DoHangUpTaoistZhiLiaoPet(float) {
  const uint32_t petId = getPetBySummon();
  // Without a pet the id is 0 and the lookup is skipped, so the function returns false without
  // reading the setting.
  Role* pet = petId != 0 ? roles()->findRole(petId, false, true) : nullptr;
  return pet && heal(*this, *pet, EAutoGame_ZhiLiao_BattlePet_Percent);
}

int LocalPlayer::DoHangUpProtect() {
  return settings()->GetAutoGameFunEvent(EAutoGame_AutoOpenUseItem);
}

// The results are ignored: each step decides for itself, and the battle step follows in the same
// frame whether or not something was cast.
void LocalPlayer::DoHangUpProtectAutoSkill() {
  DoHangUpGuardianShield();
  DoHangUpProtectAutoMagic();
  DoHangUpProtectAutoTaoist();
}

void LocalPlayer::DoHangUpProtectAutoMagic() {
  if (isMagic()) DoHangUpMagicShield();
}

void LocalPlayer::DoHangUpProtectAutoTaoist() {
  if (!isTaoist()) return;
  // At most one of the three goes out per call. Each is tried only when the one before returned
  // false, so the summons goes before the ghost shield and that before the battlegear.
  if (!DoHangUpTaoistSummon() && !DoHangUpTaoistGhostShield()) DoHangUpTaoistHolyBattlegear();
}

void LocalPlayer::DoAutoGuardianShield() { DoHangUpGuardianShield(); }

void LocalPlayer::DoAutoMagic() { DoAutoMagicShield(); }

void LocalPlayer::DoAutoPlay() {
  // Buffs are renewed here only while the player stands and keeps no stall.
  if (!isStandStatus() || getAttribute(ERA_Stall) > 0) return;
  DoAutoGuardianShield();
  DoAutoMagic();
}

// Targets -------------------------------------------------------------------------

void LocalPlayer::ClearSearchAim() {
  // Monster and point are dropped together. A point left without its monster would be taken for a
  // place to roam to.
  _AimSearchInfo = {};
  _ptSearchAim = {-1, -1};
}

bool LocalPlayer::IsSearchAim(unsigned long roleId) const {
  // Both forms of -1 are ruled out, because where unsigned long has 64 bits, -1 as such and
  // 0xFFFFFFFF are different values.
  return roleId != 0 && roleId != static_cast<unsigned long>(-1) && roleId != kNoTarget &&
         roleId == _AimSearchInfo.ulID;
}

// Turns the chosen id into an attack: it selects the monster, enters the attack state and stores
// the enemy id. An id of 0 means the player is still on the way and nothing changes.
void LocalPlayer::DoHangUpBattle() {
  const uint32_t id = DoHangUpRunToSearchPath();
  if (id == 0) return;
  Role* role = roles()->findRoleOny(id);
  if (!role || role->isDead()) return;
  const uint32_t first = role->GetFirstHurtId();
  // A monster that nobody or this player hurt first may be fought. One that another role hurt
  // first is given up, along with the selection and the search aim.
  if (first == kNoTarget || first == _id) {
    roles()->setSelectedRole(id);
    setEnterAttackState();
    _pEnemyRoleID = id;
    return;
  }
  ClearSearchAim();
  roles()->setSelectedRole(0);
}

// An empty result has three causes: a live monster is already selected, the player is not
// standing, or no monster is in reach. In the last two the old selection and enemy are cleared as
// well.
LocalPlayer::AimInfo LocalPlayer::DoHangUpSearchAim(bool) {
  AimInfo found;
  if (const uint32_t selected = roles()->getSelectedRole()) {
    const Role* role = roles()->findRoleOny(selected);
    if (role && role->IsMonster() && !role->isDead()) return found;
  }
  _pEnemyRoleID = 0;
  roles()->setSelectedRole(0);
  if (!isStandStatus()) return found;
  if (const Role* nearest =
          roles()->findNearestRole(CT_MONSTER, getPosition(), kMonsterReach, true)) {
    found.ulID = nearest->_id;
    found.x = nearest->getPosition().x;
    found.y = nearest->getPosition().y;
  }
  return found;
}

// Returns the id to fight, or 0 while the player is on the way. The goal between frames is
// _ptSearchAim, with a monster when _AimSearchInfo.ulID is set and otherwise a bare place to roam
// to.
uint32_t LocalPlayer::DoHangUpRunToSearchPath() {
  if (const uint32_t selected = roles()->getSelectedRole()) return selected;
  PlayerMapSource& map = playerMap();
  if (hasPoint(_ptSearchAim)) {
    const CCMapPoint tile = tileOf(_ptSearchAim);
    // A blocked goal is dropped only if no role stands there, since a monster can be what blocks
    // its own tile.
    if (map.isBlock(tile._X, tile._Y, false) && roles()->isRoleStand(tile, 0, 0) == 0)
      ClearSearchAim();
  }
  const AimInfo candidate = DoHangUpSearchAim(false);
  if (!hasPoint(_ptSearchAim)) {
    if (candidate.ulID == 0) {
      // Nothing to fight and nowhere to go: the set run point is preferred to a random place on
      // the map.
      _ptSearchAim =
          skills()->isSetHangUpRunPoint() ? skills()->getHangUpRunPoint() : map.randMapPoint();
      RunToSearchAimPt(_ptSearchAim);
      return 0;
    }
    _AimSearchInfo = candidate;
  } else if (candidate.ulID == 0) {
    // No new monster: a bare point is run to further, while a held monster falls through to the
    // following below.
    if (_AimSearchInfo.ulID == 0) {
      RunToSearchAimPt(_ptSearchAim);
      return 0;
    }
  } else if (_AimSearchInfo.ulID == 0) {
    // A monster that comes into reach on the way to a bare point takes over at once, without a
    // path comparison.
    _AimSearchInfo = candidate;
  } else if (candidate.ulID != _AimSearchInfo.ulID) {
    const int better = map.ThreadCompareTilePath(
        getMapTitlePoint(), tileOf({_AimSearchInfo.x, _AimSearchInfo.y}),
        tileOf({candidate.x, candidate.y}), _id, _AimSearchInfo.ulID, candidate.ulID);
    // The answers mean the same as for loot: -2 drops the goal, 2 takes the candidate, anything
    // else keeps the held monster.
    if (better == -2) {
      ClearSearchAim();
      return 0;
    }
    if (better == 2) _AimSearchInfo = candidate;
  }

  // Follow the held target.
  _ptSearchAim = {_AimSearchInfo.x, _AimSearchInfo.y};
  const Role* role = roles()->findRoleOny(static_cast<uint32_t>(_AimSearchInfo.ulID));
  if (role && role->isDead()) return 0;
  // The live position is used if the role can still be found, otherwise the place where it was
  // last seen.
  const engine::Vec2 point = role ? role->getPosition() : _ptSearchAim;
  // A monster 6 and 8 tiles away is at distance 10 and is handed to the battle; at 7 and 8 tiles
  // it is about 10.6 and the player runs on.
  if (tileDistance(getMapTitlePoint(), tileOf(point)) > kSelectReach) {
    RunToPoint(point, 1);
    return 0;
  }
  if (role) return role->_id;
  // The monster is out of sight: the player goes to its last place, and RunToSearchAimPt clears
  // the goal there.
  RunToSearchAimPt(_ptSearchAim);
  return 0;
}

// True means that RunToPoint failed. On arrival, which includes the tiles around the point, the
// goal is cleared and the result is false.
bool LocalPlayer::RunToSearchAimPt(const engine::Vec2& point) {
  const CCMapPoint here = getMapTitlePoint();
  if (!here.isAround(tileOf(point))) return RunToPoint(point, 1) < 0;
  // The run point is used up once reached, so the next search without a monster roams to a random
  // place instead.
  if (skills()->isSetHangUpRunPoint() && here.isAround(tileOf(skills()->getHangUpRunPoint())))
    skills()->clearHangUpRunPoint();
  ClearSearchAim();
  return false;
}

// The older search and attack steps, kept for their callers.

Role* LocalPlayer::DoHangUpSearch(bool) {
  // A live monster already selected is kept, so the target does not change in the middle of a
  // fight.
  if (const uint32_t selected = roles()->getSelectedRole()) {
    Role* role = roles()->findRoleOny(selected);
    if (role && role->IsMonster() && !role->isDead()) return role;
  }
  Role* found = isStandStatus()
                    ? roles()->findNearestRole(CT_MONSTER, getPosition(), kNearMonsterReach, true)
                    : nullptr;
  // Unlike DoHangUpSearchAim, this selects the monster at once. While the player is not standing
  // nothing is searched and the selection is cleared.
  roles()->setSelectedRole(found ? found->_id : 0);
  return found;
}

// Keeps one point to run to across calls. The branches that return keep it; arrival or a failed
// RunToPoint falls through to the end and drops it.
void LocalPlayer::DoHangUpRunToSearch(bool on) {
  if (!on) {
    _ptSearchAim = {-1, -1};
    return;
  }
  PlayerMapSource& map = playerMap();
  if (hasPoint(_ptSearchAim)) {
    const CCMapPoint tile = tileOf(_ptSearchAim);
    if (map.isBlock(tile._X, tile._Y, false) && roles()->isRoleStand(tile, 0, 0) == 0)
      _ptSearchAim = {-1, -1};
  }
  const auto now = static_cast<uint32_t>(clockNow());
  // The unsigned difference survives the wrap of the 32-bit clock: from 4294967000 to 2800 it is
  // 3096, which is more than 3000 and counts as stuck.
  if (getPosition() == _ptStandLast && now - _tStandLast > kStuckMillis) {
    _ptSearchAim = {-1, -1};
    // Restarts the count, so the new goal gets its own 3000 ms before it can be dropped as stuck.
    _tStandLast = now;
  }
  if (!hasPoint(_ptSearchAim)) {
    // Looks for the nearest monster with no reach given, then falls back to the set run point and
    // last to a random place.
    if (const Role* nearest = roles()->findNearestRole(CT_MONSTER))
      _ptSearchAim = nearest->getPosition();
    else if (skills()->isSetHangUpRunPoint())
      _ptSearchAim = skills()->getHangUpRunPoint();
    else
      _ptSearchAim = map.randMapPoint();
  }
  const CCMapPoint here = getMapTitlePoint();
  const CCMapPoint aim = tileOf(_ptSearchAim);
  if (here.isOn(aim)) {
    if (skills()->isSetHangUpRunPoint() && here.isAround(tileOf(skills()->getHangUpRunPoint())))
      skills()->clearHangUpRunPoint();
  } else if (here.isAround(aim) && roles()->clickRole(_ptSearchAim, false, false, false) != 0) {
    return;
  } else if (RunToPoint(_ptSearchAim, 1) >= 0) {
    return;
  }
  _ptSearchAim = {-1, -1};
}

// True means close enough. A length of 0 or less asks for a neighbouring tile, a positive one for
// a distance in map pixels, not tiles. Otherwise a run towards the role is started and the caller
// has to ask again.
bool LocalPlayer::DoHangUpMove(Role* role, float length) {
  if (!role) return false;
  if (length <= 0) {
    if (role->getMapTitlePoint().isAround(getMapTitlePoint())) return true;
  } else {
    const float distance = getPosition().getDistance(role->getPosition());
    android::log_print(android::LogPriority::Debug, "LocalPlayer", "DoHangUpMove len:%f",
                       static_cast<double>(distance));
    if (distance <= length) return true;
  }
  android::log_write(android::LogPriority::Debug, "LocalPlayer", "DoHangUpMove RunToPoint");
  RunToPoint(role->getPosition(), 0);
  return false;
}

void LocalPlayer::DoHangUpAttack(Role* role, int skillId) {
  // A charge that is under way must not be broken by a new cast, so the colliding states end the
  // call here.
  if (!role || role->isDead() || !role->getRoleActive() || inCollide(*this)) return;
  // No facing towards a role on the player's own point: it has no direction.
  const engine::Vec2 way = role->getPosition() - getPosition();
  if (way.x != 0 || way.y != 0) {
    // The direction is set with length 1, while the message carries the full vector to the role.
    setDirection(way.getNormalized());
    SendChangeFace(way);
  }
  // Skill -1 only turns the player towards the role.
  if (skillId == -1) return;
  skills()->useSkill(skillId, true);
  const SkillTypeData* row = skills()->GetSkillTypeData(skillId);
  // A charge has its own state, which takes the place of the cast action, shake and effect below.
  // It is sent with no target, only the role's position.
  if (row && row->_warriorType == ESWT_Charge) {
    changeToState(RoleStateBeforeCollide::getInstance());
    SendMsgAttackToRole(skillId, kNoTarget, role->getPosition());
    return;
  }
  uint32_t target = role->_id;
  engine::Vec2 point = role->getPosition();
  // Skills for the player itself are redirected to its own id and place, both in the message and
  // in the effect. Skill 10202 keeps the role's position but names no target.
  if (castOnSelf(skillId)) {
    target = _id;
    point = getPosition();
  } else if (SkillManager::isSkill(10202, skillId)) {
    target = kNoTarget;
  }
  SendMsgAttackToRole(skillId, target, point);
  shake(skillId);
  float effectTime = 1.0f;
  if (isWarrior()) {
    playAttackAni(skillId);
    // A warrior's effect lasts as long as the attack action; the other classes keep 1.0.
    effectTime = getActionTime(RA_ATTACK);
  } else if (skillId == 101) {
    playAttackAni(skillId);
  } else {
    playCastAction(*this, skillId);
  }
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(skillId), _id, target, point.x,
                                            point.y, false, effectTime, true);
}

// Tap to gather -----------------------------------------------------------------

bool LocalPlayer::ToGather(float) {
  if (!_bClickGather) return false;
  // The tool is checked on each call, so one that wears out or is taken off during the gathering
  // ends it. If DoGather finds no skill it clears the tap itself; this call still returns true and
  // the next one false.
  if (ClickGather()) {
    DoGather();
    return true;
  }
  _bClickGather = false;
  _ptClickFace = {0, 0};
  return false;
}
