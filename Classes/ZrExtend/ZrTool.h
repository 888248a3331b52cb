// Hit tests that decide whether a touch falls inside the visible outline of
// a sprite drawn from a polygon mesh, and two plain polygon tests.
//
// The mesh test counts how often a segment from left of the mesh to the
// point meets the triangles' edges, and every meeting the engine's segment
// test reports counts, end points included: an inner edge, shared by two
// triangles, adds two and leaves the parity alone, while a segment that
// runs exactly through a vertex may count it more than once.
//
// A mesh is the engine's sprite polygon: `rect`, its bounding rectangle,
// and `getTriangles()`, whose `verts` hold each vertex's position in
// `vertices` and whose `indices` name three vertices per triangle. A
// vertex is anything with such a position.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Vec2.h"

template <class V>
concept ZrMeshVertex = requires(const V& v) {
  { v.vertices.x } -> std::convertible_to<float>;
  { v.vertices.y } -> std::convertible_to<float>;
};

template <class M>
concept ZrMesh = requires(const M& m) {
  { m.rect } -> std::convertible_to<engine::Rect>;
  m.getTriangles()->indices.size();
  requires ZrMeshVertex<std::decay_t<decltype(m.getTriangles()->verts[0])>>;
};

class ZrTool {
 public:
  ZrTool() = delete;

  // The mesh test: true when the point (in the sprite's own space) is
  // inside; a mesh without a triangle is never hit.
  template <ZrMesh Mesh>
  static bool pointInPolygon(const Mesh& mesh, const engine::Vec2& point) {
    const auto& triangles = mesh.getTriangles();
    if (!triangles || triangles->indices.size() < 3) return false;
    const auto& verts = triangles->verts;
    const auto& indices = triangles->indices;
    MeshCrossings crossings(mesh.rect, point);
    for (size_t i = 0; i + 3 <= indices.size(); i += 3)
      crossings.triangle(at(verts[indices[i]]), at(verts[indices[i + 1]]),
                         at(verts[indices[i + 2]]));
    return crossings.odd();
  }

  // The open chain 0-1, 1-2, ... of `count` vertices (the last is not
  // joined to the first): true on an edge, or when a segment from x = -1024
  // to the point meets an odd number of edges.
  template <ZrMeshVertex Vertex>
  static bool pointInPolygon(const Vertex* vertices, int count, const engine::Vec2& point) {
    if (count < 2) return false;
    ChainCrossings crossings(point);
    for (int i = 1; i < count; ++i)
      if (crossings.edge(at(vertices[i - 1]), at(vertices[i]))) return true;
    return crossings.odd();
  }

  // The closed polygon of `count` points by the even-odd rule; a point on
  // an edge or a vertex is inside, and a horizontal edge never counts.
  static bool pointInPolygon(const engine::Vec2* points, int count, const engine::Vec2& point);

  // True when p2 lies on the segment p1-p3 (within 1e-5 of its line).
  static bool onLine(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3);
  template <ZrMeshVertex Vertex>
  static bool onLine(const Vertex& p1, const Vertex& p2, const Vertex& p3) {
    return onLine(at(p1), at(p2), at(p3));
  }

 private:
  template <ZrMeshVertex Vertex>
  static engine::Vec2 at(const Vertex& v) {
    return {static_cast<float>(v.vertices.x), static_cast<float>(v.vertices.y)};
  }

  class MeshCrossings {
   public:
    MeshCrossings(const engine::Rect& bounds, const engine::Vec2& point);
    void triangle(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
    bool odd() const { return m_count % 2 == 1; }

   private:
    engine::Vec2 m_start;
    engine::Vec2 m_point;
    int m_count = 0;
  };

  class ChainCrossings {
   public:
    explicit ChainCrossings(const engine::Vec2& point);
    // True when the point lies on the edge (and logs it).
    bool edge(const engine::Vec2& a, const engine::Vec2& b);
    bool odd() const { return m_count % 2 == 1; }

   private:
    engine::Vec2 m_start;
    engine::Vec2 m_point;
    int m_count = 0;
  };
};
