/*
 * Runs a hidden role on the state machine alone: initFsm gives it an empty body sprite, and update
 * enters the stand state once before the first machine update.
 */
#include "Role/RoleProxy.h"

#include "Role/RoleManager.h"
#include "Role/RoleStates.h"
#include "platform/engine/sprites/Sprite.h"

RoleProxy::RoleProxy() { _creatureType = CT_Proxy; }

void RoleProxy::RemoveFromCache() {
  Role::RemoveFromCache();
  RoleManager::getInstance()->removeRoleProxy(this);
}

void RoleProxy::initFsm() {
  if (!_body) {
    _body = engine::Sprite::create();
    if (_body) _node->addChild(_body, RZN_BODY);
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

void RoleProxy::update(float dt) {
  // Repeated in each frame, because a move may have shown the node since the last one.
  setVisiable(false);
  if (_firstUpdate && _stateMechine) {
    _stateMechine->SetCurrentState(RoleStateStand::getInstance());
    _firstUpdate = false;
  }
  if (_stateMechine) _stateMechine->Update(dt);
  updateRealPosition();
}

void RoleProxy::setAlpha(bool alpha) {
  if (_body) _body->setOpacity(alpha ? 128 : 255);
}
