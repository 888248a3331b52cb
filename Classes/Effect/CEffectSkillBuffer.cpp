/*
 * Runs the effect of one buffer on a role as a small state machine over its slot items. init
 * builds the items and makes this object their owner; playEffect or continuePlayEffect starts a
 * phase, and onEffectPlayOver moves on to the next when an item reports its end. PlayBeat and
 * PlayEndEffect step in from outside. The end leads to endBuffer, which has the role drop the
 * buffer, or stops it here when the role is no longer found.
 */
#include "Effect/CEffectSkillBuffer.h"

#include "Effect/EffectSources.h"

CEffectSkillBuffer* CEffectSkillBuffer::create(int bufferId) {
  auto* buffer = new CEffectSkillBuffer(bufferId);
  if (!buffer->init()) {
    buffer->release();
    return nullptr;
  }
  buffer->autorelease();
  return buffer;
}

// The items may outlive the effect in the manager's lists: they no longer
// know their owner.
CEffectSkillBuffer::~CEffectSkillBuffer() {
  for (CEffectItem*& item : _pEffect) {
    if (!item) continue;
    // Cleared before the stop, so that an ending item cannot call back into an object being
    // destroyed.
    item->setEventCallBack(nullptr);
    item->stopEffect(true);
    engine::safeRelease(item);
  }
  _nRoleID = 0;
}

// A buffer with an end row but no start or loop item built gets no item
// at all; without an end row the beat and second start rows still are.
bool CEffectSkillBuffer::init() {
  if (!Node::init()) return false;
  _nEffectItemCount = 0;
  const std::optional<int> group = effectMap().getBufferEffectID(_nSkillID);
  // A buffer without an effect group is still a valid object, with no items and a count of 0.
  if (!group) return true;
  CEffectManager* manager = CEffectManager::getInsatance();
  for (int slot = 0; slot < SK_BUFFER_MAX; ++slot) {
    const stuSkillEffectItem* row = manager->getBufferEffectItem(*group, slot);
    if (!row) continue;
    // The slots are built in the order start 0, loop 1, end 2, so at this point the count covers
    // just the start and the loop.
    if (slot == SK_BUFFER_END && _nEffectItemCount == 0) break;
    CEffectItem* item = CEffectItem::create(row);
    if (!item) continue;
    item->setRider(_bRider);
    item->retain();
    item->setKind(CEffectItem::EK_BUFFER);
    item->setItemData(slot);
    item->setEventCallBack(this);
    _pEffect[slot] = item;
    ++_nEffectItemCount;
  }
  return true;
}

// Stops and reloads the items from slot `from` upwards: 0 takes them all, 1 leaves the start item
// as it is.
void CEffectSkillBuffer::resetItems(int from) {
  for (int slot = from; slot < SK_BUFFER_MAX; ++slot) {
    if (!_pEffect[slot]) continue;
    _pEffect[slot]->stopEffect(true);
    _pEffect[slot]->toLoadBuffer();
  }
}

void CEffectSkillBuffer::attach(CEffectItem* item) { effectRoles().addEffectNode(_nRoleID, item); }

bool CEffectSkillBuffer::playEffect(Role* role) {
  _nRoleID = effectRoles().roleID(role);
  const auto found = effectRoles().findRole(_nRoleID);
  const bool sound = found && found->inView;
  resetItems(0);
  for (CEffectItem* item : _pEffect)
    if (item) item->setPlaySound(sound);
  if (CEffectItem* start = _pEffect[SK_BUFFER_START]) {
    _nBufferStatus = BS_START;
    attach(start);
    start->playBufferStart(true);
    if (CEffectItem* second = _pEffect[SK_BUFFER_START_ADD]) {
      attach(second);
      // Played without the callback, so that the phase advances once, when the first start item
      // ends.
      second->playBufferStart(false);
    }
    return true;
  }
  if (CEffectItem* loop = _pEffect[SK_BUFFER]) {
    attach(loop);
    loop->playBuffer();
    _nBufferStatus = BS_LOOP;
    return true;
  }
  // Neither a start nor a loop item exists, so no phase has begun.
  return false;
}

bool CEffectSkillBuffer::startLoop() {
  CEffectItem* loop = _pEffect[SK_BUFFER];
  if (!loop) return false;
  _nBufferStatus = BS_LOOP;
  loop->playBuffer();
  attach(loop);
  return true;
}

bool CEffectSkillBuffer::continuePlayEffect(Role* role) {
  _nRoleID = effectRoles().roleID(role);
  // An effect in its end phase is not put back into the loop; true tells the caller that nothing
  // more is needed.
  if (_nBufferStatus == BS_END) return true;
  resetItems(0);
  return startLoop();
}

void CEffectSkillBuffer::onEffectPlayOver(CEffectItem* item) {
  if (item->getItemInfo()->nSkillEffectKind != 1) return;
  for (CEffectItem* each : _pEffect)
    if (each) each->stopEffect(true);
  switch (item->getItemInfo()->key) {
    case SK_BUFFER_START:
      _nBufferStatus = BS_LOOP;
      // A buffer with a start but no loop is over as soon as the start has played.
      if (!startLoop()) endBuffer();
      break;
    case SK_BUFFER_BEAT:
      _nBufferStatus = BS_LOOP;
      startLoop();
      break;
    case SK_BUFFER_END:
      endBuffer();
      break;
    default:
      break;
  }
}

void CEffectSkillBuffer::PlayBeat() {
  CEffectItem* beat = _pEffect[SK_BUFFER_BEAT];
  // A beat interrupts only the loop; one that comes during the start, the end or another beat is
  // dropped, not queued.
  if (_bOnce || !beat || _nBufferStatus != BS_LOOP) return;
  resetItems(1);
  attach(beat);
  _nBufferStatus = BS_BEAT;
  beat->playBufferBeat();
}

bool CEffectSkillBuffer::PlayEndEffect() {
  CEffectItem* end = _pEffect[SK_BUFFER_END];
  if (!end) {
    // Without an end item there is no animation to wait for, so the role drops the buffer at once.
    endBuffer();
    return true;
  }
  resetItems(1);
  _nBufferStatus = BS_END;
  end->playBufferEnd();
  attach(end);
  return true;
}

// The role drops the buffer, which may be its last reference: the effect
// holds itself until the end is through. A role gone, or pooled again
// under another id, is not found and not touched.
void CEffectSkillBuffer::endBuffer() {
  retain();
  if (effectRoles().findRole(_nRoleID))
    effectRoles().removeBufferID(_nRoleID, _nSkillID);
  else
    stopBufferEffect(true);
  release();
}

void CEffectSkillBuffer::stopBufferEffect(bool clear) {
  for (CEffectItem* item : _pEffect)
    if (item) item->stopEffect(true);
  if (!clear) return;
  _nRoleID = 0;
  // Comes last because leaving the parent may drop the final reference; no member may be touched
  // after it.
  if (getParent()) removeFromParent();
}

void CEffectSkillBuffer::switchRole(Role* role) {
  _nRoleID = effectRoles().roleID(role);
  for (CEffectItem* item : _pEffect) {
    if (!item || !item->getParent()) continue;
    item->retain();
    // Removed without cleanup, so that running actions carry over to the new role; items not
    // attached anywhere are skipped.
    item->removeFromParentAndCleanup(false);
    attach(item);
    item->release();
  }
}

void CEffectSkillBuffer::setRider(bool rider) {
  if (rider == _bRider) return;
  _bRider = rider;
  for (CEffectItem* item : _pEffect)
    if (item) item->setRider(rider);
}
