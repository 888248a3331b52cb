/*
 * Passes the effects' requests on to the map manager, fetched anew in each call, so no state is
 * kept here. Only the buffer lookup adds a step, picking the effect id out of the row.
 */
#include "Map/MapEffectSource.h"

#include "Map/MapInfoDB.h"
#include "Map/MapManager.h"

void MapEffectSource::addWorldChild(engine::Node* node, int zOrder, int tag) {
  MapManager::getInstance()->addWorldChild(node, zOrder, tag);
}

void MapEffectSource::addBloodChild(engine::Node* node, int zOrder, int tag) {
  MapManager::getInstance()->addBloodChild(node, zOrder, tag);
}

float MapEffectSource::getMaxZOrderAtPoint(const engine::Vec2& point) const {
  return MapManager::getInstance()->getMaxZOrderAtPoint(point);
}

engine::Vec2 MapEffectSource::getMapForTitle(const CCMapPoint& tile) const {
  return MapManager::getInstance()->getMapForTitle(tile);
}

std::optional<int> MapEffectSource::getBufferEffectID(int bufferId) {
  const stuDBBuffer* row = MapManager::getInstance()->getBufferForDB(bufferId);
  // getBufferForDB also gives a row for an id the table lacks, so the result is then that row's
  // default effect id, not none.
  if (!row) return std::nullopt;
  return row->effectid;
}
