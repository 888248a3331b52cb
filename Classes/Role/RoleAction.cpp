// A role's side of its messages: the telegram to the current state, the
// change that an accepted message asks for, and the action queue through
// which other players' moves, stands and attacks play one after another.
// Also the charge and push-back moves that M_ASSAULT and M_REPEL start.
//
// A message's data lives only during the call that delivers it; whatever
// outlives the call is copied.
#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/Node.h"

namespace {

// Turns accepted messages into state changes or queued tagRoleAction entries. changeState is the
// entry point: stands, moves and attacks of other roles go through the addRoleActionTo functions,
// which play an entry at once or append it to _vecRoleAction, while a monster's runs and stands
// skip the queue. onRoleAction takes the front entry when _eRoleAct is a free act, onRunCallBack
// carries on with the next, and doRoleAction hands each to playStand, playMove or playAttack.
// Charges and push-backs clear that queue when they start and keep point lists of their own, which
// CallCollideBack and CallBeCollideBack work through one step at a time.
constexpr int kChargeEffect = 1010701;
constexpr int kBasicAttack = 101;
constexpr int kGatherSkill = 90400;
constexpr int kRunSnapVersion = 56690;
// A charge or push-back step takes this long whatever its distance, so a charge with two more
// points waiting lasts three steps, 0.75 seconds.
constexpr float kChargeStepTime = 0.25f;
constexpr float kMonsterStandSnap = 20;

// Copies the data out as a T. Nothing checks the type, so T must match what the message carries,
// and takeData must have ruled out null first.
template <class T>
T dataOf(const Telegram& telegram) {
  return *static_cast<const T*>(telegram.ExtraInfo);
}

}  // namespace

bool Role::HandleMessage(const Telegram& telegram) {
  return _stateMechine && _stateMechine->HandleMessage(telegram);
}

void Role::changeToState(State<Role>* state) {
  if (_stateMechine) _stateMechine->ChangeState(state);
}

State<Role>* Role::standState() { return RoleStateStand::getInstance(); }
State<Role>* Role::deadState() { return RoleStateDead::getInstance(); }

// When current and previous state are the same, going back would leave the role where it is, so it
// goes to stand instead.
void Role::revertToPreviousState() {
  if (!_stateMechine) return;
  if (_stateMechine->CurrentState() == _stateMechine->PreviousState()) {
    changeToState(standState());
    return;
  }
  _stateMechine->RevertToPreviousState();
}

// The senders always give the data; a message without it is logged and
// left unread.
bool Role::takeData(const Telegram& telegram) const {
  if (telegram.ExtraInfo) return true;
  android::assert_failed(__FILE__, "changeState", __LINE__, "a message without its data");
  return false;
}

void Role::jumpTo(const engine::Vec2& dst) {
  setPosition(dst.x, dst.y);
  changeToState(RoleStateStand::getInstance());
}

// Bit Msg % 32 of the mask decides whether the message is accepted, so numbers 3 and 35 would
// share bit 3. False means masked out, missing data or no case here; true means the message was
// taken, even if its action still waits in the queue.
bool Role::changeState(uint32_t mask, const Telegram& telegram) {
  if (((mask >> (telegram.Msg % 32)) & 1) == 0) return false;
  switch (telegram.Msg) {
    case M_RUNTO: {
      if (!takeData(telegram)) return false;
      const auto move = dataOf<stuRoleMoveData>(telegram);
      // Monsters and NPCs run straight through the state machine. One that is hidden or
      // teleporting is put at the target at once, and the teleport flag is used up by that one
      // move.
      if (IsMonster() || isNPC()) {
        _destMovePoint = move.dst;
        if (_bTeleport || !_node->isVisible()) {
          _bTeleport = false;
          jumpTo(move.dst);
        } else {
          changeToState(RoleStateRunTo::getInstance());
        }
      } else if (_bTeleport) {
        _destMovePoint = move.dst;
        _bTeleport = false;
        addRoleActionToStand(move.dst);
      } else if (getRoleWalk()) {
        addRoleActionToWalk(move.dst, move.src);
      } else {
        addRoleActionToRun(move.dst, move.src);
      }
      return true;
    }
    case M_STAND: {
      if (!takeData(telegram)) return false;
      const auto at = dataOf<engine::Vec2>(telegram);
      _destMovePoint = at;
      if (!IsMonster()) {
        // A standing monster is corrected only when it is near: 12 units off it snaps to the
        // point, at 20 or more it keeps its position and state.
        addRoleActionToStand(at);
      } else if (getPosition().getDistance(at) < kMonsterStandSnap) {
        setPosition(at);
        if (_stateMechine && !_stateMechine->isInState(RoleStateStand::getInstance()))
          changeToState(RoleStateStand::getInstance());
      }
      return true;
    }
    case M_SIT:
      changeToState(RoleStateSit::getInstance());
      return true;
    case M_UNSIT:
    case M_LIVE:
    case M_UnDizzy:
      changeToState(RoleStateStand::getInstance());
      return true;
    case M_ATTACK: {
      if (!takeData(telegram)) return false;
      const auto skill = dataOf<RoleSkillStateData>(telegram);
      RoleManager::getInstance()->findRole(skill.targetId, true, false);
      // Written directly, not through setRoleAct, so no exit or enter hook runs. It lets
      // addRoleActionToAttack find the role already attacking and play the new attack without
      // queueing it.
      if (IsMonster()) _eRoleAct = RA_ATTACK;
      addRoleActionToAttack(static_cast<int>(skill.targetId), static_cast<int>(skill.skillId),
                            skill._ptSkill, skill._ptRole, skill.bTarget, skill._data);
      return true;
    }
    case M_ATTACKED: {
      if (!takeData(telegram)) return false;
      const auto skill = dataOf<RoleSkillStateData>(telegram);
      // An attacker that is not found only costs the turn towards it; the hit state is entered
      // either way.
      if (Role* attacker = RoleManager::getInstance()->findRole(skill.targetId, true, false))
        setDirection(attacker->getPosition() - getPosition());
      changeToState(RoleStateBeAttack::getInstance());
      return true;
    }
    case M_ASSAULT: {
      if (!takeData(telegram)) return false;
      const auto to = dataOf<engine::Vec2>(telegram);
      _destMovePoint = to;
      // Already charging: the point joins the list that CallCollideBack empties, and the step
      // under way is not cut short.
      if (_stateMechine && _stateMechine->isInState(RoleStateCollide::getInstance())) {
        _vecCollidePoint.push_back(to);
        return true;
      }
      _vecCollidePoint.clear();
      _vecRoleAction.clear();
      changeToState(RoleStateCollide::getInstance());
      // The old effect is given up before the pointer is overwritten, and the new one is retained
      // because it must outlive this call until the charge ends or a push-back stops it.
      forgetChargeEffect();
      m_pEffectCollide = CEffectManager::getInsatance()->createEffect(kChargeEffect);
      if (m_pEffectCollide) {
        m_pEffectCollide->retain();
        m_pEffectCollide->playSkillEffectStart(this, getPosition(), nullptr, to, 1.0f, true);
      }
      collideTo(_destMovePoint, false);
      return true;
    }
    case M_REPEL: {
      if (!takeData(telegram)) return false;
      const auto to = dataOf<engine::Vec2>(telegram);
      _destMovePoint = to;
      if (_stateMechine && _stateMechine->isInState(RoleStateBeCollide::getInstance())) {
        _vecBeCollidePoint.push_back(to);
        return true;
      }
      // A push-back breaks off a charge: its waiting points go, and its effect is stopped while
      // the pointer to it is still held.
      _vecCollidePoint.clear();
      if (m_pEffectCollide) m_pEffectCollide->stopEffect();
      forgetChargeEffect();
      // The role faces away from where it slides: at (100, 100) and pushed to (60, 100), the
      // direction is (40, 0).
      setDirection(getPosition() - to);
      playStandAni();
      _vecRoleAction.clear();
      _vecBeCollidePoint.clear();
      changeToState(RoleStateBeCollide::getInstance());
      beCollideTo(_destMovePoint, false);
      return true;
    }
    case M_DEAD:
      changeToState(RoleStateDead::getInstance());
      return true;
    case M_Dizzy:
      DisMoveEvent();
      _node->stopAllActions();
      changeToState(RoleStateDizzy::getInstance());
      return true;
    case M_UpdateDis:
      changeToState(RoleStateUpdateDisplay::getInstance());
      return true;
    case M_TURNHEAD_NET:
      if (!takeData(telegram)) return false;
      addRoleActionToStandFaceTo(dataOf<engine::Vec2>(telegram));
      return true;
    case M_TRANSMIT:
      _vecCollidePoint.clear();
      _vecBeCollidePoint.clear();
      return true;
    default:
      return false;
  }
}

void Role::addRoleActionToStand(const engine::Vec2& point) {
  tagRoleAction action;
  action._eRoleAct = RA_STAND;
  action._ptMoveTarget = point;
  queueStand(action);
}

void Role::addRoleActionToStandFaceTo(const engine::Vec2& faceTo) {
  tagRoleAction action;
  action._eRoleAct = RA_STAND;
  action._ptFaceTo = faceTo;
  action._bFaceOnly = true;
  queueStand(action);
}

// A role that already stands takes the new stand at once, past the queue. Otherwise it goes behind
// the waiting actions, after the stands that removeRoleAction may drop.
void Role::queueStand(const tagRoleAction& action) {
  if (_eRoleAct == RA_STAND) {
    doRoleAction(action);
    return;
  }
  removeRoleAction(RA_STAND);
  _vecRoleAction.push_back(action);
  onRoleAction();
}

void Role::addRoleActionToWalk(const engine::Vec2& dst, const engine::Vec2& src) {
  tagRoleAction action;
  action._eRoleAct = RA_WALK;
  action._ptMoveTarget = dst;
  action._src = src;
  // The speed is read when the message arrives and travels with the action; playMove writes it
  // back to ERA_Speed when the move starts.
  action._nSpeed = static_cast<int32_t>(getAttribute(ERA_Speed));
  action._bFaceOnly = true;
  queueMove(action);
}

void Role::addRoleActionToRun(const engine::Vec2& dst, const engine::Vec2& src) {
  tagRoleAction action;
  action._eRoleAct = RA_RUN;
  action._ptMoveTarget = dst;
  action._src = src;
  action._nSpeed = static_cast<int32_t>(getAttribute(ERA_Speed));
  action._bFaceOnly = true;
  queueMove(action);
}

// A move to where the last queued move of the kind already goes is dropped.
void Role::queueMove(const tagRoleAction& action) {
  if (!_vecRoleAction.empty()) {
    const tagRoleAction& last = _vecRoleAction.back();
    // Only the last entry is compared. After runs to A and B, another run to B is dropped, but a
    // run to A or a walk to B is kept.
    if (last._eRoleAct == action._eRoleAct && last._ptMoveTarget == action._ptMoveTarget) return;
  }
  removeRoleAction(RA_STAND);
  _vecRoleAction.push_back(action);
  onRoleAction();
}

void Role::addRoleActionToAttack(int roleId, int skillId, const engine::Vec2& aim,
                                 const engine::Vec2& rolePos, bool bTarget, int data) {
  tagRoleAction action;
  action._eRoleAct = RA_ATTACK;
  action.bTarget = bTarget;
  action._ptMoveTarget = rolePos;
  action._nTargetID = roleId;
  action._nUserKillID = skillId;
  action._ptSkillTarget = aim;
  action._bFaceOnly = true;
  action._data = data;
  // A role other than a player does not finish its attack first; the new one replaces it.
  if (!IsPlayer() && _eRoleAct == RA_ATTACK) {
    doRoleAction(action);
    return;
  }
  removeRoleAction(RA_STAND);
  // An attack cuts a move short only when nothing else waits. With entries queued it goes to the
  // end, so the order of the messages is kept.
  if ((_eRoleAct == RA_RUN || _eRoleAct == RA_WALK) && _vecRoleAction.empty()) {
    doRoleAction(action);
    return;
  }
  _vecRoleAction.push_back(action);
  onRoleAction();
}

// Takes out entries of the kind whose _bFaceOnly is set; one with the flag clear, such as a stand
// that carries a position, keeps its place.
void Role::removeRoleAction(eRoleAct kind) {
  std::erase_if(_vecRoleAction, [kind](const tagRoleAction& action) {
    return action._eRoleAct == kind && action._bFaceOnly;
  });
}

// Needs a queue that is not empty. The entry is copied and erased before it plays, because playing
// it can call onRoleAction, which would otherwise take the same entry again.
void Role::playNextAction() {
  const tagRoleAction action = _vecRoleAction.front();
  _vecRoleAction.erase(_vecRoleAction.begin());
  if (action._eRoleAct == RA_STAND) removeRoleAction(RA_STAND);
  doRoleAction(action);
}

// Only a free role takes its next action; a busy one waits for its end.
void Role::onRoleAction() {
  if (_vecRoleAction.empty()) return;
  if (_eRoleAct == RA_STAND || _eRoleAct == RA_MEDITATION || _eRoleAct == RA_COLLECT)
    playNextAction();
}

// Goes on without the free-act test of onRoleAction, since the role may still count as running
// when a move ends.
void Role::onRunCallBack() {
  if (_vecRoleAction.empty())
    CallStandBack();
  else
    playNextAction();
}

void Role::doRoleAction(const tagRoleAction& action) {
  switch (action._eRoleAct) {
    case RA_STAND:
      playStand(action);
      break;
    case RA_RUN:
      playMove(action, false);
      break;
    case RA_WALK:
      playMove(action, true);
      break;
    case RA_ATTACK:
      playAttack(action);
      break;
    default:
      break;
  }
}

void Role::playStand(const tagRoleAction& action) {
  _node->stopAllActions();
  // A face-only stand leaves position and move target alone, and _ptFaceTo is passed on as a
  // direction, not as a point.
  if (action._bFaceOnly) {
    setDirection(action._ptFaceTo);
  } else {
    setPosition(action._ptMoveTarget);
    resetMove();
    _ptRoleMoveDet = action._ptMoveTarget;
  }
  changeToState(standState());
  onRoleAction();
}

// A run starts from the server's start point only from version 56690 on; a
// walk always does.
void Role::playMove(const tagRoleAction& action, bool walk) {
  _node->stopAllActions();
  if (walk || roleWorld().getServerVersion() >= kRunSnapVersion) setPosition(action._src);
  resetMove();
  _destMovePoint = action._ptMoveTarget;
  _ptRoleMoveDet = action._ptMoveTarget;
  // Tested after the snap to the start point, so a move whose start and target are equal becomes a
  // stand and the queue goes on at once.
  if (getPosition() == action._ptMoveTarget) {
    changeToState(RoleStateStand::getInstance());
    onRoleAction();
    return;
  }
  // This move has already left the queue, so the flag tells whether more wait: with runs to A and
  // B queued, A is played fast and B is not.
  setRoleFast(!_vecRoleAction.empty());
  setAttribute(ERA_Speed, action._nSpeed);
  setRoleWalk(walk);
  if (!_stateMechine) return;
  // A role already in the run state starts the next leg directly, without a change of state.
  if (_stateMechine->isInState(RoleStateRunTo::getInstance()))
    startMoveRole(_ptRoleMoveDet, !walk);
  else
    changeToState(RoleStateRunTo::getInstance());
}

void Role::playAttack(const tagRoleAction& action) {
  _node->stopAllActions();
  setPosition(action._ptMoveTarget);
  resetMove();
  _ptRoleMoveDet = action._ptMoveTarget;
  _nSkillID = action._nUserKillID;
  const RoleMapSource& map = roleMap();
  // With the aim on the role's own tile the old facing is kept.
  if (!(map.getTitleForMap(action._ptSkillTarget) == map.getTitleForMap(getPosition())))
    setDirection(action._ptSkillTarget - getPosition());
  // Gathering plays from the stand state and returns before the attack state and useAnims.
  if (action._nUserKillID == kGatherSkill) {
    _node->stopAllActions();
    changeToState(RoleStateStand::getInstance());
    playCollect();
    onRoleAction();
    return;
  }
  // doAttackState reads this flag and _nSkillID, so both are set before the attack state is
  // entered.
  _bJumpAttacked = action._data >= 1;
  changeToState(RoleStateAttack::getInstance());
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(action._nUserKillID), _id,
                                            static_cast<uint32_t>(action._nTargetID),
                                            action._ptSkillTarget.x, action._ptSkillTarget.y, false,
                                            getActionTime(RA_ATTACK), action.bTarget);
}

void Role::doAttackState() {
  if (_nSkillID == kBasicAttack) {
    if (_bJumpAttacked) {
      // The flag serves one basic attack; the next plays the plain animation unless playAttack
      // sets it again.
      _bJumpAttacked = false;
      playJumpAttackAni();
    } else {
      playAttackAni(0);
    }
    return;
  }
  const SkillTypeData* skill = SkillManager::getInstance()->GetSkillTypeData(_nSkillID);
  if (skill && skill->_skillkind == 1)
    playMagicAni();
  else
    playAttackAni(0);
}

// The new act is stored before the hooks run, so they already see it; setting the same act again
// runs neither.
void Role::setRoleAct(eRoleAct act) {
  const eRoleAct old = _eRoleAct;
  _eRoleAct = act;
  if (old == act) return;
  onExitRoleAct(old);
  onEnterRoleAct(act);
}

void Role::collideTo(const engine::Vec2& dst, bool) {
  _ptRoleMoveDet = dst;
  _destMovePoint = dst;
  if (IsMonster()) setDirection(dst - getPosition());
  playRunAniForTime(kChargeStepTime);
  doMoveAction(dst, kChargeStepTime, &Role::CallCollideBack);
}

// Runs at the end of each charge step: takes the next waiting point or, with none left, ends the
// charge, stands and drops the effect.
void Role::CallCollideBack() {
  if (!_vecCollidePoint.empty()) {
    _destMovePoint = _vecCollidePoint.front();
    _vecCollidePoint.erase(_vecCollidePoint.begin());
    collideTo(_destMovePoint, false);
    return;
  }
  EndCollide();
  changeToState(standState());
  if (m_pEffectCollide) m_pEffectCollide->stopEffect();
  forgetChargeEffect();
  // A role found dead at this point dies only now, after the last step and the change to stand.
  if (isDead()) doDead();
}

void Role::beCollideTo(const engine::Vec2& dst, bool) {
  _ptRoleMoveDet = dst;
  _destMovePoint = dst;
  doMoveAction(dst, kChargeStepTime, &Role::CallBeCollideBack);
}

void Role::CallBeCollideBack() {
  if (!_vecBeCollidePoint.empty()) {
    _destMovePoint = _vecBeCollidePoint.front();
    _vecBeCollidePoint.erase(_vecBeCollidePoint.begin());
    beCollideTo(_destMovePoint, false);
    return;
  }
  EndBeCollide();
  changeToState(standState());
  _destMovePoint = getPosition();
  _effect = nullptr;
  // A death caused by the push-back is carried out after the slide. Otherwise the local player
  // picks up what lies where it came to rest.
  if (_bDeadByCollide)
    doDead();
  else if (isLocalPlayer())
    GroundItemManager::getInstance()->PickUpCurrentLand();
}
