/*
 * Checks the map-point distance tests, the ordering and arithmetic of points, and the rectangle's
 * containment test against small tables of worked cases. The distance tables pair the fixed centre
 * O with a point made by off, so a row reads as an offset in cells. Methods that must agree share
 * one table and are both called on each row. The cases share no changing state, so the tests can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "Base/CCMapPoint.h"
#include "Base/CCMapRect.h"

namespace {

struct PairCase {
  CCMapPoint a, b;
  bool expected;
};

struct RangeCase {
  CCMapPoint a, b;
  int range;
  bool expected;
};

// Ten cells from both axes, so the negative offsets used below still give positive coordinates:
// off(-3, 4) is (7, 14).
const CCMapPoint O(10, 10);

CCMapPoint off(int dx, int dy) { return CCMapPoint(O._X + dx, O._Y + dy); }

}  // namespace

TEST(CCMapPoint, DefaultIsTheOrigin) {
  CCMapPoint p;
  EXPECT_EQ(p._X, 0);
  EXPECT_EQ(p._Y, 0);
}

TEST(CCMapPoint, IsAttackAreaAndIsDistance) {
  // Both methods compare the larger of |dx| and |dy| with the range, limit included. At range 3,
  // (3, -3) is inside although it is diagonal, while (-3, 4) is outside because 4 > 3. Range 0
  // accepts only the point itself.
  const RangeCase cases[] = {
      {O, O, 0, true},          {O, off(1, 0), 0, false}, {O, off(0, -1), 0, false},
      {O, off(3, -3), 3, true}, {O, off(4, 0), 3, false}, {O, off(-3, 4), 3, false},
      {O, off(-2, 1), 2, true}, {O, off(5, 5), 5, true},  {O, off(6, 5), 5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.isAttackArea(c.b, c.range), c.expected) << c.b._X << "," << c.b._Y;
    EXPECT_EQ(c.a.isDistance(c.b, c.range), c.expected) << c.b._X << "," << c.b._Y;
  }
}

TEST(CCMapPoint, IsNearAndIsAround) {
  // One cell in any of the eight directions counts, and so does the point itself. (1, 2) fails on
  // its row alone.
  const PairCase cases[] = {
      {O, O, true},          {O, off(1, 1), true},  {O, off(-1, 1), true},   {O, off(0, -1), true},
      {O, off(2, 0), false}, {O, off(1, 2), false}, {O, off(-2, -2), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.isNear(c.b), c.expected) << c.b._X << "," << c.b._Y;
    EXPECT_EQ(c.a.isAround(c.b), c.expected) << c.b._X << "," << c.b._Y;
  }
}

TEST(CCMapPoint, IsOn) {
  const PairCase cases[] = {{O, O, true}, {O, off(1, 0), false}, {O, off(0, 1), false}};
  for (const auto& c : cases) EXPECT_EQ(c.a.isOn(c.b), c.expected);
}

TEST(CCMapPoint, IsThrust) {
  // A thrust reaches exactly two cells along a row, column or diagonal. (2, 1) is two cells away
  // by the larger axis but lies on none of those lines, and (1, 1) is on a diagonal but too near.
  const PairCase cases[] = {
      {O, off(2, 0), true},   {O, off(2, 2), true},  {O, off(0, -2), true}, {O, off(-2, 2), true},
      {O, off(-2, -2), true}, {O, off(0, 2), true},  {O, off(-2, 0), true}, {O, off(2, -2), true},
      {O, off(2, 1), false},  {O, off(1, 2), false}, {O, off(1, 0), false}, {O, O, false},
      {O, off(3, 0), false},  {O, off(1, 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a.isThrust(c.b), c.expected) << c.b._X << "," << c.b._Y;
}

TEST(CCMapPoint, LineDistances) {
  // max and min are the larger and smaller of |dx| and |dy|: from (0, 0) to (3, -5) they are 5 and
  // 3. Points on one row have a minimum of 0.
  struct Case {
    CCMapPoint a, b;
    int max, min;
  } cases[] = {{CCMapPoint(0, 0), CCMapPoint(3, -5), 5, 3},
               {O, O, 0, 0},
               {CCMapPoint(-4, 7), CCMapPoint(4, 7), 8, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.LineDistance(c.b), c.max);
    EXPECT_EQ(c.a.LineDistanceMin(c.b), c.min);
  }
}

TEST(CCMapPoint, OrderIsByColumnThenRow) {
  // The set relies on operator< alone, so the second (1, 2) is dropped and four points remain. An
  // order that ignored _Y would also merge (1, 5) with (1, 2).
  std::set<CCMapPoint> points = {{2, 1}, {1, 5}, {1, 2}, {2, 0}, {1, 2}};
  std::vector<CCMapPoint> inOrder(points.begin(), points.end());
  ASSERT_EQ(inOrder.size(), 4u);
  EXPECT_EQ(inOrder[0], CCMapPoint(1, 2));
  EXPECT_EQ(inOrder[1], CCMapPoint(1, 5));
  EXPECT_EQ(inOrder[2], CCMapPoint(2, 0));
  EXPECT_EQ(inOrder[3], CCMapPoint(2, 1));
  EXPECT_NE(CCMapPoint(1, 2), CCMapPoint(2, 1));
}

TEST(CCMapPoint, ArithmeticIsComponentWise) {
  CCMapPoint a(3, -4), b(2, 5);
  EXPECT_EQ(a + b, CCMapPoint(5, 1));
  EXPECT_EQ(a - b, CCMapPoint(1, -9));
  EXPECT_EQ(a * b, CCMapPoint(6, -20));
  EXPECT_EQ(a, CCMapPoint(3, -4));
}

TEST(CCMapRect, PointInRectIncludesTheEdges) {
  // The last two arguments are the far edges, not a width and height: (5, 7) is inside and (6, 7)
  // is not.
  CCMapRect rect(2, 3, 5, 7);
  const struct {
    CCMapPoint p;
    bool inside;
  } cases[] = {{{2, 3}, true},  {{5, 7}, true},  {{3, 5}, true}, {{1, 3}, false},
               {{6, 7}, false}, {{2, 8}, false}, {{4, 2}, false}};
  for (const auto& c : cases) EXPECT_EQ(rect.PointInRect(c.p), c.inside) << c.p._X << "," << c.p._Y;
  // A rectangle with all edges at zero is not empty: as its edges are included, it still holds the
  // cell (0, 0).
  rect.SetMapRect(0, 0, 0, 0);
  EXPECT_TRUE(rect.PointInRect({0, 0}));
  EXPECT_FALSE(rect.PointInRect({2, 3}));
  EXPECT_EQ(CCMapRect()._R, 0);
}
