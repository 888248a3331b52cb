// The hit tests of sprite meshes and plain polygons, as tables of (shape,
// point, inside). The meshes are the engine's sprite polygons: a bounding
// rectangle and shared triangle data.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZrExtend/ZrTool.h"
#include "platform/android/Log.h"

using engine::Rect;
using engine::Vec2;

namespace {

using engine::PolygonInfo;
using engine::TrianglesData;
using engine::V3F_C4B_T2F;

std::vector<V3F_C4B_T2F> vertices(const std::vector<Vec2>& points) {
  std::vector<V3F_C4B_T2F> out;
  for (const Vec2& p : points) out.push_back({{p.x, p.y, 0}, {}, {}});
  return out;
}

PolygonInfo mesh(const std::vector<Vec2>& points, std::vector<uint16_t> indices, Rect rect) {
  PolygonInfo polygon;
  polygon.rect = rect;
  polygon.setTriangles(
      std::make_shared<TrianglesData>(TrianglesData{vertices(points), std::move(indices)}));
  return polygon;
}

PolygonInfo withRect(Rect rect) {
  PolygonInfo polygon;
  polygon.rect = rect;
  return polygon;
}

// A 10 x 10 quad as two triangles that share the diagonal (0,0)-(10,10).
PolygonInfo quad() {
  return mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 2, 0, 2, 3}, {0, 0, 10, 10});
}

// A U: a 30 x 20 block with the notch x 10 to 20, y 10 to 20 cut out of its
// top, in six triangles.
const std::vector<Vec2> kU = {{0, 0},   {30, 0},  {30, 20}, {20, 20},
                              {20, 10}, {10, 10}, {10, 20}, {0, 20}};
PolygonInfo uMesh() {
  return mesh(kU, {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 0, 5, 6, 0, 6, 7}, {0, 0, 30, 20});
}

}  // namespace

TEST(ZrTool, MeshTestCountsTheOutlineOnly) {
  struct Case {
    const char* what;
    PolygonInfo shape;
    Vec2 point;
    bool inside;
  } cases[] = {
      {"quad, the segment crossing the diagonal", quad(), {7, 3}, true},
      {"quad, the segment short of the diagonal", quad(), {3, 7}, true},
      {"quad, right of it", quad(), {15, 5}, false},
      {"quad, left of it", quad(), {-5, 5}, false},
      {"quad, above it", quad(), {5, 12}, false},
      // The segment runs along the bottom edge: both ends of every edge at
      // y 0 count, five meetings in all, so a point outside is taken in.
      {"quad, on the line of an edge beyond the mesh", quad(), {15, 0}, true},
      {"U, the left arm", uMesh(), {5, 15}, true},
      {"U, the right arm", uMesh(), {25, 15}, true},
      {"U, the notch", uMesh(), {15, 15}, false},
      {"U, the base", uMesh(), {15, 5}, true},
      {"U, right of it", uMesh(), {35, 15}, false},
      {"no triangles", mesh({{0, 0}, {10, 0}, {10, 10}}, {}, {0, 0, 10, 10}), {5, 2}, false},
      {"two indices", mesh({{0, 0}, {10, 0}, {10, 10}}, {0, 1}, {0, 0, 10, 10}), {5, 2}, false},
      {"no triangle data", withRect({0, 0, 10, 10}), {5, 2}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZrTool::pointInPolygon(c.shape, c.point), c.inside)
        << c.what << " at " << c.point.x << "," << c.point.y;
}

TEST(ZrTool, OpenChainCountsEdgesUpToTheLastVertex) {
  const std::vector<V3F_C4B_T2F> closedSquare =
      vertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  const std::vector<V3F_C4B_T2F> openSquare = vertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  struct Case {
    const char* what;
    const std::vector<V3F_C4B_T2F>& chain;
    int count;
    Vec2 point;
    bool inside;
    bool logged;
  } cases[] = {
      {"inside the closed square", closedSquare, 5, {5, 5}, true, false},
      {"outside the closed square", closedSquare, 5, {15, 5}, false, false},
      {"on an edge", closedSquare, 5, {5, 0}, true, true},
      {"on a vertex", closedSquare, 5, {10, 10}, true, true},
      {"on the closing edge", closedSquare, 5, {0, 5}, true, true},
      // Without the edge back to the first vertex the left side is missing:
      // the inside meets nothing, the right of it meets the right side.
      {"inside the open square", openSquare, 4, {5, 5}, false, false},
      {"right of the open square", openSquare, 4, {15, 5}, true, false},
      {"on the missing edge", openSquare, 4, {0, 5}, false, false},
      {"one vertex", closedSquare, 1, {0, 0}, false, false},
  };
  for (const Case& c : cases) {
    android::LogCapture log;
    EXPECT_EQ(ZrTool::pointInPolygon(c.chain.data(), c.count, c.point), c.inside) << c.what;
    EXPECT_EQ(log.contains("----touch in polygon"), c.logged) << c.what;
  }
}

TEST(ZrTool, ClosedPolygonTakesEdgesAndVerticesInAndSkipsHorizontalEdges) {
  const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    const char* what;
    const std::vector<Vec2>& polygon;
    int count;
    Vec2 point;
    bool inside;
  } cases[] = {
      {"inside", square, 4, {5, 5}, true},
      {"right of it", square, 4, {15, 5}, false},
      {"left of it", square, 4, {-5, 5}, false},
      {"on the bottom edge", square, 4, {5, 0}, true},
      {"on the closing edge", square, 4, {0, 5}, true},
      {"on a vertex", square, 4, {10, 10}, true},
      {"on the first vertex", square, 4, {0, 0}, true},
      // Level with a horizontal edge: that edge never counts, and the two
      // sides meet the level only at their upper ends (or only at their
      // lower ends), so left of the square stays outside.
      {"left of it, level with the top", square, 4, {-5, 10}, false},
      {"left of it, level with the bottom", square, 4, {-5, 0}, false},
      {"the U's notch", kU, 8, {15, 15}, false},
      {"the U's left arm", kU, 8, {5, 15}, true},
      {"the U's notch floor", kU, 8, {15, 10}, true},
      {"left of the U, level with the notch floor", kU, 8, {-5, 10}, false},
      {"a lone point, on it", square, 1, {0, 0}, true},
      {"a lone point, beside it", square, 1, {1, 0}, false},
      {"no points", square, 0, {5, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZrTool::pointInPolygon(c.polygon.data(), c.count, c.point), c.inside) << c.what;
}

TEST(ZrTool, OnLineTakesTheSegmentWithItsEnds) {
  struct Case {
    Vec2 p1, p2, p3;
    bool on;
  } cases[] = {
      {{0, 0}, {5, 5}, {10, 10}, true},
      {{0, 0}, {0, 0}, {10, 10}, true},
      {{0, 0}, {10, 10}, {10, 10}, true},
      {{0, 0}, {11, 11}, {10, 10}, false},  // on the line, past the end
      {{0, 0}, {5, 5.001f}, {10, 10}, false},
      {{10, 0}, {4, 0}, {0, 0}, true},  // either direction
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZrTool::onLine(c.p1, c.p2, c.p3), c.on) << c.p2.x << "," << c.p2.y;
    const std::vector<V3F_C4B_T2F> v = vertices({c.p1, c.p2, c.p3});
    EXPECT_EQ(ZrTool::onLine(v[0], v[1], v[2]), c.on) << c.p2.x << "," << c.p2.y;
  }
}
