#include "Role/RoleStates.h"

#include "GameLogic/SkillAnimManager.h"
#include "Role/Role.h"

namespace {

constexpr float kGlideSpeed = 500;

// Straight to the move point; the last bit of the way lands on it exactly
// and ends in the stand state. The position keeps its fraction.
void glide(Role* role, float dt) {
  const engine::Vec2 at = role->getPosition();
  const engine::Vec2 to = role->_destMovePoint;
  const engine::Vec2 way = to - at;
  if (way.getLength() / kGlideSpeed < dt) {
    role->setPosition(to);
    role->changeToState(RoleStateStand::getInstance());
    return;
  }
  role->setPosition(at + way.getNormalized() * (dt * kGlideSpeed));
}

}  // namespace

template <class S, uint32_t Mask>
bool RoleState<S, Mask>::OnMessage(Role* role, const Telegram& telegram) {
  return role->changeState(Mask, telegram);
}

template class RoleState<RoleStateStand, RoleStateStand::kMask>;
template class RoleState<RoleStateRunTo, RoleStateRunTo::kMask>;
template class RoleState<RoleStateStandTo, RoleStateStandTo::kMask>;
template class RoleState<RoleStateAttack, RoleStateAttack::kMask>;
template class RoleState<RoleStateDead, RoleStateDead::kMask>;
template class RoleState<RoleStateBeAttack, RoleStateBeAttack::kMask>;
template class RoleState<RoleStateRepel, RoleStateRepel::kMask>;
template class RoleState<RoleStateAssault, RoleStateAssault::kMask>;
template class RoleState<RoleStateSit, RoleStateSit::kMask>;
template class RoleState<RoleStateDizzy, RoleStateDizzy::kMask>;
template class RoleState<RoleStateUpdateDisplay, RoleStateUpdateDisplay::kMask>;
template class RoleState<RoleStateBeforeCollide, RoleStateBeforeCollide::kMask>;
template class RoleState<RoleStateCollide, RoleStateCollide::kMask>;
template class RoleState<RoleStateBeCollide, RoleStateBeCollide::kMask>;

void RoleStateStand::Enter(Role* role) { role->playStandAni(); }
void RoleStateStand::Exit(Role* role) { role->stopAni(); }

void RoleStateRunTo::Enter(Role* role) {
  if (!role->IsMonster() && !role->isNPC()) {
    role->startMoveRole(role->_destMovePoint, !role->getRoleWalk());
  } else if (role->getRoleWalk()) {
    role->runTo(role->_destMovePoint, false);
  } else {
    role->gotoPos(role->_destMovePoint, true, true);
  }
}

void RoleStateRunTo::Execute(Role* role, float dt) {
  if (role->IsPlayer()) role->onMoveRole(dt);
}

void RoleStateRunTo::Exit(Role* role) {
  role->resetMove();
  role->stopAni();
}

void RoleStateStandTo::Enter(Role* role) {
  role->runTo(role->_destMovePoint, true);
  role->playWalkAni();
}
void RoleStateStandTo::Exit(Role* role) { role->stopAni(); }

void RoleStateAttack::Enter(Role* role) { role->doAttackState(); }
void RoleStateAttack::Exit(Role* role) { role->stopAni(); }

void RoleStateDead::Enter(Role* role) {
  role->stopAni();
  role->playDeadAni();
}
void RoleStateDead::Exit(Role* role) { role->stopAni(); }

void RoleStateBeAttack::Enter(Role* role) { role->playAttackedAni(); }
void RoleStateBeAttack::Exit(Role* role) { role->stopAni(); }

void RoleStateRepel::Enter(Role* role) {
  role->setDirection(role->getPosition() - role->_destMovePoint);
  role->playAttackedAni();
}
void RoleStateRepel::Execute(Role* role, float dt) { glide(role, dt); }
void RoleStateRepel::Exit(Role* role) { role->stopAni(); }

void RoleStateAssault::Enter(Role* role) {
  role->setDirection(role->_destMovePoint - role->getPosition());
  SkillAnimManager::getInstance()->useAnims(AssaultSkillId, role->_id, role->_id, 0, 0, false, 1.0f,
                                            false);
  role->playWalkAni();
}
void RoleStateAssault::Execute(Role* role, float dt) { glide(role, dt); }
void RoleStateAssault::Exit(Role* role) {
  role->stopAni();
  SkillAnimManager::getInstance()->stopAnims(AssaultSkillId, role->_id);
}

void RoleStateSit::Enter(Role* role) { role->playSitAni(); }
void RoleStateSit::Exit(Role* role) { role->stopAni(); }

void RoleStateDizzy::Enter(Role* role) {
  role->playStandAni();
  role->playDizzyAni();
}
void RoleStateDizzy::Exit(Role* role) {
  role->stopAni();
  role->stopDizzyAni();
}

void RoleStateUpdateDisplay::Execute(Role* role, float) { role->revertToPreviousState(); }
