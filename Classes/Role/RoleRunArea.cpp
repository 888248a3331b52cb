// Each region is the square round the centre cut at 0 and then at its
// half-plane or triangle, so one scan with the region's test serves all
// eight; tiles past the map's far edges are left to the block test.
#include "Role/RoleRunArea.h"

#include <algorithm>
#include <cstdlib>

#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/engine/base/Random.h"

namespace {

// The region of a run direction, by the offset (dx, dy) from the centre.
bool inRegion(int dir, int dx, int dy) {
  // Every test admits the centre itself (0, 0), and the borders between regions belong to both
  // neighbours. A foe at (+, +) of the centre has direction 1, whose region is dx + dy <= 0: the
  // offset (1, -1) is in, (1, 0) is out.
  switch (dir) {
    case 1:
      return dx + dy <= 0;
    case 2:
      return dy <= 0;
    case 3:
      return dx >= dy;
    case 4:
      return dx >= 0;
    case 5:
      return dx + dy >= 0;
    case 6:
      return dy >= 0;
    case 7:
      return dx <= dy;
    case 8:
      return dx <= 0;
    default:
      return false;
  }
}

// Calls visit for every tile of the square of half side `distance` round
// the centre, cut at 0, in scan order.
template <class Visit>
void scanSquare(const CCMapPoint& centre, int distance, Visit visit) {
  // Both ends are inclusive, so an uncut square has 2 * distance + 1 tiles a side. Centre (1, 5)
  // with distance 3 scans x 0 ... 4 and y 2 ... 8. A negative distance visits nothing.
  for (int y = std::max(centre._Y - distance, 0); y <= centre._Y + distance; ++y) {
    for (int x = std::max(centre._X - distance, 0); x <= centre._X + distance; ++x) visit(x, y);
  }
}

}  // namespace

int getRunDirection(int dx, int dy) {
  if (dx > 0) return dy > 0 ? 1 : dy < 0 ? 7 : 8;
  if (dx < 0) return dy > 0 ? 3 : dy < 0 ? 5 : 4;
  return dy > 0 ? 2 : dy < 0 ? 6 : 0;
}

int getRunDirection(int x1, int y1, int x2, int y2) { return getRunDirection(x1 - x2, y1 - y2); }

// The tiles are added behind whatever the list already holds; it is not cleared first. The region
// test comes before the block test, so the map is asked only about tiles of the region.
void getRunAreaEx_D(const CCMapPoint& centre, int distance, int dir, std::vector<CCMapPoint>* out) {
  if (!out || dir < 1 || dir > 8) return;
  const RoleMapSource& map = roleMap();
  scanSquare(centre, distance, [&](int x, int y) {
    const CCMapPoint tile(x, y);
    if (inRegion(dir, x - centre._X, y - centre._Y) && !map.isBlockOnly(tile)) out->push_back(tile);
  });
}

// The eight fixed forms differ only in the direction number they pass on.
void getRunAreaEx_D1(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 1, out);
}
void getRunAreaEx_D2(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 2, out);
}
void getRunAreaEx_D3(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 3, out);
}
void getRunAreaEx_D4(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 4, out);
}
void getRunAreaEx_D5(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 5, out);
}
void getRunAreaEx_D6(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 6, out);
}
void getRunAreaEx_D7(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 7, out);
}
void getRunAreaEx_D8(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out) {
  getRunAreaEx_D(centre, distance, 8, out);
}

void removeEmptyPt(const CCMapPoint& tile, std::vector<CCMapPoint>* list) {
  if (!list) return;
  // Later duplicates of the tile stay in the list, and the order of the others is kept. The end
  // test is needed because erasing the end iterator is undefined.
  auto found = std::find(list->begin(), list->end(), tile);
  if (found != list->end()) list->erase(found);
}

void removeRoleAttackPt(const CCMapPoint& tile, std::vector<CCMapPoint>* list) {
  if (!list) return;
  // Clears the 3 x 3 block round the tile: for (5, 5) every entry with x and y in 4 ... 6 goes,
  // diagonals included.
  std::erase_if(*list, [&](const CCMapPoint& p) {
    return std::abs(p._X - tile._X) <= 1 && std::abs(p._Y - tile._Y) <= 1;
  });
}

int isDirMapPosToPos(const CCMapPoint& from, const CCMapPoint& to, int dir) {
  if (dir < OD_UP || dir > OD_UR) return -1;
  // Rejects tiles more than three away on either axis before any step is worked out.
  if (std::abs(to._X - from._X) > 3 || std::abs(to._Y - from._Y) > 3) return -1;
  const CCMapPoint step = Role::MapForDir(CCMapPoint(0, 0), dir);
  // Only tiles exactly on the line count. With a step of (1, 1) from (10, 10), the tile (12, 12)
  // gives 2 and (12, 11) gives -1. At k = 0 the step drops out, so the start tile matches in every
  // direction.
  for (int k = 0; k <= 3; ++k) {
    if (to == CCMapPoint(from._X + k * step._X, from._Y + k * step._Y)) return k;
  }
  return -1;
}

void RoleManager::getRunAreaEx(const CCMapPoint& foe, const CCMapPoint& centre, int distance,
                               std::vector<CCMapPoint>* out) const {
  // A foe standing on the centre has run direction 0 and adds no tiles, yet the removals below
  // still thin out entries the caller had in the list.
  if (distance <= 0 || !out) return;
  getRunAreaEx_D(centre, distance, getRunDirection(foe._X - centre._X, foe._Y - centre._Y), out);
  // The scan is one tile wider than the region, because a monster just outside still covers the
  // border. With centre x 10 and distance 3 the candidates end at x 13, and a monster at x 14
  // rules out 13.
  scanSquare(centre, distance + 1, [&](int x, int y) {
    // Reset for each tile, so a kind found on an earlier tile cannot be taken for this one's.
    int kind = -1;
    if (PointRoleForMap(CCMapPoint(x, y), kind) != 0 && kind == CT_MONSTER) {
      removeRoleAttackPt(CCMapPoint(x, y), out);
    }
  });
  // The player's surroundings are ruled out as well. If the player stands on the centre, distance
  // 1 therefore leaves no candidate at all.
  if (const LocalPlayer* player = getLocalPlayer()) {
    removeRoleAttackPt(player->getMapTitlePoint(), out);
  }
}

CCMapPoint RoleManager::getRunEmpty(const Role* foe, const Role* centreRole, int distance, bool,
                                    int) const {
  if (!foe || !centreRole) return {-1, -1};
  std::vector<CCMapPoint> candidates;
  getRunAreaEx(foe->getMapTitlePoint(), centreRole->getMapTitlePoint(), distance, &candidates);
  // This test must come before the draw, since the remainder by a size of 0 is undefined. (-1, -1)
  // cannot be mistaken for a candidate, as the scan is cut at 0.
  if (candidates.empty()) return {-1, -1};
  return candidates[static_cast<size_t>(engine::Random::rand()) % candidates.size()];
}

uint32_t RoleManager::findDeathBodyForDir(const CCMapPoint& from, int dir) const {
  uint32_t best = 0;
  // -1 means that no body has been found yet; a later one must be strictly nearer to replace the
  // best.
  int nearest = -1;
  for (const auto& [id, role] : _remoteRole) {
    if (!role || !role->CanSelect() || !role->isDead()) continue;
    const int k = isDirMapPosToPos(from, role->getMapTitlePoint(), dir);
    if (k < 0 || (nearest >= 0 && k >= nearest)) continue;
    best = role->_id;
    nearest = k;
    // Nothing can be nearer than the start tile itself, so the search ends here. When no body
    // matches, the result stays 0.
    if (k == 0) break;
  }
  return best;
}
