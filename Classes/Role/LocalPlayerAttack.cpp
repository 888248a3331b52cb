// The attack approach, the attacks on a role and on a point, the
// animation sequence of an attack and the run to a tapped aim.
//
// Every attack is told to the server as NET_SIC_skill before the server
// answers with its damage. A facing towards a point the player stands on
// has no direction: the facing stays and no face change is sent. An enemy
// on the player's own tile is not attacked at once: the player steps to a
// free neighbouring tile first, and attacks from where it stands only when
// no neighbour is free.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Act/CActorRole.h"
#include "Base/message_id.h"
#include "Effect/CEffectManager.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/ShopMgr.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerStates.h"
#include "Role/LocalPlayerWire.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/nodes/Node.h"

namespace {

using localwire::position;
using localwire::send;

constexpr int kPlainHit = 101;
constexpr int kChargeFirst = 1010700;  // the 100 ids from here on charge
constexpr int kMageShieldType = 10203;
// The shield's type times 100: 10203 * 100 = 1020300. A buff id is its family times 100 plus its
// level, so the ids 1020300 to 1020399 are the shield at its various levels.
constexpr int kMageShieldBuffFirst = 1020300;
constexpr int kPoisonSkillType = 10302;
// The order matters: DoHangUpTaoistPoison uses the same index for the buff carried by the target
// and for the item of that poison.
constexpr int kPoisonBuffs[] = {10302, 10402};  // green and yellow, by buff type
constexpr int kSordSkillType = 10103;
constexpr int kSordAnimation = 1010301;
constexpr unsigned long kPoisonWaitMs = 1000;
constexpr int64_t kProtectEveryMs = 1000;
constexpr float kAimReachX = 640;
constexpr float kAimReachY = 320;
constexpr float kAttackEndFloor = 0.01f;

bool usable(eSkillQueryState state) { return state == SQS_SUCCESS || state == SQS_BUFFER; }

bool alive(const Role* role) { return role && !role->isDead() && role->getRoleActive(); }

// The upper bound is exclusive: 1010700 and 1010799 charge, 1010800 gives a difference of 100 and
// does not.
bool isCharge(int skill) { return skill - kChargeFirst >= 0 && skill - kChargeFirst < 100; }

bool isZero(const engine::Vec2& v) { return v.x == 0 && v.y == 0; }

// The role must not be null. A role without a state machine is in no state.
bool inState(const Role* role, State<Role>* s) {
  const StateMachine<Role>* fsm = role->getStateMachine();
  return fsm && fsm->isInState(s);
}

// A charge passes through more than one state, and an attack started in any of the three is
// refused. MagicAttackToRole is less strict and tests only RoleStateBeCollide.
bool colliding(const Role* role) {
  return inState(role, RoleStateBeforeCollide::getInstance()) ||
         inState(role, RoleStateCollide::getInstance()) ||
         inState(role, RoleStateBeCollide::getInstance());
}

bool hangUp() { return SkillManager::getInstance()->getHangUp(); }

bool setting(EAutoGameFnc fn) {
  return AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(fn) != 0;
}

// The centre of the tile under the point.
engine::Vec2 standard(const engine::Vec2& point) {
  // Going to the tile and back snaps the position of a target in mid-step to a tile centre, so
  // that facing, effect and message agree on one tile.
  PlayerMapSource& map = playerMap();
  return map.getMapForTitle(map.getTitleForMap(point));
}

// The shake of the skill's effect record, when it has one and the skill
// has type data.
void shakeFor(int skill) {
  const SkillEffectInfo info =
      SkillAnimManager::getInstance()->getSkillInfoFromDB(static_cast<unsigned>(skill));
  const SkillTypeData* type = SkillManager::getInstance()->GetSkillTypeData(skill);
  if (info.nShakeWait >= 1 && info.nShakeTime >= 1 && type)
    roleMap().playShake(info.nShakeWait, info.nShakeTime, type->_shakeX, type->_shakeY);
}

void anims(int skill, uint32_t from, uint32_t to, const engine::Vec2& at, float time) {
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(skill), from, to, at.x, at.y,
                                            false, time, true);
}

// The stand comes back after the time, through the role's node.
void standAfter(LocalPlayer* player, float time) {
  // The wait is an action on the player's node, so stopAllActions on that node also cancels a
  // stand that is still pending. playThenStand relies on this.
  player->getNode()->runAction(
      engine::Sequence::create(engine::DelayTime::create(time),
                               engine::CallFunc::create([player] { player->callStandBack(); })));
}

// The action for its time, then the stand.
void playThenStand(LocalPlayer* player, eRoleAct act, float time) {
  // Must come first: the stand left over from the previous action would otherwise fire during this
  // one and cut it short.
  player->getNode()->stopAllActions();
  player->setRoleAct(act);
  player->doPlayAnimal(act, time, false);
  standAfter(player, time);
}

}  // namespace

// The approach step; the warrior's class approach attacks with its own
// choice of skill.
namespace {

// One frame of the approach. False means that the player is disarmed, is not in the attack state,
// or has no path to the enemy. Every other outcome is true, including frames that only wait. The
// attack is passed in as a member pointer because the two approaches differ only in whether the
// queued skill may be used.
bool approach(LocalPlayer* p, float dt, bool (LocalPlayer::*attack)(Role*)) {
  RoleManager* roles = RoleManager::getInstance();
  SkillManager* skills = SkillManager::getInstance();
  if (p->getRoleState(ES_DisArm)) return false;
  if (hangUp() && p->DoHangUpTaoistPoison(false) >= 0) return true;
  if (!p->_attackState) return false;
  if (p->_pEnemyRoleID == 0) return true;
  // The target is the role selected in RoleManager. _pEnemyRoleID only has to be non-zero for the
  // approach to go on; its value does not pick the enemy.
  Role* target = roles->findRoleOny(roles->getSelectedRole());
  // Clearing the attack state as well as the id makes the next frame stop at the _attackState test
  // instead of looking for the lost target again.
  if (!alive(target) || target == p) {
    p->_attackState = false;
    p->_pEnemyRoleID = 0;
    return true;
  }
  if (p->_eRoleAct == RA_ATTACK) return true;
  p->DoAutoMagicShield();
  if (skills->isDuringCommonCd()) return true;

  const CCMapPoint enemy = target->getRoleRealMapPoint();
  const CCMapPoint here = p->getMapTitlePoint();
  if (p->isWarrior()) {
    ESkillWarriorType kind = ESWT_Null;
    // Asked before any distance test, so UseFlameBlade alone decides whether a charged skill can
    // reach the target. The charge is not used up here: attackRole asks again and removes it when
    // it fires.
    if (p->UseFlameBlade(target) >= 0) {
      (p->*attack)(target);
      p->_bAutoRun = false;
      return true;
    }
    // The query also reports the kind of skill through its second argument. A Blaze is cast on the
    // player itself and takes the frame; the hit follows on a later one.
    const int chosen = skills->queryAutoSkill(target, kind);
    if (kind == ESWT_Blaze && chosen > 0) {
      p->SendMsgAttackToSelf(chosen);
      skills->useSkill(chosen, false);
      p->_bAutoRun = false;
      return true;
    }
    // Tested before nearness, so that a warrior already placed for a thrust strikes from there
    // instead of walking closer.
    if (setting(EAutoGame_ThrustSkill) && enemy.isThrust(here) && p->ThrustToRole(target)) {
      p->_bAutoRun = false;
      return true;
    }
  }
  // An enemy on the same tile is kept out of the near attack, so that it reaches the step aside
  // further down.
  const bool ownTile = enemy == here;
  if (enemy.isNear(here) && !ownTile) {
    p->_bAutoRun = false;
    (p->*attack)(target);
    return true;
  }

  PlayerMapSource& map = playerMap();
  // _autoEnd is the key of the path kept in _autoMap. While the enemy stays on its tile the
  // remaining tiles are walked without a new search; once it moves they lead to the wrong place
  // and are dropped. RunToPoint shares both members, so a run to another tile replaces this path
  // too.
  if (!(enemy == p->_autoEnd)) {
    p->_autoEnd = enemy;
    p->_autoMap.clear();
  }
  if (p->_autoMap.empty() && !ownTile) {
    const PlayerPathAnswer answer = map.ThreadSearchTilePath(here, enemy);
    if (answer.iResult == -1) {
      // In the automatic battle the unreachable enemy is deselected, otherwise the next frame
      // would search for the same missing path again.
      if (hangUp()) roles->setSelectedRole(0);
      return false;
    }
    p->_autoMap.insert(p->_autoMap.end(), answer.tiles.begin(), answer.tiles.end());
    // The player's own tile is no step, and the enemy's tile is where the walk must not end. From
    // (5,5) to (8,5) in a straight line, (6,5) and (7,5) remain and the player stops beside the
    // enemy.
    LocalPlayer::removeBegin(p->_autoMap, here);
    LocalPlayer::removeEnd(p->_autoMap, enemy);
  }
  if (p->_autoMap.empty() && ownTile) {
    CCMapPoint aside = here;
    // getRoundFree starts from the tile in its argument and replaces it with the free neighbour.
    // That tile then becomes a path of a single step.
    if (!map.getRoundFree(aside)) {
      // Hemmed in: the attack goes out from where the player stands.
      p->_bAutoRun = false;
      (p->*attack)(target);
      return true;
    }
    p->_autoMap.push_back(aside);
  }
  if (p->_autoMap.empty() && hangUp()) return true;
  if (!p->_autoMap.empty()) {
    p->_fRunWait = 0.1f;
    p->autoRunOrWalk();
  } else if (p->_fRunWait > 0) {
    p->_fRunWait -= dt;
  } else {
    p->_bAutoRun = false;
    if (enemy.isNear(here)) (p->*attack)(target);
  }
  return true;
}

}  // namespace

bool LocalPlayer::CalculateRoleRunAttack(float dt) {
  return approach(this, dt, &LocalPlayer::AttackToRole);
}

bool LocalPlayer::CalculateRoleRunAttackWarrior(float dt) {
  return approach(this, dt, &LocalPlayer::WarriorAttackToRole);
}

namespace {

// The attack on a role with the automatically chosen skill, or the queued
// one when `queued` allows it.
bool attackRole(LocalPlayer* p, Role* target, bool queued) {
  // True means that an attack on the target was sent. A Blaze is sent too but returns false,
  // because it went to the player itself; doShiftAttack then still strikes the tile in front.
  if (!alive(target) || colliding(p)) return false;
  SkillManager* skills = SkillManager::getInstance();
  const engine::Vec2 centre = standard(target->getPosition());
  const engine::Vec2 way = centre - p->getPosition();
  engine::Vec2 aim = centre;

  int skill = -1;
  // Either member marks a queued entry, and both are cleared at once so that it fires a single
  // time. The queued skill goes to the target passed in. An entry without a skill id leaves the
  // skill at -1 and falls through to the automatic choice.
  if (queued && (p->_dwNextSkillID != 0 || p->_dwNextSkillTarget != 0)) {
    if (p->_dwNextSkillID != 0) skill = static_cast<int>(p->_dwNextSkillID);
    p->_dwNextSkillID = 0;
    p->_dwNextSkillTarget = 0;
  }
  if (skill < 1) {
    ESkillWarriorType kind = ESWT_Null;
    skill = skills->queryAutoSkill(target, kind);
    // A charged skill wins over whatever the automatic query chose, a Blaze included, and is taken
    // off the list before it is sent.
    const int flame = p->isWarrior() ? p->UseFlameBlade(target) : -1;
    if (flame >= 0) {
      skill = flame;
      p->RemoveFlameBlade(flame);
      skills->useSkill(skill, false);
    } else if (p->isWarrior() && kind == ESWT_Blaze && skill > 0) {
      p->SendMsgAttackToSelf(skill);
      skills->useSkill(skill, false);
      p->_bAutoRun = false;
      return false;
    } else if (skill < 1) {
      return false;
    } else {
      skills->useSkill(skill, true);
    }
  } else {
    skills->useSkill(skill, true);
  }

  const bool charge = isCharge(skill);
  if (charge) {
    // For a charge the state machine takes over the movement, so no attack action is played below,
    // and the message carries a direction in place of a tile centre.
    p->changeToState(RoleStateBeforeCollide::getInstance());
    aim = p->getDirection();
  }
  if (!isZero(way)) {
    p->setDirection(way.getNormalized());
    p->SendChangeFace(way);
  }
  if (!charge) p->playAttackAni(skill);
  shakeFor(skill);
  p->SendMsgAttackToRole(skill, target->_id, aim);
  // A warrior's effect lasts as long as the swing, so the two end together; other classes use a
  // fixed second. A warrior's charge plays no effect here.
  if (!p->isWarrior())
    anims(skill, p->_id, target->_id, centre, 1.0f);
  else if (!charge)
    anims(skill, p->_id, target->_id, centre, p->getActionTime(RA_ATTACK));
  return true;
}

}  // namespace

bool LocalPlayer::AttackToRole(Role* target) { return attackRole(this, target, true); }

// Leaves a queued skill where it is; only AttackToRole takes it.
bool LocalPlayer::WarriorAttackToRole(Role* target) { return attackRole(this, target, false); }

void LocalPlayer::MagicAttackToRole(Role* target, int skillId) {
  if (skillId == -1 || !alive(target) || inState(this, RoleStateBeCollide::getInstance())) return;
  const engine::Vec2 centre = standard(target->getPosition());
  const engine::Vec2 way = centre - getPosition();
  SkillManager::getInstance()->useSkill(skillId, true);
  if (!isZero(way)) {
    setDirection(way.getNormalized());
    SendChangeFace(way);
  }
  if (skillId == kPlainHit)
    playAttackAni(skillId);
  else
    playMagicAni();
  shakeFor(skillId);
  SendMsgAttackToRole(skillId, target->_id, centre);
  if (skillId == kPlainHit) anims(skillId, _id, 0, centre, getActionTime(RA_ATTACK));
  anims(skillId, _id, target->_id, centre, 1.0f);
}

void LocalPlayer::TaoistAttackToRole(Role* target, int skillId) {
  MagicAttackToRole(target, skillId);
}

bool LocalPlayer::ThrustToRole(Role* target) {
  if (!alive(target)) return false;
  eSkillQueryState state = SQS_NOTARGET;
  // UseThrust reports through the state whether the skill can be used. The returned id counts only
  // after that test.
  const int skill = SkillManager::getInstance()->UseThrust(target, state);
  if (!usable(state)) return false;
  const engine::Vec2 at = target->getPosition();
  const engine::Vec2 way = at - getPosition();
  if (!isZero(way)) setDirection(way.getNormalized());
  playAttackAni(skill);
  // Sent with role id 0: the thrust is aimed at the position, not at the role.
  SendMsgAttackToRole(skill, 0, at);
  if (isWarrior()) {
    anims(skill, _id, 0, at, getActionTime(RA_ATTACK));
    shakeFor(skill);
  }
  return true;
}

void LocalPlayer::AttackToPoint(const engine::Vec2& point) {
  SkillManager* skills = SkillManager::getInstance();
  const engine::Vec2 way = point - getPosition();
  if (!isZero(way)) setDirection(way.getNormalized());
  // The point gives only a direction. However far away it is, the strike goes to the tile in
  // front; when the player stands exactly on the point, the present facing is used.
  const int dir = getDirForPoint(isZero(way) ? getDirection() : way);
  const CCMapPoint here = getMapTitlePoint();
  const CCMapPoint front = MapForDir(here, dir);
  const engine::Vec2 centre = playerMap().getMapForTitle(front);
  playAttackAni(0);

  int slayings = 0, sweeps = 0, thrusts = 0;
  // The three counts stay 0 for other classes, so querySkill has no warrior targets to choose by.
  if (isWarrior()) {
    sweeps = skills->GetNumToHalfMoon(front, dir);
    thrusts = skills->GetThrustForDir(here, dir);
    slayings = skills->GetSlayingForDir(here, dir);
  }
  eSkillQueryState state = SQS_NOTARGET;
  const int skill = skills->querySkill(state, slayings, sweeps, thrusts, true, 0);
  if (!usable(state)) {
    // SendMsgAttackToRole copies this member into the message, so it has to be set before the send
    // and put back afterwards, or later attacks would carry it too.
    _nRoleIDThrust = 1;
    playAttackAni(kPlainHit);
    SendMsgAttackToRole(kPlainHit, 0, point);
    _nRoleIDThrust = 0;
    return;
  }
  playAttackAni(skill);
  SendMsgAttackToRole(skill, 0, centre);
  const float time = getActionTime(RA_ATTACK);
  // With the setting on, a plain hit is shown with the animation of the 10103 skill if the player
  // has that skill. Only the picture changes; the message above still names the plain hit.
  if (setting(EAutoGame_SordSkill) && skill == kPlainHit && _nRoleIDThrust == 0 &&
      skills->getSkillDataByType(kSordSkillType))
    anims(kSordAnimation, _id, 0, centre, time);
  else
    anims(skill, _id, 0, centre, isWarrior() ? time : 1.0f);
  _nRoleIDThrust = 0;
  shakeFor(skill);
}

// False only when disarmed. With nobody attackable in front, or when the attack on that role is
// refused, the blow still goes to the tile ahead.
bool LocalPlayer::doShiftAttack() {
  if (getRoleState(ES_DisArm)) return false;
  const engine::Vec2 at = getPosition();
  const engine::Vec2 front = playerMap().getPostionForDir(at, getDirForPoint(getDirection()));
  const engine::Vec2 way = front - at;
  RoleManager* roles = RoleManager::getInstance();
  if (!isZero(way)) {
    const CCMapPoint tile = MapForDir(getMapTitlePoint(), getDirForAngle(getAngle(way)));
    Role* role = roles->findRoleOny(roles->clickRoleForMapEx(tile, false, false));
    if (role && role != this && roles->canAttack(role, false) && AttackToRole(role)) return true;
  }
  AttackToPoint(front);
  return true;
}

int LocalPlayer::RunToPoint(const engine::Vec2& point, int iType) {
  PlayerMapSource& map = playerMap();
  const CCMapPoint dest = map.getTitleForMap(point);
  // The same path cache as in the approach. A known destination with tiles left just takes the
  // next step; a known destination with no tiles left is searched again.
  if (!(dest == _autoEnd)) {
    _autoEnd = dest;
    _autoMap.clear();
  } else if (!_autoMap.empty()) {
    autoRunOrWalk();
    return 1;
  }
  const CCMapPoint here = getMapTitlePoint();
  const PlayerPathAnswer answer = map.ThreadSearchTilePath(here, dest);
  if (answer.iResult == -1) return -2;
  _autoMap.insert(_autoMap.end(), answer.tiles.begin(), answer.tiles.end());
  removeBegin(_autoMap, here);
  // Type 0 stops one tile short, for aims that are stood beside. Other types walk onto the tile
  // itself.
  if (iType == 0) removeEnd(_autoMap, dest);
  // Nothing to walk: the player is already there or, for type 0, next to it.
  if (_autoMap.empty()) return 0;
  autoRunOrWalk();
  return 1;
}

// True when the player is dead or has arrived beside a role; false while there is no aim, while
// still walking, and when nobody is at the aim.
bool LocalPlayer::RunToAim(float) {
  RoleManager* roles = RoleManager::getInstance();
  if (isDead()) {
    roles->setSelectedRole(0);
    return true;
  }
  if (!_bClickAim) return false;
  Role* aimRole = nullptr;
  engine::Vec2 aim = _ptClickAim;
  // A selected role overrides the tapped point, so the run follows a target that moves.
  if (const uint32_t selected = roles->getSelectedRole()) {
    aimRole = roles->findRoleOny(selected);
    if (aimRole) aim = aimRole->getPosition();
  }
  // A coordinate of -1 stands for no aim, as in the member's initial value.
  if (aim.x == -1 || aim.y == -1) {
    _ptClickAim = {-1, -1};
    _bClickAim = false;
    return false;
  }
  PlayerMapSource& map = playerMap();
  const CCMapPoint aimTile = map.getTitleForMap(aim);
  const engine::Vec2 at = getPosition();
  if (!aimRole &&
      (std::fabs(aim.x - at.x) <= kAimReachX || std::fabs(aim.y - at.y) <= kAimReachY)) {
    const uint32_t id = roles->PointRoleForMap(aimTile, true);
    aimRole = id ? roles->findRoleOny(id) : nullptr;
    if (aimRole && aimRole->_creatureType == CT_Gather) roles->setSelectedRole(id);
  }
  // The aim stays set while walking, so each frame comes back here and RunToPoint continues its
  // stored path.
  if (!aimTile.isNear(getMapTitlePoint())) {
    RunToPoint(aim, 0);
    return false;
  }
  // Cleared before the arrival actions, so that they run once per tap.
  _ptClickAim = {-1, -1};
  _bClickAim = false;
  if (!aimRole) return false;
  if (aimRole->_creatureType == CT_Gather) return true;
  if (aimRole->_creatureType == CT_NPC) {
    // An aim set for a task does not open the NPC's talk; the task id is used up instead.
    if (_nAutoTaskID != 0)
      _nAutoTaskID = 0;
    else
      ShopMgr::getInstance()->onNpcTalk(aimRole->_typeID, aimRole->_id);
    return true;
  }
  if (_bAutoAttack) {
    _bAutoAttack = false;
    SkillManager::getInstance()->setHangUp(true, 0);
  }
  return true;
}

void LocalPlayer::clickAim(const engine::Vec2& point, bool autoAttack) {
  _ptClickAim = point;
  _bAutoAttack = autoAttack;
  _bClickAim = true;
}

void LocalPlayer::clickAim(const engine::Vec2& point, unsigned autoTaskId) {
  _ptClickAim = point;
  _nAutoTaskID = static_cast<int>(autoTaskId);
  _bClickAim = true;
}

// The point itself is kept: RunToAim does not read it while _bClickAim is false.
void LocalPlayer::CancelClickAim() {
  _bClickAim = false;
  _nAutoTaskID = 0;
}

void LocalPlayer::DoAutoMagicShield() {
  if (!setting(EAutoGame_AutoSkill_HuDun)) return;
  if (std::any_of(_buffersId.begin(), _buffersId.end(), [](int buff) {
        return buff - kMageShieldBuffFirst >= 0 && buff - kMageShieldBuffFirst < 100;
      }))
    return;
  SkillManager* skills = SkillManager::getInstance();
  const SkillData* shield = skills->getSkillDataByType(kMageShieldType);
  if (!shield || !shield->activity || shield->cdTime > 0) return;
  const int skill = shield->id;
  const engine::Vec2 at =
      playerMap().getPostionForDir(getPosition(), getDirForPoint(getDirection()));
  skills->userSkillHand(skill, at.x, at.y, true);
  SendMsgAttackToRole(skill, 0, at);
  removeBufferID(skill, true);
  anims(skill, _id, _id, at, 1.0f);
  const SkillEffectInfo info =
      SkillAnimManager::getInstance()->getSkillInfoFromDB(static_cast<unsigned>(skill));
  const SkillTypeData* type = skills->GetSkillTypeData(skill);
  if (info.nShakeWait >= 1 && info.nShakeTime >= 1 && type) {
    roleMap().playShake(info.nShakeWait, info.nShakeTime, type->_shakeX, type->_shakeY);
    // Milliseconds to seconds: a stiffTime of 500 gives 0.5.
    if (type->stiffTime >= 1) _fStiffTime = static_cast<float>(type->stiffTime) / 1000.0f;
  }
  if (!type) return;
  const eRoleAct act = type->_skillkind == 0 ? RA_ATTACK : RA_MAGIC;
  playThenStand(this, act, getActionTime(act));
}

int LocalPlayer::DoHangUpTaoistPoison(bool bNeedItem) {
  if (!setting(EAutoGame_AutoSkill_DualPoison)) return -1;
  RoleManager* roles = RoleManager::getInstance();
  const Role* target = roles->findRoleOny(roles->getSelectedRole());
  if (!target) return -1;
  TeamMgr* team = TeamMgr::getInstance();
  bool carried[2] = {};
  for (int i = 0; i < 2; ++i) carried[i] = team->IsHadBuff(target->_id, kPoisonBuffs[i], true);
  if (carried[0] && carried[1]) return -1;
  SkillManager* skills = SkillManager::getInstance();
  const SkillData* poison = skills->getSkillDataByType(kPoisonSkillType);
  if (!poison || !poison->activity) return -1;
  const SkillTypeData* type = skills->GetSkillTypeData(poison->id);
  // A skill without cost items skips this check. Otherwise an item counts only for a poison the
  // target does not carry yet. With bNeedItem false a missing item does not stop the attempt,
  // which is how the approach calls it.
  if (type && !type->_mapCostItemId.empty()) {
    bool item = false;
    for (int i = 0; i < 2; ++i)
      // The two poisons' items differ in the parity of their type ids.
      if (!carried[i] && PackageManager::getInstance()->HaveItemSkillDu(type->_mapCostItemId, i))
        item = true;
    if (!item && bNeedItem) return -1;
  }
  if (m_iShiDuResult == -1) return -1;
  // doUserSkillActive takes no skill id, so the choice is handed over in this member, which
  // callStandBack reads as well.
  _nUseSkillID = poison->id;
  if (!doUserSkillActive(false)) return -1;
  // The wait starts only after a successful cast, so a refused one can be tried again on the next
  // frame.
  m_autoWaitTime = kPoisonWaitMs;
  m_autoLastTime = static_cast<unsigned long>(roleWorld().getClientTime());
  return 1;
}

bool LocalPlayer::DoHangUpTaoistProtect() {
  if (!isTaoist()) return false;
  const int64_t now = roleWorld().getClientTime();
  // 0 means not tried yet. After a try at 5000, calls up to 5999 return false and the one at 6000
  // goes through. The time is stored before the two heals, so a try that heals nobody also waits.
  if (_tProtectLast != 0 && now - static_cast<int64_t>(_tProtectLast) < kProtectEveryMs)
    return false;
  _tProtectLast = static_cast<unsigned long>(now);
  // Both results are stored first: joining the calls directly with || would skip the pet whenever
  // the player was healed.
  const bool self = DoHangUpTaoistZhiLiao(0);
  const bool pet = DoHangUpTaoistZhiLiaoPet(0);
  return self || pet;
}

void LocalPlayer::playAttackAni(int) {
  // A new attack starts the end and ready phases of callStandBack over.
  _nPreAttackStatus = 0;
  const float time = getActionTime(RA_ATTACK);
  playThenStand(this, RA_ATTACK, time);
  // Comes after playThenStand, so that the jump replaces the ordinary attack action on the body
  // actors.
  if (_nRoleIDThrust == 2)
    for (CActorRole* actor : _pActorBody)
      if (actor) actor->playJumpAttack(getRoleDir(), time);
}

void LocalPlayer::playMagicAni() {
  _nPreAttackStatus = 0;
  playThenStand(this, RA_MAGIC, getActionTime(RA_MAGIC));
}

// Runs at the end of every timed action and picks what follows. With both phase times above 0.01,
// an attack goes through doAttackEnd (status 1), then doPreAttack (status 2), then the stand. In
// the automatic battle the second phase is left out.
void LocalPlayer::callStandBack() {
  // Kept because the next line overwrites it, and the choice below depends on which action ended.
  const eRoleAct finished = _eRoleAct;
  setRoleAct(RA_STAND);
  if ((finished == RA_ATTACK || finished == RA_MAGIC) && gRoleAttackEndTime > kAttackEndFloor) {
    doAttackEnd();
    return;
  }
  // Held attacks and a waiting skill come before the ready phase, so input given during a swing is
  // served as soon as its end phase is over.
  if (_nAttactStatus != 0) {
    doShiftAttack();
    return;
  }
  if (_nUseSkillID >= 1 && doUserSkillActive(true)) return;
  if (!hangUp() && finished == RA_PERATTACK && gRolePreAttackTime > kAttackEndFloor &&
      _nPreAttackStatus == 1) {
    doPreAttack();
    return;
  }
  playStandAni();
}

void LocalPlayer::doAttackEnd() {
  _nPreAttackStatus = 1;
  playThenStand(this, RA_PERATTACK, getAttactTime(gRoleAttackEndTime));
}

void LocalPlayer::doPreAttack() {
  // Status 2 keeps callStandBack from entering this phase again when it ends.
  _nPreAttackStatus = 2;
  playThenStand(this, RA_PERATTACK, getAttactTime(gRolePreAttackTime));
}

void LocalPlayer::ToStandCallForTime(float t) {
  stopAni();
  standAfter(this, t);
}

CCMapPoint LocalPlayer::getActRound(int dir) const { return MapForDir(getMapTitlePoint(), dir); }

void LocalPlayer::SendMsgAttackToRole(int skillId, uint32_t roleId, const engine::Vec2& point) {
  auto msg = localwire::skillMessage(playerMap().getCurMapId(), getPosition(), roleId,
                                     static_cast<uint32_t>(skillId), _nRoleIDThrust, point);
  msg.iflyTime = localwire::flightTime(skillId, isRider(), point, getPosition());
  send(msg);
}

void LocalPlayer::SendMsgAttackToSelf(int skillId) {
  // The player is both the target and the aimed point, and the thrust field is always 0 whatever
  // _nRoleIDThrust holds.
  const auto msg = localwire::skillMessage(playerMap().getCurMapId(), getPosition(), _id,
                                           static_cast<uint32_t>(skillId), 0, getPosition());
  send(msg);
}
