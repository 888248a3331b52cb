/*
 * Turns the rows of one skill into effect items and starts them for a cast, a fall-down or a
 * critical hit. Each play method goes through prepare, which looks up the slot's row, builds the
 * item and sets its role and positions before it is played. Only playSkillEffectStart stores its
 * items in the slots, and stopEffect, setRider and isFree work on those alone. Roles are looked up
 * by id, and one that is not found counts as unseen and without a rider.
 */
#include "Effect/CEffectSkill.h"

#include "Effect/CEffectItem.h"
#include "Effect/EffectSources.h"
#include "GameLogic/SkillManager.h"

namespace {

bool riderOf(Role* role) {
  const auto found = effectRoles().findRole(effectRoles().roleID(role));
  return found && found->rider;
}

// A cast is seen, and heard, when its caster is the local player or
// within the local player's view.
bool seen(Role* caster) {
  const auto found = effectRoles().findRole(effectRoles().roleID(caster));
  return found && found->inView;
}

}  // namespace

CEffectSkill* CEffectSkill::create(int skillId, bool rider) {
  auto* group = new CEffectSkill(skillId, rider);
  if (!group->init()) {
    group->release();
    return nullptr;
  }
  group->autorelease();
  return group;
}

CEffectSkill::~CEffectSkill() {
  // Drops the slot references without stopping the items; one still playing lives on through its
  // other holders.
  for (CEffectItem*& item : _pEffect) engine::safeRelease(item);
}

const stuSkillEffectItem* CEffectSkill::row(int slot) const {
  const SkillTypeData* skill = SkillManager::getInstance()->GetSkillTypeData(_nSkillID);
  if (!skill || skill->strEffectName.empty()) return nullptr;
  return CEffectManager::getInsatance()->getSkillEffectItem(skill->strEffectName, slot);
}

CEffectItem* CEffectSkill::prepare(int slot, Role* actor, Role* role, const engine::Vec2& from,
                                   const engine::Vec2& to) const {
  CEffectItem* item = CEffectItem::create(row(slot));
  if (!item) return nullptr;
  item->setKind(CEffectItem::EK_SKILL);
  // The rider flag comes from `actor` while the item belongs to `role`; for a projectile these are
  // the caster and the target.
  item->setRider(riderOf(actor));
  item->addRoleEffect(role);
  item->setStartPos(from);
  item->setDestPos(to);
  item->toLoad(true);
  return item;
}

// The slot holds a reference, so a later stop never reads an item the
// manager has released.
void CEffectSkill::keep(int slot, CEffectItem* item) {
  // Retained before the old item is released, so keeping the same item twice cannot free it in
  // between. A null item just empties the slot.
  if (item) item->retain();
  engine::safeRelease(_pEffect[slot]);
  _pEffect[slot] = item;
}

// The start item, then the second start layer; false, with no second
// layer, when the start item cannot be built.
bool CEffectSkill::startItems(Role* caster, const engine::Vec2& from, const engine::Vec2& to,
                              float speed, bool sound, bool kept) {
  for (int slot : {SK_START, SK_START_ADD}) {
    CEffectItem* item = prepare(slot, caster, caster, from, to);
    if (!item) {
      if (slot == SK_START) return false;
      continue;
    }
    item->setPlaySound(sound);
    item->playSkillStart(speed);
    if (kept) keep(slot, item);
  }
  return true;
}

bool CEffectSkill::playSkillEffectStart(Role* caster, const engine::Vec2& from, Role*,
                                        const engine::Vec2& to, float speed, bool) {
  return startItems(caster, from, to, speed, seen(caster), true);
}

void CEffectSkill::playSkillEffect(Role* caster, const engine::Vec2& from, Role* target,
                                   const engine::Vec2& to, float speed, bool isTarget) {
  if (!isTarget || !effectRoles().findRole(effectRoles().roleID(caster))) return;
  if (!seen(caster)) return;
  // These items stay out of the slots, so casts by several roles do not replace each other's. The
  // result is ignored: a skill without a start item still gets its projectile and hit.
  startItems(caster, from, to, speed, true, false);
  // With a projectile, the hit is handed to it as an end effect. Without one, the hit is played at
  // once and is prepared with `to` as both start and destination.
  CEffectItem* bullet = prepare(SK_BULLET, caster, target, from, to);
  if (bullet) {
    bullet->setPlaySound(true);
    bullet->playBullet();
    bullet->clearEndEffect();
    if (CEffectItem* hit = CEffectItem::create(row(SK_ELEMENT))) {
      hit->setKind(CEffectItem::EK_SKILL);
      hit->setPlaySound(true);
      bullet->addEndEffect(hit);
    }
  } else if (CEffectItem* hit = prepare(SK_ELEMENT, caster, target, to, to)) {
    hit->setPlaySound(true);
    hit->playSkillTarget();
  }
}

void CEffectSkill::playEffectFallDown(Role* role, const engine::Vec2& at) {
  if (CEffectItem* item = prepare(SK_FALLDOWN, role, role, at, at)) item->playSkillFallDown();
}

bool CEffectSkill::playEffectCrit(Role* role, const engine::Vec2& at) {
  // An unknown skill answers true; false is kept for a known skill whose group has no such row. An
  // item that cannot be built still answers true.
  if (!SkillManager::getInstance()->GetSkillTypeData(_nSkillID)) return true;
  if (!row(SK_HCT_CRIT)) return false;
  if (CEffectItem* item = prepare(SK_HCT_CRIT, role, role, at, at)) item->playSkillTarget();
  return true;
}

void CEffectSkill::stopEffect() {
  for (CEffectItem*& item : _pEffect) {
    if (!item) continue;
    // Stopped while the slot still holds its reference, since ending takes the item from its
    // parent and could otherwise free it during the call.
    item->stopEffect(true);
    engine::safeRelease(item);
  }
  if (getParent()) removeFromParent();
}

void CEffectSkill::setRider(bool rider) {
  if (rider == _bRider) return;
  _bRider = rider;
  for (CEffectItem* item : _pEffect)
    if (item) item->setRider(rider);
}

bool CEffectSkill::isFree() const {
  for (CEffectItem* item : _pEffect)
    if (item && !item->isFree()) return false;
  // Empty slots count as free, so a group that has kept nothing is free.
  return true;
}
