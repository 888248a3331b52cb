// Composition and inversion of 2D affine transforms.
#include "platform/engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

Vec2 AffineTransform::apply(const Vec2& p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are needed, since a turn can make any of them the extreme one. A quarter turn
  // (a = 0, b = 1, c = -1, d = 0) takes Rect(0, 0, 2, 1) to Rect(-1, 0, 1, 2).
  Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
               apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Order matters: scaling by 2 then moving by 3 takes x = 1 to 5, while moving first takes it to 8.
AffineTransform AffineTransform::then(const AffineTransform& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  // A transform that flattens the plane, such as a scale of 0, has no inverse; callers get the
  // identity with no other sign.
  if (det == 0) return IDENTITY;
  float k = 1 / det;
  return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
