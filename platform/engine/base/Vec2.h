// A point or vector in the plane: x to the right, y up.
#pragma once

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
  Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;

  float getLength() const;
  float getDistance(const Vec2& other) const;
  // The vector of length 1 in the same direction; (0, 0) stays (0, 0).
  Vec2 getNormalized() const;
  // The angle of the vector against the x axis in radians, -pi to pi.
  float getAngle() const;
  // The signed angle from this vector to the other, in radians.
  float getAngle(const Vec2& other) const;
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }

  // True when the segments A-B and C-D have a point in common, their end
  // points and overlapping collinear pieces included.
  static bool isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D);

  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
};

}  // namespace engine
