// Opening the current map and the layer tree it builds under one base
// node in the world scene: the map node from the cache or a new load, the
// layers reset for the map, the black mask, and the small operations round
// the layers (head bars, ground items, transfer markers, the recording
// indicator, the debug grid and markers, a whole-map picture).
//
// An opening without a map node stops after its log line: the rest of the
// set-up, the world's attachment and the mask need one.
#include <algorithm>
#include <cmath>

#include "Base/ClientCfg.h"
#include "GameUI/CTouchFinger.h"
#include "GameUI/WorldZorder.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/MapTouchHandle.h"
#include "Map/MapWorld.h"
#include "Role/JoyBase.h"
#include "Role/RoleManager.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"
#include "platform/engine/base/RefArray.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/TextureCache.h"

namespace {

// Lazily builds the long-lived nodes of the map view and resets them at each opening instead of
// remaking them. openMap drives the order: base node and input nodes first, then the terrain node
// from a cache keyed by name, then the layers, the mask and the waiting triggers. Much of the rest
// works on members that openMap fills, so those methods test for a null map or layer, or create
// the layer on demand through getMapNode. Nodes that must survive being taken off their parent are
// retained; the others live through the node they were added to.
constexpr const char* kTag = "MapManager";
constexpr const char* kRecordingPicture = "200200010083001";
constexpr const char* kStopRecordPicture = "200200010005255";
constexpr float kFreeTexturesAfter = 2.0f;

// Above the z orders 0 to 4 given to the base node's other children here, so the mask covers them.
constexpr int kMaskZ = 10003;

// Returns null only when the node cannot be created; the result of the load is not checked.
// Callers test the pointer before using it.
CLuaNode* playing(const std::string& picture) {
  CLuaNode* node = CLuaNode::create();
  if (node) node->loadZPK(picture, 0, 0.0f, 0);
  return node;
}

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

// Expects `_mapName` to be set already. When no map node can be had, the old map has already been
// left and the base node, touch finger and joystick are already in place; the layers and triggers
// keep their earlier state.
void MapManager::openMap() {
  _nMapStatus = 1;
  createBaseNode();
  createTouchFinger();
  createJoystick();
  _oldBlock = CCMapPoint(-1, -1);
  _triggerTimer = 0;
  _bLockSwitchMap = false;
  // Comes before the lookup because the cache may return the very node being left: it is detached
  // here and, having no parent, is added again below.
  leaveOldMapNode();
  _map = getMapForName(_mapName);
  _curMap = getRealMapName(_mapName);
  android::log_print(android::LogPriority::Info, kTag, "open map[%s][%s]", _curMap.c_str(),
                     _mapName.c_str());
  if (!_map) {
    android::log_print(android::LogPriority::Error, kTag, "open map [%s]error", _mapName.c_str());
    return;
  }
  _map->doMap();
  ClientCfg::getInstance()->setMap(_mapName);
  updateWorldMapScale();
  if (!_map->getParent()) _pNodeBase->addChild(_map, 0);
  mapWorld().setAttached(true);
  if (!_roleSelectSprite) {
    // Made once and retained, so the removeFromParent below cannot free it while it moves to the
    // current world layer.
    _roleSelectSprite = playing(Role::gStrRoleSelect);
    if (_roleSelectSprite) _roleSelectSprite->retain();
  }
  engine::Layer* world = worldLayer();
  if (_roleSelectSprite) {
    _roleSelectSprite->setVisible(false);
    if (_roleSelectSprite->getParent() != world) {
      if (_roleSelectSprite->getParent()) _roleSelectSprite->removeFromParent();
      world->addChild(_roleSelectSprite, 11, 0);
    }
  }
  createLayers();
  // Has to run before the effect node is emptied further down: the marks are children of that
  // node, and this call uses the listed pointers to remove them one by one.
  ClearMapLandMark();
  _pNodeGrid->setVisible(false);
  // The retained `_pLayerGird` survives this and goes straight back in, with the lines already
  // drawn in it.
  _pNodeGrid->removeAllChildren();
  if (_pLayerGird) {
    _pNodeGrid->addChild(_pLayerGird);
    _pLayerGird->setPosition(0, 0);
  }
  _oldBlock = CCMapPoint(-1, -1);
  // Keeps the flag in step with the grid node hidden above, as ShowLine does.
  m_bShowLine = false;
  if (_touchHandle) _touchHandle->onEnter();
  _triggerMap.clear();
  _nEnterMapCount = 0;
  _bNewMap = true;
  if (!_pNodeEffect) {
    _pNodeEffect = engine::Node::create();
    _pNodeBase->addChild(_pNodeEffect, 2);
  }
  _pNodeEffect->removeAllChildren();
  _vecArmatureMap.clear();
  _mapTriggerNode.clear();
  _vecEffectFrontMap.clear();
  clearDoors();
  ClearMapLandMark();
  _mpRole = CCMapPoint(-1, -1);
  clearCreatureData();
  // Each opening under `_crossMapping` uses up one entry from the front. The empty test matters,
  // since erasing begin() of an empty container is undefined.
  if (_crossMapping && !mapCross.empty()) mapCross.erase(mapCross.begin());
  showMask();
  // Before the update below, so that the triggers kept for this map are already in
  // `_mapTriggerWait` when it runs.
  takeTriggersOfNewMap();
  update(0);
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) player->inNewMap();
  engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
  _floatFreeTime = kFreeTexturesAfter;
  android::log_print(android::LogPriority::Info, kTag, "open map end[%s][%s]", _curMap.c_str(),
                     _mapName.c_str());
}

// A base node made earlier by getMapNode joins the world scene here too.
void MapManager::createBaseNode() {
  if (!_pNodeBase) {
    _pNodeBase = engine::Node::create();
    _pNodeBase->retain();
    // The setting is a percentage on top of normal size: 0 gives 1.0, 50 gives 1.5 and 100 gives
    // 2.0, the most that scaleMap lets through.
    _scaleMap = static_cast<float>(ClientCfg::getInstance()->getScaleMap()) / 100.0f + 1.0f;
  }
  engine::Node* scene = mapWorld().getScene();
  // Without a scene the node stays unattached but retained, and a later opening tries again. The
  // touch finger and joystick follow the same pattern.
  if (!_pNodeBase->getParent() && scene) scene->addChild(_pNodeBase);
  scaleMap(_scaleMap);
}

void MapManager::createTouchFinger() {
  if (!_pTouchFinger) {
    _pTouchFinger = engine::create<CTouchFinger>();
    if (!_pTouchFinger) return;
    _pTouchFinger->retain();
  }
  engine::Node* scene = mapWorld().getScene();
  if (!_pTouchFinger->getParent() && scene) scene->addChild(_pTouchFinger, WZ_Finger);
  _pTouchFinger->Active();
}

void MapManager::createJoystick() {
  if (!_Joystick) {
    // Read only while no joystick exists, so a changed setting has no effect on one already made.
    if (ClientCfg::getInstance()->getInt("general", "JOY_QEL", 0) == 1) {
      _Joystick = JoyStick_Qel::create();
    } else {
      _Joystick = Joystick::create();
    }
    if (!_Joystick) return;
    _Joystick->retain();
  }
  engine::Node* scene = mapWorld().getScene();
  if (!_Joystick->getParent() && scene) scene->addChild(_Joystick, WZ_JOY);
}

// LeaveMap runs while the node still has its parent. Nothing is released here, so a node cached by
// getMapForName stays ready for a later opening.
void MapManager::leaveOldMapNode() {
  if (!_mapOld) return;
  _mapOld->LeaveMap();
  if (_mapOld->getParent()) _mapOld->removeFromParent();
  _mapOld = nullptr;
}

void MapManager::createLayers() {
  if (!_pNodeSkeleton) {
    _pNodeSkeleton = engine::Node::create();
    _pNodeBase->addChild(_pNodeSkeleton, 1);
  }
  if (!_pNodeGroundItem) {
    _pNodeGroundItem = engine::Layer::create();
    _pNodeBase->addChild(_pNodeGroundItem, 1);
  }
  if (!_pNodeGrid) {
    _pNodeGrid = engine::Layer::create();
    _pNodeBase->addChild(_pNodeGrid, 1);
  }
  if (!_pLayerGird) {
    _pLayerGird = engine::Layer::create();
    // Retained because, unlike the layers above, it is not given a parent here; openMap puts it
    // under `_pNodeGrid` afterwards.
    if (_pLayerGird) _pLayerGird->retain();
  }
  // Also discards items that addGroundItem placed before this opening, since the layer itself is
  // reused.
  _pNodeGroundItem->removeAllChildren();
}

void MapManager::showMask() {
  const engine::Size window = windowSize();
  if (_pLayerMask) {
    _pLayerMask->setContentSize(window);
  } else {
    _pLayerMask =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width, window.height);
    _pNodeBase->addChild(_pLayerMask, kMaskZ);
  }
  // An action still running on the mask could go on changing it after the reset below.
  _pLayerMask->stopAllActions();
  _pLayerMask->setVisible(true);
  _pLayerMask->setOpacity(255);
}

// Triggers that arrived ahead of the map move over only if the map now current is the one they
// were meant for, replacing waiting ones with the same id. Otherwise they are dropped; either way
// the holding table ends up empty.
void MapManager::takeTriggersOfNewMap() {
  if (_curMapId == _dwNewMap) {
    for (const auto& [id, trigger] : _mapTriggerWaitNewMap) _mapTriggerWait[id] = trigger;
  }
  _mapTriggerWaitNewMap.clear();
  _dwNewMap = 0;
}

// From the terrain's base row rather than the node, whose content size
// comes only with its load.
void MapManager::updateWorldMapScale() {
  const stdBaseMapInfoDB* row = GetMapBoxSize(_map->getMapCopy());
  // The largest of three values wins, so the scaled map measures at least 440 by 275. A map of
  // 1280 by 640 gives 0.34 and 0.43, so 0.43 is used; one of 6400 by 3200 gives 0.07 and 0.09, so
  // the floor of 0.25 holds.
  float scale = 0.25f;
  if (row) {
    const float width = static_cast<float>(row->w) * static_cast<float>(row->tw);
    const float height = static_cast<float>(row->h) * static_cast<float>(row->th);
    if (width > 0) scale = std::max(scale, 440.0f / width);
    if (height > 0) scale = std::max(scale, 275.0f / height);
  }
  _worldMapScale = scale;
}

// The cache keeps its own retain on each node, so removal from the scene does not free it. doWork
// runs only for a node just created, and a failed creation is not stored, so the next request
// tries again.
CCTMXTiledMapFast* MapManager::getMapForName(const std::string& name) {
  auto found = _mapTXMTiledMap.find(name);
  if (found != _mapTXMTiledMap.end() && found->second) return found->second;
  CCTMXTiledMapFast* node = CCTMXTiledMapFast::create(name.c_str());
  if (!node) return nullptr;
  node->retain();
  _mapTXMTiledMap[name] = node;
  node->doWork();
  return node;
}

void MapManager::scaleMap(float scale) {
  _scaleMap = std::clamp(scale, 1.0f, 2.0f);
  if (!_pNodeBase) return;
  _pNodeBase->setScale(_scaleMap);
  const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  const engine::Size design = view ? view->getDesignResolutionSize() : engine::Size();
  // Shifts the node so that the centre of the design area stays put while it grows from its
  // origin. At 1280 by 720 and scale 1.5 the position is (-320, -180), and the centre point 640
  // still lands on 640 * 1.5 - 320 = 640. Without a view the size is zero and so is the shift.
  _pNodeBase->setPosition(
      static_cast<float>(static_cast<int>(-design.width / 2 * (_scaleMap - 1))),
      static_cast<float>(static_cast<int>(-design.height / 2 * (_scaleMap - 1))));
}

// Lets layers be attached before the first opening; the node has no parent until createBaseNode
// finds a scene.
engine::Node* MapManager::getMapNode() {
  if (!_pNodeBase) {
    _pNodeBase = engine::Node::create();
    _pNodeBase->retain();
  }
  return _pNodeBase;
}

engine::Size MapManager::getTileSize() const { return _map ? _map->getTileSize() : engine::Size(); }

void MapManager::addBloodChild(engine::Node* node, int, int) {
  if (!_pNodeBlood) {
    _pNodeBlood = engine::Layer::create();
    getMapNode()->addChild(_pNodeBlood, 4);
  }
  // Repeated on each call because the map's content size may have changed since the layer was
  // made. The two integer arguments are ignored.
  if (_map) _pNodeBlood->setContentSize(_map->getContentSize());
  _pNodeBlood->addChild(node);
}

void MapManager::addGroundItem(engine::Node* node) {
  if (!_pNodeGroundItem) {
    _pNodeGroundItem = engine::Layer::create();
    getMapNode()->addChild(_pNodeGroundItem, 1);
  }
  if (_map) _pNodeGroundItem->setContentSize(_map->getContentSize());
  _pNodeGroundItem->addChild(node);
}

// The world point is turned into a tile first; without a map the answer is 0.
unsigned MapManager::getSoundUnit(const engine::Vec2& point) const {
  return _map ? _map->getSoundUnit(getTitleForMap(point)) : 0;
}

void MapManager::addTransfer(const engine::Vec2& point, const std::string& name,
                             const std::string& animation) {
  // A sprite without a picture, serving only as the common parent of the animation and the label,
  // so both move and go with it.
  engine::Sprite* marker = engine::Sprite::create();
  if (!marker) return;
  marker->setPosition(point);
  marker->setAnchorPoint(engine::Vec2(0, 1));
  if (!animation.empty()) {
    if (CLuaNode* node = playing(animation)) marker->addChild(node);
  }
  if (!name.empty()) {
    if (ZrLabel* label = ZrLabel::createWithTTF(name, ZrLabel::font_simsun, 16)) {
      label->setTextColor(engine::Color4B(200, 0, 100, 255));
      label->setPosition(0, 50);
      marker->addChild(label, 1);
    }
  }
  worldLayer()->addChild(marker, 12, 0);
  if (_ArrayMapItem) _ArrayMapItem->addObject(marker);
}

void MapManager::ShowLine(bool show) {
  // Before the first opening there is no grid node, and the request is dropped without touching
  // the flag.
  if (!_pNodeGrid) return;
  m_bShowLine = show;
  _pNodeGrid->setVisible(show);
}

void MapManager::showRecording(bool show) {
  if (!show) {
    if (_pLayerRecording) _pLayerRecording->setVisible(false);
  } else {
    if (!_pLayerRecording) {
      engine::Node* scene = mapWorld().getScene();
      _pLayerRecording = engine::Layer::create();
      if (scene) scene->addChild(_pLayerRecording, WZ_Recording);
      _pLuaNodeRecording = playing(kRecordingPicture);
      if (_pLuaNodeRecording) {
        const engine::Size window = windowSize();
        _pLuaNodeRecording->setPosition(window.width / 2, window.height / 2);
        _pLayerRecording->addChild(_pLuaNodeRecording);
      }
    }
    _pLayerRecording->setVisible(true);
  }
  // The two pictures share the screen centre, so the recording one shows only while the stop one
  // is hidden. showStopRecord ends with the same step, which keeps the rule whichever is called
  // last.
  if (_pLuaNodeRecording && _pLuaNodeStopRecord) {
    _pLuaNodeRecording->setVisible(!_pLuaNodeStopRecord->isVisible());
  }
}

void MapManager::showStopRecord(bool show) {
  if (!show) {
    // Showing needs the layer that showRecording creates, as the stop picture is its child; before
    // that the request does nothing.
    if (_pLuaNodeStopRecord) _pLuaNodeStopRecord->setVisible(false);
  } else if (_pLayerRecording) {
    if (!_pLuaNodeStopRecord) {
      _pLuaNodeStopRecord = playing(kStopRecordPicture);
      if (_pLuaNodeStopRecord) {
        const engine::Size window = windowSize();
        _pLuaNodeStopRecord->setPosition(window.width / 2, window.height / 2);
        _pLayerRecording->addChild(_pLuaNodeStopRecord);
      }
    }
    if (_pLuaNodeStopRecord) _pLuaNodeStopRecord->setVisible(true);
  }
  if (_pLuaNodeRecording && _pLuaNodeStopRecord) {
    _pLuaNodeRecording->setVisible(!_pLuaNodeStopRecord->isVisible());
  }
}

void MapManager::updateMapGird() {
  if (!_pLayerGird || !_map || !_map->isLoadOK()) return;
  const engine::Size window = windowSize();
  const float dx = window.width - _oldWinSize.width;
  const float dy = window.height - _oldWinSize.height;
  // Redraws only when the window has changed by more than 10 since the last stored size: a change
  // of 6 by 8 is exactly 10 and is skipped, 8 by 8 is about 11.3 and goes on.
  if (std::sqrt(dx * dx + dy * dy) <= 10) return;
  _oldWinSize = window;
  const engine::Size tile = _map->getTileSize();
  if (tile.width <= 0 || tile.height <= 0) return;
  // Only whole tiles count: a 1280 by 720 window with 64 by 32 tiles gives 20 columns and 22 rows,
  // so the vertical lines end at 704. The loops stop before the last index, leaving the far edges
  // without a line.
  const int columns = static_cast<int>(window.width / tile.width);
  const int rows = static_cast<int>(window.height / tile.height);
  _pLayerGird->removeAllChildren();
  const engine::Color4F colour(0, 1, 0, 0.1f);
  auto line = [&](const engine::Vec2& from, const engine::Vec2& to) {
    engine::DrawNode* drawn = engine::DrawNode::create(2);
    if (!drawn) return;
    // The segment is drawn as a polygon folded back on itself, with no area, so what shows is its
    // border.
    const engine::Vec2 points[4] = {from, to, to, from};
    drawn->setLineWidth(1);
    drawn->drawPolygon(points, 4, colour, 1, colour);
    _pLayerGird->addChild(drawn);
  };
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * tile.width;
    line(engine::Vec2(x, 0), engine::Vec2(x, static_cast<float>(rows) * tile.height));
  }
  for (int i = 0; i < rows; ++i) {
    const float y = static_cast<float>(i) * tile.height;
    line(engine::Vec2(0, y), engine::Vec2(static_cast<float>(columns) * tile.width, y));
  }
}

void MapManager::LoadCallBack(engine::Ref* texture) {
  auto* picture = dynamic_cast<ZrTexture2D*>(texture);
  // Ignores a picture that is no longer the one asked for in `_loadMap`, such as a load that
  // finishes late.
  if (!picture || picture->getTextureName() != _loadMap || !_map) return;
  ZrSprite* sprite = ZrSprite::createWithTexture(picture);
  if (!sprite) return;
  const engine::Size& content = _map->getContentSize();
  sprite->setPosition(content.width / 2, content.height / 2);
  worldLayer()->addChild(sprite, 9, 0);
}

void MapManager::addSkeletionToMap(const engine::Vec2& point, const std::string& name) {
  if (!Role::gShowSkeletion || name.empty() || !_pNodeSkeleton) return;
  CLuaNode* node = playing(name);
  if (!node) return;
  // `_vecSkeletion` keeps the raw pointer beside the scene tree, so this retain keeps the node
  // alive even if its parent lets it go.
  node->retain();
  node->setPosition(point);
  _pNodeSkeleton->addChild(node);
  _vecSkeletion.push_back(std::make_unique<stuSkeletonItem>(stuSkeletonItem{node, point, 3.0f}));
}
