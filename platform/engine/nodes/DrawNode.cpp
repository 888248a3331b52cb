// A polygon needs at least one point; a call without any is logged and
// draws nothing.
#include "platform/engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace engine {
namespace {

// Clamping comes before the scaling so that the cast cannot wrap: 1.5 becomes 255, not a small
// number. Rounding goes to the nearest step, so 0.5 gives 127.5 and then 128.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color4B toColor(const Color4F& c) {
  return Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

void addVertex(TrianglesData& t, const Vec2& p, const Color4B& color) {
  V3F_C4B_T2F v;
  v.vertices = {p.x, p.y, 0};
  v.colors = color;
  t.verts.push_back(v);
}

// Triangles (first, i, i + 1) over vertices from `first` on.
void addFan(TrianglesData& t, size_t first) {
  // The fan runs to the end of the vertex list, so it must be built before other vertices are
  // appended. Four vertices from 0 give (0, 1, 2) and (0, 2, 3); fewer than three give no
  // triangle.
  for (size_t i = first + 1; i + 1 < t.verts.size(); ++i)
    t.indices.insert(t.indices.end(), {static_cast<uint16_t>(first), static_cast<uint16_t>(i),
                                       static_cast<uint16_t>(i + 1)});
}

// Turns the edge's direction a quarter turn to the right, which is outside for a counterclockwise
// outline; an orientation of -1 flips it for a clockwise one. The edge (0, 0) to (10, 0) gives (0,
// -1). Repeated points have no direction and give zero instead of a division by zero.
Vec2 outwardNormal(const Vec2& a, const Vec2& b, float orientation) {
  Vec2 d(b.x - a.x, b.y - a.y);
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0) return Vec2::ZERO;
  return Vec2(d.y / len * orientation, -d.x / len * orientation);
}

// Each outline point moved out along its mitre, so the band's edges stay
// the border width from the outline's.
void addBorder(TrianglesData& t, const std::vector<Vec2>& points, float width,
               const Color4B& color) {
  size_t n = points.size();
  if (n < 2 || width <= 0 || color.a == 0) return;
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = points[i];
    const Vec2& b = points[(i + 1) % n];
    // Sums twice the signed area; only its sign is used, positive for counterclockwise with y up.
    area += a.x * b.y - b.x * a.y;
  }
  float orientation = area < 0 ? -1.0f : 1.0f;
  size_t first = t.verts.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2& p = points[i];
    Vec2 n1 = outwardNormal(points[(i + n - 1) % n], p, orientation);
    Vec2 n2 = outwardNormal(p, points[(i + 1) % n], orientation);
    // k is 1 plus the cosine of the angle between the two normals. At a square's corner with
    // normals (-1, 0) and (0, -1) and width 2, k is 1 and the offset is (-2, -2), which lies 2
    // away from both edges. Where the outline folds back on itself k nears 0 and the mitre would
    // shoot off, so the next edge's normal is used alone.
    float k = 1 + n1.x * n2.x + n1.y * n2.y;
    Vec2 out = k > 0.01f ? Vec2((n1.x + n2.x) * width / k, (n1.y + n2.y) * width / k)
                         : Vec2(n2.x * width, n2.y * width);
    // Vertices go in as pairs, the outline point and then its outer point; the index arithmetic
    // below depends on that.
    addVertex(t, p, color);
    addVertex(t, Vec2(p.x + out.x, p.y + out.y), color);
  }
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last pair to the first. With 4 points and first at 4, the last step has
    // a = 10 and b = 4, giving (10, 4, 11) and (11, 4, 5).
    auto a = static_cast<uint16_t>(first + i * 2),
         b = static_cast<uint16_t>(first + (i + 1) % n * 2);
    t.indices.insert(t.indices.end(),
                     {a, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), b,
                      static_cast<uint16_t>(b + 1)});
  }
}

constexpr int kDotSegments = 32;

}  // namespace

Rect DrawNode::Shape::getBounds() const {
  if (kind == Kind::DOT) return Rect(center.x - radius, center.y - radius, radius * 2, radius * 2);
  if (points.empty()) return Rect::ZERO;
  // Both corners start at a real point, so a shape far from the origin does not stretch its bounds
  // to reach it.
  Vec2 lo = points.front(), hi = points.front();
  for (const Vec2& p : points) {
    lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  return Rect(lo, Size(hi.x - lo.x, hi.y - lo.y));
}

DrawNode* DrawNode::create(float lineWidth) { return engine::create<DrawNode>(lineWidth); }

bool DrawNode::init() { return init(DEFAULT_LINE_WIDTH); }

bool DrawNode::init(float lineWidth) {
  if (!Node::init()) return false;
  m_lineWidth = lineWidth;
  setGLProgramState(
      GLProgramState::getOrCreateWithGLProgramName(GLProgram::POSITION_LENGTH_TEXTURE_COLOR));
  return true;
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
  if (!points || count < 1) {
    android::log_write(android::LogPriority::Error, kLogTag, "DrawNode: a polygon without points");
    return;
  }
  Shape shape;
  shape.points.assign(points, points + count);
  shape.fillColor = fillColor;
  shape.borderWidth = borderWidth;
  shape.borderColor = borderColor;
  // Triangles name vertices in 16 bits: a polygon past that is kept but
  // not painted.
  if (count <= UINT16_MAX / 3) {
    for (int i = 0; i < count; ++i) addVertex(shape.triangles, points[i], toColor(fillColor));
    addFan(shape.triangles, 0);
    addBorder(shape.triangles, shape.points, borderWidth, toColor(borderColor));
  }
  m_shapes.push_back(std::move(shape));
}

// The zero width and the transparent colour each make addBorder return early, so only the fan is
// built.
void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
  drawPolygon(points, static_cast<int>(count), color, 0, Color4F(0, 0, 0, 0));
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
  Shape shape;
  shape.kind = Shape::Kind::DOT;
  shape.center = center;
  shape.radius = radius;
  shape.fillColor = color;
  addVertex(shape.triangles, center, toColor(color));
  // The rim's first point is repeated at the full turn to close the fan: 33 rim points and the
  // centre give 32 triangles.
  for (int i = 0; i <= kDotSegments; ++i) {
    float a = static_cast<float>(i) * 2 * 3.14159265f / kDotSegments;
    addVertex(shape.triangles,
              Vec2(center.x + radius * std::cos(a), center.y + radius * std::sin(a)),
              toColor(color));
  }
  addFan(shape.triangles, 0);
  m_shapes.push_back(std::move(shape));
}

void DrawNode::clear() { m_shapes.clear(); }

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer) return;
  for (const Shape& shape : m_shapes) {
    RenderCommand c;
    c.type = RenderCommand::Type::SHAPES;
    c.node = this;
    c.kind = shape.kind == Shape::Kind::DOT ? "DrawNode.Dot" : "DrawNode.Polygon";
    c.transform = transform;
    c.globalZOrder = getGlobalZOrder();
    const Color4F& f = shape.fillColor;
    // The node's opacity scales only the command's colour; the vertices keep the alpha they were
    // given. Alpha 0.5 at opacity 128 comes out as 64.
    c.color = Color4B(toByte(f.r), toByte(f.g), toByte(f.b),
                      toByte(f.a * getDisplayedOpacity() / 255.0f));
    c.rect = shape.getBounds();
    c.blend = m_blendFunc;
    c.program = getGLProgram();
    c.programState = getGLProgramState();
    // Points into m_shapes, so the address holds only until that vector changes through clear() or
    // another shape.
    c.triangles = &shape.triangles;
    renderer->addCommand(c);
  }
}

}  // namespace engine
