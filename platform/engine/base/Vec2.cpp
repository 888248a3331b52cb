// Plain vector arithmetic in single precision; the segment test works in
// double precision so that touching end points are not lost to rounding.
#include "platform/engine/base/Vec2.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Supplies the vector operations that need the maths library, and a segment intersection test
// built on orientation signs. The test asks on which side of each segment the other's end points
// lie, then handles the touching cases through a bounding box check.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

float Vec2::getLength() const { return std::sqrt(x * x + y * y); }

float Vec2::getDistance(const Vec2& other) const { return (*this - other).getLength(); }

Vec2 Vec2::getNormalized() const {
  float len = getLength();
  return len == 0 ? Vec2() : Vec2(x / len, y / len);
}

float Vec2::getAngle() const { return std::atan2(y, x); }

// Counter-clockwise is positive: from (1, 0) to (0, 1) the cross product is 1 and the dot product
// 0, giving pi/2.
float Vec2::getAngle(const Vec2& other) const { return std::atan2(cross(other), dot(other)); }

namespace {

double cross3(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Only a box test, so it proves that p is on the segment only once cross3 has shown the three
// points collinear.
bool within(const Vec2& a, const Vec2& b, const Vec2& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

}  // namespace

bool Vec2::isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
  double d1 = cross3(C, D, A);
  double d2 = cross3(C, D, B);
  double d3 = cross3(A, B, C);
  double d4 = cross3(A, B, D);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // A zero means an end point on the other segment's line. For (0,0)-(2,0) and (1,0)-(1,1), d3 is
  // 0 and C lies within A-B, so they touch.
  return (d1 == 0 && within(C, D, A)) || (d2 == 0 && within(C, D, B)) ||
         (d3 == 0 && within(A, B, C)) || (d4 == 0 && within(A, B, D));
}

}  // namespace engine
