// The geometry a sprite draws: vertices with colour and texture
// coordinates, triangles as 16-bit indices, and the rectangle the geometry
// covers (points). A plain sprite's polygon is its quad (4 vertices, 2
// triangles); a packed picture may bring a tighter mesh. Triangle data is
// shared, never changed after it is built: copies of a polygon (a frame's
// and the sprites showing it) point at the same vertices.
//
// The polygon builder makes a mesh from a packed picture's lists. Those
// lists come from outside (resource packages), so it refuses, with one log
// line and no polygon, vertex and UV lists of different or odd lengths and
// an index that names no vertex; the picture then draws as its rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"

namespace engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3&) const = default;
};

struct Tex2F {
  float u = 0, v = 0;
  constexpr bool operator==(const Tex2F&) const = default;
};

// One vertex: position, colour and texture coordinate, 24 bytes as the
// device takes them.
struct V3F_C4B_T2F {
  Vec3 vertices;
  Color4B colors;
  Tex2F texCoords;
  constexpr bool operator==(const V3F_C4B_T2F&) const = default;
};
static_assert(sizeof(V3F_C4B_T2F) == 24);

// A quad: top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl, bl, tr, br;
  constexpr bool operator==(const V3F_C4B_T2F_Quad&) const = default;
};
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96);

struct TrianglesData {
  std::vector<V3F_C4B_T2F> verts;
  std::vector<uint16_t> indices;
};

class PolygonInfo {
 public:
  PolygonInfo() = default;
  // A copy shares the triangles, so a pending quad is built first.
  PolygonInfo(const PolygonInfo& other);
  PolygonInfo& operator=(const PolygonInfo& other);
  PolygonInfo(PolygonInfo&&) = default;
  PolygonInfo& operator=(PolygonInfo&&) = default;

  // The quad's geometry: 4 vertices, the triangles (tl, bl, tr) and
  // (tr, bl, br), and the quad's extent as the rectangle.
  void setQuad(const V3F_C4B_T2F_Quad& quad);
  void setTriangles(std::shared_ptr<const TrianglesData> triangles);
  // No vertices, no rectangle, no name.
  void clear();

  size_t getVertCount() const {
    return m_pending ? 4 : m_triangles ? m_triangles->verts.size() : 0;
  }
  size_t getTrianglesCount() const {
    return m_pending ? 2 : m_triangles ? m_triangles->indices.size() / 3 : 0;
  }
  const std::shared_ptr<const TrianglesData>& getTriangles() const;
  bool isEmpty() const { return getVertCount() == 0; }

  Rect rect;
  std::string name;

 private:
  // Most sprites are made, moved and dropped without a draw: a quad's
  // triangles are built when first asked for.
  void build() const;

  mutable std::shared_ptr<const TrianglesData> m_triangles;
  mutable std::shared_ptr<TrianglesData> m_quad;  // m_triangles when setQuad made them
  V3F_C4B_T2F_Quad m_pendingQuad;
  mutable bool m_pending = false;
};

class PolygonBuilder {
 public:
  // A mesh from packed lists: `vertices` are x, y pixel pairs in the
  // untrimmed picture with y from the top, `uvs` u, v pixel pairs on the
  // texture (y from the top), `indices` name vertices three per triangle.
  // Positions become points with y up inside `sourceSize` (pixels); texture
  // coordinates are divided by the texture's pixel size. False, with `out`
  // cleared, for lists it refuses (see above).
  static bool build(const std::string& name, const Size& texturePixelSize, const Size& sourceSize,
                    const std::vector<int>& vertices, const std::vector<int>& uvs,
                    const std::vector<int>& indices, PolygonInfo* out);

  PolygonBuilder() = delete;
};

}  // namespace engine
