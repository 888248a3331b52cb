/*
 * Carries out what a role does on entering, staying in and leaving a state, working wholly through
 * the role passed in, since the states hold no data. The role's _destMovePoint must be set before
 * it enters the run, stand-to, repel or assault state, because their Enter reads it. Repel and
 * assault share one glide, which itself ends the state by changing to stand.
 */
#include "Role/RoleStates.h"

#include "GameLogic/SkillAnimManager.h"
#include "Role/Role.h"

namespace {

constexpr float kGlideSpeed = 500;

}  // namespace

// The last bit of the way lands on the move point exactly; the position
// keeps its fraction.
void glideToMovePoint(Role* role, float dt, State<Role>* stand) {
  const engine::Vec2 at = role->getPosition();
  const engine::Vec2 to = role->_destMovePoint;
  const engine::Vec2 way = to - at;
  // At dt 0.02 a step is 10 pixels. With 8 left the rest takes 0.016 seconds, less than dt, so the
  // role is put on the point instead of overshooting it.
  if (way.getLength() / kGlideSpeed < dt) {
    role->setPosition(to);
    role->changeToState(stand);
    // Without this return the line below would move the role again after its change of state.
    return;
  }
  role->setPosition(at + way.getNormalized() * (dt * kGlideSpeed));
}

// Defined here because the template in the header sees Role only as a forward declaration and
// cannot call its members.
bool roleChangeState(Role* role, uint32_t mask, const Telegram& telegram) {
  return role->changeState(mask, telegram);
}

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
  // Other roles were given their whole move in Enter, so nothing advances them here.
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
  // The vector runs from the target back to the role, so the role faces against its motion: at
  // (100, 0) pushed to (60, 0) it is (40, 0). The assault state uses the opposite vector and faces
  // its way.
  role->setDirection(role->getPosition() - role->_destMovePoint);
  role->playAttackedAni();
}
void RoleStateRepel::Execute(Role* role, float dt) {
  glideToMovePoint(role, dt, RoleStateStand::getInstance());
}
void RoleStateRepel::Exit(Role* role) { role->stopAni(); }

void RoleStateAssault::Enter(Role* role) {
  role->setDirection(role->_destMovePoint - role->getPosition());
  SkillAnimManager::getInstance()->useAnims(AssaultSkillId, role->_id, role->_id, 0, 0, false, 1.0f,
                                            false);
  role->playWalkAni();
}
void RoleStateAssault::Execute(Role* role, float dt) {
  glideToMovePoint(role, dt, RoleStateStand::getInstance());
}
void RoleStateAssault::Exit(Role* role) {
  role->stopAni();
  // Ends the skill animation begun in Enter, by the same skill and role id, whether the charge
  // arrived or was interrupted.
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
