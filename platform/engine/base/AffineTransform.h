// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
// The node tree chains these from each node to its parent.
#pragma once

#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  Vec2 apply(const Vec2& p) const;
  // The bounding rectangle of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // First this, then `outer`.
  AffineTransform then(const AffineTransform& outer) const;
  AffineTransform inverse() const;

  static const AffineTransform IDENTITY;
};

}  // namespace engine
