/*
 * Answers the map views' questions by passing them on to the map manager, which is looked up
 * afresh on every call, so the object keeps no state of its own. Names, sizes and tile conversions
 * go straight through. The list methods build a new vector per call from the manager's or the
 * current map's records, so a view holds a snapshot and has to ask again to see later changes.
 */
#include "Map/MapViewSource.h"

#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"

namespace {

MapManager* maps() { return MapManager::getInstance(); }

}  // namespace

bool MapViewSource::isChangeMaping() const { return maps()->isChangeMaping(); }

unsigned MapViewSource::currentMapId() const { return maps()->getCurMapId(); }

std::string MapViewSource::getMapName(unsigned id) const { return maps()->getMapName(id); }

std::string MapViewSource::GetMimiMapFileName(unsigned id) const {
  return maps()->GetMimiMapFileName(id);
}

std::string MapViewSource::getMapCopyName(unsigned id) const { return maps()->getMapCopyName(id); }

std::optional<MapViewBox> MapViewSource::GetMapBoxSize(const std::string& terrain) const {
  const stdBaseMapInfoDB* row = maps()->GetMapBoxSize(terrain);
  // A terrain without a row becomes an empty optional, so the views never handle the manager's row
  // pointer.
  if (!row) return std::nullopt;
  return MapViewBox{row->w, row->h, row->tw, row->th, row->fScale};
}

engine::Vec2 MapViewSource::getMapForTitle(const CCMapPoint& tile) const {
  return maps()->getMapForTitle(tile);
}

CCMapPoint MapViewSource::getTitleForMap(const engine::Vec2& point) const {
  return maps()->getTitleForMap(point);
}

int MapViewSource::getHideMonster() const { return maps()->getHideMonster(); }

bool MapViewSource::isBlock(const CCMapPoint& tile) const { return maps()->isBlock(tile); }

std::vector<MapViewUnit> MapViewSource::miniMapIcons() const {
  std::vector<MapViewUnit> units;
  // The icons belong to the current map node; while there is none the list is empty.
  if (const CCTMXTiledMapFast* map = maps()->getMap()) {
    for (const ZMPAreaInfo* unit : map->getMiniMapIcons()) {
      units.push_back(MapViewUnit{unit->x, unit->y, unit->_vecCustom});
    }
  }
  return units;
}

std::vector<engine::Vec2> MapViewSource::npcPlaces() const {
  std::vector<engine::Vec2> places;
  for (const MapManager::CreatureInfo& npc : maps()->getNpcInfo()) places.push_back(npc.pos);
  return places;
}

std::vector<engine::Rect> MapViewSource::triggerRects() const {
  std::vector<engine::Rect> rects;
  // The trigger's key is dropped: a view gets the rectangles alone and cannot tell which trigger
  // one belongs to.
  for (const auto& [number, trigger] : maps()->getTriggerMap()) rects.push_back(trigger.rect);
  return rects;
}

std::vector<MapViewArea> MapViewSource::areas() const {
  std::vector<MapViewArea> out;
  for (const MapManager::MapArea& area : maps()->GetAreaVector()) {
    out.push_back(MapViewArea{area.areaType, area.rect});
  }
  return out;
}
