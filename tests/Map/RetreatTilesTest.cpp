// Retreat tiles and bodies by direction: the run directions, the eight
// retreat regions against a brute-force reading of their table, the cut at
// 0, the blocks round monsters and the player, a random retreat tile under
// a fixed seed, and the nearest dead body straight ahead. The map is a
// fake of one-pixel tiles that blocks the tiles it is given, registered as
// the roles' map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "Role/Role.h"
#include "Role/RoleRunArea.h"
#include "Role/RoleSources.h"
#include "platform/engine/base/Random.h"
#include "support/FakeMapNeighbours.h"

namespace {

using Tiles = std::vector<CCMapPoint>;

// With tiles of one pixel, a position and its tile differ only by the fraction: (20.5, 20.5) lies
// on tile (20, 20).
class BlockedTiles : public RoleMapSource {
 public:
  bool isBlockOnly(const CCMapPoint& tile) const override {
    return blocked.contains({tile._X, tile._Y});
  }
  engine::Size getTileSize() const override { return {1, 1}; }
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override {
    // Rounds down, where a plain cast would go towards 0: the player's parking position of -49.5
    // must give -50, not -49.
    return {static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y))};
  }
  float getZOrderAtPoint(const engine::Vec2&) const override { return 0; }
  bool isAlpha(const engine::Vec2&) const override { return false; }
  void addWorldChild(engine::Node*, int, int) override {}
  void addBloodChild(engine::Node*, int, int) override {}
  // Tests change this set midway; the next query sees the change.
  std::set<std::pair<int, int>> blocked;
};

// Tests place roles with standOn and role(), block tiles through m_map, then query m_roles or the
// free region functions, which take their blocks from the registered map.
class RetreatTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    setRoleMap(&m_map);
    m_roles.player = &m_player;
    standOn(&m_player, CCMapPoint(-50, -50));  // far away unless a test moves it
  }
  // The registration outlives the test while m_map does not, so it is withdrawn here.
  void TearDown() override { setRoleMap(nullptr); }

  // The role's position in the middle of the tile.
  static void standOn(Role* role, const CCMapPoint& tile) {
    role->setPosition(
        engine::Vec2(static_cast<float>(tile._X) + 0.5f, static_cast<float>(tile._Y) + 0.5f));
  }

  // The fixture owns the role and the manager holds a plain pointer. Ownership through unique_ptr
  // keeps that pointer valid when the vector grows. An id used twice replaces the earlier role in
  // the manager.
  TileRole* role(uint32_t id, eCreatureType kind, const CCMapPoint& tile, bool dead = false) {
    m_owned.push_back(std::make_unique<TileRole>(id, kind, tile));
    m_owned.back()->dead = dead;
    standOn(m_owned.back().get(), tile);
    m_roles.roles[id] = m_owned.back().get();
    return m_owned.back().get();
  }

  // The region's table read tile by tile over the square, in scan order.
  static Tiles bruteRegion(const CCMapPoint& c, int l, int d, const RoleMapSource& map) {
    // l is the reach on each side of the centre, so the square is 2l + 1 wide. d must be 1 to 8,
    // since the last branch takes any other value as 8. Row by row order matters because results
    // are compared element by element.
    Tiles out;
    for (int y = c._Y - l; y <= c._Y + l; ++y) {
      for (int x = c._X - l; x <= c._X + l; ++x) {
        const int dx = x - c._X;
        const int dy = y - c._Y;
        // Each region is half the square including its dividing line, so the centre is in all
        // eight and opposite regions share that line. Round (10,10), tile (12,8) has dx + dy = 0
        // and belongs to both 1 and 5.
        const bool in = d == 1   ? dx + dy <= 0
                        : d == 2 ? dy <= 0
                        : d == 3 ? dx >= dy
                        : d == 4 ? dx >= 0
                        : d == 5 ? dx + dy >= 0
                        : d == 6 ? dy >= 0
                        : d == 7 ? dx <= dy
                                 : dx <= 0;
        // Tiles are cut off below 0 only; there is no upper map edge here.
        if (in && x >= 0 && y >= 0 && !map.isBlockOnly(CCMapPoint(x, y))) {
          out.emplace_back(x, y);
        }
      }
    }
    return out;
  }

  BlockedTiles m_map;
  FakeLocalPlayer m_player;
  TileRoleManager m_roles;
  std::vector<std::unique_ptr<TileRole>> m_owned;
};

// The cases cover all nine sign combinations once. Sizes do not matter: (-1, 9) gives 3 just as
// (-1, 1) would.
TEST(RunDirection, TheSignsOfTheOffset) {
  const struct {
    int dx, dy, dir;
  } cases[] = {{3, 2, 1},  {0, 1, 2},  {-1, 9, 3}, {-4, 0, 4}, {-1, -1, 5},
               {0, -7, 6}, {2, -1, 7}, {5, 0, 8},  {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(getRunDirection(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
    // The four-number form takes the offset of the first point from the second.
    EXPECT_EQ(getRunDirection(10 + c.dx, 20 + c.dy, 10, 20), c.dir);
  }
}

TEST_F(RetreatTiles, EveryRegionAgainstItsTable) {
  // The blocks lie 1, 2, 4 and 4 tiles out, so reach 1 meets one of them, reach 3 two, and reaches
  // 4 and 5 all four.
  m_map.blocked = {{9, 9}, {12, 8}, {10, 14}, {6, 10}};
  const CCMapPoint centre(10, 10);
  for (int d = 1; d <= 8; ++d) {
    for (int l : {1, 3, 5}) {
      Tiles got;
      getRunAreaEx_D(centre, l, d, &got);
      EXPECT_EQ(got, bruteRegion(centre, l, d, m_map)) << "d " << d << " L " << l;
    }
  }
  // The numbered forms are the same regions.
  void (*const numbered[])(const CCMapPoint&, int, std::vector<CCMapPoint>*) = {
      getRunAreaEx_D1, getRunAreaEx_D2, getRunAreaEx_D3, getRunAreaEx_D4,
      getRunAreaEx_D5, getRunAreaEx_D6, getRunAreaEx_D7, getRunAreaEx_D8};
  for (int d = 1; d <= 8; ++d) {
    Tiles got;
    numbered[d - 1](centre, 4, &got);
    EXPECT_EQ(got, bruteRegion(centre, 4, d, m_map)) << d;
  }
  // Starting with a tile in the list shows that an unknown direction neither adds to it nor clears
  // it.
  for (int d : {0, 9, -1}) {
    Tiles got = {{1, 1}};
    getRunAreaEx_D(centre, 4, d, &got);
    EXPECT_EQ(got, (Tiles{{1, 1}})) << "nothing appended for " << d;
  }
}

TEST_F(RetreatTiles, RegionSizesAndTheCutAtZero) {
  Tiles up;
  getRunAreaEx_D(CCMapPoint(10, 10), 5, 2, &up);
  ASSERT_EQ(up.size(), 66u) << "6 rows of 11";
  EXPECT_EQ(up.front(), CCMapPoint(5, 5));
  // Index 10 is the end of the first row, which shows that x runs fastest.
  EXPECT_EQ(up[10], CCMapPoint(15, 5));
  EXPECT_EQ(up.back(), CCMapPoint(15, 10));
  Tiles triangle;
  // The rows hold 5, 4, 3, 2 and 1 tiles, as dx may be at most -dy.
  getRunAreaEx_D(CCMapPoint(10, 10), 2, 1, &triangle);
  EXPECT_EQ(triangle, (Tiles{{8, 8},
                             {9, 8},
                             {10, 8},
                             {11, 8},
                             {12, 8},
                             {8, 9},
                             {9, 9},
                             {10, 9},
                             {11, 9},
                             {8, 10},
                             {9, 10},
                             {10, 10},
                             {8, 11},
                             {9, 11},
                             {8, 12}}));
  // At (2, 2) the scan starts at (0, 0): rows and their lengths shrink by 3.
  Tiles cut;
  getRunAreaEx_D(CCMapPoint(2, 2), 5, 2, &cut);
  // y runs from 0 to 2 and x from 0 to 7.
  EXPECT_EQ(cut.size(), 3u * 8u);
  EXPECT_EQ(cut.front(), CCMapPoint(0, 0));
  EXPECT_EQ(cut.back(), CCMapPoint(7, 2));
  Tiles cutTriangle;
  // The cut must drop tiles from the left without moving the slanted edge: row 0 still ends at x =
  // 4, where dx + dy = 0.
  getRunAreaEx_D(CCMapPoint(2, 2), 5, 1, &cutTriangle);
  EXPECT_EQ(cutTriangle, bruteRegion(CCMapPoint(2, 2), 5, 1, m_map));
  EXPECT_EQ(cutTriangle.front(), CCMapPoint(0, 0));
}

TEST_F(RetreatTiles, RemovingTiles) {
  Tiles list = {{1, 1}, {2, 2}, {1, 1}, {3, 3}, {5, 5}};
  // The later copy of (1, 1) and the order of the rest must survive.
  removeEmptyPt(CCMapPoint(1, 1), &list);
  EXPECT_EQ(list, (Tiles{{2, 2}, {1, 1}, {3, 3}, {5, 5}})) << "the first only";
  removeEmptyPt(CCMapPoint(9, 9), &list);
  EXPECT_EQ(list.size(), 4u);
  // A null list must be accepted; the call only has to return.
  removeEmptyPt(CCMapPoint(1, 1), nullptr);
  Tiles none;
  removeEmptyPt(CCMapPoint(1, 1), &none);
  EXPECT_TRUE(none.empty());
  // Unlike removeEmptyPt, this takes out all tiles within 1 of the point in both x and y, so
  // (1,1), (2,2) and (3,3) go together.
  removeRoleAttackPt(CCMapPoint(2, 2), &list);
  EXPECT_EQ(list, (Tiles{{5, 5}})) << "the 3 x 3 block round (2, 2)";
  Tiles edge = {{0, 0}, {1, 0}, {0, 1}, {2, 0}};
  removeRoleAttackPt(CCMapPoint(0, 0), &edge);
  EXPECT_EQ(edge, (Tiles{{2, 0}}));
}

// L = 5 with the foe straight above: the six rows below, less the blocks
// round a monster and round the local player; dead, inactive or other
// roles block nothing.
TEST_F(RetreatTiles, CandidatesAwayFromTheFoeAndClearOfMonsters) {
  const CCMapPoint centre(20, 20);
  Tiles all;
  // The foe's offset from the centre is (0, 5), direction 2, whose region is dy <= 0: y 15 to 20
  // and x 15 to 25.
  m_roles.getRunAreaEx(CCMapPoint(20, 25), centre, 5, &all);
  EXPECT_EQ(all.size(), 66u);

  role(2, CT_MONSTER, CCMapPoint(16, 17));
  role(3, CT_MONSTER, CCMapPoint(26, 21));  // in the scan of side 2L + 3, outside the region
  // This role and the next two stand inside the region, so counting one of them by mistake would
  // remove tiles and show.
  role(4, CT_MONSTER, CCMapPoint(24, 16), true);
  role(5, CT_NPC, CCMapPoint(22, 18));
  role(6, CT_MONSTER, CCMapPoint(18, 15))->active = false;
  standOn(&m_player, CCMapPoint(20, 20));
  m_map.blocked = {{19, 15}};
  Tiles got;
  m_roles.getRunAreaEx(CCMapPoint(20, 25), centre, 5, &got);
  Tiles expected = bruteRegion(centre, 5, 2, m_map);
  for (const CCMapPoint& around : {CCMapPoint(16, 17), CCMapPoint(26, 21), CCMapPoint(20, 20)}) {
    removeRoleAttackPt(around, &expected);
  }
  EXPECT_EQ(got, expected);
  // The blocked tile takes 1, the monster at (16,17) its full 9, the one at (26,21) only (25,20),
  // and the player 6, as the row y = 21 lies outside. No two overlap, which leaves 49.
  EXPECT_EQ(got.size(), 66u - 1 - 9 - 1 - 6);

  Tiles untouched = {{1, 1}};
  m_roles.getRunAreaEx(CCMapPoint(20, 25), centre, 0, &untouched);
  EXPECT_EQ(untouched, (Tiles{{1, 1}})) << "L 0: nothing";
  m_roles.getRunAreaEx(CCMapPoint(20, 25), centre, 5, nullptr);
}

TEST_F(RetreatTiles, ARandomRetreatTileUnderAFixedSeed) {
  // Both are of kind CT_PLAYER, so neither clears tiles round itself as a monster would.
  TileRole* foe = role(2, CT_PLAYER, CCMapPoint(20, 25));
  TileRole* centre = role(3, CT_PLAYER, CCMapPoint(20, 20));
  Tiles candidates;
  m_roles.getRunAreaEx(foe->tile, centre->tile, 5, &candidates);
  engine::Random::seed(77);
  std::vector<CCMapPoint> expected;
  for (int i = 0; i < 5; ++i) {
    // Repeats the choice by hand: one draw, taken modulo the number of candidates. A getRunEmpty
    // that drew twice would shift the following answers away from this list.
    expected.push_back(candidates[static_cast<size_t>(engine::Random::rand()) % candidates.size()]);
  }
  // The same seed again, so the calls below meet the same draws in the same order.
  engine::Random::seed(77);
  for (const CCMapPoint& tile : expected) {
    EXPECT_EQ(m_roles.getRunEmpty(foe, centre, 5, false, 0), tile);
  }
  EXPECT_EQ(m_roles.getRunEmpty(foe, nullptr, 5, false, 0), CCMapPoint(-1, -1));
  EXPECT_EQ(m_roles.getRunEmpty(centre, centre, 5, false, 0), CCMapPoint(-1, -1))
      << "the same tile: direction 0, no candidates";
  m_map.blocked.clear();
  // With the candidates themselves blocked, the list is empty and no index may be drawn from it.
  // (-1, -1) cannot be mistaken for a candidate, as regions start at 0.
  for (const CCMapPoint& tile : candidates) m_map.blocked.insert({tile._X, tile._Y});
  EXPECT_EQ(m_roles.getRunEmpty(foe, centre, 5, false, 0), CCMapPoint(-1, -1)) << "all blocked";
}

// The result is the number of steps from the first tile to the second along the direction, or -1
// when there is none within 3. 0 is a valid answer, meaning the same tile.
TEST(StepsInADirection, UpToThreeStepsAlongEachDirection) {
  const CCMapPoint from(10, 10);
  for (int dir = OD_UP; dir <= OD_UR; ++dir) {
    // Stepping from (0, 0) leaves the bare offset of one step, which the loop multiplies by k.
    const CCMapPoint step = Role::MapForDir(CCMapPoint(0, 0), dir);
    for (int k = 0; k <= 3; ++k) {
      EXPECT_EQ(isDirMapPosToPos(from, CCMapPoint(10 + k * step._X, 10 + k * step._Y), dir), k)
          << dir;
    }
    EXPECT_EQ(isDirMapPosToPos(from, CCMapPoint(10 + 4 * step._X, 10 + 4 * step._Y), dir), -1)
        << "4 steps";
  }
  // Literal tiles pin down what the directions mean: the loop above takes its steps from MapForDir
  // and would not notice if both functions had up and down swapped. OD_UP is growing y.
  EXPECT_EQ(isDirMapPosToPos(from, CCMapPoint(10, 12), OD_UP), 2);
  EXPECT_EQ(isDirMapPosToPos(from, CCMapPoint(10, 12), OD_DOWN), -1);
  // The offset (1, 3) is no multiple of the step (1, 1).
  EXPECT_EQ(isDirMapPosToPos(from, CCMapPoint(11, 13), OD_UR), -1) << "off the line";
  EXPECT_EQ(isDirMapPosToPos(from, CCMapPoint(7, 13), OD_UL), 3);
  // A direction out of range gives -1 even for the same tile, which gives 0 in a valid one.
  EXPECT_EQ(isDirMapPosToPos(from, from, OD_Num), -1);
  EXPECT_EQ(isDirMapPosToPos(from, from, -1), -1);
}

// Roles add up through the test, so each expectation weighs all bodies placed before it. The
// result is the body's id, with 0 for none.
TEST_F(RetreatTiles, TheNearestDeadBodyAhead) {
  const CCMapPoint from(10, 10);
  role(20, CT_MONSTER, CCMapPoint(14, 10), true);  // 4 ahead: too far
  EXPECT_EQ(m_roles.findDeathBodyForDir(from, OD_RIGHT), 0u);
  role(21, CT_MONSTER, CCMapPoint(13, 10), true);
  EXPECT_EQ(m_roles.findDeathBodyForDir(from, OD_RIGHT), 21u);
  role(22, CT_MONSTER, CCMapPoint(13, 10), true);  // as near, later: keeps 21
  EXPECT_EQ(m_roles.findDeathBodyForDir(from, OD_RIGHT), 21u);
  // This one and the next are nearer than 21, at 2 steps and 1, yet must be passed over.
  role(23, CT_MONSTER, CCMapPoint(12, 10));  // alive
  role(24, CT_MONSTER, CCMapPoint(11, 10), true)->selectable = false;
  EXPECT_EQ(m_roles.findDeathBodyForDir(from, OD_RIGHT), 21u);
  role(25, CT_MONSTER, CCMapPoint(12, 10), true);
  EXPECT_EQ(m_roles.findDeathBodyForDir(from, OD_RIGHT), 25u) << "strictly nearer";
  EXPECT_EQ(m_roles.findDeathBodyForDir(from, OD_LEFT), 0u);
  // A body on the starting tile is 0 steps away in each direction, so it beats 25 on the right and
  // is found where nothing else lies.
  role(26, CT_MONSTER, from, true);
  for (int dir = OD_UP; dir <= OD_UR; ++dir) {
    EXPECT_EQ(m_roles.findDeathBodyForDir(from, dir), 26u) << "the same tile, every direction";
  }
}

}  // namespace
