// Points, rectangles and transforms; the text utilities and the engine log.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/android/Log.h"
#include "platform/engine/Engine.h"

using namespace engine;

// The last row sends a segment leftwards-to-right through x = 0, where it meets the upright
// segment at (0, 5), inside both.
TEST(Geometry, SegmentsIntersectWhenTheyCrossOrTouch) {
  struct Case {
    Vec2 a, b, c, d;
    bool want;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},  // crossing
      {{0, 0}, {10, 0}, {10, 0}, {10, 5}, true},   // touching at an end
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, true},    // overlapping on one line
      {{0, 0}, {10, 0}, {11, 0}, {15, 0}, false},  // on one line, apart
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false},   // parallel
      {{0, 0}, {10, 10}, {6, 5}, {20, 5}, false},  // would cross beyond C-D's start
      {{-10, 5}, {3, 5}, {0, 0}, {0, 10}, true},   // the mesh test's ray
  };
  // The failure message prints just the first point of each segment, which is enough to tell the
  // rows apart. A new row should keep that pair unique.
  for (const auto& c : cases)
    EXPECT_EQ(Vec2::isSegmentIntersect(c.a, c.b, c.c, c.d), c.want)
        << c.a.x << "," << c.a.y << " " << c.c.x << "," << c.c.y;
}

TEST(Geometry, PointsMeasureAndNormalise) {
  EXPECT_FLOAT_EQ(Vec2(3, 4).getLength(), 5);
  EXPECT_FLOAT_EQ(Vec2(1, 1).getDistance(Vec2(4, 5)), 5);
  Vec2 n = Vec2(0, -7).getNormalized();
  EXPECT_FLOAT_EQ(n.x, 0);
  EXPECT_FLOAT_EQ(n.y, -1);
  // A zero vector has no direction: normalising it gives zero back, where dividing by its length
  // would give NaN.
  EXPECT_EQ(Vec2().getNormalized(), Vec2());
  EXPECT_FLOAT_EQ(Vec2(0, 2).getAngle(), float(std::numbers::pi / 2));
  // With an argument the angle is the turn from this vector to the other one, a positive quarter
  // turn here.
  EXPECT_FLOAT_EQ(Vec2(1, 0).getAngle(Vec2(0, 1)), float(std::numbers::pi / 2));
}

TEST(Geometry, RectanglesContainTheirEdges) {
  // The arguments are x, y, width and height, so the far corner is (10 + 30, 20 + 40) = (40, 60).
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
  EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
  EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 60)));
  EXPECT_FALSE(r.containsPoint(Vec2(9.99f, 30)));
  // Sharing the single corner (40, 60) counts as intersecting; a gap of one unit in x does not.
  EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
  EXPECT_FALSE(r.intersectsRect(Rect(41, 60, 5, 5)));
}

TEST(Geometry, TransformsComposeAndInvert) {
  AffineTransform scale{2, 0, 0, 3, 0, 0};
  AffineTransform move{1, 0, 0, 1, 5, -5};
  // then() applies the left side first: (1, 1) is scaled to (2, 3) and moved to (7, -2). The other
  // order would give (12, -12).
  AffineTransform both = scale.then(move);
  Vec2 p = both.apply(Vec2(1, 1));
  EXPECT_EQ(p, Vec2(7, -2));
  Vec2 back = both.inverse().apply(p);
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(TextUtilities, FormatsAnyLength) {
  EXPECT_EQ(StringUtils::format("%s-%03d", "id", 7), "id-007");
  // Long enough that a formatter with a small fixed buffer would cut it; 3000 letters and the
  // exclamation mark make 3001.
  std::string big(3000, 'x');
  EXPECT_EQ(StringUtils::format("%s!", big.c_str()).size(), 3001u);
}

// The test vectors of RFC 4648.
TEST(TextUtilities, Base64DecodesTheStandardVectors) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {{"", ""},
               {"Zg==", "f"},
               {"Zm8=", "fo"},
               {"Zm9v", "foo"},
               {"Zm9vYg==", "foob"},
               {"Zm9vYmE=", "fooba"},
               {"Zm9vYmFy", "foobar"},
               {"Zm9v\nYmFy", "foobar"}};
  for (const auto& c : cases) {
    std::vector<unsigned char> out;
    ASSERT_TRUE(StringUtils::base64Decode(c.text, out)) << c.text;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.want);
  }
  // "Zm9v" and "Zg==" are valid starts, yet a refused text must leave no partly decoded bytes
  // behind.
  std::vector<unsigned char> out;
  EXPECT_FALSE(StringUtils::base64Decode("Zm9v*", out));
  EXPECT_FALSE(StringUtils::base64Decode("Zg==Zg", out));
  EXPECT_TRUE(out.empty());
}

TEST(EngineLogLine, GoesToTheLogSinkWithTheEngineTag) {
  // The capture has to exist before the line is written, and one call must make exactly one line.
  android::LogCapture cap;
  logLine("CallFunc end [%s][%d][%u]", "f", 3, 11u);
  auto lines = cap.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].tag, "engine");
  EXPECT_EQ(lines[0].text, "CallFunc end [f][3][11]");
}
