// A tile coordinate on the map, with the range, neighbour and distance tests
// that every reach check between roles is made of, and an ordering for
// ordered containers.
#pragma once

#include "platform/engine/base/Vec2.h"

class CCMapPoint {
 public:
  CCMapPoint() = default;
  CCMapPoint(int x, int y) : _X(x), _Y(y) {}
  // Each component plus 0.5, truncated toward zero: 2.5 gives 3, 2.49
  // gives 2, -0.7 gives 0.
  explicit CCMapPoint(const engine::Vec2& point);

  // |dx| <= range and |dy| <= range.
  bool isAttackArea(const CCMapPoint& other, int range) const;
  bool isDistance(const CCMapPoint& other, int range) const;
  // The tile itself or one of its eight neighbours.
  bool isNear(const CCMapPoint& other) const;
  bool isAround(const CCMapPoint& other) const;
  bool isOn(const CCMapPoint& other) const;
  // Exactly two tiles away along one of the eight directions.
  bool isThrust(const CCMapPoint& other) const;
  // Eight-direction steps between the tiles: max(|dx|, |dy|).
  int LineDistance(const CCMapPoint& other) const;
  int LineDistanceMin(const CCMapPoint& other) const;

  bool operator==(const CCMapPoint& other) const { return _X == other._X && _Y == other._Y; }
  bool operator!=(const CCMapPoint& other) const { return !(*this == other); }
  bool operator<(const CCMapPoint& other) const {
    return _X != other._X ? _X < other._X : _Y < other._Y;
  }
  CCMapPoint operator+(const CCMapPoint& o) const { return {_X + o._X, _Y + o._Y}; }
  CCMapPoint operator-(const CCMapPoint& o) const { return {_X - o._X, _Y - o._Y}; }
  CCMapPoint operator*(const CCMapPoint& o) const { return {_X * o._X, _Y * o._Y}; }

  int _X = 0;
  int _Y = 0;
};
