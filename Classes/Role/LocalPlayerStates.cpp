// The local player's states and its changeState, which maps every telegram
// that a state's mask lets through to its transition.
#include "Role/LocalPlayerStates.h"

#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/ToolTip.h"
#include "Role/LocalPlayer.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Social/SocialMgr.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/nodes/Node.h"

namespace {

// Timer value that has to be passed before a walk report goes out; at exactly 0.5 the report still
// waits.
constexpr float kReportSeconds = 0.5f;
// Smallest gap between two tips about missing MP, tested with >=. After a tip at 20000, an attempt
// at 30000 stays silent and one at 30001 shows it again.
constexpr uint32_t kTipEveryMs = 10001;
constexpr int kLessMpText = 2012;
constexpr int kChargeEffect = 1010701;
// Lowest server version for which a push-back sets _bRampageLock.
constexpr int kRampageVersion = 53641;

// The state objects are handed a plain Role, so the assertion has to come before the unchecked
// downcast. These states must be given to the local player alone.
LocalPlayer* local(Role* role) {
  GAME_ASSERT(role->isLocalPlayer(), "a local-player state on another role");
  return static_cast<LocalPlayer*>(role);
}

// Both results count as a skill that can be used now; the others make the callers walk closer or
// stand.
bool succeeded(eSkillQueryState state) { return state == SQS_SUCCESS || state == SQS_BUFFER; }

// A walk report of the way the player went at its speed over `used`
// seconds, once the state's timer passes half a second.
void reportPosition(LocalPlayer* player, float& timer, float used) {
  if (timer <= kReportSeconds) return;
  const engine::Vec2 at = player->getPosition();
  const engine::Vec2 facing = player->getDirection().getNormalized();
  const auto speed = static_cast<float>(player->getAttribute(ERA_Speed));
  // The start of the way is not stored but reckoned back from the present place. With a speed of
  // 100 and 0.6 seconds used, it lies 60 units behind the player along its facing.
  player->sendwalkMsg(at - facing * (used * speed), at);
  timer = 0;
}

// Moves a player that stopped on a blocked tile to the point the map finds for it. On a free tile
// the position is left alone.
void leaveBlockedTile(LocalPlayer* player) {
  const CCMapPoint tile = player->getMapTitlePoint();
  if (playerMap().isBlock(tile._X, tile._Y, true))
    player->setPosition(playerMap().findNoBlockPoint(player->getPosition()));
}

// May be null, because the selection can be empty or name a role that is not found.
Role* selected() {
  RoleManager* roles = RoleManager::getInstance();
  return roles->findRole(roles->getSelectedRole(), false, true);
}

// The vector runs from the player to the target. Without a target the player keeps its direction.
void faceSelected(LocalPlayer* player) {
  if (Role* target = selected())
    player->setDirection(target->getPosition() - player->getPosition());
}

}  // namespace

void LocalPlayerStateRun::Enter(Role* role) {
  LocalPlayer* player = local(role);
  if (!player->startMove()) {
    player->changeToState(LocalPlayerStateStand::getInstance());
    // The state has just been changed, so nothing more of the run may be done here, and no facing
    // is sent for a move that did not start.
    return;
  }
  const engine::Vec2 way = player->_destMovePoint - player->getPosition();
  player->sendFace(0, way);
}

void LocalPlayerStateRun::Execute(Role* role, float dt) { role->updateMove(dt); }

void LocalPlayerStateRun::Exit(Role* role) {
  // Leaving the run for any reason drops the pending move, so it does not go on under the next
  // state.
  role->resetMove();
  role->stopAni();
}

void LocalPlayerStateStand::Enter(Role* role) {
  role->playStandAni();
  LocalPlayer* player = local(role);
  // A one-shot flag that changeState() sets for M_TURNHEAD just before it enters this state. It
  // makes the player send its facing in place of a stand message, and is cleared here so that the
  // next stand is an ordinary one.
  if (_bHeadTurn) {
    player->sendFace(player->_id, player->getDirection());
    _bHeadTurn = false;
    _lastPos = player->getPosition();
    return;
  }
  // A stand is sent if the player lives and is more than one unit from where it last stood.
  // Entering twice on the same spot therefore sends nothing the second time.
  if (!player->isDead() && player->getPosition().getDistance(_lastPos) > 1)
    player->sendStandMsg("NET_SIC_stand");
  _lastPos = player->getPosition();
}

void LocalPlayerStateStand::Exit(Role* role) { role->stopAni(); }

void LocalPlayerStateRunPath::Enter(Role* role) { local(role)->walkPath(false); }

void LocalPlayerStateRunPath::Execute(Role* role, float dt) {
  LocalPlayer* player = local(role);
  _dt += dt;
  // The first _dt is passed by reference as the timer to reset, the second by value as the time
  // walked, so the reset cannot spoil the distance.
  reportPosition(player, _dt, _dt);
  player->checkToRide(dt);
}

void LocalPlayerStateRunPath::Exit(Role* role) {
  role->stopAni();
  LocalPlayer* player = local(role);
  // Emitted on every exit, including a path that was broken off, so listeners must not take it as
  // proof of arrival. It fires before the player is moved off a blocked tile.
  player->_sigPathFinished.emit();
  leaveBlockedTile(player);
}

// Asks whether a skill can be used and picks the next step: attack on success, walk to the enemy
// when out of range, stand in all other cases.
void LocalPlayerStatePreAttack::Enter(Role* role) {
  LocalPlayer* player = local(role);
  eSkillQueryState state = SQS_NOTARGET;
  SkillManager::getInstance()->querySkill(state, 0, 0, 0, false, 1);
  if (succeeded(state)) {
    player->changeToState(LocalPlayerStateAttack::getInstance());
    return;
  }
  if (state == SQS_OUTRANGE) {
    // Stays in this state while the player walks; Execute() repeats the query until the range is
    // right or the attack has to be given up.
    player->gotoEnemy();
    return;
  }
  if (state == SQS_LESSMP) {
    const auto now = static_cast<uint32_t>(engine::Clock::wallSeconds() * 1000);
    if (now - m_last_show_tip_time >= kTipEveryMs) {
      ToolTip::getInstance()->push(StringMgr::getInstance()->getString(kLessMpText), 2);
      m_last_show_tip_time = now;
    }
  }
  player->changeToState(LocalPlayerStateStand::getInstance());
}

void LocalPlayerStatePreAttack::Execute(Role* role, float dt) {
  LocalPlayer* player = local(role);
  _dt += dt;
  reportPosition(player, _dt, dt);
  eSkillQueryState state = SQS_NOTARGET;
  SkillManager::getInstance()->querySkill(state, 0, 0, 0, false, 1);
  if (succeeded(state)) {
    // A player in range may still be moving. The attack waits until it has stopped, and meanwhile
    // the state only checks for the ride.
    if (player->isMoving())
      player->checkToRide(dt);
    else
      player->changeToState(LocalPlayerStateAttack::getInstance());
  } else if (state == SQS_OUTRANGE) {
    player->checkToRide(dt);
  } else {
    player->changeToState(LocalPlayerStateStand::getInstance());
    player->checkToRide(dt);
  }
}

void LocalPlayerStatePreAttack::Exit(Role* role) {
  role->stopAni();
  leaveBlockedTile(local(role));
}

void LocalPlayerStateAttack::Enter(Role* role) {
  LocalPlayer* player = local(role);
  // The attack cannot start from the ride. The detour state asks to dismount and comes back here
  // once M_UnRide arrives.
  if (player->getAttribute(ERA_RideState) != 0) {
    player->changeToState(LocalPlayerStateAttackUnRide::getInstance());
    return;
  }
  _dt = 0;
  SkillManager* skills = SkillManager::getInstance();
  eSkillQueryState state = SQS_NOTARGET;
  // The query is made again, this time with true as its fifth argument, because range, MP or
  // target may have changed since the state before. A failure ends in standing.
  const int skill = skills->querySkill(state, 0, 0, 0, true, 1);
  if (!succeeded(state)) {
    player->changeToState(LocalPlayerStateStand::getInstance());
    return;
  }
  const uint32_t target = RoleManager::getInstance()->getSelectedRole();
  // Dropping the last two digits of a skill id gives its type: 10203 / 100 is 102. With no data
  // for the type no skill message is sent.
  if (const SkillData* data = skills->getSkillDataByType(skill / 100)) {
    player->sendSkillMsg(static_cast<uint32_t>(skill),
                         data->targetType == TARGET_Self ? player->_id : target);
  }
  if (skills->isManaualSkill(skill)) {
    if (player->isWarrior()) {
      // A warrior's manual skill ends here: the message is out, and the return skips both the
      // attack animation and the skill effects below.
      playerMap().resetCrossMapping();
      player->changeToState(LocalPlayerStateStand::getInstance());
      return;
    }
    player->playAttackAni(0);
  } else if (selected()) {
    // The other skills turn to the target and swing only if one is found, while the skill effects
    // below run either way.
    faceSelected(player);
    player->playAttackAni(0);
  }
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(skill), player->_id, target, 0, 0,
                                            false, 1.0f, false);
  playerMap().resetCrossMapping();
}

void LocalPlayerStateAttack::Exit(Role* role) {
  _dt = 0;
  role->stopAni();
}

// Only sends the request; the player stays in this state until the answer comes in through
// OnMessage().
void LocalPlayerStateAttackUnRide::Enter(Role*) { RoleManager::getInstance()->sendUnRideMsg(); }

bool LocalPlayerStateAttackUnRide::OnMessage(Role* role, const Telegram& telegram) {
  // Has to be taken before changeState(), which answers false for M_UnRide and would leave the
  // player waiting here.
  if (telegram.Msg == M_UnRide) {
    role->changeToState(LocalPlayerStateAttack::getInstance());
    return true;
  }
  return role->changeState(kMask, telegram);
}

void LocalPlayerStateManualAttack::Enter(Role* role) {
  LocalPlayer* player = local(role);
  faceSelected(player);
  playerMap().resetCrossMapping();
  player->playAttackAni(0);
}

void LocalPlayerStateManualAttack::Exit(Role* role) { role->stopAni(); }

void LocalPlayerStateBeAttack::Enter(Role* role) { role->playAttackedAni(); }
void LocalPlayerStateBeAttack::Exit(Role* role) { role->stopAni(); }

void LocalPlayerStateDead::Enter(Role* role) {
  role->playDeadAni();
  playerMap().resetCrossMapping();
}

void LocalPlayerStateDead::Exit(Role* role) { role->stopAni(); }

void LocalPlayerStateRepel::Enter(Role* role) {
  playerMap().resetCrossMapping();
  // Facing is the reverse of the movement, so the player slides backwards to the point. The
  // assault state subtracts the other way round and faces its goal.
  role->setDirection(role->getPosition() - role->_destMovePoint);
  role->playAttackedAni();
}

void LocalPlayerStateRepel::Execute(Role* role, float dt) {
  glideToMovePoint(role, dt, LocalPlayerStateStand::getInstance());
}

void LocalPlayerStateRepel::Exit(Role* role) { role->stopAni(); }

void LocalPlayerStateAssault::Enter(Role* role) {
  playerMap().resetCrossMapping();
  role->setDirection(role->_destMovePoint - role->getPosition());
  SkillAnimManager::getInstance()->useAnims(AssaultSkillId, role->_id, role->_id, 0, 0, false, 1.0f,
                                            false);
  role->playWalkAni();
}

void LocalPlayerStateAssault::Execute(Role* role, float dt) {
  glideToMovePoint(role, dt, LocalPlayerStateStand::getInstance());
}

void LocalPlayerStateAssault::Exit(Role* role) {
  role->stopAni();
  // Must name the same skill and role as useAnims() in Enter(), or the assault's animation would
  // go on after the state.
  SkillAnimManager::getInstance()->stopAnims(AssaultSkillId, role->_id);
}

void LocalPlayerStateSit::Enter(Role* role) { role->playSitAni(); }
void LocalPlayerStateSit::Exit(Role* role) { role->stopAni(); }

bool LocalPlayerStateSit::OnMessage(Role* role, const Telegram& telegram) {
  // The normal transitions go first. Only a joystick press that they refuse, made while the player
  // has ERA_ShuangXiu, cancels the shared practice.
  const bool taken = role->changeState(kMask, telegram);
  if (!taken && telegram.Msg == M_JOYSTICKPRESS && local(role)->isInRoleStateAny(ERA_ShuangXiu))
    SocialMgr::getInstance()->CancelCompractice();
  return taken;
}

void LocalPlayerAutoUse::Enter(Role* role) {
  _dt = 0;
  LocalPlayer* player = local(role);
  if (player->isWarrior()) {
    // None of the lists below is for warriors, so they go straight back.
    revertToPreviousState(role);
    return;
  }
  static constexpr int kMageSkills[] = {10203};
  // The order is the priority: 10303 is tried first, then 10305, then 10304, and the first that
  // can be used ends the search.
  static constexpr int kTaoistSkills[] = {10303, 10305, 10304};
  SkillManager* skills = SkillManager::getInstance();
  SkillData* used = nullptr;
  int usedId = 0;
  auto tryAll = [&](const auto& list) {
    for (int id : list) {
      SkillData* data = skills->getSkillDataByType(id / 100);
      if (data && skills->queryAndUseSkill(id, true)) {
        used = data;
        usedId = id;
        return;
      }
    }
  };
  if (player->isMagic()) tryAll(kMageSkills);
  if (player->isTaoist()) tryAll(kTaoistSkills);
  if (!used) return;
  player->playAttackAni(0);
  // Starts the cooldown locally at once, without waiting for an answer to the message below.
  used->cdTime = used->cd;
  player->sendSkillMsg(static_cast<uint32_t>(usedId), player->_id);
}

void LocalPlayerAutoUse::Exit(Role* role) {
  _dt = 0;
  role->stopAni();
}

void LocalPlayerAutoUse::revertToPreviousState(Role* role) {
  const StateMachine<Role>* fsm = role->getStateMachine();
  // Going back to the display update would run it again, so the player stands instead.
  if (fsm && fsm->PreviousState() == RoleStateUpdateDisplay::getInstance()) {
    role->changeToState(LocalPlayerStateStand::getInstance());
    return;
  }
  role->revertToPreviousState();
}

void LocalPlayerDizzyState::Enter(Role* role) {
  role->playStandAni();
  role->playDizzyAni();
}

void LocalPlayerDizzyState::Exit(Role* role) {
  role->stopAni();
  role->stopDizzyAni();
}

namespace {

// The data arrives as an untyped pointer, so T must be the type the sender used for that message;
// nothing here can check it.
template <class T>
const T* dataOf(const Telegram& telegram) {
  if (!telegram.ExtraInfo)
    android::assert_failed(__FILE__, "changeState", __LINE__, "a message without its data");
  return static_cast<const T*>(telegram.ExtraInfo);
}

}  // namespace

// Returns whether the message was taken, so the calling state can still handle one that was not.
// Some messages act and yet return false.
bool LocalPlayer::changeState(uint32_t mask, const Telegram& t) {
  if (t.Msg == M_STAND) return false;
  // Bit n of the mask admits message n: a mask of binary 1010 lets 1 and 3 through. The range test
  // comes first, so a larger message number is not used as a shift count.
  if (t.Msg > M_TRANSMIT || ((mask >> t.Msg) & 1) == 0) return false;
  StateMachine<Role>* fsm = getStateMachine();
  switch (t.Msg) {
    case M_JOYSTICKPRESS:
      if (fsm && fsm->isInState(LocalPlayerStateRun::getInstance())) {
        // Already running, so the move is restarted in place without leaving and entering the
        // state again.
        if (!startMove()) changeToState(LocalPlayerStateStand::getInstance());
      } else {
        changeToState(LocalPlayerStateRun::getInstance());
      }
      return true;
    case M_LpStand:
      changeToState(LocalPlayerStateStand::getInstance());
      _ptStandLast = getPosition();
      _tStandLast = static_cast<uint32_t>(roleWorld().getClientTime());
      return true;
    case M_RUNTO:
    case M_UnRide:
    case M_WALKDIR:
    case M_RUNDIR:
      // Refused even when the mask admits them, which leaves them to the calling state, as the
      // dismount state does with M_UnRide.
      return false;
    case M_SIT:
      changeToState(LocalPlayerStateSit::getInstance());
      return true;
    case M_UNSIT:
      changeToState(LocalPlayerStateStand::getInstance());
      return true;
    case M_ATTACK: {
      // Checks only that the data is present. The target is the role selected now, not the one
      // named in the message.
      dataOf<RoleSkillStateData>(t);
      const uint32_t id = RoleManager::getInstance()->getSelectedRole();
      Role* target = RoleManager::getInstance()->findRole(id, false, true);
      if (target && target->_creatureType == CT_NPC) {
        _attackState = false;
      } else {
        _bAutoRun = true;
        _pEnemyRoleID = id;
        changeToState(LocalPlayerStatePreAttack::getInstance());
      }
      return true;
    }
    case M_ATTACKED:
      changeToState(LocalPlayerStateBeAttack::getInstance());
      return true;
    case M_MANUALATTACK:
      changeToState(LocalPlayerStateManualAttack::getInstance());
      return true;
    case M_AutoUse:
      changeToState(LocalPlayerAutoUse::getInstance());
      return true;
    case M_UpdateDis:
      changeToState(RoleStateUpdateDisplay::getInstance());
      return true;
    case M_ASSAULT: {
      const auto* to = dataOf<engine::Vec2>(t);
      if (!to) return true;
      _destMovePoint = *to;
      android::log_print(android::LogPriority::Info, "role",
                         "--- localPlayer rampage charge ---roleId:%d x:%f y:%f",
                         static_cast<int>(_id), static_cast<double>(to->x),
                         static_cast<double>(to->y));
      _autoMap.clear();
      // A dead player cannot charge, so the lock and waiting points are dropped instead of being
      // kept for its revival.
      if (isDead()) {
        _bRampageLock = false;
        GroundItemManager::getInstance()->clearPickPickItemList();
        DisMoveEvent();
        _vecCollidePoint.clear();
      } else if (fsm && !fsm->isInState(RoleStateCollide::getInstance())) {
        // Points left from an earlier charge are cleared before the new one starts. A further
        // M_ASSAULT during the charge lands in the last branch and is queued.
        _vecCollidePoint.clear();
        changeToState(RoleStateCollide::getInstance());
        forgetChargeEffect();
        m_pEffectCollide = CEffectManager::getInsatance()->createEffect(kChargeEffect);
        if (m_pEffectCollide) {
          // Holds a reference of its own, so the effect stays alive as long as the member points
          // to it.
          m_pEffectCollide->retain();
          m_pEffectCollide->playSkillEffectStart(this, getPosition(), nullptr, *to, 1.0f, true);
        }
        collideTo(_destMovePoint, false);
      } else {
        _vecCollidePoint.push_back(*to);
      }
      return true;
    }
    case M_REPEL: {
      const auto* to = dataOf<engine::Vec2>(t);
      if (!to) return true;
      _destMovePoint = *to;
      _autoMap.clear();
      if (fsm && fsm->isInState(RoleStateBeCollide::getInstance())) {
        // A push during a push is queued, so the running one is not restarted.
        _vecBeCollidePoint.push_back(*to);
        return true;
      }
      _vecCollidePoint.clear();
      // Stop the effect before forgetting it, because afterwards there is no pointer left to stop
      // it with.
      if (m_pEffectCollide) m_pEffectCollide->stopEffect();
      forgetChargeEffect();
      if (_eRoleAct == RA_COLLECT && _nToCollectRoleID) _nToCollectRoleID = 0;
      if (roleWorld().getServerVersion() >= kRampageVersion) _bRampageLock = true;
      // Turns the player to face away from the goal, so it is pushed backwards.
      setDirection(getRoleRealPoint() - *to);
      playStandAni();
      _vecBeCollidePoint.clear();
      changeToState(RoleStateBeCollide::getInstance());
      beCollideTo(_destMovePoint, false);
      return true;
    }
    case M_DEAD:
      _vSkillFlameblade.clear();
      changeToState(LocalPlayerStateDead::getInstance());
      return true;
    case M_PATHFIND: {
      const auto* to = dataOf<engine::Vec2>(t);
      if (!to) return true;
      // Only records the goal and the auto-run flags; the state is not changed here.
      _autoMap.clear();
      _bAutoRun = true;
      _bArrived = false;
      _ptAutoRunDst = *to;
      _nToCollectRoleID = 0;
      if (_eRoleAct == RA_COLLECT) {
        sendSkillInterrupt();
        playStandAni();
      }
      return true;
    }
    case M_LIVE:
      _pEnemyRoleID = 0;
      _bAutoRun = false;
      _bRoleLive = true;
      // Taken at the place of revival, so the old place is not used as the base for movement.
      _ptRoleMoveRes = getPosition();
      changeToState(LocalPlayerStateStand::getInstance());
      return true;
    case M_Dizzy:
      _node->stopAllActions();
      DisMoveEvent();
      changeToState(LocalPlayerDizzyState::getInstance());
      return true;
    case M_UnDizzy:
      revertToPreviousState();
      return true;
    case M_TURNHEAD:
      // Must be set before the change of state, because Enter() reads it during that call.
      LocalPlayerStateStand::getInstance()->_bHeadTurn = true;
      changeToState(LocalPlayerStateStand::getInstance());
      return true;
    case M_TURNHEAD_NET:
      if (const auto* face = dataOf<engine::Vec2>(t)) addRoleActionToStandFaceTo(*face);
      // The facing has been applied, but the message still counts as not taken.
      return false;
    case M_TRANSMIT:
      // Points queued before the transmit must not move the player after it.
      _vecCollidePoint.clear();
      _vecBeCollidePoint.clear();
      return true;
    default:
      return false;
  }
}
