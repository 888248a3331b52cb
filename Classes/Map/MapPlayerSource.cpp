#include "Map/MapPlayerSource.h"

#include "Map/MapManager.h"

bool MapPlayerSource::isBlock(int x, int y, bool roles) const {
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
