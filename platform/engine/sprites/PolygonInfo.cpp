// Every list is checked before anything is built, so a refused mesh leaves
// nothing half made.
#include "platform/engine/sprites/PolygonInfo.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"

namespace engine {
namespace {

// Returns false in every case, so a failed check in build can log, clear the output and leave in
// one statement.
bool refuse(const std::string& name, const char* reason, PolygonInfo* out) {
  android::log_print(android::LogPriority::Error, kLogTag, "PolygonBuilder: polygon %s: %s",
                     name.c_str(), reason);
  out->clear();
  return false;
}

// A texture size of zero gives coordinate 0 instead of a division by zero; 256 of 1024 pixels
// gives 0.25.
float ratio(float value, float whole) { return whole > 0 ? value / whole : 0; }

}  // namespace

PolygonInfo::PolygonInfo(const PolygonInfo& other) : rect(other.rect), name(other.name) {
  other.build();
  m_triangles = other.m_triangles;
  m_quad = other.m_quad;
}

// Dropping this object's own pending quad matters: left set, it would replace the copied triangles
// at the next build.
PolygonInfo& PolygonInfo::operator=(const PolygonInfo& other) {
  if (this == &other) return *this;
  other.build();
  rect = other.rect;
  name = other.name;
  m_triangles = other.m_triangles;
  m_quad = other.m_quad;
  m_pending = false;
  return *this;
}

// Only stores the quad, but works out the extent at once because `rect` is a public field that is
// read without a build. Corners from x 10 to 30 and y 5 to 25 give Rect(10, 5, 20, 20).
void PolygonInfo::setQuad(const V3F_C4B_T2F_Quad& quad) {
  m_pendingQuad = quad;
  m_pending = true;
  float minX =
      std::min({quad.tl.vertices.x, quad.bl.vertices.x, quad.tr.vertices.x, quad.br.vertices.x});
  float maxX =
      std::max({quad.tl.vertices.x, quad.bl.vertices.x, quad.tr.vertices.x, quad.br.vertices.x});
  float minY =
      std::min({quad.tl.vertices.y, quad.bl.vertices.y, quad.tr.vertices.y, quad.br.vertices.y});
  float maxY =
      std::max({quad.tl.vertices.y, quad.bl.vertices.y, quad.tr.vertices.y, quad.br.vertices.y});
  rect = Rect(minX, minY, maxX - minX, maxY - minY);
}

// A sprite's quad changes whenever it moves or changes frame: its own
// triangles are rewritten in place while nothing else holds them (no copy
// of the info, no draw command), and made anew otherwise.
void PolygonInfo::build() const {
  if (!m_pending) return;
  m_pending = false;
  // The two owners counted are m_quad and m_triangles themselves. A copied PolygonInfo raises the
  // count, so the next build allocates and the copy keeps its old vertices.
  const bool alone = m_quad && m_quad == m_triangles && m_triangles.use_count() == 2;
  std::shared_ptr<TrianglesData> t = alone ? m_quad : std::make_shared<TrianglesData>();
  const V3F_C4B_T2F_Quad& quad = m_pendingQuad;
  t->verts.assign({quad.tl, quad.bl, quad.tr, quad.br});
  // Indices follow the order of the vertices above: 0 tl, 1 bl, 2 tr, 3 br. Both triangles share
  // the bl-tr diagonal and wind the same way.
  t->indices.assign({0, 1, 2, 2, 1, 3});
  m_quad = t;
  m_triangles = std::move(t);
}

const std::shared_ptr<const TrianglesData>& PolygonInfo::getTriangles() const {
  build();
  return m_triangles;
}

// Forgets any pending quad, which would otherwise overwrite this mesh when next asked for. `rect`
// is left as it was, so the caller sets it.
void PolygonInfo::setTriangles(std::shared_ptr<const TrianglesData> triangles) {
  m_pending = false;
  m_quad.reset();
  m_triangles = std::move(triangles);
}

void PolygonInfo::clear() {
  m_pending = false;
  m_quad.reset();
  m_triangles.reset();
  rect = Rect::ZERO;
  name.clear();
}

bool PolygonBuilder::build(const std::string& name, const Size& texturePixelSize,
                           const Size& sourceSize, const std::vector<int>& vertices,
                           const std::vector<int>& uvs, const std::vector<int>& indices,
                           PolygonInfo* out) {
  if (!out) return false;
  if (vertices.size() != uvs.size())
    return refuse(name, "vertex and UV lists differ in length", out);
  if (vertices.size() % 2 != 0) return refuse(name, "a coordinate without its pair", out);
  size_t count = vertices.size() / 2;
  if (count == 0) return refuse(name, "no vertices", out);
  // The upper limit guards the narrowing to 16 bits below, where 65536 would wrap to vertex 0.
  for (int index : indices)
    if (index < 0 || static_cast<size_t>(index) >= count || index > UINT16_MAX)
      return refuse(name, "an index names no vertex", out);

  float scale = Director::getInstance()->getContentScaleFactor();
  auto t = std::make_shared<TrianglesData>();
  t->verts.resize(count);
  for (size_t i = 0; i < count; ++i) {
    V3F_C4B_T2F& v = t->verts[i];
    v.vertices.x = static_cast<float>(vertices[2 * i]) / scale;
    // Flips y within the untrimmed height before scaling: pixel row 30 of a 100 pixel picture at
    // scale 2 lands at (100 - 30) / 2 = 35 points.
    v.vertices.y = (sourceSize.height - static_cast<float>(vertices[2 * i + 1])) / scale;
    v.texCoords.u = ratio(static_cast<float>(uvs[2 * i]), texturePixelSize.width);
    v.texCoords.v = ratio(static_cast<float>(uvs[2 * i + 1]), texturePixelSize.height);
  }
  for (int index : indices) t->indices.push_back(static_cast<uint16_t>(index));
  out->setTriangles(std::move(t));
  // The rectangle is the whole untrimmed picture in points, not the mesh's tighter extent.
  out->rect = Rect(Vec2::ZERO, sourceSize / scale);
  out->name = name;
  return true;
}

}  // namespace engine
