// Map geometry and tile queries over the current map node: conversions
// between positions and tiles, steps in the eight directions, blocking in
// its fixed order of tests, tile attributes, random free points, draw
// order and the table of tiles a straight line crosses.
//
// Without a map node tiles are (0, 0), ids -1, z-orders 0, positions the
// origin, attributes false, isBlock blocked and isBlockOnly free. A map
// node whose data did not come from the map databases counts y down from
// the top of the map, and the conversions follow it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Effect/CEffectDoor.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/ZMPAreaZone.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Random.h"

namespace {

// Largest offset per axis that GetGridCrossPoints looks up, inclusive: 29 tiles away still reaches
// the table, 30 is refused.
constexpr int kCrossRange = 29;

// Half a pixel away from zero, then truncated: the rounding of positions
// on a map counted from the top.
int roundedDown(float v) { return static_cast<int>(v > 0 ? v + 0.5f : v - 0.5f); }

// The sign tells on which side of u the vector v lies; 0 means they are parallel. Widening to
// double before multiplying keeps each product of two floats exact, so lineCross can compare with
// 0 without a tolerance.
double cross(const engine::Vec2& u, const engine::Vec2& v) {
  return static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
}

}  // namespace

// Conversions ---------------------------------------------------------------

CCMapPoint MapManager::getTitleForMap(const engine::Vec2& point) const {
  if (!_map) return {};
  if (_map->isReadZMP()) return _map->WorldToMapPoint(point);
  const engine::Size& tile = _map->getTileSize();
  const engine::Size& size = _map->getMapSize();
  // Rows count from the top: with tiles 32 high and a map of 100 rows, y = 40 is 1.25 tiles up,
  // 100 - 1.25 = 98.75, row 98. The cast has to come after the subtraction; cutting 1.25 to 1
  // first would give row 99.
  return {static_cast<int>(static_cast<float>(roundedDown(point.x)) / tile.width),
          static_cast<int>(size.height - static_cast<float>(roundedDown(point.y)) / tile.height)};
}

engine::Vec2 MapManager::getMapForTitle(const CCMapPoint& tile) const {
  return _map ? _map->MapToWorldPoint(tile, true) : engine::Vec2();
}

engine::Vec2 MapManager::getStandardMap(const engine::Vec2& point) const {
  return getMapForTitle(getTitleForMap(point));
}

engine::Vec2 MapManager::getMapGirdForPos(const engine::Vec2& point) const {
  return _map ? _map->WorldToPoint(point) : engine::Vec2();
}

engine::Vec2 MapManager::getTitleCoordinate(const engine::Vec2& point) const {
  return getMapGirdForPos(point);
}

engine::Vec2 MapManager::getPostionForGird(const engine::Vec2& point) const {
  if (!_map) return {};
  if (_map->isReadZMP()) return _map->WorldToPoint(point);
  const engine::Size& tile = _map->getTileSize();
  return {tile.width * point.x, tile.height * (_map->getMapSize().height - point.y)};
}

engine::Vec2 MapManager::getPostionForGird(float x, float y) const {
  return getPostionForGird(engine::Vec2(x, y));
}

CCMapPoint MapManager::SwithLogicToLook(const CCMapPoint& tile) const {
  return _map ? CCMapPoint(tile._X, _map->getMapTMXSize()._Y - tile._Y) : tile;
}

CCMapPoint MapManager::getMapTitleSize() const {
  return _map ? _map->getMapTMXSize() : CCMapPoint();
}

engine::Vec2 MapManager::CovertToMap(const engine::Vec2& point) const {
  return _map ? _map->convertToWorldSpace(point) : engine::Vec2();
}

engine::Vec2 MapManager::convertToMapPos(const engine::Vec2& point) const {
  return _pNodeBase ? _pNodeBase->convertToNodeSpace(point) : point;
}

engine::Vec2 MapManager::convertToWoldPos(const engine::Vec2& point) const {
  if (!_map) return point;
  const engine::Vec2 world = _map->convertToWorldSpace(point);
  return _pNodeBase ? _pNodeBase->convertToWorldSpace(world) : world;
}

// The pointer must not be null: it is read with or without a map.
engine::Vec2 MapManager::switchMapPos(const engine::Vec2* point) const {
  return _map ? _map->convertToNodeSpace(*point) : *point;
}

// No input device is read: the answer is where the world origin lies in the map node's space, so
// it changes when the map node moves.
engine::Vec2 MapManager::getMousePointForMap() const {
  return _map ? _map->convertToNodeSpace(engine::Vec2(0, 0)) : engine::Vec2();
}

CCMapPoint MapManager::getMouseTitleForMap() const { return getTitleForMap(getMousePointForMap()); }

bool MapManager::isSameTitile(const engine::Vec2& a, const engine::Vec2& b) const {
  return getTitleForMap(a) == getTitleForMap(b);
}

CCMapPoint MapManager::getTitleDistanceForTitle(const CCMapPoint& a, const CCMapPoint& b) {
  return a - b;
}

CCMapPoint MapManager::getTitleDistanceForMap(const engine::Vec2& a, const engine::Vec2& b) const {
  return getTitleForMap(a) - getTitleForMap(b);
}

int MapManager::getIDForMapPoint(const engine::Vec2& point) const {
  return _map ? getIDForTitlePoint(getTitleForMap(point)) : -1;
}

int MapManager::getIDForTitlePoint(const CCMapPoint& tile) const {
  if (!_map) return -1;
  // The 0.1 keeps a float width a hair below a whole number, such as 99.9999, from being cut to
  // 99. With 100 columns, tile (3, 2) gets 3 + 2 * 100 = 203. Columns are not range checked: (100,
  // 0) and (0, 1) both give 100.
  const int width = static_cast<int>(_map->getMapSize().width + 0.1f);
  return tile._X + tile._Y * width;
}

bool MapManager::isOutsideViewSize(const engine::Vec2& a, const engine::Vec2& b,
                                   const engine::Size& size) {
  return std::fabs(b.x - a.x) > size.width || std::fabs(b.y - a.y) > size.height;
}

// Directions ----------------------------------------------------------------

CCMapPoint MapManager::getMapPoinForDir(const CCMapPoint& tile, int dir) {
  return Role::MapForDir(tile, dir);
}

engine::Vec2 MapManager::getPostionForDir(const engine::Vec2& point, int dir) const {
  return point + PostionForDir(dir);
}

engine::Vec2 MapManager::getPostionForDir(float x, float y, int dir) const {
  return getPostionForDir(engine::Vec2(x, y), dir);
}

engine::Vec2 MapManager::PostionForDir(int dir) const {
  if (!_map) return {};
  // Stepping from tile (0, 0) yields the bare offset of the direction, which the tile size turns
  // into pixels: with 64 by 32 tiles a step of (1, 1) becomes (64, 32). Without a map the offset
  // is zero, so getPostionForDir returns its point unchanged.
  const CCMapPoint step = Role::MapForDir(CCMapPoint(0, 0), dir);
  const engine::Size& tile = _map->getTileSize();
  return {static_cast<float>(step._X) * tile.width, static_cast<float>(step._Y) * tile.height};
}

void MapManager::getMapPostionForDirSide(const CCMapPoint& tile, int dir, CCMapPoint out[2]) {
  out[0] = getMapPoinForDir(tile, (dir + 8) % 8);
  out[1] = getMapPoinForDir(tile, (dir + 6) % 8);
}

void MapManager::getPostionForDirSide(const engine::Vec2& point, int dir, CCMapPoint out[2]) const {
  out[0] = getTitleForMap(getPostionForDir(point, (dir + 8) % 8));
  out[1] = getTitleForMap(getPostionForDir(point, (dir + 6) % 8));
}

// The tile is both question and answer: the first free neighbour in direction order replaces it,
// and it stays as it was when all are blocked.
bool MapManager::getRoundFree(CCMapPoint& tile) const {
  for (int dir = OD_UP; dir <= OD_UR; ++dir) {
    const CCMapPoint next = Role::MapForDir(tile, dir);
    if (!isBlock(next._X, next._Y, false)) {
      tile = next;
      return true;
    }
  }
  return false;
}

// Blocking and tile attributes ----------------------------------------------

const CEffectDoor* MapManager::doorAt(const CCMapPoint& tile) const {
  if (!mayHoldDoor(tile)) return nullptr;
  auto found = std::find_if(_vecEffectDoor.begin(), _vecEffectDoor.end(),
                            [&](const CEffectDoor* door) { return door->getMapPos() == tile; });
  return found == _vecEffectDoor.end() ? nullptr : *found;
}

void MapManager::addDoor(CEffectDoor* door) {
  const CCMapPoint& tile = door->getMapPos();
  // One bit per column and row modulo 64: a door on tile (70, 130) sets bit 6 of row 2, the same
  // bit as tile (6, 2). A set bit only means that a door is possible, so doorAt still compares
  // full positions. The door needs its final tile before this call, since nothing here moves the
  // bit later.
  _doorTileBits[tile._Y & 63] |= uint64_t{1} << (tile._X & 63);
  _vecEffectDoor.push_back(door);
}

void MapManager::clearDoors() {
  _vecEffectDoor.clear();
  _doorTileBits.fill(0);
}

// Every test after the first two can only block, and none changes
// anything, so the cheapest goes first: the map data, then the doors, the
// read flag and the standing roles.
bool MapManager::isBlock(int x, int y, bool) const {
  // With testing switched off nothing blocks, not even a missing map, so this test has to stay
  // ahead of the one for the map.
  if (!_bTestBlock) return false;
  if (!_map) return true;
  const CCMapPoint tile(x, y);
  if (_map->isBlock(tile)) return true;
  const CEffectDoor* door = mayHoldDoor(tile) ? doorAt(tile) : nullptr;
  if (door && !door->isOpen()) return true;
  if (!_map->isReadZMP()) return true;
  if (RoleManager::noRoleStands()) return false;
  return RoleManager::getInstance()->isRoleStand(tile, _nCrossPeople, _nCrossMonster) != 0;
}

bool MapManager::isBlock(const engine::Vec2& point) const {
  if (!_bTestBlock) return false;
  if (!_map) return true;
  // Roles are asked with 0, 0 here, not with _nCrossPeople and _nCrossMonster as in the tile
  // version, and doors are not asked, so the two can answer differently for the same place.
  if (RoleManager::getInstance()->isRoleStand(getTitleForMap(point), 0, 0) != 0) return true;
  return _map->isBlockForWorld(point);
}

// Standing roles and _bTestBlock play no part here, so a tile that isBlock calls free with testing
// off can still be blocked. An open door does not free its tile by itself: the map data has the
// last word.
bool MapManager::isBlockOnly(const CCMapPoint& tile) const {
  if (!_map) return false;
  const CEffectDoor* door = doorAt(tile);
  if (door && !door->isOpen()) return true;
  return _map->isBlock(tile);
}

CEffectDoor* MapManager::isDoor(const CCMapPoint& tile) const {
  return const_cast<CEffectDoor*>(doorAt(tile));
}

bool MapManager::isFlyBlockOnly(const CCMapPoint& tile) const {
  return _map && _map->isBlockFlying(tile);
}

bool MapManager::isAlpha(const CCMapPoint& tile) const { return _map && _map->isAlpha(tile); }

bool MapManager::isAlpha(const engine::Vec2& point) const {
  return _map && _map->isReadZMP() && isAlpha(getTitleForMap(point));
}

bool MapManager::isFreeRun(const CCMapPoint& tile) const {
  return _map && _map->isLoadOK() && _map->isFreeRun(tile);
}

bool MapManager::is_in_attack_city_area(float x, float z) const {
  if (!_map || _map->getAttackCityZones().empty()) return false;
  // Only the first zone counts. Its w and h are read as far edges, not as a size: x = 10 and w =
  // 20 cover 10 to 20, both ends included.
  const ZMPAreaInfo* zone = _map->getAttackCityZones().front();
  return static_cast<float>(zone->x) <= x && x <= static_cast<float>(zone->w) &&
         static_cast<float>(zone->y) <= z && z <= static_cast<float>(zone->h);
}

// Random and nearby free points ---------------------------------------------

engine::Vec2 MapManager::randMapPoint() const {
  return _map ? _map->MapToWorldPoint(randTitleMapPoint(), true) : engine::Vec2();
}

// A zone without walkable tiles answers as a map without a zone.
CCMapPoint MapManager::randTitleMapPoint() const {
  const ZMPAreaZone* zone = _map ? _map->getZone() : nullptr;
  if (!zone || zone->_vecWalkable.empty()) return {-1, -1};
  // The remainder keeps the index inside the list; the empty list had to be turned away above, as
  // a remainder by 0 is undefined.
  const size_t index = static_cast<size_t>(engine::Random::rand()) % zone->_vecWalkable.size();
  return _map->XYForID(zone->_vecWalkable[index]);
}

// The tries go up, down, right and left in the map's own frame: y up for
// maps of the map databases, down from the top for any other.
engine::Vec2 MapManager::findNoBlockPoint(const engine::Vec2& point) const {
  if (!_map) return point;
  GAME_ASSERT(
      _bTestBlock && (RoleManager::getInstance()->isRoleStand(getTitleForMap(point), 0, 0) != 0 ||
                      _map->isBlockForWorld(point)),
      "findNoBlockPoint of a free point");
  const engine::Size& tile = _map->getTileSize();
  const float height = _map->getMapSize().height;
  const bool up = _map->isReadZMP();
  // On a map of the map databases with 64 by 32 tiles, the point (130, 70) is tile (2, 2). The
  // first try is (2, 3), and if it is free the answer is (128, 96), the tile index times the tile
  // size. Diagonals are not tried, and four blocked tries give the point back.
  const int tx = static_cast<int>(point.x / tile.width);
  const int ty = static_cast<int>(up ? point.y / tile.height : height - point.y / tile.height);
  const CCMapPoint tries[4] = {{tx, ty + 1}, {tx, ty - 1}, {tx + 1, ty}, {tx - 1, ty}};
  for (const CCMapPoint& t : tries) {
    if (isBlock(t._X, t._Y, false)) continue;
    const float y = up ? static_cast<float>(t._Y) : height - static_cast<float>(t._Y);
    return {tile.width * static_cast<float>(t._X), tile.height * y};
  }
  return point;
}

// Z-orders --------------------------------------------------------------------

float MapManager::getZOrderAtPoint(const engine::Vec2& point) const {
  // Points lower on the map get higher orders and are drawn over those above them: with a content
  // height of 3200, y = 100 gives 3100 and y = 200 gives 3000.
  return _map ? _map->getContentSize().height - point.y : 0;
}

float MapManager::getMaxZOrderAtPoint(const engine::Vec2&) const {
  return _map ? _map->getContentSize().height + 1 : 0;
}

// Tiles crossed by a line -----------------------------------------------------

bool MapManager::GetGridCrossPoints(int x1, int y1, int x2, int y2,
                                    std::vector<CCMapPoint>& out) const {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  if (std::abs(dx) > kCrossRange || std::abs(dy) > kCrossRange) return false;
  // The table is keyed by offset and holds tiles relative to the start, so one entry serves lines
  // anywhere: (10, 10) to (13, 11) looks up (3, 1), and an entry tile (1, 0) comes out as (11,
  // 10). Until an entry is found, out keeps its old contents.
  auto found = STATIC_GRID_CROSS_MAP.find(CCMapPoint(dx, dy));
  if (found == STATIC_GRID_CROSS_MAP.end()) return false;
  out.clear();
  for (const CCMapPoint& tile : found->second) out.emplace_back(tile._X + x1, tile._Y + y1);
  return true;
}

bool MapManager::lineCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                           const engine::Vec2& d) {
  // The segments cross when c and d lie on different sides of the line a-b, and a and b on
  // different sides of c-d. A product of 0 passes too, so merely touching an end or a corner
  // counts.
  return cross(b - a, c - a) * cross(b - a, d - a) <= 0 &&
         cross(d - c, a - c) * cross(d - c, b - c) <= 0;
}

// Appends the tiles touched on the way from (0, 0) to (x, y), column by column, leaving out both
// ends; out is not cleared first. For (3, 1) these are (1, 0), (1, 1), (2, 0) and (2, 1), where
// (1, 1) and (2, 0) are touched only at the corner (1.5, 0.5).
void MapManager::CalAngleGridCross(int x, int y, std::vector<CCMapPoint>& out) {
  // A zero extent takes the step -1 and its loop still runs once: for x = 0, a starts at 0 and
  // ends at -1. Ending on != lets one condition serve both directions.
  const int sx = x < 1 ? -1 : 1;
  const int sy = y < 1 ? -1 : 1;
  const engine::Vec2 from(0, 0);
  const engine::Vec2 to(static_cast<float>(x), static_cast<float>(y));
  for (int a = 0; a != x + sx; a += sx) {
    for (int b = 0; b != y + sy; b += sy) {
      if ((a == 0 && b == 0) || (a == x && b == y)) continue;
      // A square farther from the line than its half diagonal's reach
      // along the normal cannot touch the segment: skipped unasked.
      if (std::abs(a * y - b * x) * 2 > std::abs(x) + std::abs(y)) continue;
      const float l = static_cast<float>(a) - 0.5f;
      const float r = static_cast<float>(a) + 0.5f;
      const float bottom = static_cast<float>(b) - 0.5f;
      const float top = static_cast<float>(b) + 0.5f;
      const engine::Vec2 corners[4] = {{l, bottom}, {r, bottom}, {r, top}, {l, top}};
      for (int e = 0; e < 4; ++e) {
        if (lineCross(from, to, corners[e], corners[(e + 1) % 4])) {
          out.emplace_back(a, b);
          break;
        }
      }
    }
  }
}
