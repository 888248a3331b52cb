// The map manager's tile queries on a builder map loaded by the real
// loader threads: blocking in its order of tests (block testing, the map
// node, doors from the map data, the data's origin, standing roles under
// the passing rules, the grid), the attributes, conversions in both of
// their frames, directions, ids, the siege zone, z-orders, random free
// tiles with a fixed seed, the free point next to a blocked one, and the
// table of crossed tiles against a brute-force segment test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Effect/CEffectDoor.h"
#include "Map/ZMPAreaZone.h"
#include "MapWorldFixture.h"
#include "Role/Role.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/base/Random.h"
#include "support/LoaderThreads.h"

namespace {

using plist::Object;

// 10 x 8 tiles of 48 x 32 pixels; the first line is the top row (y = 7).
const char* kGrid =
    "..........\n"   // 7
    "..........\n"   // 6
    ".....#....\n"   // 5: a door stands on the blocked (5, 5)
    "..........\n"   // 4
    "..3.......\n"   // 3: (2, 3) blocked and alpha; a door on the free (4, 3)
    "###......4\n"   // 2: (9, 2) blocks flying
    "#.#.......\n"   // 1: (1, 1) free, all its neighbours blocked
    "###.......\n";  // 0

class MapQueries : public MapWorldTest {
 protected:
  void SetUp() override {
    MapWorldTest::SetUp();
    const std::string map = named("m");
    const std::string copy = named("t");
    const std::string objects = plist::document(plist::dict(
        {{"sme_tag_area",
          plist::objectList({Object(19, 0, "door", "", "{4,3,4,3}", {{"closed", "door_shut"}}),
                             Object(19, 0, "door", "", "{5,5,5,5}"),
                             Object(17, 0, "siege", "", "{3,4,1,1}"),
                             Object(17, 0, "second siege", "", "{7,7,9,7}"),
                             Object(18, 0, "run", "", "{6,6,7,7}")})}}));
    writeMaps({{1, map, copy}});
    writeObjects({{map, "", {{"data.plist", objects}}}});
    writeTerrains({{copy,
                    mapsource::baseCells(48, 32, "md5"),
                    {{"grid.txt", kGrid},
                     {"data.plist", plist::base(0, "{1,1}", "1", "")},
                     {"sme_tag_area_sound.csv", "x1,y1,x2,y2,id\n3,3,4,4,77\n"}}}});
    readTables();
    m_player.standAt(engine::Vec2(300, 200), CCMapPoint(6, 6));
    ASSERT_TRUE(openById(1));
  }

  CEffectDoor* doorOn(const CCMapPoint& tile) { return maps()->isDoor(tile); }

  TileRole* standing(uint32_t id, eCreatureType kind, const CCMapPoint& tile) {
    m_standing.push_back(std::make_unique<TileRole>(id, kind, tile));
    m_roles.roles[id] = m_standing.back().get();
    return m_standing.back().get();
  }

  std::vector<std::unique_ptr<TileRole>> m_standing;
};

// A map node that says its data did not come from the map databases: the
// conversions then count y down from the top.
class TopDownMap : public CCTMXTiledMapFast {
 public:
  bool isReadZMP() const override { return false; }
};

engine::Vec2 inTile(int x, int y) { return engine::Vec2(x * 48.0f + 10, y * 32.0f + 10); }

TEST(MapQueriesWithoutMap, AnswersOfAMapManagerWithoutAMapNode) {
  MapManager* maps = MapManager::getInstance();
  ASSERT_EQ(maps->getMap(), nullptr);
  EXPECT_TRUE(maps->isBlock(3, 4, false)) << "block testing on";
  EXPECT_TRUE(maps->isBlock(engine::Vec2(10, 10)));
  EXPECT_FALSE(maps->isBlockOnly(CCMapPoint(3, 4)));
  maps->setTestBlock(false);
  EXPECT_FALSE(maps->isBlock(3, 4, false)) << "block testing off wins over no map";
  EXPECT_FALSE(maps->isBlock(engine::Vec2(10, 10)));
  maps->setTestBlock(true);
  EXPECT_EQ(maps->getTitleForMap(engine::Vec2(500, 500)), CCMapPoint(0, 0));
  EXPECT_EQ(maps->getIDForTitlePoint(CCMapPoint(5, 3)), -1);
  EXPECT_EQ(maps->getIDForMapPoint(engine::Vec2(5, 3)), -1);
  EXPECT_EQ(maps->getMapTitleSize(), CCMapPoint(0, 0));
  EXPECT_EQ(maps->SwithLogicToLook(CCMapPoint(2, 3)), CCMapPoint(2, 3));
  EXPECT_EQ(maps->PostionForDir(OD_UP), engine::Vec2(0, 0));
  EXPECT_EQ(maps->getZOrderAtPoint(engine::Vec2(0, 10)), 0);
  EXPECT_EQ(maps->getMaxZOrderAtPoint(engine::Vec2(0, 10)), 0);
  EXPECT_EQ(maps->randTitleMapPoint(), CCMapPoint(-1, -1));
  EXPECT_FALSE(maps->isAlpha(CCMapPoint(1, 1)));
  EXPECT_FALSE(maps->isAlpha(engine::Vec2(1, 1)));
  EXPECT_FALSE(maps->isFlyBlockOnly(CCMapPoint(1, 1)));
  EXPECT_FALSE(maps->isFreeRun(CCMapPoint(1, 1)));
  EXPECT_FALSE(maps->is_in_attack_city_area(1, 1));
  const engine::Vec2 point(3, 4);
  EXPECT_EQ(maps->switchMapPos(&point), point);
  EXPECT_EQ(maps->convertToWoldPos(point), point);
}

TEST_F(MapQueries, DoorsFromTheMapDataOpenAndClosed) {
  ASSERT_EQ(MapManagerTestAccess::doors(maps()).size(), 2u);
  ASSERT_NE(doorOn(CCMapPoint(4, 3)), nullptr);
  ASSERT_NE(doorOn(CCMapPoint(5, 5)), nullptr);
  EXPECT_EQ(doorOn(CCMapPoint(4, 4)), nullptr);
  // Tiles 64 apart share a door's place in the manager's tile bits.
  EXPECT_EQ(doorOn(CCMapPoint(68, 3)), nullptr);
  EXPECT_EQ(doorOn(CCMapPoint(4, -61)), nullptr);
  const struct {
    CCMapPoint tile;
    bool open;
    bool block;      // isBlock(x, y) and isBlockOnly
    bool blockAtPx;  // isBlock(point): doors are not consulted
  } cases[] = {
      {{4, 3}, false, true, false},  // closed door on a free tile
      {{4, 3}, true, false, false},  // open door on a free tile
      {{5, 5}, false, true, true},   // closed door on a blocked tile
      {{5, 5}, true, true, true},    // open: the map data still blocks
  };
  for (const auto& c : cases) {
    doorOn(c.tile)->_nStatus = c.open ? CEffectDoor::DS_OPENED : CEffectDoor::DS_CLOSED;
    EXPECT_EQ(maps()->isBlock(c.tile._X, c.tile._Y, false), c.block) << c.tile._X << c.open;
    EXPECT_EQ(maps()->isBlock(c.tile), c.block);
    EXPECT_EQ(maps()->getBlock(c.tile._X, c.tile._Y), c.block);
    EXPECT_EQ(maps()->isBlockOnly(c.tile), c.block);
    EXPECT_EQ(maps()->isBlock(inTile(c.tile._X, c.tile._Y)), c.blockAtPx);
  }
  CEffectDoor* shut = doorOn(CCMapPoint(4, 3));
  shut->closeDoor();
  EXPECT_EQ(shut->_nStatus, CEffectDoor::DS_OPENED) << "closing a door does nothing";
  shut->reset();
  // Without an opening animation a door that opens stays opening.
  shut->openDoor();
  EXPECT_EQ(shut->_nStatus, CEffectDoor::DS_OPEN);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(shut->_nStatus, CEffectDoor::DS_OPEN);
  EXPECT_TRUE(maps()->isBlockOnly(CCMapPoint(4, 3))) << "an opening door is not open";
  EXPECT_TRUE(maps()->isBlock(4, 3, false));
}

// The door whose area names its closed picture shows it; the other has no
// animation at all and shows nothing.
TEST_F(MapQueries, DoorsShowTheirClosedAnimation) {
  CEffectDoor* shut = doorOn(CCMapPoint(4, 3));
  ASSERT_NE(shut->_pNodeClosed, nullptr);
  EXPECT_EQ(shut->getChildrenCount(), 1u);
  EXPECT_TRUE(shut->_pNodeClosed->isVisible());
  EXPECT_EQ(shut->getPosition(), maps()->getMapForTitle(CCMapPoint(4, 3)));
  EXPECT_EQ(doorOn(CCMapPoint(5, 5))->getChildrenCount(), 0u);
}

TEST_F(MapQueries, StandingRolesUnderThePassingRules) {
  const CCMapPoint tile(7, 3);
  const struct {
    eCreatureType kind;
    int people, monster;
    bool dead;
    bool blocked;
  } cases[] = {
      {CT_PLAYER, 0, 0, false, true},   {CT_PLAYER, 1, 0, false, false},
      {CT_PLAYER, 0, 1, false, true},   {CT_MONSTER, 0, 0, false, true},
      {CT_MONSTER, 0, 1, false, false}, {CT_MONSTER, 1, 0, false, true},
      {CT_NPC, 1, 1, false, true},      {CT_MONSTER, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    m_roles.roles.clear();
    m_standing.clear();
    standing(50, c.kind, tile)->dead = c.dead;
    maps()->setCross(c.people, c.monster);
    EXPECT_EQ(maps()->isBlock(tile._X, tile._Y, false), c.blocked)
        << c.kind << " " << c.people << c.monster;
    // The map position form counts every living standing role.
    EXPECT_EQ(maps()->isBlock(inTile(tile._X, tile._Y)), !c.dead);
    EXPECT_FALSE(maps()->isBlockOnly(tile)) << "roles are not looked at";
  }
}

TEST_F(MapQueries, RoundFreeTriesTheDirectionsInOrder) {
  CCMapPoint enclosed(1, 1);
  EXPECT_FALSE(maps()->getRoundFree(enclosed));
  EXPECT_EQ(enclosed, CCMapPoint(1, 1)) << "left as it was";
  CCMapPoint open(7, 4);
  standing(60, CT_MONSTER, CCMapPoint(7, 5));  // up is taken
  EXPECT_TRUE(maps()->getRoundFree(open));
  EXPECT_EQ(open, CCMapPoint(6, 5)) << "then up-left";
}

TEST_F(MapQueries, DirectionsAndSideTiles) {
  const CCMapPoint t(4, 4);
  const struct {
    int dir;
    CCMapPoint next, side0, side1;
  } cases[] = {
      {OD_UP, {4, 5}, {4, 5}, {5, 4}},    {OD_UL, {3, 5}, {3, 5}, {5, 5}},
      {OD_LEFT, {3, 4}, {3, 4}, {4, 5}},  {OD_DL, {3, 3}, {3, 3}, {3, 5}},
      {OD_DOWN, {4, 3}, {4, 3}, {3, 4}},  {OD_DR, {5, 3}, {5, 3}, {3, 3}},
      {OD_RIGHT, {5, 4}, {5, 4}, {4, 3}}, {OD_UR, {5, 5}, {5, 5}, {5, 3}},
      {OD_Num, {4, 4}, {4, 5}, {5, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapManager::getMapPoinForDir(t, c.dir), c.next) << c.dir;
    CCMapPoint side[2];
    MapManager::getMapPostionForDirSide(t, c.dir, side);
    EXPECT_EQ(side[0], c.side0) << c.dir;
    EXPECT_EQ(side[1], c.side1) << c.dir;
    CCMapPoint fromPoint[2];
    maps()->getPostionForDirSide(maps()->getMapForTitle(t), c.dir, fromPoint);
    EXPECT_EQ(fromPoint[0], c.side0) << c.dir;
    EXPECT_EQ(fromPoint[1], c.side1) << c.dir;
    const CCMapPoint step = c.next - t;
    EXPECT_EQ(maps()->PostionForDir(c.dir), engine::Vec2(step._X * 48.0f, step._Y * 32.0f));
    EXPECT_EQ(maps()->getPostionForDir(10, 20, c.dir),
              engine::Vec2(10 + step._X * 48.0f, 20 + step._Y * 32.0f));
  }
  EXPECT_EQ(MapManager::getMapPoinForDir(t, 99), t) << "an unknown direction steps nowhere";
}

TEST_F(MapQueries, ConversionsOnAMapOfTheDatabases) {
  EXPECT_EQ(maps()->getTitleForMap(engine::Vec2(100, 50)), CCMapPoint(2, 1));
  EXPECT_EQ(maps()->getTitleForMap(engine::Vec2(95.995f, 0)), CCMapPoint(2, 0)) << "the bias";
  EXPECT_EQ(maps()->getMapForTitle(CCMapPoint(2, 1)), engine::Vec2(120, 48));
  EXPECT_EQ(maps()->getStandardMap(engine::Vec2(100, 50)), engine::Vec2(120, 48));
  EXPECT_EQ(maps()->getPostionForGird(engine::Vec2(2, 1)), engine::Vec2(120, 48));
  EXPECT_EQ(maps()->getPostionForGird(2, 1), engine::Vec2(120, 48));
  EXPECT_EQ(maps()->getMapGirdForPos(engine::Vec2(2, 1)), engine::Vec2(120, 48));
  EXPECT_EQ(maps()->getTitleCoordinate(engine::Vec2(2, 1)), engine::Vec2(120, 48));
  EXPECT_EQ(maps()->SwithLogicToLook(CCMapPoint(2, 1)), CCMapPoint(2, 7));
  EXPECT_EQ(maps()->getMapTitleSize(), CCMapPoint(10, 8));
  EXPECT_EQ(maps()->getTileSize(), engine::Size(48, 32));
  EXPECT_TRUE(maps()->isSameTitile(engine::Vec2(50, 40), engine::Vec2(90, 60)));
  EXPECT_FALSE(maps()->isSameTitile(engine::Vec2(50, 40), engine::Vec2(97, 60)));
  EXPECT_EQ(maps()->getTitleDistanceForMap(engine::Vec2(200, 200), engine::Vec2(50, 40)),
            CCMapPoint(3, 5));
  EXPECT_EQ(MapManager::getTitleDistanceForTitle(CCMapPoint(1, 2), CCMapPoint(4, 0)),
            CCMapPoint(-3, 2));
  EXPECT_EQ(maps()->getIDForTitlePoint(CCMapPoint(5, 3)), 35);
  EXPECT_EQ(maps()->getIDForMapPoint(inTile(5, 3)), 35);
  EXPECT_TRUE(
      MapManager::isOutsideViewSize(engine::Vec2(0, 0), engine::Vec2(11, 0), engine::Size(10, 10)));
  EXPECT_FALSE(MapManager::isOutsideViewSize(engine::Vec2(0, 0), engine::Vec2(10, -10),
                                             engine::Size(10, 10)));
  EXPECT_EQ(maps()->getSoundUnit(inTile(4, 4)), 77u);
  EXPECT_EQ(maps()->getSoundUnit(inTile(5, 5)), 0u);
}

TEST_F(MapQueries, AttributesOfTiles) {
  EXPECT_TRUE(maps()->isAlpha(CCMapPoint(2, 3)));
  EXPECT_TRUE(maps()->isAlpha(inTile(2, 3)));
  EXPECT_FALSE(maps()->isAlpha(CCMapPoint(3, 3)));
  EXPECT_TRUE(maps()->isFlyBlockOnly(CCMapPoint(9, 2)));
  EXPECT_FALSE(maps()->isFlyBlockOnly(CCMapPoint(8, 2)));
  EXPECT_TRUE(maps()->isFreeRun(CCMapPoint(6, 6)));
  EXPECT_TRUE(maps()->isFreeRun(CCMapPoint(7, 7)));
  EXPECT_FALSE(maps()->isFreeRun(CCMapPoint(8, 7)));
  EXPECT_TRUE(maps()->checkRoleArea(3));
  EXPECT_TRUE(maps()->checkRoleArea(&m_player));
}

// Only the first siege zone counts, its corner tiles included.
TEST_F(MapQueries, SiegeZoneCorners) {
  const struct {
    float x, z;
    bool inside;
  } cases[] = {{1, 1, true},      {3, 4, true},     {2, 2.5f, true}, {0.99f, 1, false},
               {3.01f, 4, false}, {1, 4.5f, false}, {8, 7, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(maps()->is_in_attack_city_area(c.x, c.z), c.inside) << c.x << "," << c.z;
  }
}

TEST_F(MapQueries, ZOrdersDrawLowerPositionsInFront) {
  EXPECT_EQ(maps()->getZOrderAtPoint(engine::Vec2(0, 100)), 256 - 100);
  EXPECT_EQ(maps()->getZOrderAtPoint(engine::Vec2(0, 10)), 246);
  EXPECT_EQ(maps()->getMaxZOrderAtPoint(engine::Vec2(5, 5)), 257);
  EXPECT_EQ(maps()->getMinZOrderAtPoint(engine::Vec2(5, 5)), 0);
}

// The draw is the process generator's, so a fixed seed fixes the tile.
TEST_F(MapQueries, RandomWalkableTilesFollowTheSeed) {
  const ZMPAreaZone* zone = maps()->getMap()->getZone();
  ASSERT_NE(zone, nullptr);
  const std::vector<int>& walkable = zone->_vecWalkable;
  for (uint32_t seed : {1u, 77u, 4096u}) {
    engine::Random::seed(seed);
    const int draw = engine::Random::rand();
    engine::Random::seed(seed);
    const CCMapPoint tile = maps()->randTitleMapPoint();
    EXPECT_EQ(tile,
              maps()->getMap()->XYForID(walkable[static_cast<size_t>(draw) % walkable.size()]));
    EXPECT_FALSE(maps()->getMap()->isBlock(tile));
    engine::Random::seed(seed);
    EXPECT_EQ(maps()->randMapPoint(), maps()->getMapForTitle(tile));
  }
}

// Up, down, right, left of the blocked tile, in the map's own frame (y up);
// the answer is the lower-left corner of the first free one.
TEST_F(MapQueries, FreePointNextToABlockedOneInTheMapsFrame) {
  const engine::Vec2 blocked = inTile(5, 5);
  const struct {
    std::vector<CCMapPoint> taken;
    engine::Vec2 expected;
  } cases[] = {
      {{}, {5 * 48, 6 * 32}},
      {{{5, 6}}, {5 * 48, 4 * 32}},
      {{{5, 6}, {5, 4}}, {6 * 48, 5 * 32}},
      {{{5, 6}, {5, 4}, {6, 5}}, {4 * 48, 5 * 32}},
      {{{5, 6}, {5, 4}, {6, 5}, {4, 5}}, blocked},
  };
  uint32_t id = 70;
  for (const auto& c : cases) {
    m_roles.roles.clear();
    m_standing.clear();
    for (const CCMapPoint& tile : c.taken) standing(id++, CT_MONSTER, tile);
    EXPECT_EQ(maps()->findNoBlockPoint(blocked), c.expected) << c.taken.size();
  }
  android::LogCapture log;
  maps()->findNoBlockPoint(inTile(7, 4));
  EXPECT_TRUE(log.contains("findNoBlockPoint of a free point")) << "asserts, then searches";
}

// A node of another origin: y is counted down from the top of the map, and
// nothing it holds counts as free.
TEST_F(MapQueries, ConversionsOnAMapCountedFromTheTop) {
  CCTMXTiledMapFast* real = maps()->getMap();
  auto* topDown = new TopDownMap();
  ASSERT_TRUE(topDown->initWithZMPFile(real->getXMLName().c_str()));
  MapManagerTestAccess::setMap(maps(), topDown);
  EXPECT_EQ(maps()->getTitleForMap(engine::Vec2(100, 50)), CCMapPoint(2, 6));
  EXPECT_EQ(maps()->getTitleForMap(engine::Vec2(-20, 300)), CCMapPoint(0, -1));
  EXPECT_EQ(maps()->getPostionForGird(engine::Vec2(2, 1)), engine::Vec2(96, 224));
  EXPECT_FALSE(maps()->isAlpha(inTile(2, 3)));
  EXPECT_TRUE(maps()->isBlock(7, 4, false)) << "not read from the databases";
  // The free point's tries follow the same frame.
  EXPECT_EQ(maps()->findNoBlockPoint(engine::Vec2(100, 50)), engine::Vec2(100, 50));
  MapManagerTestAccess::setMap(maps(), real);
  topDown->release();
}

// Exact arithmetic: does the segment from (0, 0) to (x, y) meet the closed
// square of side 1 round (a, b)? Parameters t = p / q along the segment.
bool segmentMeetsSquare(int x, int y, int a, int b) {
  // Times are kept as fractions n / (2 d) with d the axis' extent.
  long long lowN = 0, lowD = 1, highN = 1, highD = 1;
  auto clip = [&](int extent, int centre) {
    if (extent == 0) return 2 * std::abs(centre) <= 1;
    long long n1 = 2LL * centre - 1, n2 = 2LL * centre + 1, d = 2LL * extent;
    if (d < 0) {
      n1 = -n1;
      n2 = -n2;
      d = -d;
      std::swap(n1, n2);
    }
    // low = max(low, n1 / d); high = min(high, n2 / d)
    if (n1 * lowD > lowN * d) {
      lowN = n1;
      lowD = d;
    }
    if (n2 * highD < highN * d) {
      highN = n2;
      highD = d;
    }
    return true;
  };
  if (!clip(x, a) || !clip(y, b)) return false;
  return lowN * highD <= highN * lowD;
}

std::vector<CCMapPoint> bruteForceCrossing(int i, int j) {
  std::vector<CCMapPoint> tiles;
  const int si = i < 1 ? -1 : 1;
  const int sj = j < 1 ? -1 : 1;
  if (i == 0 || j == 0 || std::abs(i) == std::abs(j)) {
    const int n = std::max(std::abs(i), std::abs(j));
    for (int k = 1; k < n; ++k) {
      tiles.emplace_back(i == 0 ? 0 : k * si, j == 0 ? 0 : k * sj);
    }
    return tiles;
  }
  for (int a = 0; a != i + si; a += si) {
    for (int b = 0; b != j + sj; b += sj) {
      if ((a == 0 && b == 0) || (a == i && b == j)) continue;
      if (segmentMeetsSquare(i, j, a, b)) tiles.emplace_back(a, b);
    }
  }
  return tiles;
}

TEST_F(MapQueries, CrossedTilesForEveryOffsetAgainstABruteForceTest) {
  std::vector<CCMapPoint> tiles;
  for (int i = -29; i <= 29; ++i) {
    for (int j = -29; j <= 29; ++j) {
      if (i == 0 && j == 0) {
        EXPECT_FALSE(maps()->GetGridCrossPoints(3, 3, 3, 3, tiles));
        continue;
      }
      ASSERT_TRUE(maps()->GetGridCrossPoints(0, 0, i, j, tiles)) << i << "," << j;
      ASSERT_EQ(tiles, bruteForceCrossing(i, j)) << i << "," << j;
    }
  }
  ASSERT_TRUE(maps()->GetGridCrossPoints(10, 20, 13, 21, tiles));
  EXPECT_EQ(tiles, (std::vector<CCMapPoint>{{11, 20}, {11, 21}, {12, 20}, {12, 21}}))
      << "shifted to the start; corners touched count";
  EXPECT_FALSE(maps()->GetGridCrossPoints(0, 0, 30, 0, tiles));
  EXPECT_FALSE(maps()->GetGridCrossPoints(0, 0, 0, -30, tiles));
  EXPECT_FALSE(maps()->GetGridCrossPoints(5, 5, 5 + 30, 6, tiles));
}

TEST(MapQueriesGeometry, SegmentsCrossOrTouch) {
  using engine::Vec2;
  EXPECT_TRUE(MapManager::lineCross(Vec2(0, 0), Vec2(4, 4), Vec2(0, 4), Vec2(4, 0)));
  EXPECT_TRUE(MapManager::lineCross(Vec2(0, 0), Vec2(4, 4), Vec2(4, 4), Vec2(6, 0))) << "touch";
  EXPECT_FALSE(MapManager::lineCross(Vec2(0, 0), Vec2(4, 4), Vec2(5, 0), Vec2(6, 1)));
  std::vector<CCMapPoint> tiles;
  MapManager::CalAngleGridCross(2, 1, tiles);
  EXPECT_EQ(tiles, (std::vector<CCMapPoint>{{1, 0}, {1, 1}}));
}

}  // namespace
