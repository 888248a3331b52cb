// The predicates work on the component differences; coordinates stay far
// below the range where a difference could overflow.
#include "Base/CCMapPoint.h"

#include <algorithm>
#include <cstdlib>

namespace {

int absDx(const CCMapPoint& a, const CCMapPoint& b) { return std::abs(a._X - b._X); }
int absDy(const CCMapPoint& a, const CCMapPoint& b) { return std::abs(a._Y - b._Y); }

}  // namespace

// Truncation toward zero on purpose: -0.7 gives tile 0.
// NOLINTBEGIN(bugprone-incorrect-roundings)
CCMapPoint::CCMapPoint(const engine::Vec2& point)
    : _X(static_cast<int>(static_cast<double>(point.x) + 0.5)),
      _Y(static_cast<int>(static_cast<double>(point.y) + 0.5)) {}
// NOLINTEND(bugprone-incorrect-roundings)

bool CCMapPoint::isAttackArea(const CCMapPoint& other, int range) const {
  // A square, not a circle: with range 2 the offset (2, 2) is inside and (3, 0) is outside. A
  // negative range matches nothing, not even the same tile.
  return absDx(*this, other) <= range && absDy(*this, other) <= range;
}

bool CCMapPoint::isDistance(const CCMapPoint& other, int range) const {
  return isAttackArea(other, range);
}

bool CCMapPoint::isNear(const CCMapPoint& other) const { return isAttackArea(other, 1); }

bool CCMapPoint::isAround(const CCMapPoint& other) const { return isNear(other); }

bool CCMapPoint::isOn(const CCMapPoint& other) const { return *this == other; }

bool CCMapPoint::isThrust(const CCMapPoint& other) const {
  int dx = absDx(*this, other);
  int dy = absDy(*this, other);
  // The offsets (2, 0), (0, 2) and (2, 2) pass; (2, 1) lies off the eight lines and fails.
  return (dx == 2 && (dy == 0 || dy == 2)) || (dx == 0 && dy == 2);
}

int CCMapPoint::LineDistance(const CCMapPoint& other) const {
  // A diagonal step covers both axes at once, so (3, 1) takes one diagonal and two straight steps,
  // 3 in all.
  return std::max(absDx(*this, other), absDy(*this, other));
}

int CCMapPoint::LineDistanceMin(const CCMapPoint& other) const {
  // The number of diagonal steps in that same walk: 1 for (3, 1), and 0 when the tiles share a row
  // or column.
  return std::min(absDx(*this, other), absDy(*this, other));
}
