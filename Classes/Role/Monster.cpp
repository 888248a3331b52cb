#include "Role/Monster.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "Role/RoleManager.h"
#include "Role/RoleStates.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

// The picture layers with their drawing orders; cloak, shield and mount
// stay empty.
struct Layer {
  Role::emRoleBody slot;
  int z;
};
constexpr Layer kLayers[] = {{Role::RO_Body, 6},
                             {Role::RO_BodySimple, 6},
                             {Role::RO_Head, 7},
                             {Role::RO_Weapon, 8},
                             {Role::RO_Wing, 4}};

}  // namespace

Monster::Monster() { _creatureType = CT_MONSTER; }

void Monster::playAct(eRoleAct act) {
  if (_eRoleAct != RA_DEATH) setRoleAct(act);
}

int Monster::playDeadAni() {
  setRoleAct(RA_DEATH);
  return 0;
}

bool Monster::playDeadBodyAni() {
  setRoleAct(RA_DEATH);
  _firstUpdate = false;
  return false;
}

void Monster::initFsm() {
  for (const Layer& layer : kLayers) {
    if (_pSpriteBody[layer.slot]) continue;
    _pSpriteBody[layer.slot] = engine::Sprite::create();
    _node->addChild(_pSpriteBody[layer.slot], layer.z);
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

bool Monster::loadAnimate(uint32_t typeId) {
  _typeID = typeId;
  loadBodyActor();
  _isAniLoaded = true;
  return true;
}

void Monster::update(float dt) {
  Role::update(dt);
  if (_firstUpdate && _stateMechine && _isAniLoaded) {
    if (isDead()) {
      playDeadBodyAni();
      _stateMechine->SetCurrentState(RoleStateDead::getInstance());
    } else {
      _stateMechine->SetCurrentState(RoleStateStand::getInstance());
      doBorn();
    }
    _firstUpdate = false;
  }
  if (_stateMechine) _stateMechine->Update(dt);
  updateRealPosition();
  updateDistanceLocal();
}

void Monster::RemoveFromCache() {
  Role::RemoveFromCache();
  _bLoadTexture = false;
  _node->stopAllActions();
  _vecRoleAction.clear();
  delete _stateMechine;
  _stateMechine = nullptr;
  _firstUpdate = true;
  setVisiable(false);
  RoleManager::getInstance()->removeMonster(this);
  _isAniLoaded = false;
  stopAni();
}

void Monster::setOwnName(bool) { noteNeighbourCall("Monster::setOwnName " + std::to_string(_id)); }
