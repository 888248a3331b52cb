// A touch that ends on the map, in order: no local player or a busy one
// ignores it; automatic battle lets a single tap only show its tip, a
// double tap goes on and ends the battle; travel, the tapped aim, the
// battle, the automatic run and a pending gather stop; a drag ends it
// there; then a skill waiting for its point, a role under the touch, or a
// ground tap.
#include "Map/MapTouchHandle.h"

#include <cmath>
#include <new>

#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "GameUI/NPCMgr.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/MapWorld.h"
#include "Role/RoleManager.h"
#include "Tools/Tools.h"
#include "ZrExtend/WidgetSources.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

constexpr const char* kHangUpTip = "EVENT_HANDUP_TIP";
constexpr float kMoveLimit = 5.0f;
constexpr float kGatherStep = 20.0f;
constexpr int kGatheringScene = 2;

bool busy(const LocalPlayer& player) {
  return player.isInRoleStateAny(ERA_ShuangXiu) || player.isInRoleStateAny(ERA_Stall) ||
         player.isInRoleStateAny(ERA_Exchange);
}

// The touch in the base node's space, then in the map node's.
engine::Vec2 tapPoint(const MapManager& maps, const engine::Touch& touch) {
  const engine::Vec2 point = maps.convertToMapPos(touch.getLocation());
  const CCTMXTiledMapFast* map = maps.getMap();
  // Without a map the point stays in the base node's space.
  return map ? map->getParentToNodeTransform().apply(point) : point;
}

}  // namespace

MapTouchHandle* MapTouchHandle::create() {
  MapTouchHandle* handle = createHeld();
  if (handle) handle->autorelease();
  return handle;
}

// A new node starts with one reference, which passes to the caller here; create() hands that same
// one to the autorelease pool. A node whose init fails is deleted, so callers get null instead.
MapTouchHandle* MapTouchHandle::createHeld() {
  auto* handle = new (std::nothrow) MapTouchHandle();
  if (handle && !handle->init()) {
    delete handle;
    return nullptr;
  }
  return handle;
}

bool MapTouchHandle::init() {
  _nMouseStatus = 0;
  _bMouseStatus[0] = _bMouseStatus[1] = false;
  setTouchNode(this);
  setTouchEnabled(true);
  return Node::init();
}

void MapTouchHandle::onEnter() {
  Node::onEnter();
  _nMouseStatus = 0;
  _bMouseStatus[0] = _bMouseStatus[1] = false;
  scheduleUpdate();
}

bool MapTouchHandle::onTouchBegan(engine::Touch*, engine::Event*) {
  // Refusing the touch means no move or end arrives for it, so the aim and the automatic run have
  // to be stopped here rather than in onTouchEnded.
  if (MapManager::getInstance()->isJoystickActive()) {
    if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) {
      player->CancelClickAim();
      player->setAutoRun(false);
    }
    return false;
  }
  // Cleared per accepted touch; left set from an earlier drag, it would make onTouchEnded drop the
  // next plain tap.
  _bTouchMoveSet = false;
  return true;
}

void MapTouchHandle::onTouchMoved(engine::Touch* touch, engine::Event*) {
  _ptMouseLeft = touch->getLocation();
  // The distance is taken from where the finger went down, and the flag latches: a finger that
  // strays 6 px and comes back still counts as a drag, while exactly 5 px is still a tap.
  if (!_bTouchMoveSet && touch->getLocation().getDistance(touch->getStartLocation()) > kMoveLimit) {
    _bTouchMoveSet = true;
  }
}

void MapTouchHandle::onTouchCancelled(engine::Touch* touch, engine::Event*) {
  _ptMouseLeft = touch->getLocation();
}

void MapTouchHandle::onTouchEnded(engine::Touch* touch, engine::Event*) {
  RoleManager* roles = RoleManager::getInstance();
  LocalPlayer* player = roles->getLocalPlayer();
  if (!player || busy(*player)) return;
  SkillManager* skills = SkillManager::getInstance();
  if (skills->getHangUp()) {
    player->SetPickItemID(0);
    if (!Tools::IsDoubleClick()) {
      scriptHost().DispatchEvent(kHangUpTip);
      return;
    }
  }
  MapManager* maps = MapManager::getInstance();
  maps->AutoStop(1);
  player->CancelClickAim();
  skills->setHangUp(false, 0);
  player->setAutoRun(false);
  player->StopGather();
  if (_bTouchMoveSet || maps->getJoystickIsTouchMove()) return;
  const engine::Vec2 point = tapPoint(*maps, *touch);
  if (player->getTouchSkilID() >= 1) {
    // A waiting skill id without data does not use up the tap: it goes on to the roles and the
    // ground.
    if (const SkillData* skill = skills->getSkillDataByType(player->getTouchSkilID())) {
      player->onUserSkillActive(skill->id, point);
      return;
    }
  }
  const uint32_t id = roles->clickRole(point, true, true, false);
  // The player's own id counts as no hit, so a tap on oneself becomes a ground tap.
  if (id != 0 && id != player->_id) {
    tapRole(id, *player);
    return;
  }
  // The difference is taken unsigned, so the 32-bit clock may wrap.
  const uint32_t now = engine::Clock::millis();
  const int delay = static_cast<int>(Role::gDoubleClickTime * 1000);
  // The widening to 64 bits comes after the 32-bit subtraction: with the last tap at 4294967290
  // and now at 5, the difference is 11 ms.
  if (static_cast<int64_t>(now - static_cast<uint32_t>(_isClickTime)) < delay) {
    // The second tap drops the walk the first one scheduled. The click time is left alone, so a
    // third tap still within the delay of the first is treated the same way.
    unschedule(kClickKey);
    roles->setSelectedRole(0);
    return;
  }
  _isClickTime = now;
  // The point is captured by value in the map's coordinates, so the later walk goes to the place
  // tapped even if the view has moved by then.
  scheduleOnce([this, point](float) { groundTap(point); }, static_cast<float>(delay) / 1000.0f,
               kClickKey);
}

void MapTouchHandle::tapRole(uint32_t id, const LocalPlayer& player) {
  if (MapManager::getInstance()->getJoystickIsTouchMove()) return;
  RoleManager* roles = RoleManager::getInstance();
  const Role* role = roles->findRole(id, false, true);
  if (!role) return;
  if (!role->isNPC()) roles->setSelectedRole(id);
  const bool keepsStall = role->getRoleData().peek(ERA_Stall) != 0;
  if (role->_creatureType == CT_PLAYER && role != &player && keepsStall) {
    if (const auto* seller = dynamic_cast<const Player*>(role)) {
      StallMgr::getInstance()->SetPlayerStallTitle(seller->GetStallName());
      StallMgr::getInstance()->GetAllGoodsFromSeller(id);
    }
  } else if (role->_creatureType == CT_NPC) {
    if (mapNpcTalk().DoNPCScript(role->_typeID, id, 500)) {
      NPCMgr::getInstance()->doExternNPCScript(role->_typeID, id, true);
    }
  }
}

void MapTouchHandle::groundTap(const engine::Vec2& point) {
  // Fetched again because this runs from the timer, when the player seen at the tap may be gone.
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return;
  if (player->_attackState) {
    player->setExitAttackState();
    return;
  }
  _nMouseStatus = -1;
  _bMouseStatus[0] = true;
  player->DownMouseStatus(-1);
  MapManager* maps = MapManager::getInstance();
  const CCMapPoint tile = maps->getTitleForMap(point);
  if (!maps->isBlock(tile._X, tile._Y, false)) {
    player->runPathTo(point, -1);
    return;
  }
  if (maps->getMapType() == kGatheringScene) gatherTap(*player, point);
}

// Back from the tapped point toward the player in steps of about 20 px,
// to the first free point; the player gathers toward the last blocked one.
void MapTouchHandle::gatherTap(LocalPlayer& player, const engine::Vec2& point) {
  MapManager* maps = MapManager::getInstance();
  const engine::Vec2 from = player.getPosition();
  const int dx = static_cast<int>(point.x - from.x);
  const int dy = static_cast<int>(point.y - from.y);
  // For an offset of (60, 80) the length is 100, so n is 5 and the step (12, 16). The products are
  // taken in double, as int squares could overflow.
  int n = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) /
                           kGatherStep);
  // A tap closer than 20 px gives 0, which would divide by zero below.
  if (n == 0) n = 1;
  // Whole pixels per step.
  const int stepX = dx / n;
  const int stepY = dy / n;
  const engine::Vec2 step(static_cast<float>(stepX), static_cast<float>(stepY));
  engine::Vec2 last = point;
  engine::Vec2 q = point - step;
  // With the block test off, the run goes to one step back from the tap, unchecked.
  if (maps->isTestBlock()) {
    const CCTMXTiledMapFast* map = maps->getMap();
    for (int k = 1; k <= n; ++k) {
      q = point - step * static_cast<float>(k);
      const bool roleThere =
          RoleManager::getInstance()->isRoleStand(maps->getTitleForMap(q), 0, 0) != 0;
      // A tile where a role stands counts as blocked. Without a map no point counts as free, so
      // the loop runs through all n steps.
      if (!roleThere && map && !map->isBlockForWorld(q)) break;
      last = q;
    }
  }
  player.runToPoint(q, "");
  // The direction is a unit vector: if the second step back is the first free one, last - q is one
  // step, and (12, 16) becomes (0.6, 0.8).
  player.SetClickGather(true, (last - q).getNormalized());
}

// ClickEffect -----------------------------------------------------------------

ClickEffect::ClickEffect() {
  _sprite = engine::Sprite::create();
  GAME_ASSERT(_sprite, "ClickEffect without its sprite");
  if (!_sprite) return;
  // This reference keeps the sprite alive while it has no parent, so it can be taken off the map
  // and added again; the destructor gives it back.
  _sprite->retain();
  _sprite->setAnchorPoint(engine::Vec2(0, 1));
}

ClickEffect::~ClickEffect() {
  GAME_ASSERT(_sprite, "ClickEffect without its sprite");
  if (!_sprite) return;
  _sprite->removeFromParent();
  engine::safeRelease(_sprite);
}

void ClickEffect::addToMap() {
  GAME_ASSERT(_sprite, "ClickEffect without its sprite");
  if (_sprite) MapManager::getInstance()->addWorldChild(_sprite, 11, 0);
}

void ClickEffect::removeFromMap() {
  GAME_ASSERT(_sprite, "ClickEffect without its sprite");
  if (_sprite) _sprite->removeFromParent();
}

void ClickEffect::stopAnims() {
  GAME_ASSERT(_sprite, "ClickEffect without its sprite");
  if (_sprite) _sprite->stopAllActions();
}
