/*
 * Lays a map out inside a centred view: a loaded picture is stretched to fit, and markers, path
 * dots and touches are converted through one pair of scales. Resetting to a map id computes those
 * scales and asks the animation cache for a picture loader, which the per-frame update polls until
 * a picture or an error ends the wait. The interactive view then rebuilds its markers from the map
 * data. Its touch handlers share the last touched tile and a flag that tells a long press from a
 * tap.
 */
#include "ZrExtend/ZrBigMap.h"

#include <climits>
#include <cmath>
#include <new>

#include "GameLogic/SkillManager.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/MapViewSources.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"

namespace {

constexpr const char* kPlayerPicture = "200100010001047";
constexpr const char* kDotPicture = "200100010001053";
constexpr const char* kNpcPicture = "200100010001049";
constexpr const char* kTriggerPicture = "200100010001062";
constexpr const char* kAreaPicture = "200100010001061";
constexpr const char* kLongKey = "TOUCH_LONG";
constexpr float kPi = 3.14159265358979323846f;

bool usable(float scale) { return std::isfinite(scale) && scale > 0; }

// The node made on first use and emptied at every reset.
engine::Node* emptied(engine::Node* parent, engine::Node*& node, int z) {
  if (!node) {
    node = engine::Node::create();
    if (!node) return nullptr;
    parent->addChild(node, z);
  }
  node->removeAllChildrenWithCleanup(true);
  return node;
}

}  // namespace

ZrBigMapBase* ZrBigMapBase::create(float w, float h, unsigned mapId) {
  auto* view = new (std::nothrow) ZrBigMapBase();
  if (view && view->init(w, h, mapId)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

ZrBigMapBase::ZrBigMapBase() { SetNodeType(NT_BigMapBase); }

bool ZrBigMapBase::init(float w, float h, unsigned mapId) {
  if (!Node::init()) return false;
  // The size has to be in place before ResetMap, which divides it by the map's extent to get the
  // scales.
  setContentSize(engine::Size(w, h));
  ResetMap(mapId);
  return true;
}

void ZrBigMapBase::ResetMap(unsigned mapId) {
  _iCurMapID = mapId;
  const MapViewMaps* maps = mapViewMaps();
  if (!maps) return;
  _pMiniMapAsyn = ZrAnimationCache::getInstance()->getMiniMap(maps->GetMimiMapFileName(mapId));
  std::optional<MapViewBox> box = maps->GetMapBoxSize(maps->getMapCopyName(mapId));
  // A row with a size below 1 would divide by zero: the scale stays.
  if (!box || box->w < 1 || box->h < 1 || box->tw < 1 || box->th < 1) return;
  const engine::Size& view = getContentSize();
  // The scale is view units per ten map pixels. A view 500 wide with w 100 and tw 40 gets 500 /
  // (100 * 40 / 10) = 1.25. The cast makes the product floating point, so a large map cannot
  // overflow an integer.
  _fScaleX = view.width / (static_cast<float>(box->w) * box->tw / 10);
  _fScaleY = view.height / (static_cast<float>(box->h) * box->th / 10);
  _szMapSize = engine::Size(box->w, box->h);
}

void ZrBigMapBase::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ZrBigMapBase::onExit() {
  Node::onExit();
  unscheduleUpdate();
}

void ZrBigMapBase::update(float) {
  // The loader pointer doubles as the loading flag: ResetMap sets it, and an error or a finished
  // texture clears it. While the texture is not ready the pointer is kept and the next frame asks
  // again.
  if (!_pMiniMapAsyn) return;
  ZrTexture2D* texture = _pMiniMapAsyn->loadMap(nullptr);
  if (_pMiniMapAsyn->isErrorStatus()) {
    _pMiniMapAsyn = nullptr;
    return;
  }
  if (!texture || !texture->isStatusOK()) return;
  _pMiniMapAsyn = nullptr;
  const engine::Size size = texture->getContentSize();
  // A picture without pixels cannot be stretched to the view.
  if (!(size.width > 0) || !(size.height > 0)) return;
  ZrSprite* picture = ZrSprite::createWithTexture(texture);
  if (!picture) return;
  // The old picture stays until its successor exists, so a map change does not leave an empty view
  // while loading.
  if (_SpriMap) _SpriMap->removeFromParent();
  _SpriMap = picture;
  _SpriMap->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  _SpriMap->setScaleX(getContentSize().width / size.width);
  _SpriMap->setScaleY(getContentSize().height / size.height);
  addChild(_SpriMap, 0);
}

// Map pixels start at the map's corner, view coordinates at the centre, hence the half view taken
// off. With a width of 500 and a scale of 1.25, pixel 2000 becomes 2000 / 10 * 1.25 - 250 = 0, the
// middle, and pixel 4000 becomes 250, the right edge.
engine::Vec2 ZrBigMapBase::GetCorrectPosToMap(const engine::Vec2& pixel) const {
  const engine::Size& view = getContentSize();
  return engine::Vec2(pixel.x / 10 * _fScaleX - view.width / 2,
                      pixel.y / 10 * _fScaleY - view.height / 2);
}

// Undoes GetCorrectPosToMap before asking for the tile: with the same numbers, view x 0 gives (0 +
// 250) / 1.25 * 10 = pixel 2000.
CCMapPoint ZrBigMapBase::FramePosToMapPos(const engine::Vec2& point) const {
  const MapViewMaps* maps = mapViewMaps();
  if (!maps) return CCMapPoint(0, 0);
  const engine::Size& view = getContentSize();
  const engine::Vec2 pixel((point.x + view.width / 2) / _fScaleX * 10,
                           (point.y + view.height / 2) / _fScaleY * 10);
  return maps->getTitleForMap(pixel);
}

ZrBigMap* ZrBigMap::create(float w, float h) {
  auto* view = new (std::nothrow) ZrBigMap();
  if (view && view->init(w, h)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

ZrBigMap::ZrBigMap() { SetNodeType(NT_ZrBigMap); }

ZrBigMap::~ZrBigMap() {
  // The touch callbacks capture this view as a raw pointer, so the listener must leave the
  // dispatcher before the view is gone. The release matches the retain in init.
  if (_listener) {
    getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
  }
}

bool ZrBigMap::init(float w, float h) {
  if (!Node::init()) return false;
  setContentSize(engine::Size(w, h));
  const MapViewMaps* maps = mapViewMaps();
  ResetMap(maps ? maps->currentMapId() : 0);
  _pPlayerTip = ZrSprite::create(kPlayerPicture);
  _moveMousePos = ZrLabel::create();
  _listener = engine::EventListenerTouchOneByOne::create();
  if (!_pPlayerTip || !_moveMousePos || !_listener) {
    // The retain comes only further down. Clearing the pointer keeps the destructor from releasing
    // a reference this view never took.
    _listener = nullptr;
    return false;
  }
  addChild(_pPlayerTip, 10);
  _moveMousePos->setFontSize(12);
  addChild(_moveMousePos, 20);
  // The long press runs Lua, which may take the map away: it stays alive
  // until its own handling has ended.
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    retain();
    const bool taken = onTouchBegan(t, e);
    release();
    return taken;
  };
  _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
    retain();
    onTouchEnded(t, e);
    release();
  };
  _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
    onTouchCancelled(t, e);
  };
  _listener->retain();
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
  return true;
}

engine::Node* ZrBigMap::getPlayerTip() const { return _pPlayerTip; }

void ZrBigMap::ResetMap(unsigned mapId) {
  // The base goes first because the three rebuilds place their markers with the scales it sets.
  ZrBigMapBase::ResetMap(mapId);
  UpdateMapNPC();
  UpdateTrigger();
  UpdateArea();
}

ZrLabel* ZrBigMap::live(ZrLabel*& label) {
  if (label && engine::LuaObjcet::isNull(label)) label = nullptr;
  return label;
}

void ZrBigMap::BindUILabel(ZrLabel* mapName, ZrLabel* rolePos, ZrLabel* mousePos) {
  pCurMapName = mapName;
  pCurRolePos = rolePos;
  pCurMousePos = mousePos;
  const MapViewMaps* maps = mapViewMaps();
  if (live(pCurMapName) && maps) pCurMapName->setString(maps->getMapName(_iCurMapID));
}

void ZrBigMap::SetTouchLongFunc(const std::string& name, float seconds) {
  _touchLongFunc = name;
  _touchLongTime = seconds;
}

void ZrBigMap::ShowArea(int type, bool show) {
  // UpdateArea creates the areas hidden, so after a map change the wanted types have to be shown
  // again.
  for (const sAreaNode& area : _vecArea) {
    if (area.iType == type) area.Sp9Area->setVisible(show);
  }
}

void ZrBigMap::update(float dt) {
  MapViewRoles* roles = mapViewRoles();
  std::optional<MapViewPlayer> player = roles ? roles->localPlayer() : std::nullopt;
  // Without a local player the whole frame is skipped, the polling of the picture included.
  if (!player) return;
  ZrBigMapBase::update(dt);
  const MapViewMaps* maps = mapViewMaps();
  if (maps && maps->currentMapId() != _iCurMapID) {
    ResetMap(maps->currentMapId());
    if (live(pCurMapName)) pCurMapName->setString(maps->getMapName(_iCurMapID));
  }
  if (!(player->tile == _curMapPos)) {
    _curMapPos = player->tile;
    if (live(pCurRolePos)) {
      pCurRolePos->setString(mapViewTileText(_curMapPos, _szMapSize.height, ","));
    }
  }
  _pPlayerTip->setPosition(GetCorrectPosToMap(player->position));
  _pPlayerTip->setRotation(-player->angle * 180 / kPi);
  UpdateRunPoint();
}

void ZrBigMap::UpdateRunPoint() {
  // The dots form a pool: all are hidden here, the first n are shown again below, and new ones are
  // made only when the pool is too short.
  for (ZrSprite* dot : _vecAutoRun) dot->setVisible(false);
  MapViewRoles* roles = mapViewRoles();
  const MapViewMaps* maps = mapViewMaps();
  if (!roles || !maps || !usable(_fScaleX)) return;
  const std::vector<CCMapPoint> path = roles->autoRunPath();
  if (path.empty()) return;
  // The smaller the scale, the closer the tiles lie in the view, so fewer get a dot. A scale of
  // 0.3 gives 1 / 0.3 = 3.33, rounded up to 4; a path of 42 tiles then shows 42 / 4 = 10 dots.
  const double step = std::ceil(1.0 / _fScaleX);
  const size_t s = step < 1 ? 1 : step > INT_MAX ? INT_MAX : static_cast<size_t>(step);
  const size_t n = path.size() / s;
  for (size_t i = 0; i < n; ++i) {
    if (i == _vecAutoRun.size()) {
      ZrSprite* dot = ZrSprite::create(kDotPicture);
      if (!dot) return;
      dot->setScale(0.7f);
      addChild(dot, 3);
      _vecAutoRun.push_back(dot);
    }
    ZrSprite* dot = _vecAutoRun[i];
    // Counts back from the last path entry: with 42 tiles and a step of 4 the indexes are 41, 37
    // and so on down to 5. As i stays below size / s, the index cannot drop below 0.
    dot->setPosition(GetCorrectPosToMap(maps->getMapForTitle(path[path.size() - 1 - i * s])));
    dot->setVisible(true);
  }
}

void ZrBigMap::UpdateMapNPC() {
  const MapViewMaps* maps = mapViewMaps();
  engine::Node* holder = emptied(this, _NPCNode, 2);
  if (!maps || !holder) return;
  for (const engine::Vec2& place : maps->npcPlaces()) {
    const CCMapPoint tile(static_cast<int>(std::lround(place.x)),
                          static_cast<int>(std::lround(place.y)));
    if (ZrSprite* marker = ZrSprite::create(kNpcPicture)) {
      marker->setPosition(GetCorrectPosToMap(maps->getMapForTitle(tile)));
      holder->addChild(marker);
    }
  }
  for (const MapViewUnit& unit : maps->miniMapIcons()) {
    auto found = [&unit](const char* key) {
      auto at = unit.custom.find(key);
      return at == unit.custom.end() ? nullptr : &at->second;
    };
    const std::string* icon = found("BigMap");
    if (!icon || icon->empty()) continue;
    engine::Node* node = engine::Node::create();
    if (!node) continue;
    node->setPosition(GetCorrectPosToMap(maps->getMapForTitle(CCMapPoint(unit.x, unit.y))));
    holder->addChild(node);
    // A value under five characters loads no picture, yet the unit can still get its title.
    if (icon->size() >= 5) {
      if (CLuaNode* picture = CLuaNode::create()) {
        picture->loadZPK(*icon, 0, 0);
        node->addChild(picture);
      }
    }
    const std::string* titlePos = found("big_title_pos");
    // A missing offset puts the title at (0, 0) of the unit's node; one that is present but empty
    // suppresses the title.
    if (titlePos && titlePos->empty()) continue;
    const std::string* title = found("big_title");
    if (!title || title->empty()) continue;
    if (ZrLabel* label = ZrLabel::create()) {
      label->setStroke(1, engine::Color3B(0, 0, 0));
      label->setFontSize(14);
      label->setString(*title);
      label->setPosition(titlePos ? mapViewOffset(*titlePos) : engine::Vec2(0, 0));
      node->addChild(label);
    }
  }
}

void ZrBigMap::UpdateTrigger() {
  const MapViewMaps* maps = mapViewMaps();
  engine::Node* holder = emptied(this, _TriggerNode, 2);
  if (!maps || !holder) return;
  for (const engine::Rect& rect : maps->triggerRects()) {
    if (ZrSprite* marker = ZrSprite::create(kTriggerPicture)) {
      marker->setPosition(GetCorrectPosToMap(rect.origin));
      holder->addChild(marker);
    }
  }
}

void ZrBigMap::UpdateArea() {
  const MapViewMaps* maps = mapViewMaps();
  engine::Node* holder = emptied(this, _AreaNode, 1);
  // The entries point at children just removed with the holder's contents, so they must go before
  // the early return below.
  _vecArea.clear();
  if (!maps || !holder) return;
  for (const MapViewArea& area : maps->areas()) {
    ZrSpriteFrame* picture = ZrAnimationCache::getInstance()->createSpriteFrameZPK(kAreaPicture);
    ZrScale9Sprite* frame = picture ? engine::createWith<ZrScale9Sprite>([picture](auto* sprite) {
      return sprite->initWithSpriteFrame(picture, engine::Rect(2, 2, 2, 2));
    })
                                    : nullptr;
    if (!frame) continue;
    // Sizes take the scale but not the half-view shift, which belongs to positions: 400 map pixels
    // at a scale of 0.5 give 400 / 10 * 0.5 = 20.
    frame->setContentSize(
        engine::Size(area.rect.size.width / 10 * _fScaleX, area.rect.size.height / 10 * _fScaleY));
    frame->setAnchorPoint(engine::Vec2(0, 0));
    frame->setPosition(GetCorrectPosToMap(area.rect.origin));
    frame->setOpacity(100);
    frame->setVisible(false);
    holder->addChild(frame);
    _vecArea.push_back(sAreaNode{area.type, frame});
  }
}

bool ZrBigMap::inside(const engine::Vec2& point) const {
  const engine::Size& view = getContentSize();
  return point.x >= -view.width / 2 && point.x <= view.width / 2 && point.y >= -view.height / 2 &&
         point.y <= view.height / 2;
}

bool ZrBigMap::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  if (!inside(point)) return false;
  _isTouchLong = false;
  _touchPos = FramePosToMapPos(point);
  if (!_touchLongFunc.empty()) {
    scheduleOnce([this](float dt) { TouchLongCallBack(dt); }, _touchLongTime, kLongKey);
  }
  return true;
}

void ZrBigMap::onTouchMoved(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  if (!inside(point)) {
    _moveMousePos->setVisible(false);
    return;
  }
  // The long press reads this tile when it fires, so it reports where the finger last was inside
  // the view, not where the touch began.
  _touchPos = FramePosToMapPos(point);
  const std::string text = mapViewTileText(_touchPos, _szMapSize.height, ", ");
  if (live(pCurMousePos)) pCurMousePos->setString(text);
  _moveMousePos->setString(text);
  _moveMousePos->setPosition(point + engine::Vec2(0, 5));
  _moveMousePos->setVisible(true);
}

void ZrBigMap::TouchLongCallBack(float) {
  // Set before the script runs, so the release that follows does not also walk the player.
  _isTouchLong = true;
  // Flips the row to count from the top: height 200 and row 30 give 170. A result outside the int
  // range is passed as 0, because casting it would be undefined.
  const double row = std::trunc(static_cast<double>(_szMapSize.height) - _touchPos._Y);
  const int shown = row >= INT_MIN && row <= INT_MAX ? static_cast<int>(row) : 0;
  scriptHost().CallFunc(_touchLongFunc, _touchPos._X, shown);
}

bool ZrBigMap::walkTarget(const CCMapPoint& tapped, engine::Vec2& pixel) const {
  const MapViewMaps* maps = mapViewMaps();
  // Callers have to check mapViewMaps() beforehand, as it is not tested here. The tapped tile's
  // pixel is filled in first, so the output is set even when the result is false.
  pixel = maps->getMapForTitle(tapped);
  if (!maps->isBlock(tapped)) return true;
  // Searches square rings of growing radius, so a nearer ring wins. For a blocked tap at (10, 10)
  // the order starts (9, 9), (9, 10), (9, 11), (10, 9).
  for (int r = 1; r <= 3; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        // Skips the inside of the square, which the smaller rings and the test before the loop
        // have covered.
        if (std::abs(dx) != r && std::abs(dy) != r) continue;
        const CCMapPoint tile(tapped._X + dx, tapped._Y + dy);
        if (!maps->isBlock(tile)) {
          pixel = maps->getMapForTitle(tile);
          return true;
        }
      }
    }
  }
  return false;
}

void ZrBigMap::onTouchEnded(engine::Touch* touch, engine::Event*) {
  _moveMousePos->setVisible(false);
  unschedule(kLongKey);
  if (_isTouchLong) return;
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  MapViewRoles* roles = mapViewRoles();
  if (!inside(point) || !roles || !mapViewMaps()) return;
  engine::Vec2 pixel;
  // The result is not needed: with no free tile within 3, the player is sent towards the blocked
  // tile itself.
  walkTarget(FramePosToMapPos(point), pixel);
  roles->runToPoint(pixel);
}

void ZrBigMap::onTouchCancelled(engine::Touch*, engine::Event*) {
  _moveMousePos->setVisible(false);
}

void ZrBigMap::RunToPoint() {
  MapViewRoles* roles = mapViewRoles();
  if (!roles || !mapViewMaps()) return;
  engine::Vec2 pixel;
  // Unlike a tap, this gives up when no free tile lies within three tiles.
  if (!walkTarget(FramePosToMapPos(convertToNodeSpace(engine::Vec2(0, 0))), pixel)) return;
  roles->runToPoint(pixel);
  SkillManager* skills = SkillManager::getInstance();
  if (skills->getHangUp()) skills->setHangUpRunPoint(pixel);
}
