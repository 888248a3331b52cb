#include "Role/Gather.h"

#include "Role/RoleManager.h"
#include "platform/engine/sprites/Sprite.h"

Gather::Gather() { _creatureType = CT_Gather; }

void Gather::playStandAni() {
  if (_eRoleAct != RA_DEATH) setRoleAct(RA_STAND);
}

void Gather::initFsm() {
  if (!_pSpriteBody[RO_Body]) {
    _pSpriteBody[RO_Body] = engine::Sprite::create();
    _node->addChild(_pSpriteBody[RO_Body], RZN_BODY);
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

bool Gather::loadAnimate(uint32_t typeId) {
  _typeID = typeId;
  setRoleAct(RA_STAND);
  if (!_isAniLoaded) {
    _isAniLoaded = true;
    loadBodyActor();
  }
  playStandAni();
  return true;
}

void Gather::RemoveFromCache() {
  Role::RemoveFromCache();
  _bLoadTexture = false;
  _node->stopAllActions();
  delete _stateMechine;
  _stateMechine = nullptr;
  _firstUpdate = true;
  setVisiable(false);
  RoleManager::getInstance()->removeGather(this);
  _isAniLoaded = false;
  stopAni();
}
