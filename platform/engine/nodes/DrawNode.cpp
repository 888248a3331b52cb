// A polygon needs at least one point; a call without any is logged and
// draws nothing.
#include "platform/engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace engine {
namespace {

uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

Rect DrawNode::Shape::getBounds() const {
  if (kind == Kind::DOT) return Rect(center.x - radius, center.y - radius, radius * 2, radius * 2);
  if (points.empty()) return Rect::ZERO;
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
  m_shapes.push_back(std::move(shape));
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
  drawPolygon(points, static_cast<int>(count), color, 0, Color4F(0, 0, 0, 0));
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
  Shape shape;
  shape.kind = Shape::Kind::DOT;
  shape.center = center;
  shape.radius = radius;
  shape.fillColor = color;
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
    c.color = Color4B(toByte(f.r), toByte(f.g), toByte(f.b),
                      toByte(f.a * getDisplayedOpacity() / 255.0f));
    c.rect = shape.getBounds();
    c.blend = m_blendFunc;
    c.program = getGLProgram();
    renderer->addCommand(c);
  }
}

}  // namespace engine
