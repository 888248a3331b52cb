// Hit tests that decide whether a touch falls inside the visible outline of
// a sprite drawn from a polygon mesh, and two plain polygon tests.
//
// The mesh test counts how often a segment from left of the mesh to the
// point meets the triangles' edges, and every meeting the engine's segment
// test reports counts, end points included: an inner edge, shared by two
// triangles, adds two and leaves the parity alone, while a segment that
// runs exactly through a vertex may count it more than once.
//
// A mesh is the engine's sprite polygon: its bounding rectangle and its
// triangles, whose vertices hold their positions and whose indices name
// three vertices per triangle.
#pragma once

#include "platform/engine/base/Vec2.h"
#include "platform/engine/sprites/PolygonInfo.h"

class ZrTool {
 public:
  ZrTool() = delete;

  // The mesh test: true when the point (in the sprite's own space) is
  // inside; a mesh without a triangle is never hit.
  static bool pointInPolygon(const engine::PolygonInfo& mesh, const engine::Vec2& point);

  // A package sprite's touch test: false for a polygon without vertices,
  // else inside the polygon's rectangle and the mesh test.
  static bool pointInSprite(const engine::PolygonInfo& polygon, const engine::Vec2& point);

  // The open chain 0-1, 1-2, ... of `count` vertices (the last is not
  // joined to the first): true on an edge, or when a segment from x = -1024
  // to the point meets an odd number of edges.
  static bool pointInPolygon(const engine::V3F_C4B_T2F* vertices, int count,
                             const engine::Vec2& point);

  // The closed polygon of `count` points by the even-odd rule; a point on
  // an edge or a vertex is inside, and a horizontal edge never counts.
  static bool pointInPolygon(const engine::Vec2* points, int count, const engine::Vec2& point);

  // True when p2 lies on the segment p1-p3 (within 1e-5 of its line).
  static bool onLine(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3);
  static bool onLine(const engine::V3F_C4B_T2F& p1, const engine::V3F_C4B_T2F& p2,
                     const engine::V3F_C4B_T2F& p3);
};
