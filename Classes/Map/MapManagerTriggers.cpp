// Triggers of the map data (with their transfer points) and of the server
// (drawn as trigger nodes), the question which trigger a position is in,
// and the state of automatic travel to another map. The route of such
// travel is not computed here: the cross-map queries answer nothing.
#include <cstdlib>

#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/TriggerNode.h"
#include "platform/engine/nodes/Layer.h"

namespace {

// From the centre of the lower-left tile to the centre of the upper-right
// one, in whole pixels.
engine::Rect objectRect(const CCTMXTiledMapFast& map, const ZMPAreaInfo& object) {
  // The object's w and h are tile numbers of the far corner, not sizes: x = 2 and w = 5 with tiles
  // 64 wide give 3 * 64 = 192, and an object of a single tile gets no width. The 0.01 keeps a
  // float just under a whole pixel from losing that pixel.
  const engine::Vec2 c = map.MapToWorldPoint(CCMapPoint(object.x, object.y), true);
  const engine::Size& tile = map.getTileSize();
  auto whole = [](float v) { return static_cast<float>(static_cast<int>(v + 0.01f)); };
  return {whole(c.x), whole(c.y), whole(tile.width * static_cast<float>(object.w - object.x)),
          whole(tile.height * static_cast<float>(object.h - object.y))};
}

}  // namespace

void MapManager::addMapTriggers() {
  const auto& triggers = _map->getTriggers();
  for (size_t i = 0; i < triggers.size(); ++i) {
    const ZMPAreaInfo& object = *triggers[i];
    auto mapName = object._vecCustom.find("MapName");
    const std::string target = mapName == object._vecCustom.end() ? "" : mapName->second;
    // Numbers start at 1 because CheckTriggerID answers 0 for no trigger.
    Trigger& trigger = _triggerMap[static_cast<int>(i) + 1];
    trigger.mapName = static_cast<int>(std::strtol(target.c_str(), nullptr, 10));
    trigger.nameStr = getMapNameForMapID(target);
    trigger.rect = objectRect(*_map, object);
    // A hidden one is already in _triggerMap and still answers to CheckTriggerID; it only gets no
    // transfer point.
    if (object.bHideTP) continue;
    const std::string label = object.TPname == "0" ? "" : object.TPname;
    const int halfWidth = static_cast<int>(trigger.rect.size.width) / 2;
    const int halfHeight = static_cast<int>(trigger.rect.size.height) / 2;
    addTransfer(engine::Vec2(trigger.rect.origin.x + static_cast<float>(halfWidth),
                             trigger.rect.origin.y + static_cast<float>(halfHeight)),
                label, object.name);
  }
}

void MapManager::addAreas() {
  for (const auto& area : _map->getAreas()) {
    _mapAreaVector.push_back({area->nKind, objectRect(*_map, *area)});
  }
}

void MapManager::makeTriggerNodes() {
  if (_mapTriggerWait.empty()) return;
  for (const auto& [key, wait] : _mapTriggerWait) {
    // An id of 0 could not be told from CheckTriggerID's answer for no trigger.
    if (wait.id < 1) continue;
    const engine::Vec2 position(wait.pos.x, wait.pos.y - wait.size.height);
    const std::string name = std::to_string(wait.texture);
    auto found = _mapTriggerNode.find(wait.id);
    if (found != _mapTriggerNode.end()) {
      // A known id has its node updated in place; a second node would leave the first on the layer
      // with no entry left to remove it by.
      TriggerNode* node = found->second;
      node->setPosition(position);
      node->setLocalZOrder(12);
      node->load(name, wait.size);
      continue;
    }
    TriggerNode* node = TriggerNode::create(name, wait.size);
    if (!node) continue;
    node->id = wait.id;
    node->setPosition(position);
    worldLayer()->addChild(node, 12, 0);
    _mapTriggerNode[wait.id] = node;
  }
  // This also drops entries skipped above, for their id or because no node could be made; they are
  // not tried again.
  _mapTriggerWait.clear();
}

void MapManager::addMapTrigger(unsigned id, float x, float y, int64_t texture,
                               const engine::Size& size) {
  // Only queued: until makeTriggerNodes runs, nothing is drawn and CheckTriggerID does not know
  // the trigger. A second call with the same id before then replaces the first.
  _mapTriggerWait[id] = {id, engine::Vec2(x, y), texture, size};
}

void MapManager::delMapTrigger(unsigned id) {
  // The waiting entry has to go as well, or a later makeTriggerNodes would bring the deleted
  // trigger back.
  _mapTriggerWait.erase(id);
  auto found = _mapTriggerNode.find(id);
  if (found == _mapTriggerNode.end()) return;
  found->second->removeFromParent();
  _mapTriggerNode.erase(found);
}

void MapManager::addNewMapTrigger(unsigned mapId, unsigned id, float x, float y, int64_t texture,
                                  const engine::Size& size) {
  if (mapId == _dwNewMap) _mapTriggerWaitNewMap[id] = {id, engine::Vec2(x, y), texture, size};
}

void MapManager::delNewMapTrigger(unsigned mapId, unsigned id) {
  if (mapId == _dwNewMap) _mapTriggerWaitNewMap.erase(id);
}

unsigned MapManager::CheckTriggerID(const engine::Vec2& point) const {
  // Map triggers are asked first and win where a server trigger overlaps them. The area of a
  // server trigger is laid around its node's position as the centre.
  for (const auto& [number, trigger] : _triggerMap) {
    if (trigger.rect.containsPoint(point)) return static_cast<unsigned>(number);
  }
  for (const auto& [id, node] : _mapTriggerNode) {
    const engine::Size& size = node->getContentSize();
    const engine::Rect area(node->getPosition().x - size.width / 2,
                            node->getPosition().y - size.height / 2, size.width, size.height);
    if (area.containsPoint(point)) return id;
  }
  return 0;
}

// It finds the entry of the map but, as the game's, gives nothing of it.
bool MapManager::getMapEntry(int mapName, engine::Vec2&) const {
  for (const auto& [number, trigger] : _triggerMap) {
    if (trigger.mapName == mapName) break;
  }
  return false;
}

void MapManager::resetCrossMapping() {
  mapCross.clear();
  _crossMapping = false;
}

void MapManager::AutoFindMap(const std::string& map, const CCMapPoint& tile,
                             FindMapCallback callback) {
  // Travel already under way is replaced without a call to its callback.
  _callbackFindMap = std::move(callback);
  _bOpenAutoFindMap = true;
  _endMap = map;
  _mpEnd = tile;
}

void MapManager::AutoFindMap(const std::string& map, const CCMapPoint& tile,
                             FindMapCallback callback, int data) {
  // The other overload leaves this number alone, so it is set here; AutoStop hands it to the
  // callback and resets it to 0.
  _nAutoFindPostData = data;
  AutoFindMap(map, tile, std::move(callback));
}

void MapManager::AutoStop(int code) {
  if (!_bOpenAutoFindMap) return;
  // Switched off before the callback runs, so an AutoStop from inside it returns at once unless
  // new travel was started.
  _bOpenAutoFindMap = false;
  // Both taken first: the callback may start travel again.
  FindMapCallback callback = std::move(_callbackFindMap);
  // A moved-from std::function holds an unspecified value, so it is emptied outright.
  _callbackFindMap = nullptr;
  const int data = _nAutoFindPostData;
  _nAutoFindPostData = 0;
  if (callback) callback(code, data);
}

void MapManager::StopMove(int n) {
  // A stop ends the travel only on the target map and with n = 0; any other stop leaves it open
  // for the next leg.
  if (_bOpenAutoFindMap && _endMap == _curMap && n == 0) AutoStop(0);
}
