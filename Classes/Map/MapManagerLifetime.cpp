// The manager's life and its frame: construction and teardown, the map
// switch the world drives, and the per-frame update with the one-time
// set-up of a map's objects once its node has loaded.
//
// The frame, in order: the texture purge, the map's set-up, the debug
// markers; then, unless a switch is locked or there is no map node, the
// placements once the load is done and the waiting server triggers; then,
// with a local player, the view culling on a tile change, the camera and
// the selection ring.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "AI/AStarPathFinder.h"
#include "DB/stuDBBuffer.h"
#include "Effect/CEffectDoor.h"
#include "GameLogic/ManagerSources.h"
#include "GameUI/CTouchFinger.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapEffectSource.h"
#include "Map/MapManager.h"
#include "Map/MapPlayerSource.h"
#include "Map/MapTileSearchPathMgr.h"
#include "Map/MapTouchHandle.h"
#include "Map/MapViewSource.h"
#include "Map/MapWorld.h"
#include "Map/TriggerNode.h"
#include "Map/ZMPAreaZone.h"
#include "Role/JoyBase.h"
#include "Role/RoleManager.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/MineSlagItem.h"
#include "ZrExtend/RecordingIndicator.h"
#include "ZrExtend/SlotSources.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/RefArray.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/sprites/TextureCache.h"

namespace {

// Stands in for a safety zone whose own name gives no usable picture id; addSafetyZoneMarks makes
// the choice.
constexpr const char* kDefaultSafetyMark = "310203570000001";
// init fills the crossing table for offsets from -29 to 29 on both axes: 59 * 59 = 3481 pairs,
// less (0, 0), so 3480 entries. The table grows with the square of this range.
constexpr int kCrossRange = 29;

// The integer a text starts with, as the C library reads it; 0 for none.
long long leadingInteger(const std::string& text) {
  return std::strtoll(text.c_str(), nullptr, 10);
}

// A visible node that is outside is hidden, a hidden one that is not is
// shown.
void showByView(engine::Node* node, bool outside) {
  // The two flags are equal just when the state is wrong (shown but outside, or hidden but
  // inside), so setVisible is called only on a change.
  if (node->isVisible() == outside) node->setVisible(!outside);
}

// The text of `count` characters from `from`, both counted as the map
// name's indexes may be: a negative count takes the rest, a start past the
// end gives nothing.
std::string part(const std::string& text, long long from, long long count) {
  // `from` equal to the size is let through and gives an empty text; anything further must be
  // caught here, because substr throws for a start past the end.
  if (from < 0 || from > static_cast<long long>(text.size())) return {};
  return count < 0 ? text.substr(static_cast<size_t>(from))
                   : text.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

}  // namespace

namespace {

// Null until getInstance has finished init, and null again as soon as the destructor starts, so
// peekInstance never hands out a manager that is half made or half torn down.
std::atomic<MapManager*> g_made{nullptr};

// The voice button's face of the map's recording indicator.
class MapRecordingIndicator : public RecordingIndicator {
 public:
  explicit MapRecordingIndicator(MapManager* map) : m_map(map) {}
  void showRecording(bool show) override { m_map->showRecording(show); }
  void showStopRecord(bool show) override { m_map->showStopRecord(show); }

 private:
  MapManager* m_map;
};

// The item slots' face of the buff table.
class MapBuffIcons : public SlotBuffSource {
 public:
  explicit MapBuffIcons(MapManager* map) : m_map(map) {}
  SlotBuffIcons buffIcons(int buffId) const override {
    const stuDBBuffer* row = m_map->getBufferForDB(buffId);
    return row ? SlotBuffIcons{row->icon, row->iconmin} : SlotBuffIcons{};
  }

 private:
  MapManager* m_map;
};

}  // namespace

// Initialised at its first use, which comes after the hot update that
// brings the base data file.
namespace {

// The map as the item and skill managers reach it.
class MapManagerFace : public ManagerMap {
 public:
  // Every method of this face goes through peekInstance, so a call before the manager exists or
  // after its teardown began does nothing or returns a neutral value: the point unchanged, 0,
  // false, null or an empty result. Using getInstance here would make the manager as a side
  // effect.
  void SetAutoFindMap(bool on) override {
    if (MapManager* map = MapManager::peekInstance()) map->SetAutoFindMap(on);
  }
  engine::Vec2 getStandardMap(const engine::Vec2& point) const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getStandardMap(point) : point;
  }
  int bufferSkillId(int bufferId) const override {
    const stuDBBuffer* row = getBufferForDB(bufferId);
    // -1 stands for "no manager". A buff the table lacks still has an empty row, so its result is
    // that row's skillid instead.
    return row ? row->skillid : -1;
  }
  const stuDBBuffer* getBufferForDB(int bufferId) const override {
    MapManager* map = MapManager::peekInstance();
    return map ? map->getBufferForDB(bufferId) : nullptr;
  }
  void setTestBlock(bool on) override {
    if (MapManager* map = MapManager::peekInstance()) map->setTestBlock(on);
  }

  void addGroundItem(engine::Node* node) override {
    if (MapManager* map = MapManager::peekInstance()) map->addGroundItem(node);
  }
  void addWorldChild(engine::Node* node, int zOrder, int tag) override {
    if (MapManager* map = MapManager::peekInstance()) map->addWorldChild(node, zOrder, tag);
  }
  float getZOrderAtPoint(const engine::Vec2& point) const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getZOrderAtPoint(point) : 0;
  }
  float getMaxZOrderAtPoint(const engine::Vec2& point) const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getMaxZOrderAtPoint(point) : 0;
  }
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getTitleForMap(point) : CCMapPoint();
  }
  CCMapPoint mapTiles() const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getMapTitleSize() : CCMapPoint();
  }
  std::optional<MapFacts> mapFacts(unsigned mapId) const override {
    const MapManager* map = MapManager::peekInstance();
    const stuMapInfoDB* info = map ? map->searchMapInfoForID(mapId) : nullptr;
    // Two lookups in a chain: the map id gives the row, and the row's mapcopy names the terrain
    // whose height is wanted. If either is missing the whole answer is empty, never half filled.
    const stdBaseMapInfoDB* terrain = info ? map->GetMapBoxSize(info->mapcopy) : nullptr;
    if (!terrain) return std::nullopt;
    return MapFacts{info->mapname, terrain->h};
  }
  unsigned curMapId() const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getCurMapId() : 0;
  }
  bool isInstanceMap(unsigned mapId) const override {
    const MapManager* map = MapManager::peekInstance();
    return map && map->searchInstanceMapInfoForID(mapId);
  }
  void setCross(int people, int monster) override {
    if (MapManager* map = MapManager::peekInstance()) map->setCross(people, monster);
  }

  engine::Node* createFrameNode(const std::string& name, int tag) override {
    // The manager itself is not used below; the test only keeps nodes from being made while there
    // is no map to put them in.
    if (!MapManager::peekInstance()) return nullptr;
    CLuaNode* node = CLuaNode::create();
    if (!node) return nullptr;
    node->setTag(tag);
    node->loadZPK(name, 0, 0.0f, 0);
    return node;
  }
  engine::Node* createItemLabel(const std::string& text, const engine::Color3B& colour,
                                const engine::Color3B& outline) override {
    if (!MapManager::peekInstance()) return nullptr;
    ZrLabel* label = ZrLabel::create();
    if (!label) return nullptr;
    label->setFontSize(14);
    label->setTag(2);
    label->setString(text);
    label->setStroke(1, engine::Color3B(0, 0, 0));
    label->setColorEx(colour, outline);
    return label;
  }
  MineSlagHeap* createMineSlag(short count) override {
    if (!MapManager::peekInstance()) return nullptr;
    return MineSlagItem::create(count);
  }
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const override {
    const MapManager* map = MapManager::peekInstance();
    return map ? map->getPostionForDir(point, dir) : point;
  }
  void ShowLine(bool show) override {
    if (MapManager* map = MapManager::peekInstance()) map->ShowLine(show);
  }
  bool isShowLine() const override {
    const MapManager* map = MapManager::peekInstance();
    return map && map->isShowLine();
  }
};

}  // namespace

MapManager* MapManager::getInstance() {
  static MapManager manager;
  // The comma expression runs init, publishes the pointer and yields true, all once, under the
  // language's guard for local statics. init runs inside that guard, so nothing it calls may call
  // getInstance: re-entering the initialisation of a static is undefined.
  static const bool initialised = (manager.init(), g_made = &manager, true);
  (void)initialised;
  return &manager;
}

MapManager* MapManager::peekInstance() { return g_made.load(); }

MapManager::MapManager() {
  for (TriggerWaitMap* table : {&_mapTriggerWait, &_mapTriggerWaitNewMap}) {
    table->max_load_factor(1.0f);
  }
  _mapTriggerNode.max_load_factor(1.0f);
  // Owned from the start, outside the autorelease pool: the manager may be
  // made before any frame drains it.
  _ArrayMapItem = new (std::nothrow) engine::RefArray();
}

MapManager::~MapManager() {
  // Cleared before anything is torn down, so the faces that go through peekInstance already see no
  // manager while the members are being released.
  g_made = nullptr;
  // These registrations point at the manager or at faces that lead to it; they are withdrawn
  // before the nodes behind them are released.
  setManagerMap(nullptr);
  setRoleMap(nullptr);
  setPlayerMap(nullptr);
  setEffectMap(nullptr);
  setRichTextMaps(nullptr);
  setMapViewMaps(nullptr);
  {
    // The landmark marks are guarded by `_mutex`, and the inner block frees it again before the
    // releases below.
    std::lock_guard<std::mutex> lock(_mutex);
    for (CLuaNode* mark : _pNodeLandMark) mark->removeFromParent();
    _pNodeLandMark.clear();
  }
  for (auto& item : _vecSkeletion) engine::safeRelease(item->node);
  engine::safeRelease(_ArrayMapItem);
  engine::safeRelease(_Joystick);
  engine::safeRelease(_pTouchFinger);
  engine::safeRelease(_pNodeBase);
  engine::safeRelease(_pLayerGird);
  engine::safeRelease(_roleSelectSprite);
  engine::safeRelease(_touchHandle);
  // Gives back the single hold the cache has on each map node. After close() the table is empty,
  // so no node is released twice.
  for (auto& [name, node] : _mapTXMTiledMap) engine::safeRelease(node);
}

bool MapManager::init() {
  if (!Node::init()) return false;
  m_bShowLine = false;
  _camx = -1;
  _camy = -1;
  // Comes back already held, and the destructor gives that hold up; no extra retain belongs here.
  _touchHandle = MapTouchHandle::createHeld();
  loadBaseMap();
  init_grid_cross(-kCrossRange, kCrossRange, -kCrossRange, kCrossRange);
  setRoleMap(this);
  setRichTextMaps(this);
  // The faces are static because the setters are given their addresses, which must stay valid
  // after init returns.
  static MapPlayerSource player;
  setPlayerMap(&player);
  static MapManagerFace managers;
  setManagerMap(&managers);
  static MapEffectSource effects;
  setEffectMap(&effects);
  static MapRecordingIndicator recording(this);
  setRecordingIndicator(&recording);
  static MapBuffIcons buffs(this);
  setSlotBuffSource(&buffs);
  static const MapViewSource views;
  setMapViewMaps(&views);
  return true;
}

// An id without a row keeps the current map, which the change then opens
// again; the refusal is said, since nothing else shows it.
void MapManager::changeMap(unsigned mapId) {
  auto found = _terrainMapping.find(mapId);
  if (found == _terrainMapping.end()) {
    android::log_print(android::LogPriority::Warn, "MapManager",
                       "changeMap: map %u refused: the map table has no such map; map %u stays",
                       mapId, _curMapId);
    return;
  }
  // From here on only names and ids change; the node and layers of the open map are left alone.
  _mapName = found->second;
  _curMapId = mapId;
  const size_t slashAt = _mapName.rfind('/');
  const size_t dotAt = _mapName.rfind('.');
  const long long s = slashAt == std::string::npos ? -1 : static_cast<long long>(slashAt);
  const long long d = dotAt == std::string::npos ? -1 : static_cast<long long>(dotAt);
  // For "map/n003.tmx" the slash is at 3 and the dot at 8, so this takes 8 - 3 - 1 = 4 characters
  // from 4: "n003". Without a slash s is -1 and the text starts at 0. Without a dot, or with the
  // last dot before the slash, the count is negative and part takes the rest.
  _DBmapName = part(_mapName, s + 1, d - s - 1);
  // Starts one character later than the name above, skipping its first character: "n003" leaves
  // "003", which reads as 3. A name with no digits in that place gives 0.
  _mapIndex = static_cast<int>(std::strtol(part(_mapName, s + 2, d - s - 2).c_str(), nullptr, 10));
  // If the table has no row for the name, the path search manager keeps the map it had.
  if (const stuMapInfoDB* row = searchMapInfoForMapID(_DBmapName)) {
    MapTileSearchPathMgr::getInstance()->setCurrentMap(row->mapcopy);
  }
}

void MapManager::closeMap(bool bDestory) {
  // Only the current map's waiting triggers go. Those in `_mapTriggerWaitNewMap` belong to the map
  // about to open and must survive this call.
  _mapTriggerWait.clear();
  if (_pTouchFinger) _pTouchFinger->Inactive();
  MapWorld& world = mapWorld();
  // Must come before `_map` is cleared below. If the world is not attached, the earlier `_mapOld`
  // stays.
  if (world.isAttached()) _mapOld = _map;
  for (engine::Node* layer :
       {static_cast<engine::Node*>(_pNodeGroundItem), static_cast<engine::Node*>(_pNodeWorld),
        static_cast<engine::Node*>(_pNodeBlood)}) {
    if (layer) layer->removeAllChildren();
  }
  // The trigger nodes went with the world layer's children.
  _mapTriggerNode.clear();
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // Called after the layers were emptied; done earlier, whatever it adds to them would be swept
  // away with the other children.
  if (!bDestory && player) player->addToMap();
  world.closeMap();
  world.setAttached(false);
  // Only the pointer is dropped, since the cache still holds the node. While it is null, update
  // stops after the markers and isChangeMaping reports true.
  _map = nullptr;
  if (_ArrayMapItem) _ArrayMapItem->removeAllObjects();
  if (bDestory) engine::safeRelease(_Joystick);
}

void MapManager::destroy(bool bDestroy) {
  LeaveOldMap();
  // These lists hold bare pointers to nodes in the tree, so they are emptied before the base node
  // is taken down; otherwise a later cullView would follow pointers to nodes that are gone.
  _vecArmatureMap.clear();
  _mapTriggerNode.clear();
  // Not a plain clear of the vector: `_doorTileBits` has to stay in step with the door list.
  clearDoors();
  _vecEffectFrontMap.clear();
  ClearMapLandMark();
  _pNodeEffect = nullptr;
  _pNodeSkeleton = nullptr;
  _pNodeGroundItem = nullptr;
  _pNodeWorld = nullptr;
  _pNodeBlood = nullptr;
  _pNodeGrid = nullptr;
  // Leaving the parent and giving up the manager's own hold are separate steps, and both are
  // needed to let the base node go.
  if (_pNodeBase) _pNodeBase->removeFromParent();
  engine::safeRelease(_pNodeBase);
  _pLayerMask = nullptr;
  // The recording indicator lives in the world scene, which goes after
  // this; a later showRecording makes a new one.
  if (_pLayerRecording) _pLayerRecording->removeFromParent();
  _pLayerRecording = nullptr;
  _pLuaNodeRecording = nullptr;
  _pLuaNodeStopRecord = nullptr;
  _bOpenAutoFindMap = false;
  // The layer pointers are already null here, so the loop in closeMap that empties the layers has
  // nothing to do.
  closeMap(bDestroy);
  // Comes last because closeMap may just have set it.
  _mapOld = nullptr;
}

void MapManager::close() {
  // Released, not deleted: a node whose load or chunk stages are still
  // queued or running holds itself until they end, and other holders keep
  // theirs.
  for (auto& [name, node] : _mapTXMTiledMap) {
    if (!node) continue;
    if (node->getParent()) node->removeFromParent();
    node->release();
  }
  // Emptied after the releases, so that the destructor's loop over the same table does not release
  // the nodes again.
  _mapTXMTiledMap.clear();
  _map = nullptr;
  _mapOld = nullptr;
  // The rows are owned by this table, so pointers obtained from getBufferForDB must not be kept
  // across this call.
  _mapDBBuffer.clear();
}

void MapManager::LeaveOldMap() {
  // Only the manager's hold is given up. A marker still in the tree is not detached here, unlike
  // one that runs out in ageSkeletons.
  for (auto& item : _vecSkeletion) engine::safeRelease(item->node);
  _vecSkeletion.clear();
}

void MapManager::inNewMap() {
  _camx = -1;
  _camy = -1;
}

void MapManager::switchMap() {
  if (_Joystick) _Joystick->onTouchEnded(nullptr, nullptr);
}

// Three states count as changing: the switch is locked, there is no map node, or the status is 1,
// meaning the load has not yet been taken over by update.
bool MapManager::isChangeMaping() const { return _bLockSwitchMap || !_map || _nMapStatus == 1; }

void MapManager::onEnterMapOnce() {
  if (!_pLayerMask) return;
  // Fades for one second, then hides the mask, and only then reports the map as open. Without a
  // mask neither the fade nor the callback happens.
  _pLayerMask->runAction(
      engine::Sequence::create(engine::FadeOut::create(1.0f), engine::Hide::create(),
                               engine::CallFunc::create([this] { onOpenNewMapCallback(); })));
}

void MapManager::addWorldChild(engine::Node* node, int zOrder, int tag) {
  worldLayer()->addChild(node, zOrder, tag);
}

engine::Layer* MapManager::worldLayer() {
  // Made on demand, so a child can be added after onExit or destroy dropped the pointer. Its place
  // in the map node is z-order 3.
  if (!_pNodeWorld) {
    _pNodeWorld = engine::Layer::create();
    getMapNode()->addChild(_pNodeWorld, 3);
  }
  // Refreshed at each call, since the layer may outlive a map and the next one can differ in size.
  // Without a map the last size stays.
  if (_map) _pNodeWorld->setContentSize(_map->getContentSize());
  return _pNodeWorld;
}

bool MapManager::isJoystickActive() const { return _Joystick && _Joystick->isActive(); }

bool MapManager::getJoystickIsTouchMove() const { return _Joystick && _Joystick->isTouchMove(); }

void MapManager::onExit() {
  // The layers are not removed here, only forgotten, so that no later call uses them through these
  // pointers.
  _pNodeEffect = nullptr;
  _pNodeSkeleton = nullptr;
  _pNodeGroundItem = nullptr;
  _pNodeWorld = nullptr;
  _pNodeBlood = nullptr;
  _pNodeGrid = nullptr;
}

// The frame -----------------------------------------------------------------

void MapManager::update(float dt) {
  // A negative value means no purge is due. A wait of 0.5 s with frames of 0.2 s goes 0.3, 0.1,
  // -0.1: the purge runs on the third frame and -1 switches the timer off again. A value of
  // exactly 0 purges on the next frame.
  if (_floatFreeTime >= 0) {
    _floatFreeTime -= dt;
    if (_floatFreeTime <= 0) {
      engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
      _floatFreeTime = -1.0f;
    }
  }
  initMapArea();
  const LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  const engine::Vec2 centre = player ? player->getPosition() : engine::Vec2();
  // Null instead of the zero centre, so that without a player the markers are not culled round the
  // map's origin.
  ageSkeletons(dt, player ? &centre : nullptr);
  // moveCamera and doWorkLoadEnd use `_map` without testing it and rely on this return.
  if (_bLockSwitchMap || !_map) return;
  // Setting the status back to 0 makes the placement run once per load; a second run would append
  // the same creatures again.
  if (_nMapStatus == 1 && _map->isLoadOK()) {
    doWorkLoadEnd();
    _nMapStatus = 0;
  }
  makeTriggerNodes();
  if (!player) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const CCMapPoint tile = player->getMapTitlePoint();
  // The visibility tests walk all map objects, so they run only when the player enters another
  // tile. An object added while the player stands still is first tested here at the next step.
  // `_mpRole` starts at (-1, -1), so the first tile on the grid counts as a change.
  if (tile != _mpRole) {
    _mpRole = tile;
    cullView(centre, window);
  }
  moveCamera(centre, window);
  updateSelectionMarker();
}

// Without a local player the markers age but keep their visibility.
void MapManager::ageSkeletons(float dt, const engine::Vec2* centre) {
  for (auto it = _vecSkeletion.begin(); it != _vecSkeletion.end();) {
    stuSkeletonItem& item = **it;
    item._fOverTime -= dt;
    // A marker with exactly 0 seconds left lives one more frame.
    if (item._fOverTime < 0) {
      if (item.node->getParent()) item.node->removeFromParent();
      engine::safeRelease(item.node);
      // `item` refers into the element being erased, so its node has to be detached and released
      // before this. erase returns the next element, hence the continue past the increment.
      it = _vecSkeletion.erase(it);
      continue;
    }
    if (centre) showByView(item.node, Role::isOutsideView(item.pos, *centre));
    ++it;
  }
}

void MapManager::cullView(const engine::Vec2& centre, const engine::Size& window) {
  for (CLuaNode* effect : _vecEffectFrontMap) {
    const engine::Vec2& p = effect->getPosition();
    const engine::Size& size = effect->getContentSize();
    // The full size is added to half the window because the position may be any point of the
    // picture. With a window 1000 wide and an effect 200 wide, it is hidden only beyond 500 + 200
    // = 700 pixels from the player, so no visible part vanishes.
    showByView(effect, std::fabs(centre.x - p.x) > window.width / 2 + size.width ||
                           std::fabs(centre.y - p.y) > window.height / 2 + size.height);
  }
  // Doors are not hidden here; each is handed the player's tile and updates itself.
  for (CEffectDoor* door : _vecEffectDoor) door->updateLocal(_mpRole);
  auto byPosition = [&](engine::Node* node) {
    showByView(node, Role::isOutsideView(node->getPosition(), centre));
  };
  for (CLuaNode* mark : _pNodeLandMark) byPosition(mark);
  for (CLuaNode* mark : _vecArmatureMap) byPosition(mark);
  if (_ArrayMapItem) {
    for (engine::Ref* object : _ArrayMapItem->objects()) {
      // The array stores plain Refs, so an entry that is not a node is skipped.
      if (auto* node = dynamic_cast<engine::Node*>(object)) byPosition(node);
    }
  }
  for (const auto& [id, node] : _mapTriggerNode) {
    const engine::Size& size = node->getContentSize();
    // Triggers are tested by a corner, not by their position: one at (500, 300) sized 100 x 60 is
    // tested at (450, 270).
    const engine::Vec2 corner = node->getPosition() - engine::Vec2(size.width, size.height) / 2;
    showByView(node, Role::isOutsideView(corner, centre));
  }
}

void MapManager::moveCamera(const engine::Vec2& centre, const engine::Size& window) {
  // Moves the map so that the player lands in the window's middle: at x 800 in a window 1000 wide,
  // -(800 - 500) = -300. The cast cuts towards zero, so 800.7 also gives -300.
  _camx = static_cast<int>(-(static_cast<double>(centre.x) - window.width * 0.5));
  _camy = static_cast<int>(-(static_cast<double>(centre.y) - window.height * 0.5));
  const engine::Vec2 camera(static_cast<float>(_camx), static_cast<float>(_camy));
  _map->setPosition(camera);
  _map->setLocalPostion(centre);
  // All layers get the same whole-pixel offset as the map; a differing one would shift roles and
  // effects against the ground. Layers not made yet are null and skipped.
  for (engine::Node* layer :
       {static_cast<engine::Node*>(_pNodeGroundItem), static_cast<engine::Node*>(_pNodeWorld),
        static_cast<engine::Node*>(_pNodeBlood), static_cast<engine::Node*>(_pNodeGrid),
        _pNodeSkeleton, _pNodeEffect}) {
    if (layer) layer->setPosition(camera);
  }
}

void MapManager::updateSelectionMarker() {
  if (!_roleSelectSprite) return;
  RoleManager* roles = RoleManager::getInstance();
  const uint32_t id = roles->getSelectedRole();
  // Id 0 means nothing is selected. A selected role that can no longer be found also gives null,
  // and the ring is hidden but kept for the next selection.
  const Role* role = id != 0 ? roles->findRole(id, false, true) : nullptr;
  if (role) {
    if (!_roleSelectSprite->isVisible()) _roleSelectSprite->setVisible(true);
    _roleSelectSprite->setPosition(role->getPosition());
  } else if (_roleSelectSprite->isVisible()) {
    _roleSelectSprite->setVisible(false);
  }
}

// The map's objects ---------------------------------------------------------

void MapManager::initMapArea() {
  // Loaded first: the finder is the loader thread's until then.
  if (_bNewMap && _map && _map->isLoadOK() && _map->getAStarFinder()) {
    // 1 means the map is set up but not yet entered, 2 that the entry has run. Clearing `_bNewMap`
    // keeps the set-up from repeating every frame.
    _nEnterMapCount = 1;
    _bNewMap = false;
    addSafetyZoneMarks();
    // Emptied even when the new map has no area data, or the last map's areas would stay in force.
    _mapAreaVector.clear();
    if (_map->isReadZMP()) {
      addMapTriggers();
      addDoors();
      addAreas();
      addFrontEffects();
    }
  }
  // Separate from the set-up above, so the entry can wait over several frames until the world has
  // finished going to the new map.
  if (_nEnterMapCount == 1 && !mapWorld().isGotoNewMap()) {
    _nEnterMapCount = 2;
    onEnterMapOnce();
  }
}

// Marks on the border tiles that are free; the walks stay on the grid,
// whose outside is blocked and gets no mark anyway.
void MapManager::addSafetyZoneMarks() {
  const CCMapPoint size = _map->getMapTMXSize();
  for (const ZMPAreaInfo* zone : _map->getSafetyZones()) {
    // A zone named "1" gets no marks at all.
    if (zone->TPname == "1") continue;
    // The name serves as the picture only if it has more than three characters and starts with a
    // number other than 0: "5001" is used as it is, while "12" and "abcd" fall back to the
    // default.
    const std::string picture = zone->TPname.size() > 3 && leadingInteger(zone->TPname) != 0
                                    ? zone->TPname
                                    : kDefaultSafetyMark;
    auto mark = [&](int x, int y) {
      const CCMapPoint tile(x, y);
      if (isBlockOnly(tile)) return;
      CLuaNode* node = CLuaNode::create();
      if (!node) return;
      node->loadZPK(picture, 0, 0.0f, 0);
      _vecArmatureMap.push_back(node);
      _pNodeEffect->addChild(node);
      node->setPosition(_map->MapToWorldPoint(tile, true));
    };
    // `w` and `h` are used as the last column and row, not as a width and height. A zone with x 2,
    // y 3, w 5, h 6 gets tiles 2 to 5 on rows 3 and 6, which is 8 marks including the corners.
    for (int i = std::max(zone->x, 0); i <= std::min(zone->w, size._X - 1); ++i) {
      mark(i, zone->y);
      mark(i, zone->h);
    }
    // Starts one row in and ends one row early, because the corners are already marked: in the
    // same example rows 4 and 5 on columns 2 and 5 add 4 marks, 12 in all.
    for (int j = std::max(zone->y + 1, 0); j <= std::min(zone->h - 1, size._Y - 1); ++j) {
      mark(zone->x, j);
      mark(zone->w, j);
    }
  }
}

void MapManager::addDoors() {
  for (const ZMPAreaInfo* area : _map->getDoors()) {
    CEffectDoor* door = engine::create<CEffectDoor>();
    if (!door) continue;
    // Pairs each key of the map data with the loader for that picture; a key the area lacks leaves
    // its loader uncalled.
    const std::pair<const char*, void (CEffectDoor::*)(const std::string&)> pictures[] = {
        {"openmap", &CEffectDoor::loadOpen},
        {"closemap", &CEffectDoor::loadClose},
        {"opened", &CEffectDoor::loadOpened},
        {"closed", &CEffectDoor::loadClosed}};
    for (const auto& [key, load] : pictures) {
      auto value = area->_vecCustom.find(key);
      if (value != area->_vecCustom.end()) (door->*load)(value->second);
    }
    // Must precede addDoor, which files the door under the tile it has at that moment. A door
    // added before it has its tile would be missed by the door lookups.
    door->setMapPos(area->x, area->y);
    _pNodeEffect->addChild(door);
    addDoor(door);
    door->reset();
  }
}

void MapManager::addFrontEffects() {
  const ZMPAreaZone* zone = _map->getZone();
  if (!zone) return;
  for (const stuDBSaveEffect& effect : zone->_vecEffectF) {
    CLuaNode* node = CLuaNode::create();
    if (!node) continue;
    char picture[128];
    // The picture id is a 64-bit number but loadZPK takes a name. The longest such number has 20
    // characters with its sign, so the buffer is ample.
    std::snprintf(picture, sizeof(picture), "%lld", static_cast<long long>(effect.llname));
    node->loadZPK(picture, 0, 0.0f, 0);
    _pNodeEffect->addChild(node);
    node->setPosition(static_cast<float>(effect.x), static_cast<float>(effect.y));
    _vecEffectFrontMap.push_back(node);
  }
}

void MapManager::doWorkLoadEnd() {
  RoleManager* roles = RoleManager::getInstance();
  // The list acts as its own lock. Holding it over the whole loop keeps others that lock it from
  // seeing a partly added set.
  std::lock_guard<c_safe_list<CreatureInfo>> lock(_npcAreaInfo);
  for (const auto& unit : _map->getUnits()) {
    // The unit's name is expected to begin with the creature id; text without a number gives 0.
    const auto id = static_cast<uint32_t>(leadingInteger(unit->name));
    const RoleManager::CreatureInfo info = roles->getCreatureInfo(id);
    if (info.id == 0) continue;
    // Appends to what the list already holds; emptying it is left to clearCreatureData.
    _npcAreaInfo.push_back({info.creatureName,
                            engine::Vec2(static_cast<float>(unit->x), static_cast<float>(unit->y)),
                            static_cast<int>(id)});
  }
}

// For each offset (i, j) stores the tiles lying between the origin and that offset, without either
// end. Neighbouring tiles such as (1, 0) get an entry too, with an empty list; only (0, 0) has
// none.
void MapManager::init_grid_cross(int xmin, int xmax, int ymin, int ymax) {
  for (int i = xmin; i <= xmax; ++i) {
    for (int j = ymin; j <= ymax; ++j) {
      if (i == 0 && j == 0) continue;
      std::vector<CCMapPoint>& tiles = STATIC_GRID_CROSS_MAP[CCMapPoint(i, j)];
      // The index operator makes a missing entry and returns an existing one, so clearing lets the
      // table be filled again without doubling tiles.
      tiles.clear();
      // A zero also gives -1 here, which does no harm: each straight branch below steps only along
      // the axis that is not zero.
      const int si = i < 1 ? -1 : 1;
      const int sj = j < 1 ? -1 : 1;
      if (i == 0) {
        // Stepping by the sign works both ways: (0, -3) gives (0, -1) and (0, -2).
        for (int k = sj; k != j; k += sj) tiles.emplace_back(0, k);
      } else if (j == 0) {
        for (int k = si; k != i; k += si) tiles.emplace_back(k, 0);
      } else if (std::abs(i) == std::abs(j)) {
        // An exact diagonal passes through tile corners, so it gets one tile per step: (-3, 3)
        // gives (-1, 1) and (-2, 2). Other slopes need the crossing calculation below.
        for (int k = si; k != i; k += si) tiles.emplace_back(k, std::abs(k) * sj);
      } else {
        CalAngleGridCross(i, j, tiles);
      }
    }
  }
}
