/*
 * Gives a gatherable object its body, name and level from its creature record. initFsm makes the
 * body sprite, and loadAnimate hangs the actor on it, so initFsm has to run first for a body to
 * appear. _isAniLoaded guards the loading until RemoveFromCache clears it.
 */
#include "Role/Gather.h"

#include "Act/CActorRole.h"
#include "Base/TextEncoding.h"
#include "Role/RoleManager.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

constexpr float kStandPass = 1.0f;
constexpr engine::Color3B kNameWhite{255, 255, 255};  // 16777215

}  // namespace

Gather::Gather() { _creatureType = CT_Gather; }

Gather::~Gather() {
  _bodyAnimFile.clear();
  _shadowAnimFile.clear();
}

void Gather::playStandAni() {
  if (_eRoleAct != RA_DEATH) setRoleAct(RA_STAND);
  // Before the look is loaded only the act is set; there is no stand to play yet.
  if (!_isAniLoaded) return;
  _node->stopAllActions();
  if (CActorRole* body = _pActorBody[RO_Body]) body->playStand(getRoleDir(), kStandPass);
}

void Gather::initFsm() {
  if (!_pSpriteBody[RO_Body]) {
    _pSpriteBody[RO_Body] = engine::Sprite::create();
    _node->addChild(_pSpriteBody[RO_Body], RZN_BODY);
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

bool Gather::loadAnimate(uint32_t) {
  const bool loaded = _isAniLoaded;
  setRoleAct(RA_STAND);
  if (!loaded) {
    // Set before the record is read, so later calls skip the loading and only play the stand
    // again.
    _isAniLoaded = true;
    const RoleManager::CreatureInfo record = RoleManager::getInstance()->getCreatureInfo(_typeID);
    _keyNameUFT8 = record.keyname;
    _keyNameGBK = UTF8ToGBK(record.keyname);
    setLevel(record.level, false);
    if (record.animFile.empty()) return false;
    releaseAllLoadAnim();
    _bodyAnimFile = record.animFile;
    if (!_pActorBody[RO_Body] && _pSpriteBody[RO_Body]) {
      if (CActorNPC* body = CActorNPC::create()) {
        _pActorBody[RO_Body] = body;
        _pSpriteBody[RO_Body]->addChild(body, 1);
        _bLoadTexture = true;
      }
    }
    if (CActorRole* body = _pActorBody[RO_Body]) body->loadActor(_bodyAnimFile);
    setNameColor(kNameWhite);
    setName(record.creatureName.c_str());
  }
  playStandAni();
  onLoadEnd();
  return true;
}

void Gather::RemoveFromCache() {
  Role::RemoveFromCache();
  _bLoadTexture = false;
  _node->stopAllActions();
  delete _stateMechine;
  // Null makes the next initFsm build a new state machine; the body sprite is kept and reused
  // there.
  _stateMechine = nullptr;
  _firstUpdate = true;
  setVisiable(false);
  _bodyAnimFile.clear();
  _shadowAnimFile.clear();
  RoleManager::getInstance()->removeGather(this);
  _isAniLoaded = false;
  stopAni();
}
