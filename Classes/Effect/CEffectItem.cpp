/*
 * Runs one skill effect from placement to removal. The start and destination points are set and
 * the item is placed first; a play method then sets the timing and schedules update. From there
 * update runs down the wait, starts the animation once and, for a projectile, moves it to its
 * destination or beyond. The animation's play-over event, the projectile's arrival or a failed
 * start leads to endSequence, which reports the end if asked and removes the item from the world
 * and the manager.
 */
#include "Effect/CEffectItem.h"

#include "Effect/CEffectManager.h"
#include "Effect/EffectSources.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Sound/CSoundMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKDataElement.h"

unsigned CEffectItem::gEffectID = 1;

namespace {

constexpr int kWorldDepth = 14;

bool known(const std::string& name) {
  return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true) != nullptr;
}

bool roleFound(uint32_t id) { return effectRoles().findRole(id).has_value(); }

}  // namespace

// The row pointer is stored before init, which reads it. The item keeps the pointer rather than a
// copy, so the row has to outlive it.
CEffectItem* CEffectItem::create(const stuSkillEffectItem* row) {
  if (!row) return nullptr;
  return engine::createWith<CEffectItem>([row](CEffectItem* item) {
    item->_itemInfo = row;
    return item->init();
  });
}

CEffectItem::CEffectItem() : _dwEffectID(gEffectID++) {}

CEffectItem::~CEffectItem() { clearEndEffect(); }

bool CEffectItem::init() {
  if (!Node::init()) return false;
  CZPKDataElement* element =
      ZrAnimationCache::getInstance()->searchZPKDataElement(_itemInfo->name, true);
  if (!element) return false;
  CEffectManager::getInsatance()->additem(this);
  const stuCustomAnimation* animation =
      ZrAnimationCache::getInstance()->GetAnimationTime(element->getFolderINT64());
  _nRepeat = animation && animation->time >= 1 ? animation->time : 100;
  _fZoderOffset = static_cast<float>(_itemInfo->zorder);
  _IsFollwRole = _itemInfo->follow == 1;
  _ptOffset =
      engine::Vec2(static_cast<float>(_itemInfo->offX), static_cast<float>(_itemInfo->offY));
  _ptOffsetRider = engine::Vec2(static_cast<float>(_itemInfo->offsetRiderX),
                                static_cast<float>(_itemInfo->offsetRiderY));
  _kind = static_cast<EFFECT_KIND>(_itemInfo->nSkillEffectKind);
  _effectPath = _itemInfo->name;
  // Kind 0 gets no armature yet: its picture can depend on the direction, which is worked out when
  // a play method calls loadArmature.
  if (_itemInfo->nSkillEffectKind != 0) buildArmature(_effectPath);
  _fWaitTime = _itemInfo->wait >= 1 ? delaySeconds() : 0;
  return true;
}

float CEffectItem::delaySeconds() const { return static_cast<float>(_itemInfo->wait) / 1000; }

void CEffectItem::buildArmature(const std::string& name) {
  _pArmature = CLuaNode::create();
  _pArmature->LoadAnimationZPK(name, 0, 0, 0);
  _pArmature->setScale(static_cast<float>(_itemInfo->scale) / 100);
  _pArmature->setBlendFun(_itemInfo->blendfun);
  addChild(_pArmature);
  _pArmature->setVisible(false);
}

// A name shorter than four characters has no place for the direction
// digit and is looked up as it stands.
void CEffectItem::loadArmature(int dir) {
  if (_pArmature) return;
  std::string name = _effectPath;
  // The fourth character from the end becomes the direction digit, counted from 1: "hit01000" with
  // dir 2 is looked up as "hit03000".
  if (name.size() >= 4) name[name.size() - 4] = static_cast<char>('1' + dir);
  if (known(name)) buildArmature(name);
}

void CEffectItem::setRolePos(const engine::Vec2& point) {
  // A moving target shifts the projectile's destination; its arrival time stays as startBullet set
  // it.
  if (_IsBullet)
    _posDest = point;
  else if (_IsFollwRole)
    setPosition(point);
}

void CEffectItem::addRoleEffect(Role* role) {
  _nDstRoleID = effectRoles().roleID(role);
  if (isFollwRole() && _nDstRoleID != 0) effectRoles().keepEffect(_nDstRoleID, this);
}

void CEffectItem::updateZorder() {
  float z = _fZoderOffset;
  if (_itemInfo->nSkillEffectKind == 0) z += effectMap().getMaxZOrderAtPoint(getPosition());
  setLocalZOrder(static_cast<int>(z));
}

void CEffectItem::applyOffset() {
  if (_pArmature) _pArmature->setPosition(_bRider ? _ptOffsetRider : _ptOffset);
}

void CEffectItem::toLoad(bool start) {
  _bBulletFlyAway = false;
  _fWaitTime = _itemInfo->wait >= 1 ? delaySeconds() : 0;
  _bPlay = false;
  setPosition(start ? _posStart : _posDest);
  if (getParent()) removeFromParent();
  effectMap().addWorldChild(this, kWorldDepth, 0);
}

void CEffectItem::toLoadBuffer() {
  _IsBullet = false;
  _bBulletFlyAway = false;
  _fWaitTime = _itemInfo->wait > 0 ? delaySeconds() : 0;
  _bPlay = false;
  setPosition(engine::Vec2());
}

bool CEffectItem::playOnce(float speed) {
  _bPlay = false;
  _nEffectDir = CEffectManager::getEffectDir(_posDest - _posStart);
  loadArmature(_nEffectDir);
  // Direction 0 is the fallback when there is no picture for the computed one. If that is missing
  // too, the sequence ends here, and false tells playSkillStart not to update an item that has
  // ended.
  if (!_pArmature) loadArmature(0);
  if (!_pArmature) {
    endSequence(true);
    return false;
  }
  _nPlayCount = 1;
  // speed multiplies durations, so a larger value is slower: with wait 200, _nRepeat 400 and speed
  // 0.5 the item waits 0.1 seconds and plays for 0.2.
  _fWaitTime = speed * delaySeconds();
  _fPlayTime = static_cast<float>(_nRepeat) / 1000 * speed;
  _pArmature->addEventPlayOver(
      this, static_cast<CLuaNode::PlayOverCallback>(&CEffectItem::onPlayOverEvent));
  applyOffset();
  updateZorder();
  scheduleUpdate();
  return true;
}

void CEffectItem::playSkillTarget() { playOnce(1.0f); }

void CEffectItem::playSkillStart(float speed) {
  if (playOnce(speed)) update(0);
}

// Row speeds below 10 are replaced by 1000, at which a path 500 long takes 0.5 seconds. A path of
// no length gives an end time of 0, and update then treats the projectile as arrived before it
// would divide by that time.
void CEffectItem::startBullet() {
  _speed = _itemInfo->speedbullet < 10 ? 1000.0f : static_cast<float>(_itemInfo->speedbullet);
  _fStartTime = 0;
  const engine::Vec2 path = _posDest - _posStart;
  _fEndTime = path.getLength() / _speed;
  _ptDiretion = path.getNormalized();
}

void CEffectItem::playBullet() {
  _IsBullet = true;
  _bPlay = false;
  _nEffectDir = CEffectManager::getEffectDir(_posDest - _posStart);
  loadArmature(0);
  startBullet();
  // A projectile meant to follow a role that is gone flies straight on and starts no end effects.
  if (_IsFollwRole && !roleFound(_nDstRoleID)) _bBulletFlyAway = true;
  if (_pArmature) {
    _nPlayCount = -1;
    _fWaitTime = delaySeconds();
    _fPlayTime = static_cast<float>(_nRepeat) / 1000;
    applyOffset();
  }
  updateZorder();
  scheduleUpdate();
}

void CEffectItem::playBufferStart(bool callback) {
  setPosition(_ptOffset);
  if (!_pArmature) {
    endSequence(callback);
    return;
  }
  _bPlay = false;
  _nPlayCount = 1;
  _fWaitTime = delaySeconds();
  _fPlayTime = static_cast<float>(_nRepeat) / 1000;
  _pArmature->stop();
  _pArmature->setVisible(false);
  // A reused armature may still hold the handler of an earlier play; without a callback it is
  // cleared so that this play does not end the item.
  if (callback)
    _pArmature->addEventPlayOver(
        this, static_cast<CLuaNode::PlayOverCallback>(&CEffectItem::onPlayOverEvent));
  else
    _pArmature->addEventPlayOver(nullptr, nullptr);
  applyOffset();
  updateZorder();
  scheduleUpdate();
  update(0);
}

void CEffectItem::playBuffer() {
  setPosition(_ptOffset);
  if (!_pArmature) {
    endSequence(false);
    return;
  }
  _nPlayCount = -1;
  _bPlay = false;
  _fPlayTime = static_cast<float>(_nRepeat) / 1000;
  _pArmature->stop();
  _pArmature->setVisible(false);
  applyOffset();
  updateZorder();
  scheduleUpdate();
  update(0);
}

void CEffectItem::addEndEffect(CEffectItem* item) {
  if (!item) return;
  item->retain();
  _vecEffectItemFollow.push_back(item);
}

void CEffectItem::clearEndEffect() {
  // The list is emptied before the releases, so anything a release triggers finds no stale
  // pointers in it.
  for (CEffectItem* item : std::exchange(_vecEffectItemFollow, {})) item->release();
}

void CEffectItem::stopEffect(bool clear) {
  unscheduleUpdate();
  if (clear && getParent()) {
    removeFromParent();
    CEffectManager::getInsatance()->delitem(this);
  }
}

void CEffectItem::endSequence(bool callback) {
  // The listener is called before the item is taken out of the world and the manager.
  if (callback && _pCallBcak) _pCallBcak->onEffectPlayOver(this);
  stopEffect(true);
}

void CEffectItem::onPlayOverEvent(engine::Node*) { endSequence(true); }

void CEffectItem::rotateToFlight() {
  if (!_pArmature) return;
  const engine::Vec2 dir = (_posDest - _posStart).getNormalized();
  _pArmature->setRotation(CEffectManager::getEffectRotate(engine::Vec2(dir.x, -dir.y)));
}

// The hit effects face back toward the caster: each starts where the
// projectile arrived and looks at where it came from.
void CEffectItem::startEndEffects() {
  const bool withRole = roleFound(_nDstRoleID);
  for (CEffectItem* e : std::exchange(_vecEffectItemFollow, {})) {
    if (withRole) {
      // For a projectile from (0,0) to (300,0), the hit effect starts at (300,0) and points to
      // (0,0).
      e->_posDest = _posStart;
      e->_posStart = _posDest;
      e->_nDstRoleID = _nDstRoleID;
      if (e->isFollwRole()) effectRoles().keepEffect(_nDstRoleID, e);
    } else {
      e->_posStart = _posDest;
      e->_posDest = _posDest;
    }
    e->_bBulletFlyAway = false;
    e->_fWaitTime = e->_itemInfo->wait >= 1 ? e->delaySeconds() : 0;
    e->_bPlay = false;
    e->setPosition(e->_posStart);
    effectMap().addWorldChild(e, kWorldDepth, 0);
    e->playSkillTarget();
    // The list's reference is dropped last, because playSkillTarget can end an effect without a
    // picture at once and take it out of the world while it is still in use here.
    e->release();
  }
}

void CEffectItem::update(float delta) {
  applyOffset();
  if (_fWaitTime > 0) {
    // The overshoot is not carried over: 0.02 left with a delta of 0.05 ends the wait, and the
    // animation starts on the next update.
    _fWaitTime -= delta;
    return;
  }
  if (!_bPlay) {
    _bPlay = true;
    if (_pArmature) {
      if (_itemInfo->synBody < 1) {
        _pArmature->play(_fPlayTime * 1000, _nPlayCount);
      } else if (roleFound(_nDstRoleID)) {
        _pArmature->playWithBody(_nDstRoleID);
      } else {
        // The body to play along with is gone, so pending end effects are released unplayed and no
        // listener is called.
        clearEndEffect();
        endSequence(false);
        return;
      }
      _pArmature->setVisible(true);
    }
    if (_bPlaySound && getParent() && getParent()->isVisible())
      CSoundMgr::getHinstance()->playSoundEffect(_itemInfo->sound);
  }
  if (!_IsBullet) {
    updateZorder();
    return;
  }
  if (_bBulletFlyAway) {
    setPosition(getPosition() + _ptDiretion * _speed * delta);
    rotateToFlight();
    // With no direction the projectile would stand still for ever.
    const bool still = _ptDiretion.getLength() == 0;
    if (still || (getPosition() - _posStart).getLength() > kFlyAwayRange) {
      clearEndEffect();
      endSequence(false);
      return;
    }
    updateZorder();
    return;
  }
  _fStartTime += delta;
  if (_fStartTime < _fEndTime) {
    // Going by the share of time rather than by speed keeps the arrival time fixed when _posDest
    // moves. After 0.1 of 0.4 seconds on a path from (0,0) to (400,0), x is 100.
    setPosition(_posStart + (_posDest - _posStart) * (_fStartTime / _fEndTime));
    rotateToFlight();
    updateZorder();
    return;
  }
  setPosition(_posDest);
  startEndEffects();
  endSequence(false);
}
