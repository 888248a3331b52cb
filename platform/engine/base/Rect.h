// An axis-aligned rectangle: its lower-left origin and its size.
#pragma once

#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

// Width and height are expected to be zero or more. Nothing normalises them: with a width of -5
// the maximum x lies below the minimum, and containsPoint() is false for every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  // The edges belong to the rectangle.
  constexpr bool containsPoint(const Vec2& p) const {
    // Two rectangles that share an edge both contain its points: (10, 5) is in Rect(0, 0, 10, 10)
    // and in Rect(10, 0, 10, 10).
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Looks for a gap on either axis and negates it. The strict comparison makes touching count,
    // so Rect(0, 0, 10, 10) meets Rect(10, 0, 5, 5).
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect&) const = default;

  static const Rect ZERO;
};

// Has no area but still contains the point (0, 0).
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace engine
