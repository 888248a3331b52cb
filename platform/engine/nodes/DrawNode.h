// A node of drawn shapes: filled polygons with an optional border and
// filled dots, in the node's space. Every shape is kept, in the order it
// was drawn, until clear(); each one is recorded as one draw.
#pragma once

#include <vector>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/renderer/BlendFunc.h"
#include "platform/engine/sprites/PolygonInfo.h"

namespace engine {

class DrawNode : public Node {
 public:
  static constexpr float DEFAULT_LINE_WIDTH = 2;

  struct Shape {
    enum class Kind { POLYGON, DOT };
    Kind kind = Kind::POLYGON;
    std::vector<Vec2> points;  // POLYGON
    Color4F fillColor;
    float borderWidth = 0;  // POLYGON
    Color4F borderColor;    // POLYGON
    Vec2 center;            // DOT
    float radius = 0;       // DOT
    // The smallest rectangle holding the shape.
    Rect getBounds() const;
    // What a painter fills: a polygon's fan (it takes polygons as convex)
    // and its border, a band of the border width outside its outline; a
    // dot's fan round its centre. Colours straight, as given.
    TrianglesData triangles;
  };

  static DrawNode* create(float lineWidth = DEFAULT_LINE_WIDTH);
  bool init() override;
  bool init(float lineWidth);

  void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
  void drawDot(const Vec2& center, float radius, const Color4F& color);
  void clear();
  const std::vector<Shape>& getShapes() const { return m_shapes; }

  void setLineWidth(float width) { m_lineWidth = width; }
  float getLineWidth() const { return m_lineWidth; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  std::vector<Shape> m_shapes;
  float m_lineWidth = DEFAULT_LINE_WIDTH;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
