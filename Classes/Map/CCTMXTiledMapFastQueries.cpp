// The map node's tile queries and coordinate conversions, on the main
// thread. Block and alpha answer from the data only once the node is ready;
// every query answers for a tile off the grid as for a tile without data.
#include <algorithm>
#include <cmath>

#include "Map/CCTMXTiledMapFast.h"
#include "Map/ZMPAreaZone.h"

namespace {

// (p + 0.01) / size truncated toward zero and clamped to 0 ... limit; the
// clamp comes first, so no division by a zero size or huge point
// overflows the conversion.
int tileOnAxis(float p, int size, int limit) {
  // The 0.01 is added before dividing, so a point just short of a tile edge already counts as the
  // next tile: with size 64, 63.995 gives 1.
  const double v = (static_cast<double>(p) + 0.01) / size;
  // Written as a negated test so that NaN gives 0 too, along with zero and negative values.
  if (!(v > 0)) return 0;
  return static_cast<int>(std::min(v, static_cast<double>(limit)));
}

}  // namespace

const stuMapObject* CCTMXTiledMapFast::tileAt(const CCMapPoint& tile) const {
  return _pMapBaseXML ? _pMapBaseXML->mapIndex(tile._X, tile._Y) : nullptr;
}

bool CCTMXTiledMapFast::isBlock(const CCMapPoint& tile) const {
  // Until the status is 100 every tile counts as blocked, while isAlpha falls back to false.
  if (!isLoadOK()) return true;
  const stuMapObject* record = tileAt(tile);
  return !record || record->bBlock;
}

bool CCTMXTiledMapFast::isBlockForWorld(const engine::Vec2& point) const {
  // A negative coordinate is clamped to 0 first, so a point before the near edge gets the answer
  // of the edge tile, not of one off the grid.
  return isBlock(WorldToMapPoint(point));
}

bool CCTMXTiledMapFast::isAlpha(const CCMapPoint& tile) const {
  if (!isLoadOK()) return false;
  const stuMapObject* record = tileAt(tile);
  return record && record->bAlpha;
}

bool CCTMXTiledMapFast::isAlphaForWorld(const engine::Vec2& point) const {
  return isAlpha(WorldToMapPoint(point));
}

bool CCTMXTiledMapFast::isBlockFlying(const CCMapPoint& tile) const {
  const stuMapObject* record = tileAt(tile);
  return record && record->bAFly;
}

bool CCTMXTiledMapFast::isBlockFlyingForWorld(const engine::Vec2& point) const {
  return isBlockFlying(WorldToMapPoint(point));
}

bool CCTMXTiledMapFast::isFreeRun(const CCMapPoint& tile) const {
  return std::any_of(_vecFreeRun.begin(), _vecFreeRun.end(), [&](const ZMPAreaInfo* area) {
    // w and h hold the far corner, not a size, and both ends count: x 3 with w 5 covers columns 3,
    // 4 and 5.
    return area->x <= tile._X && tile._X <= area->w && area->y <= tile._Y && tile._Y <= area->h;
  });
}

ZMPAreaInfo* CCTMXTiledMapFast::getTrigger(const std::string& name) const {
  for (const auto& trigger : _vecTrigger) {
    // With duplicate names the first in list order wins. The node keeps ownership of the result.
    if (trigger->name == name) return trigger.get();
  }
  return nullptr;
}

unsigned CCTMXTiledMapFast::getSoundUnit(const CCMapPoint& tile) const {
  if (!_pMapBaseXML) return 0;
  for (const stuDBSaveRect& area : _pMapBaseXML->_vecUnitSound) {
    if (area.x1 <= tile._X && tile._X <= area.x2 && area.y1 <= tile._Y && tile._Y <= area.y2) {
      // Where areas overlap, the first in the list wins; 0 is also the answer for no area.
      return static_cast<unsigned>(area.id);
    }
  }
  return 0;
}

float CCTMXTiledMapFast::getMiniMapScale() const {
  return _pMapBaseXML ? _pMapBaseXML->fMiniMapScale : 1.0f;
}

CCMapPoint CCTMXTiledMapFast::XYForID(int id) const {
  const int width = m_szMapTMXSize._X;
  // Avoids dividing by zero, and IDForXY still turns (id, 0) back into id. With width 100, id 205
  // gives (5, 2).
  if (width == 0) return {id, 0};
  return {id % width, id / width};
}

engine::Vec2 CCTMXTiledMapFast::MapToWorldPoint(const CCMapPoint& tile, bool centre) const {
  const float tw = static_cast<float>(m_szTitleTMXSize._X);
  const float th = static_cast<float>(m_szTitleTMXSize._Y);
  engine::Vec2 point(static_cast<float>(tile._X) * tw, static_cast<float>(tile._Y) * th);
  if (centre) point += engine::Vec2(tw / 2, th / 2);
  return point;
}

CCMapPoint CCTMXTiledMapFast::WorldToMapPoint(const engine::Vec2& point) const {
  return {tileOnAxis(point.x, m_szTitleTMXSize._X, m_szMapTMXSize._X),
          tileOnAxis(point.y, m_szTitleTMXSize._Y, m_szMapTMXSize._Y)};
}

engine::Vec2 CCTMXTiledMapFast::NormalPointGirlLB(const engine::Vec2& point) const {
  // Going to a tile and back drops the offset within it: with 64 pixel tiles, x 150 is tile 2 and
  // gives 128.
  return MapToWorldPoint(WorldToMapPoint(point), false);
}

engine::Vec2 CCTMXTiledMapFast::WorldToPoint(const engine::Vec2& tile) const {
  // The tile is not truncated, so fractions carry through: at width 64, 2 gives 160 and 2.5 gives
  // 192.
  return {tile.x * m_tTileSize.width + m_tTileSize.width / 2,
          tile.y * m_tTileSize.height + m_tTileSize.height / 2};
}

bool CCTMXTiledMapFast::NormalMapPointTwo(CCMapPoint& a, CCMapPoint& b) const {
  // Both corners are worked out before either argument is overwritten, and each axis is sorted by
  // itself: (5, 1) and (2, 4) become (2, 1) and (5, 4).
  const CCMapPoint low(std::min(a._X, b._X), std::min(a._Y, b._Y));
  const CCMapPoint high(std::max(a._X, b._X), std::max(a._Y, b._Y));
  a = low;
  b = high;
  return true;
}
