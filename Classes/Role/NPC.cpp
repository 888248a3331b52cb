#include "Role/NPC.h"

#include "Role/RoleManager.h"
#include "Role/RoleStates.h"
#include "platform/engine/sprites/Sprite.h"

NPC::NPC() { _creatureType = CT_NPC; }

// A dead NPC does not start walking; a run shows as a walk.
void NPC::playWalkAni() {
  if (_eRoleAct == RA_DEATH) return;
  setRoleAct(RA_WALK);
  if (_isAniLoaded) _node->stopAllActions();
}

// Containers 0 (body), the shadow, 4 (wing and head), 1 (weapon) and 2.
void NPC::initFsm() {
  struct Container {
    engine::Node** slot;
    int z;
  };
  const Container containers[] = {{&_pSpriteBody[0], 6},
                                  {&_shadowBack, 0},
                                  {&_pSpriteBody[4], 7},
                                  {&_pSpriteBody[1], 8},
                                  {&_pSpriteBody[2], 4}};
  for (const Container& c : containers) {
    if (*c.slot) continue;
    *c.slot = engine::Sprite::create();
    _node->addChild(*c.slot, c.z);
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

bool NPC::loadAnimate(uint32_t typeId) {
  _typeID = typeId;
  if (!_isAniLoaded) {
    loadBodyActor();
    _isAniLoaded = true;
  }
  playStandAni();
  setVisiable(false);
  return true;
}

// The state machine's steps do not run for NPCs.
void NPC::update(float dt) {
  Role::update(dt);
  if (_firstUpdate && _stateMechine && _isAniLoaded) {
    _stateMechine->SetCurrentState(RoleStateStand::getInstance());
    playStandAni();
    _firstUpdate = false;
  }
  updateRealPosition();
  updateDistanceLocal();
}

// A reused NPC stands again from its first update and has no window bound
// to it yet.
void NPC::RemoveFromCache() {
  delete _stateMechine;
  _stateMechine = nullptr;
  Role::RemoveFromCache();
  _node->stopAllActions();
  setVisiable(false);
  _firstUpdate = true;
  BindLayer = 0;
  DistListener = -1;
  RoleManager::getInstance()->removeNPC(this);
  _isAniLoaded = false;
  stopAni();
}
