// Tile rectangles; a point on any edge lies inside.
#include "Base/CCMapRect.h"

void CCMapRect::SetMapRect(int x, int y, int r, int b) {
  _X = x;
  _Y = y;
  _R = r;
  _B = b;
}

bool CCMapRect::PointInRect(const CCMapPoint& point) const {
  return _X <= point._X && point._X <= _R && _Y <= point._Y && point._Y <= _B;
}
