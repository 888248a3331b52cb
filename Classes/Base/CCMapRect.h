// A tile rectangle: top-left tile (_X, _Y) and the right column and bottom
// row (_R, _B), both inclusive.
#pragma once

#include "Base/CCMapPoint.h"

class CCMapRect {
 public:
  CCMapRect() = default;
  CCMapRect(int x, int y, int r, int b) : _X(x), _Y(y), _R(r), _B(b) {}
  virtual ~CCMapRect() = default;

  void SetMapRect(int x, int y, int r, int b);
  // Edges included.
  bool PointInRect(const CCMapPoint& point) const;

  int _X = 0;
  int _Y = 0;
  int _R = 0;
  int _B = 0;
};
