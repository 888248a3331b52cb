// The products of the on-edge and crossing tests are taken in double
// precision, so that points given in whole numbers land exactly on edges.
#include "ZrExtend/ZrTool.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/EngineLog.h"

using engine::V3F_C4B_T2F;
using engine::Vec2;

namespace {

// Bounds the cross product, which is the distance from the line times the segment's length: on an
// edge 100 long a point may lie 1e-7 off.
constexpr double kOnLineTolerance = 1e-5;
constexpr float kMeshStartMargin = 10;
// The chain's vertices must lie to the right of this x, or the counting segment does not start
// outside them.
constexpr float kChainStartX = -1024;

Vec2 at(const V3F_C4B_T2F& v) { return {v.vertices.x, v.vertices.y}; }

int crossings(const Vec2& start, const Vec2& point, const Vec2& a, const Vec2& b) {
  return Vec2::isSegmentIntersect(start, point, a, b) ? 1 : 0;
}

}  // namespace

// The box test comes first because the cross product is also 0 on the line's extension: for
// (0,0)-(10,10) the point (20,20) gives 20 * 10 - 10 * 20 = 0, yet lies off the segment.
bool ZrTool::onLine(const Vec2& p1, const Vec2& p2, const Vec2& p3) {
  if (p2.x < std::min(p1.x, p3.x) || p2.x > std::max(p1.x, p3.x) || p2.y < std::min(p1.y, p3.y) ||
      p2.y > std::max(p1.y, p3.y))
    return false;
  const double cross =
      (double(p2.x) - p1.x) * (double(p3.y) - p1.y) - (double(p3.x) - p1.x) * (double(p2.y) - p1.y);
  return std::fabs(cross) <= kOnLineTolerance;
}

bool ZrTool::onLine(const V3F_C4B_T2F& p1, const V3F_C4B_T2F& p2, const V3F_C4B_T2F& p3) {
  return onLine(at(p1), at(p2), at(p3));
}

// Take a 10 x 10 square cut along its diagonal from (0,0) to (10,10), with the segment starting at
// x = -10. The point (7,5) meets the left edge once and the diagonal twice, 3 in all, so it is
// inside; (12,5) also meets the right edge, 4 in all, and is outside.
bool ZrTool::pointInPolygon(const engine::PolygonInfo& mesh, const Vec2& point) {
  const auto& triangles = mesh.getTriangles();
  if (!triangles || triangles->indices.size() < 3) return false;
  const auto& verts = triangles->verts;
  const auto& indices = triangles->indices;
  const Vec2 start(mesh.rect.getMinX() - kMeshStartMargin, point.y);
  int count = 0;
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const Vec2 a = at(verts[indices[i]]), b = at(verts[indices[i + 1]]),
               c = at(verts[indices[i + 2]]);
    count += crossings(start, point, a, b) + crossings(start, point, b, c) +
             crossings(start, point, c, a);
  }
  return count % 2 == 1;
}

bool ZrTool::pointInSprite(const engine::PolygonInfo& polygon, const Vec2& point) {
  if (polygon.getVertCount() == 0) return false;
  return polygon.rect.containsPoint(point) && pointInPolygon(polygon, point);
}

bool ZrTool::pointInPolygon(const V3F_C4B_T2F* vertices, int count, const Vec2& point) {
  if (count < 2) return false;
  const Vec2 start(kChainStartX, point.y);
  int meetings = 0;
  for (int i = 1; i < count; ++i) {
    const Vec2 a = at(vertices[i - 1]), b = at(vertices[i]);
    // Points on an edge are settled before the parity is used, since a segment that ends on an
    // edge would make the count unreliable.
    if (onLine(a, point, b)) {
      engine::logLine("----touch in polygon");
      return true;
    }
    meetings += crossings(start, point, a, b);
  }
  return meetings % 2 == 1;
}

bool ZrTool::pointInPolygon(const Vec2* points, int count, const Vec2& point) {
  if (count < 1) return false;
  int meetings = 0;
  for (int i = 1; i <= count; ++i) {
    const Vec2& a = points[i - 1];
    // The modulo joins the last point back to the first; with a single point both ends are that
    // point, and only an exact hit returns true.
    const Vec2& b = points[i % count];
    if (onLine(a, point, b)) return true;
    // An edge counts its upper end but not its lower one, so a vertex where one edge ends and the
    // next goes on upward is counted once. Skipping level edges also keeps the division below from
    // dividing by zero.
    if (a.y == b.y || point.y <= std::min(a.y, b.y) || point.y > std::max(a.y, b.y) ||
        point.x > std::max(a.x, b.x))
      continue;
    const double crossX = (double(point.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y) + a.x;
    // Counts edges to the right of the point. For an upright edge the skip above has already shown
    // that the point is not beyond it.
    if (a.x == b.x || point.x <= crossX) ++meetings;
  }
  return meetings % 2 == 1;
}
