// The role's per-frame display work, the effect items that follow it, its
// touch test, its remains and the drops it holds back while pushed.
#include <cmath>
#include <utility>

#include "Act/CActorRole.h"
#include "Base/message_id.h"
#include "Effect/CEffectItem.h"
#include "Effect/CEffectSkillBuffer.h"
#include "GameLogic/GroundItemManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Role.h"
#include "Role/RoleSources.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/Layer.h"

namespace {

// A facing outside 0 to 7, such as OD_Num, falls back to 0, so the result can index the eight
// touch rectangles without a further check.
int facingIndex(eOctDir dir) {
  const int index = static_cast<int>(dir);
  return index >= 0 && index < 8 ? index : 0;
}

}  // namespace

void Role::update(float dt) {
  const bool rider = isRider();
  // The buffers hear of riding only in the frame where it changes. The remembered flag is what
  // keeps both maps from being walked every frame.
  if (rider != _bRiderRemember) {
    _bRiderRemember = rider;
    for (auto* groups : {&_mapEffectBuffer, &_mapBufferEffectID})
      for (auto& [id, buffer] : *groups)
        if (buffer) buffer->setRider(rider);
  }
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->update(dt);
  // The timer runs out once: with 0.05 s left and frames of 0.033 s it goes to 0.017, then to
  // -0.016, where the colour is worked out again. Later frames skip the block because the time is
  // no longer above 0.
  if (_roleColorTime > 0) {
    _roleColorTime -= dt;
    if (_roleColorTime <= 0) updateRolleColor();
  }
  if (_pMouseLayer) {
    const engine::Rect& bound = _rcBound[facingIndex(getRoleDir())];
    _pMouseLayer->setPosition(bound.origin);
    _pMouseLayer->setContentSize(bound.size);
  }
  // This stands before the head bar check so that effects also follow a role that has no bar.
  updateEffectPos();
  if (!_roleHeadBloodUi) return;
  placeHeadBar();
  _roleHeadBloodUi->setVisible(_node->isVisible() && !isDeadMonster() && !isKindMod(8));
}

// A dead role's items go with their references, as every other way out of
// the map gives them up.
void Role::updateEffectPos() {
  if (isDead()) {
    removeAllEffect();
    return;
  }
  for (auto it = _mapEffectRole.begin(); it != _mapEffectRole.end();) {
    if (it->second->isFree()) {
      it->second->release();
      // Erasing hands back the next entry, so the loop must not step again after dropping a
      // finished item.
      it = _mapEffectRole.erase(it);
      continue;
    }
    it->second->setRolePos(getPosition());
    ++it;
  }
}

void Role::removeAllEffect() {
  // The map is emptied before the first release, so code reached from a release finds no item that
  // is already given up.
  for (auto& [id, item] : std::exchange(_mapEffectRole, {})) item->release();
}

bool Role::isTouched(const engine::Vec2& point) {
  if (!_node->isVisible()) return false;
  const engine::Vec2 d = point - getPosition();
  const engine::Size tile = roleMap().getTileSize();
  // The role's own tile and one tile above it count as a hit whatever the look. With a tile of 48
  // by 32, that is 24 to either side and from 16 below to 48 above the position.
  if (std::fabs(d.x) <= tile.width / 2 && d.y >= -0.5f * tile.height && d.y <= 1.5f * tile.height)
    return true;
  const engine::Rect& bound = _rcBound[facingIndex(getRoleDir())];
  // A rectangle under 1 in both directions counts as not set; the body actor then decides, in its
  // own node space.
  if (bound.size.width < 1 && bound.size.height < 1) {
    CActorRole* body = _pActorBody[RO_Body];
    if (!body || !_pSpriteBody[RO_Body]) return false;
    return body->isTouchTest(body->convertToNodeSpace(roleMap().convertToWoldPos(point)));
  }
  return bound.containsPoint(d);
}

bool Role::isTouchedAsPlayer(const engine::Vec2& pos) {
  const engine::Vec2 d = pos - getPosition();
  const engine::Size tile = roleMap().getTileSize();
  if (std::abs(d.x) <= tile.width * 0.5f && -tile.height * 0.5f <= d.y && d.y <= tile.height * 1.5f)
    return true;
  const int dir = getRoleDir();
  // Unlike isTouched, a facing out of range does not borrow rectangle 0 but goes on to the actor
  // test, and the node's visibility is not asked.
  if (dir >= 0 && dir < 8) {
    const engine::Rect& bound = _rcBound[dir];
    if (bound.size.width >= 1 || bound.size.height >= 1) return bound.containsPoint(d);
  }
  const engine::Node* simple = _pSpriteBody[RO_BodySimple];
  CActorRole* actor =
      simple && simple->isVisible() ? _pActorBody[RO_BodySimple] : _pActorBody[RO_Body];
  if (!actor) return false;
  return actor->isTouchTest(actor->convertToNodeSpace(roleMap().convertToWoldPos(pos)));
}

void Role::setRoleBound(const engine::Rect (&bounds)[8]) {
  for (int i = 0; i < 8; ++i) _rcBound[i] = bounds[i];
}

// With empty rectangles both touch tests fall through to the actors.
void Role::resetRoleBound() {
  for (engine::Rect& bound : _rcBound) bound = engine::Rect();
}

void Role::doSkeleton() {
  if (!_strSkeleton.empty()) roleMap().addSkeletionToMap(getPosition(), _strSkeleton);
}

void Role::addGroundItem(const NET_SIS_synchronize_item& item) { _vecItem.push_back(item); }

// Each held drop is placed as a fresh drop message would place it.
void Role::doGroundItem() {
  GroundItemManager* grounds = GroundItemManager::getInstance();
  // The list is taken over whole, so each held drop is placed once and a second call finds
  // nothing. The loop works on copies, which it may change.
  for (NET_SIS_synchronize_item item : std::exchange(_vecItem, {})) {
    item.id = message_id_crc("NET_SIS_synchronize_item");
    item.size = sizeof item;
    GroundItem* ground = grounds->getFromCache(item.n64_serial);
    if (!ground) {
      GAME_ASSERT(false, "no ground item for the drop");
      continue;
    }
    ground->init(item.dw_data_id);
    ground->addToMap(engine::Vec2(item.vPos[0], item.vPos[2]), item.bCreate != 0);
    ground->_num = item.n_num;
    ground->_byQuality = item.byQuality;
    ground->_ownerId = item.dwOwnerID;
    ground->_teamId = item.dwTeamID;
    grounds->addItemToBox(ground);
    grounds->addMyItem(ground);
  }
}
