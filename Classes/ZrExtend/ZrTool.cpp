// The products of the on-edge and crossing tests are taken in double
// precision, so that points given in whole numbers land exactly on edges.
#include "ZrExtend/ZrTool.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/EngineLog.h"

using engine::Vec2;

namespace {

constexpr double kOnLineTolerance = 1e-5;
constexpr float kMeshStartMargin = 10;
constexpr float kChainStartX = -1024;

}  // namespace

bool ZrTool::onLine(const Vec2& p1, const Vec2& p2, const Vec2& p3) {
  if (p2.x < std::min(p1.x, p3.x) || p2.x > std::max(p1.x, p3.x) || p2.y < std::min(p1.y, p3.y) ||
      p2.y > std::max(p1.y, p3.y))
    return false;
  const double cross =
      (double(p2.x) - p1.x) * (double(p3.y) - p1.y) - (double(p3.x) - p1.x) * (double(p2.y) - p1.y);
  return std::fabs(cross) <= kOnLineTolerance;
}

bool ZrTool::pointInPolygon(const Vec2* points, int count, const Vec2& point) {
  if (count < 1) return false;
  int crossings = 0;
  for (int i = 1; i <= count; ++i) {
    const Vec2& a = points[i - 1];
    const Vec2& b = points[i % count];
    if (onLine(a, point, b)) return true;
    if (a.y == b.y || point.y <= std::min(a.y, b.y) || point.y > std::max(a.y, b.y) ||
        point.x > std::max(a.x, b.x))
      continue;
    const double crossX = (double(point.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y) + a.x;
    if (a.x == b.x || point.x <= crossX) ++crossings;
  }
  return crossings % 2 == 1;
}

ZrTool::MeshCrossings::MeshCrossings(const engine::Rect& bounds, const Vec2& point)
    : m_start(bounds.getMinX() - kMeshStartMargin, point.y), m_point(point) {}

void ZrTool::MeshCrossings::triangle(const Vec2& a, const Vec2& b, const Vec2& c) {
  m_count += Vec2::isSegmentIntersect(m_start, m_point, a, b);
  m_count += Vec2::isSegmentIntersect(m_start, m_point, b, c);
  m_count += Vec2::isSegmentIntersect(m_start, m_point, c, a);
}

ZrTool::ChainCrossings::ChainCrossings(const Vec2& point)
    : m_start(kChainStartX, point.y), m_point(point) {}

bool ZrTool::ChainCrossings::edge(const Vec2& a, const Vec2& b) {
  if (onLine(a, m_point, b)) {
    engine::logLine("----touch in polygon");
    return true;
  }
  m_count += Vec2::isSegmentIntersect(m_start, m_point, a, b);
  return false;
}
