/*
 * Passes the player's map queries and commands on to MapManager, fetching it anew for each call
 * and keeping no data between calls. Path searches come back reduced: one to a result code with
 * its tiles, the comparing one to the code alone. Automatic travel begins with AutoFindMap, and a
 * later StopMove can end it, which is when the callback given at the start is called.
 * findRelationNpc goes another way: it looks the NPC up in the CMapRelation graph and does not
 * touch MapManager.
 */
#include "Map/MapPlayerSource.h"

#include <utility>

#include "Map/CMapRelation.h"
#include "Map/MapManager.h"

bool MapPlayerSource::isBlock(int x, int y, bool roles) const {
  // The roles flag is handed on, but MapManager::isBlock does not read it: standing roles are
  // tested there whether it is true or false.
  return MapManager::getInstance()->isBlock(x, y, roles);
}

CCMapPoint MapPlayerSource::getTitleForMap(const engine::Vec2& point) const {
  return MapManager::getInstance()->getTitleForMap(point);
}

engine::Vec2 MapPlayerSource::getMapForTitle(const CCMapPoint& tile) const {
  return MapManager::getInstance()->getMapForTitle(tile);
}

engine::Vec2 MapPlayerSource::getPostionForDir(const engine::Vec2& point, int dir) const {
  return MapManager::getInstance()->getPostionForDir(point, dir);
}

unsigned MapPlayerSource::getSoundUnit(const engine::Vec2& point) const {
  return MapManager::getInstance()->getSoundUnit(point);
}

void MapPlayerSource::reloadAstarFinder() { MapManager::getInstance()->reloadAstarFinder(); }

PlayerPathAnswer MapPlayerSource::ThreadSearchTilePath(const CCMapPoint& start,
                                                       const CCMapPoint& end) {
  const SearchPathInfo found = MapManager::getInstance()->ThreadSearchTilePath(start, end);
  PlayerPathAnswer answer;
  answer.iResult = found.iResult;
  // The tiles keep the order of the found path. The result code is copied whatever it is, so an
  // answer may carry a code and no tiles.
  for (const TileInfo& tile : found.listPath) answer.tiles.emplace_back(tile.iX, tile.iY);
  return answer;
}

void MapPlayerSource::StopMove(int n) { MapManager::getInstance()->StopMove(n); }

void MapPlayerSource::SetAutoFindMap(bool on) { MapManager::getInstance()->SetAutoFindMap(on); }

unsigned MapPlayerSource::getCurMapId() const { return MapManager::getInstance()->getCurMapId(); }

void MapPlayerSource::resetCrossMapping() { MapManager::getInstance()->resetCrossMapping(); }

engine::Vec2 MapPlayerSource::findNoBlockPoint(const engine::Vec2& point) const {
  return MapManager::getInstance()->findNoBlockPoint(point);
}

int MapPlayerSource::ThreadCompareTilePath(const CCMapPoint& start, const CCMapPoint& end1,
                                           const CCMapPoint& end2, unsigned long beginId,
                                           unsigned long endId1, unsigned long endId2) {
  return MapManager::getInstance()
      ->ThreadCompareTilePath(start, end1, end2, beginId, endId1, endId2)
      .iResult;
}

bool MapPlayerSource::getRoundFree(CCMapPoint& tile) const {
  return MapManager::getInstance()->getRoundFree(tile);
}

engine::Vec2 MapPlayerSource::randMapPoint() const {
  return MapManager::getInstance()->randMapPoint();
}

bool MapPlayerSource::GetGridCrossPoints(int x1, int y1, int x2, int y2,
                                         std::vector<CCMapPoint>& out) const {
  return MapManager::getInstance()->GetGridCrossPoints(x1, y1, x2, y2, out);
}

bool MapPlayerSource::isFlyBlockOnly(const CCMapPoint& tile) const {
  return MapManager::getInstance()->isFlyBlockOnly(tile);
}

bool MapPlayerSource::isBlockOnly(const CCMapPoint& tile) const {
  return MapManager::getInstance()->isBlockOnly(tile);
}

bool MapPlayerSource::isFreeRun(const CCMapPoint& tile) const {
  return MapManager::getInstance()->isFreeRun(tile);
}

engine::Vec2 MapPlayerSource::getMousePointForMap() const {
  return MapManager::getInstance()->getMousePointForMap();
}

unsigned MapPlayerSource::CheckTriggerID(const engine::Vec2& point) const {
  return MapManager::getInstance()->CheckTriggerID(point);
}

bool MapPlayerSource::AutoFindMap(const std::string& map, const CCMapPoint& tile,
                                  std::function<void(int, int)> callback, int data) {
  MapManager::getInstance()->AutoFindMap(map, tile, std::move(callback), data);
  // The answer is the travel flag read back after the start, not whether a route to the map
  // exists.
  return MapManager::getInstance()->isAutoFindMap();
}

bool MapPlayerSource::findRelationNpc(const std::string& map, int npcId, std::string& mapOut,
                                      CCMapPoint& tile) const {
  CMapRelation* graph = CMapRelation::getHinstance();
  const stuMapRelationObject* npc = graph->seatchNPCForID(npcId);
  // The id alone is tried first, and the map name only serves as a second attempt when that finds
  // nothing. An NPC without a map counts as not found, and on false neither mapOut nor tile is
  // written. The name in map is no longer needed once mapOut is set, so one string may serve as
  // both.
  if (!npc && !map.empty()) npc = graph->searchNPCForMapAndID(map, npcId);
  if (!npc || !npc->_map) return false;
  mapOut = npc->_map->_name;
  tile = npc->_mpLB;
  return true;
}
