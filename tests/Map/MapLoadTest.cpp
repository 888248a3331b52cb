// Map nodes loaded on the real decode threads from table files the data
// builder made: objects and their views, the terrain's grid, sound areas
// and effects, the finders (the tile graph registered with its blocks),
// terrains shared by maps and loaded by two at once, damaged and partial
// blobs, every listed failure, the cache folder's MD5 check and the map copy
// names that must not leave it, and the coordinate conversions.
#include <gtest/gtest.h>
#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "AI/AStarPathFinder.h"
#include "Base/ClientCfg.h"
#include "Map/MapTileInfoMgr.h"
#include "Map/MapTileSearchPathMgr.h"
#include "Map/MapXMLArea.h"
#include "Map/MiniMapSource.h"
#include "MapFixture.h"
#include "Utils/CUtils.h"
#include "platform/android/Log.h"
#include "support/LoaderThreads.h"

namespace {

using plist::Object;

// A zlib blob of the bytes as zlib itself packs them: u32 length, stream.
std::string zipBlob(const std::string& bytes) {
  // compressBound gives the worst-case size, so the buffer surely has room behind the four length
  // bytes. The same variable goes to compress as the room available and comes back as the bytes
  // written.
  uLongf packed = compressBound(bytes.size());
  std::string out(4 + packed, '\0');
  const uint32_t length = static_cast<uint32_t>(bytes.size());
  // The length in front is that of the unpacked bytes, not of the stream, in the machine's own
  // byte order.
  std::memcpy(out.data(), &length, 4);
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data() + 4), &packed,
                     reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
            Z_OK);
  // Cuts the tail the worst-case size left over, so the blob ends with its stream.
  out.resize(4 + packed);
  return out;
}

// Packs the values as raw four-byte integers in the machine's byte order, with no separators. A
// record is just a run of them: {2, 2, 3, 3} makes 16 bytes, two tile records of x and y.
std::string int32s(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values) out.append(reinterpret_cast<const char*>(&v), 4);
  return out;
}

// Wraps the named lists as the root dictionary of a whole plist text, the form the tests store as
// a map's data.plist.
std::string objectsPlist(const plist::Entries& lists) {
  return plist::document(plist::dict(lists));
}

class MapLoadTest : public MapTest {
 protected:
  // One map on one terrain of a 6 x 4 grid of 48 x 32 tiles.
  void oneMap(const std::string& map, const std::string& copy,
              const std::map<std::string, std::string>& terrainFiles,
              const std::string& objects = "") {
    // The three tables are written before readTables, so that it finds them complete. An empty
    // objects text still gives the map its row, only with no file in it.
    writeMapInfo({{map, copy}});
    writeObjects({{map, "",
                   objects.empty() ? std::map<std::string, std::string>{}
                                   : std::map<std::string, std::string>{{"data.plist", objects}}}});
    writeTerrains({{copy, mapsource::baseCells(48, 32, "md5-" + copy), terrainFiles}});
    readTables();
  }
};

// Rows are written top down, so the last text row is y = 0. The digits can combine properties: 2
// is alpha, 4 is flying, and the 3 at (5, 0) answers as blocked and as alpha. A '0' counts as open
// like a dot.
const char* kGrid =
    "..0..#\n"   // y = 3
    ".#2#..\n"   // y = 2: alpha at (2,2)
    "..4...\n"   // y = 1: flying at (2,1)
    "#....3\n";  // y = 0: block (0,0); block + alpha (5,0)

TEST_F(MapLoadTest, ReadsObjectsAndTerrain) {
  const std::string map = named("m");
  const std::string copy = named("t");
  // One area for each kind that has a view of its own, a second one of kind 2 with the hide flag
  // set, and a kind 7 that belongs to no view but carries a target and custom pairs. The free
  // run's corners are given in the wrong order on purpose.
  const std::string objects = objectsPlist(
      {{"sme_tag_area",
        plist::objectList(
            {Object(2, 0, "safe"), Object(2, 1, "hidden safe"), Object(17, 0, "siege"),
             Object(18, 0, "run", "", "{5,9,2,3}"), Object(19, 0, "door"), Object(20, 0, "icon"),
             Object(7, 1, "plain", "target", "{1,1,1,1}", {{"a", "1"}, {"b", "two"}})})},
       {"sme_tag_trigger", plist::objectList({Object(0, 0, "gate", "m02", "{3,0,4,1}")})},
       {"sme_tag_unit", plist::objectList({Object(3, 0, "unit")})},
       {"sme_tag_waypoing", plist::objectList({Object(4, 0, "w1"), Object(4, 0, "w2")})}});
  oneMap(map, copy,
         {{"grid.txt", kGrid},
          {"data.plist", plist::base(3, "{120,80}", "0.25", "{512,256}")},
          {"sme_tag_area_sound.csv", "x1,y1,x2,y2,id\n0,0,1,1,11\n1,1,5,3,12\n"},
          {"effectFront.csv", "llname,x,y\n200100010001035,96,64\n"},
          {"effectBack.csv", "llname,x,y\n7,1,2\n8,3,4\n"}},
         objects);
  CCTMXTiledMapFast* node = open(map);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->isLoadOK());

  ASSERT_EQ(node->getAreas().size(), 7u);
  // The views hold pointers to the areas the node owns, so identity is compared, not content. Of
  // the two areas of kind 2 the hidden one is left out.
  EXPECT_EQ(node->getSafetyZones(), (std::vector<ZMPAreaInfo*>{node->getAreas()[0].get()}));
  EXPECT_EQ(node->getAttackCityZones(), (std::vector<ZMPAreaInfo*>{node->getAreas()[2].get()}));
  EXPECT_EQ(node->getFreeRuns(), (std::vector<ZMPAreaInfo*>{node->getAreas()[3].get()}));
  EXPECT_EQ(node->getDoors(), (std::vector<ZMPAreaInfo*>{node->getAreas()[4].get()}));
  // A door counts as a mini-map icon as well, so area 4 stands in two views, here in front of the
  // icon proper.
  EXPECT_EQ(node->getMiniMapIcons(),
            (std::vector<ZMPAreaInfo*>{node->getAreas()[4].get(), node->getAreas()[5].get()}));
  const ZMPAreaInfo& run = *node->getAreas()[3];
  // The text "{5,9,2,3}" is put in order per axis: x and y become the lower corner (2, 3), while w
  // and h hold the opposite corner (5, 9), not a width and a height.
  EXPECT_EQ((std::vector<int>{run.x, run.y, run.w, run.h}), (std::vector<int>{2, 3, 5, 9}));
  // The origin is the lower corner in pixels, 2 * 48 = 96 and 3 * 32 = 96; the size stays zero.
  EXPECT_EQ(run.rcRect, engine::Rect(96, 96, 0, 0));
  // Both corners belong to the run, and x = 6 is one past it. Row 9 lies beyond the four rows of
  // the grid and still counts, so this test does not depend on the grid.
  EXPECT_TRUE(node->isFreeRun(CCMapPoint(2, 3)));
  EXPECT_TRUE(node->isFreeRun(CCMapPoint(5, 9)));
  EXPECT_FALSE(node->isFreeRun(CCMapPoint(6, 9)));
  const ZMPAreaInfo& plain = *node->getAreas()[6];
  EXPECT_TRUE(plain.bHideTP);
  EXPECT_EQ(plain.nKind, 7);
  EXPECT_EQ(plain.TPname, "target");
  EXPECT_EQ(plain._vecCustom,
            (std::unordered_map<std::string, std::string>{{"a", "1"}, {"b", "two"}}));
  ASSERT_NE(node->getTrigger("gate"), nullptr);
  EXPECT_EQ(node->getTrigger("gate")->TPname, "m02");
  // Names are matched whole; a mere beginning finds nothing.
  EXPECT_EQ(node->getTrigger("gat"), nullptr);
  EXPECT_EQ(node->getUnits().size(), 1u);
  EXPECT_EQ(node->getWayPoints().size(), 2u);

  EXPECT_TRUE(node->isBlock(CCMapPoint(0, 0)));
  EXPECT_TRUE(node->isBlock(CCMapPoint(5, 0)));
  // Alpha alone does not block. The tile answers to one property and not the other, which shows
  // that the two are kept apart.
  EXPECT_FALSE(node->isBlock(CCMapPoint(2, 2)));
  EXPECT_TRUE(node->isAlpha(CCMapPoint(2, 2)));
  EXPECT_TRUE(node->isAlpha(CCMapPoint(5, 0)));
  EXPECT_FALSE(node->isAlpha(CCMapPoint(2, 1)));
  EXPECT_TRUE(node->isBlockFlying(CCMapPoint(2, 1)));
  EXPECT_FALSE(node->isBlockFlying(CCMapPoint(2, 2)));
  // Tile (1, 1) lies in both sound areas and answers with the one listed first. (4, 3) is in the
  // second alone, and (0, 3) is in neither, which gives 0.
  EXPECT_EQ(node->getSoundUnit(CCMapPoint(1, 1)), 11u);
  EXPECT_EQ(node->getSoundUnit(CCMapPoint(4, 3)), 12u);
  EXPECT_EQ(node->getSoundUnit(CCMapPoint(0, 3)), 0u);
  EXPECT_EQ(node->getHideMonster(), 3);
  EXPECT_FLOAT_EQ(node->getMiniMapScale(), 0.25f);
  EXPECT_EQ(node->getMapNodeSize(), engine::Size(512, 256));
  EXPECT_EQ(node->getContentSize(), engine::Size(6 * 48, 4 * 32));

  const ZMPAreaZone* zone = node->getZone();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ((std::vector<int>{zone->nMiniMapWidth, zone->nMiniMapHeight}),
            (std::vector<int>{120, 80}));
  // Ids run row by row, y * 6 + x: (0,0) is 0, (5,0) is 5, (1,2) is 13, (3,2) is 15 and (5,3) is
  // 23. The other 19 of the 24 tiles are walkable, those with only alpha or flying included.
  const std::vector<int> blocked = {0, 5, 13, 15, 23};
  EXPECT_EQ(zone->_vecWalkable.size(), 24u - blocked.size());
  for (int id : blocked) {
    EXPECT_EQ(std::count(zone->_vecWalkable.begin(), zone->_vecWalkable.end(), id), 0) << id;
  }
  EXPECT_TRUE(std::is_sorted(zone->_vecWalkable.begin(), zone->_vecWalkable.end()));
  ASSERT_EQ(zone->_vecEffectF.size(), 1u);
  // This id does not fit in 32 bits, so a narrower field anywhere on its way from the text would
  // change it.
  EXPECT_EQ(zone->_vecEffectF[0].llname, 200100010001035);
  EXPECT_EQ(zone->_vecEffectF[0].x, 96);
  EXPECT_EQ(zone->_vecEffectB.size(), 2u);

  // Both finders carry the blocks; the registered tile graph is the zone's.
  ASSERT_NE(node->getMapTileInfoMgr(), nullptr);
  // The graph is registered under the terrain's name, not the map's, which is what lets several
  // maps find the same one.
  EXPECT_EQ(MapTileSearchPathMgr::getInstance()->getMapTileInfo(copy), node->getMapTileInfoMgr());
  // A blocked tile has type 2 in the graph and an open one 0. Tile (2, 2) is alpha and must stay
  // open to path finding.
  EXPECT_EQ(node->getMapTileInfoMgr()->getTileType(1, 2), 2);
  EXPECT_EQ(node->getMapTileInfoMgr()->getTileType(2, 2), 0);
  ASSERT_NE(node->getAStarFinder(), nullptr);
  EXPECT_FALSE(node->getAStarFinder()->isWalkable(MapPoint(3, 2)));
  EXPECT_TRUE(node->getAStarFinder()->isWalkable(MapPoint(4, 2)));
}

TEST_F(MapLoadTest, ShownOnTheMainThreadByTheFirstPosition) {
  const std::string map = named("m");
  oneMap(map, named("t"), {{"grid.txt", kGrid}, {"data.plist", plist::base(0, "{1,1}", "1", "")}});
  CCTMXTiledMapFast* node = create(map);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getLoadStatus(), 0);
  // The second call comes while the first load may still be queued or running; the node must still
  // end as one finished load.
  node->doWork();
  node->doWork();
  ASSERT_TRUE(loaded(node));
  // The load ends at 99, with its data read but not yet in use. Until a position is set on the
  // main thread, the size is zero and tile (1, 0), open in the grid, answers as blocked.
  EXPECT_EQ(node->getLoadStatus(), 99);
  EXPECT_EQ(node->getContentSize(), engine::Size(0, 0));
  EXPECT_TRUE(node->isBlock(CCMapPoint(1, 0))) << "not ready yet";
  // The first position takes the node from 99 to 100; from here on, queries answer from the grid.
  node->setLocalPostion(engine::Vec2(10, 10));
  EXPECT_EQ(node->getLoadStatus(), 100);
  EXPECT_EQ(node->getContentSize(), engine::Size(288, 128));
  EXPECT_FALSE(node->isBlock(CCMapPoint(1, 0)));
  EXPECT_EQ(node->getMapNodeSize(), engine::Size(1024, 1024)) << "no nodesize";
  node->doWork();
  EXPECT_EQ(node->getLoadStatus(), 100) << "never loaded twice";
}

TEST_F(MapLoadTest, OnlyTheFrameAndPairKeysPresentAreWalked) {
  const std::string map = named("m");
  const std::string big = "2147483647";
  // The declared number of pairs is the largest int, so counting up to it would take some two
  // billion steps. Of the pairs, "Custom-3" has no name and "Custom-4" is no dictionary, so both
  // drop out. Two share the name "k", and the one with the higher number wins.
  plist::Entries customs = {
      {"CustomSize", plist::str(big)},
      {"Custom-0", plist::dict({{"name", plist::str("k")}, {"value", plist::str("old")}})},
      {"Custom-9", plist::dict({{"name", plist::str("k")}, {"value", plist::str("new")}})},
      {"Custom-3", plist::dict({{"value", plist::str("no name")}})},
      {"Custom-4", plist::str("not a dictionary")},
      {"type", plist::str("5")}};
  // The areas declare three frames, so frame-0 and frame-2 count and frame-3 is past the end.
  // "frame-01" and "frame--1" are not the plain spelling of an index and are ignored. The triggers
  // declare a huge count with wide gaps, the units a negative one, and the waypoints a count
  // without any frame.
  const std::string objects = objectsPlist(
      {{"sme_tag_area", plist::objectList("3", {{"frame-0", plist::object(Object(1, 0, "a"))},
                                                {"frame-2", plist::object(Object(1, 0, "c"))},
                                                {"frame-3", plist::object(Object(1, 0, "past"))},
                                                {"frame-01", plist::object(Object(1, 0, "x"))},
                                                {"frame--1", plist::object(Object(1, 0, "y"))}})},
       {"sme_tag_trigger", plist::objectList(big, {{"frame-7", plist::object(Object(0, 0, "late"))},
                                                   {"frame-1000000", plist::dict(customs)},
                                                   {"frame-2", plist::str("not an object")}})},
       {"sme_tag_unit", plist::objectList("-4", {{"frame-0", plist::object(Object(1))}})},
       {"sme_tag_waypoing", plist::dict({{"datesize", plist::str("1")}})}});
  oneMap(map, named("t"), {{"grid.txt", kGrid}, {"data.plist", plist::base(0, "", "", "")}},
         objects);
  CCTMXTiledMapFast* node = open(map);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->getAreas().size(), 2u);
  EXPECT_EQ(node->getAreas()[0]->name, "a");
  EXPECT_EQ(node->getAreas()[1]->name, "c");
  // Frames 7 and 1000000 are left, since frame-2 is no dictionary. The gap between them leaves no
  // empty entries.
  ASSERT_EQ(node->getTriggers().size(), 2u);
  EXPECT_EQ(node->getTriggers()[0]->name, "late");
  EXPECT_EQ(node->getTriggers()[1]->nKind, 5);
  EXPECT_EQ(node->getTriggers()[1]->_vecCustom,
            (std::unordered_map<std::string, std::string>{{"k", "new"}}));
  EXPECT_TRUE(node->getUnits().empty());
  EXPECT_TRUE(node->getWayPoints().empty());
}

TEST_F(MapLoadTest, MapsOfOneTerrainShareItsData) {
  const std::string first = named("m1");
  const std::string second = named("m2");
  const std::string copy = named("t");
  // Two maps, one terrain: each map has its own objects, while the grid, the sound areas and the
  // chunk size come from the single terrain row.
  writeMapInfo({{first, copy}, {second, copy}});
  writeObjects(
      {{first,
        "",
        {{"data.plist", objectsPlist({{"sme_tag_area", plist::objectList({Object(2)})}})}}},
       {second,
        "",
        {{"data.plist",
          objectsPlist({{"sme_tag_area", plist::objectList({Object(19), Object(20)})}})}}}});
  writeTerrains({{copy,
                  mapsource::baseCells(48, 32, "m"),
                  {{"grid.txt", kGrid},
                   {"data.plist", plist::base(4, "{1,1}", "1", "{256,256}")},
                   {"sme_tag_area_sound.csv", "x1,y1,x2,y2,id\n0,0,5,3,9\n"}}}});
  readTables();
  CCTMXTiledMapFast* a = open(first);
  CCTMXTiledMapFast* b = open(second);
  ASSERT_TRUE(a && b && a->isLoadOK() && b->isLoadOK());
  // Pointers are compared, as equal contents would also come from a second copy of the data.
  EXPECT_EQ(a->getZone(), b->getZone());
  EXPECT_EQ(a->getAStarFinder(), b->getAStarFinder());
  EXPECT_EQ(a->getMapTileInfoMgr(), b->getMapTileInfoMgr());
  EXPECT_EQ(a->getAreas().size(), 1u);
  EXPECT_EQ(b->getAreas().size(), 2u);
  EXPECT_TRUE(b->isBlock(CCMapPoint(0, 0)));
  EXPECT_EQ(b->getHideMonster(), 4);
  EXPECT_EQ(b->getMapNodeSize(), engine::Size(256, 256)) << "the terrain's chunk size";
  // Opening the second map must not add the sound area to the shared list again.
  EXPECT_EQ(b->getZone()->_vecUnitSound.size(), 1u);
}

TEST_F(MapLoadTest, TwoMapsOfOneTerrainLoadingAtOnce) {
  const std::string copy = named("t");
  std::vector<std::pair<std::string, std::string>> maps;
  std::vector<mapsource::Row> objects;
  for (const char* map : {"m0", "m1", "m2", "m3", "m4", "m5"}) {
    maps.emplace_back(named(map), copy);
    objects.push_back({maps.back().first, "", {}});
  }
  writeMapInfo(maps);
  writeObjects(objects);
  writeTerrains({{copy,
                  mapsource::baseCells(48, 32, "m"),
                  {{"grid.txt", kGrid},
                   {"data.plist", plist::base(0, "{1,1}", "1", "")},
                   {"sme_tag_area_sound.csv", "x1,y1,x2,y2,id\n0,0,5,3,9\n"},
                   {"effectBack.csv", "llname,x,y\n7,1,2\n"}}}});
  readTables();
  std::vector<CCTMXTiledMapFast*> nodes;
  for (const auto& map : maps) {
    nodes.push_back(create(map.first));
    ASSERT_NE(nodes.back(), nullptr);
  }
  // All six loads are queued before any is waited for, so that several decode threads can reach
  // the same terrain together. Waiting inside this loop would load them one after another and test
  // nothing of that.
  for (CCTMXTiledMapFast* node : nodes) node->doWork();
  for (CCTMXTiledMapFast* node : nodes) {
    ASSERT_TRUE(loaded(node));
    node->setLocalPostion(engine::Vec2(0, 0));
    ASSERT_TRUE(node->isLoadOK());
    // Without this check, six nodes that all lack a graph would pass the comparison with the
    // first.
    EXPECT_NE(node->getMapTileInfoMgr(), nullptr);
    EXPECT_EQ(node->getMapTileInfoMgr(), nodes[0]->getMapTileInfoMgr());
    EXPECT_EQ(node->getAStarFinder(), nodes[0]->getAStarFinder());
    EXPECT_TRUE(node->isBlock(CCMapPoint(0, 0)));
    EXPECT_FALSE(node->isBlock(CCMapPoint(1, 0)));
  }
  const ZMPAreaZone* zone = nodes[0]->getZone();
  EXPECT_EQ(zone->_vecUnitSound.size(), 1u) << "read once";
  EXPECT_EQ(zone->_vecEffectB.size(), 1u);
  // 24 tiles less the 5 blocked ones, as for a terrain read by one map alone.
  EXPECT_EQ(zone->_vecWalkable.size(), 19u);
}

TEST_F(MapLoadTest, OffGridAndPartialRecordsAreDropped) {
  const std::string map = named("m");
  // Each file mixes whole, usable records with ones to drop. An alpha tile takes 8 bytes, so 19
  // bytes hold two. A sound area takes five values, so seven hold one. A front effect takes 16
  // bytes, so 31 hold one.
  oneMap(map, named("t"),
         {{"data.plist", plist::base(0, "", "", "")},
          {"grid.txt", "......\n......\n......\n......\n"},
          {"sme_Block.csv", "x,y\n-1,0\n6,0\n0,4\n0,-1\n2147483647,2147483647\n1,1\n"},
          // Two whole tile records and three bytes of a third.
          {"sme_Alpha.raw", zipBlob(int32s({2, 2, 3, 3}) + std::string("\x01\x02\x03", 3))},
          // One whole sound area and part of another.
          {"sme_tag_area_sound.raw", zipBlob(int32s({0, 0, 5, 3, 40, 1, 1}))},
          {"effectFront.raw", zipBlob(std::string(16 + 15, '\x01'))}});
  CCTMXTiledMapFast* node = open(map);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->isLoadOK());
  const ZMPAreaZone* zone = node->getZone();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Every tile is checked, not just (1, 1), because an off-grid record could land elsewhere:
      // with ids of y * 6 + x, an unchecked (6, 0) would be id 6 and block (0, 1).
      EXPECT_EQ(node->isBlock(CCMapPoint(x, y)), x == 1 && y == 1) << x << "," << y;
      // Of the alpha records (2, 2) and (3, 3) are whole; the three odd bytes after them must not
      // mark a tile.
      EXPECT_EQ(node->isAlpha(CCMapPoint(x, y)), x == y && x >= 2) << x << "," << y;
    }
  }
  ASSERT_EQ(zone->_vecUnitSound.size(), 1u);
  EXPECT_EQ(zone->_vecUnitSound[0].id, 40);
  EXPECT_EQ(zone->_vecEffectF.size(), 1u);
}

TEST_F(MapLoadTest, DamagedBlobsCountAsEmpty) {
  const std::string map = named("m");
  // Announces one byte more than the unzip limit, with a single byte behind it. The announced
  // length alone must be enough to turn it down.
  const std::string tooLong = int32s({static_cast<int32_t>(CUtils::kMaxUnzipSize + 1)}) + "x";
  // Five kinds of damage: a length followed by bytes that are no zlib stream, an empty file, one
  // too short for its length field, one announcing too much, and a valid stream of nothing. None
  // of them may fail the load.
  oneMap(map, named("t"),
         {{"grid.txt", "......\n......\n......\n......\n"},
          {"data.plist", plist::base(0, "", "", "")},
          {"sme_Block.raw", std::string("\x08\x00\x00\x00not zlib", 12)},
          {"sme_Alpha.raw", ""},
          {"sme_Flying.raw", std::string("\x01\x02", 2)},
          {"sme_tag_area_sound.raw", tooLong},
          {"effectFront.raw", zipBlob("")}});
  CCTMXTiledMapFast* node = open(map);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->isLoadOK());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_FALSE(node->isBlock(CCMapPoint(x, y)) || node->isAlpha(CCMapPoint(x, y)) ||
                   node->isBlockFlying(CCMapPoint(x, y)));
    }
  }
  EXPECT_TRUE(node->getZone()->_vecUnitSound.empty());
  EXPECT_TRUE(node->getZone()->_vecEffectF.empty());
  // With no usable block record, all 6 * 4 tiles are walkable.
  EXPECT_EQ(node->getZone()->_vecWalkable.size(), 24u);
}

// A load without data: the terrain is read (for this map and every later
// one of it) and has no grid, so every tile answers as off the grid.
void expectNoGrid(CCTMXTiledMapFast* node) {
  EXPECT_TRUE(node->isLoadOK());
  EXPECT_FALSE(node->getZone()->hasGrid());
  EXPECT_TRUE(node->isBlock(CCMapPoint(1, 1)));
  EXPECT_FALSE(node->isAlpha(CCMapPoint(1, 1)));
  EXPECT_FALSE(node->isBlockFlying(CCMapPoint(1, 1)));
  EXPECT_TRUE(node->getZone()->_vecUnitSound.empty());
  // The node still has a graph object of its own, so callers get no null here, but the lookup by
  // terrain name finds none.
  EXPECT_NE(node->getMapTileInfoMgr(), nullptr);
  EXPECT_EQ(MapTileSearchPathMgr::getInstance()->getMapTileInfo(node->getMapCopy()), nullptr)
      << "a graph without tiles is not registered";
}

TEST_F(MapLoadTest, LoadsWithoutDataLeaveLessData) {
  const std::string objects = objectsPlist({{"sme_tag_area", plist::objectList({Object(2)})}});
  const std::string grid = "..\n..\n";
  // The first two names lack usable objects on a good terrain: one has no row, the other a plist
  // that breaks off. The other three lack usable base data: on a terrain without data.plist, or on
  // one whose data is no plist.
  const std::string noObjects = named("noobjects"), badObjects = named("badobjects");
  const std::string noBase = named("nobase"), badBase = named("badbase"), later = named("later");
  writeMapInfo({{noObjects, named("t1")},
                {badObjects, named("t1")},
                {noBase, named("t2")},
                {later, named("t2")},
                {badBase, named("t3")}});
  writeObjects({{badObjects, "", {{"data.raw", zipBlob("<plist><dict>")}}},
                {noBase, "", {{"data.plist", objects}}}});
  writeTerrains({{named("t1"),
                  mapsource::baseCells(48, 32, "a"),
                  {{"grid.txt", grid}, {"data.plist", plist::base(0, "", "", "")}}},
                 {named("t2"),
                  mapsource::baseCells(48, 32, "b"),
                  {{"grid.txt", grid}, {"sme_tag_area_sound.csv", "x1,y1,x2,y2,id\n0,0,1,1,5\n"}}},
                 {named("t3"),
                  mapsource::baseCells(48, 32, "c"),
                  {{"grid.txt", grid}, {"data.raw", zipBlob("not a plist")}}}});
  readTables();
  // Missing or damaged objects cost the map its areas and nothing else; the terrain's grid is
  // there as usual.
  for (const std::string& map : {noObjects, badObjects}) {
    CCTMXTiledMapFast* node = open(map);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isLoadOK()) << map;
    EXPECT_TRUE(node->getAreas().empty()) << map;
    EXPECT_TRUE(node->getZone()->hasGrid()) << map;
  }
  // The order matters: the first map reads the terrain they share, and the next must get the same
  // gridless answer from it. Both terrains have a grid.txt, which does not count without readable
  // base data.
  for (const std::string& map : {noBase, later, badBase}) {
    CCTMXTiledMapFast* node = open(map);
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(map);
    expectNoGrid(node);
    EXPECT_EQ(node->getAreas().size(), map == noBase ? 1u : 0u) << "objects are still read";
  }
}

TEST_F(MapLoadTest, MissingRowsAreLoggedOnce) {
  const std::string noRow = named("norow"), noBase = named("nobase");
  writeMapInfo({{noBase, named("t")}});
  writeObjects({});
  writeTerrains({});
  readTables();
  android::LogCapture log;
  // Without a row for the map itself no node is made at all, and the caller gets null.
  EXPECT_EQ(create(noRow), nullptr);
  EXPECT_EQ(log.count("mapBaseXML.db error mapname[" + noRow + "]"), 1u);
  // A missing terrain row is noticed and logged here already, yet the node is made; it is the load
  // that then ends in -1.
  CCTMXTiledMapFast* node = create(noBase);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(log.count("mapBaseXML.db error unordered_map[" + named("t") + "]"), 1u);
  node->doWork();
  ASSERT_TRUE(loaded(node));
  EXPECT_EQ(node->getLoadStatus(), -1);
  // A position moves a node from 99 to 100 but does not lift a failed one out of -1.
  node->setLocalPostion(engine::Vec2(0, 0));
  EXPECT_EQ(node->getLoadStatus(), -1);
  EXPECT_EQ(node->getZone(), nullptr);
  EXPECT_TRUE(node->isBlock(CCMapPoint(0, 0)));
  EXPECT_FALSE(node->isAlpha(CCMapPoint(0, 0)));
  // Still the two lines from creating the nodes: neither the load nor the queries after it have
  // logged the missing row again.
  EXPECT_EQ(log.count("mapBaseXML.db error"), 2u);
}

TEST_F(MapLoadTest, UnusableBaseRowsCountAsMissing) {
  ClientCfg* settings = ClientCfg::getInstance();
  // The tile cap lives in settings the whole process shares, so the old value is kept here and put
  // back at the end.
  const int oldCap =
      settings->getInt(CCTMXTiledMapFast::kMaxMapTilesSection, CCTMXTiledMapFast::kMaxMapTilesKey,
                       CCTMXTiledMapFast::kDefaultMaxMapTiles);
  settings->setInt(CCTMXTiledMapFast::kMaxMapTilesSection, CCTMXTiledMapFast::kMaxMapTilesKey, 100);
  // With the cap at 100, 11 * 10 = 110 tiles are too many and 10 * 10 just fit. The 65536 * 65536
  // tiles come to 2^32, which is 0 in 32 bits and would slip under the cap if the product were not
  // taken wider. A zero or negative size on either axis is refused as well.
  const struct {
    const char* name;
    int width, height, tileWidth, tileHeight;
    bool usable;
  } cases[] = {{"w0", 0, 5, 48, 32, false},     {"h0", 5, 0, 48, 32, false},
               {"tw0", 5, 5, 0, 32, false},     {"th0", 5, 5, 48, -1, false},
               {"over", 11, 10, 48, 32, false}, {"huge", 65536, 65536, 1, 1, false},
               {"at cap", 10, 10, 48, 32, true}};
  std::vector<std::pair<std::string, std::string>> maps;
  std::vector<mapsource::Row> terrains;
  for (const auto& c : cases) {
    maps.emplace_back(named(std::string("m ") + c.name), named(std::string("t ") + c.name));
    terrains.push_back({maps.back().second,
                        std::to_string(c.width) + "," + std::to_string(c.height) + "," +
                            std::to_string(c.tileWidth) + "," + std::to_string(c.tileHeight) +
                            ",1,md",
                        {{"data.plist", plist::base(0, "", "", "")}}});
  }
  writeMapInfo(maps);
  writeObjects({});
  writeTerrains(terrains);
  readTables();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new capture for each map, so that the count below belongs to this map alone.
    android::LogCapture log;
    CCTMXTiledMapFast* node = open(maps[i].first);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->isLoadOK(), cases[i].usable) << cases[i].name;
    EXPECT_EQ(log.count("mapBaseXML.db error unordered_map["), cases[i].usable ? 0u : 1u)
        << cases[i].name;
  }
  settings->setInt(CCTMXTiledMapFast::kMaxMapTilesSection, CCTMXTiledMapFast::kMaxMapTilesKey,
                   oldCap);
}

TEST_F(MapLoadTest, MapCopyNamesMustBePlain) {
  // One character longer than the longest name allowed, so it fails by its length only.
  const std::string longName(CCTMXTiledMapFast::kMaxMapCopyName + 1, 'n');
  const std::string names[] = {"..", "a/b", ".", "a\\b", longName};
  std::vector<std::pair<std::string, std::string>> maps;
  std::vector<mapsource::Row> terrains;
  for (size_t i = 0; i < std::size(names); ++i) {
    maps.emplace_back(named(std::to_string(i)), names[i]);
    terrains.push_back({names[i], mapsource::baseCells(48, 32, "md", 4, 4), {}});
  }
  writeMapInfo(maps);
  writeObjects({});
  writeTerrains(terrains);
  readTables();
  // These files lie where the names would lead if used as folders below "map": ".." reaches the
  // folder above it, and "a/b" a folder inside another. Emptying such a folder would delete them.
  const std::string beside = m_writable.write("keep.txt", "kept");
  const std::string inMap = m_writable.write("map/a/keep.map", "kept");
  const std::string inCopy = m_writable.write("map/a/b/0_0.map", "kept");
  for (size_t i = 0; i < std::size(names); ++i) {
    android::LogCapture log;
    CCTMXTiledMapFast* node = open(maps[i].first);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLoadStatus(), -1) << names[i];
    EXPECT_EQ(log.count("mapBaseXML.db error unordered_map["), 1u) << names[i];
  }
  for (const std::string& file : {beside, inMap, inCopy}) EXPECT_EQ(readFile(file), "kept");
  // No stamp file may appear either: ".." would put it beside "map", "a/b" into map/a/b, and "."
  // into "map" itself.
  EXPECT_FALSE(std::filesystem::exists(m_writable.file("map.data")));
  EXPECT_FALSE(std::filesystem::exists(m_writable.file("map/a/b/map.data")));
  EXPECT_FALSE(std::filesystem::exists(m_writable.file("map/map.data")));
}

TEST_F(MapLoadTest, CacheFolderKeptOrEmptiedByItsMD5) {
  const std::string same = named("same"), changed = named("changed"), fresh = named("fresh");
  writeMapInfo({{same, same}, {changed, changed}, {fresh, fresh}});
  writeObjects({});
  std::vector<mapsource::Row> terrains;
  for (const std::string& copy : {same, changed, fresh}) {
    terrains.push_back({copy,
                        mapsource::baseCells(48, 32, "md5-" + copy, 2, 2),
                        {{"data.plist", plist::base(0, "", "", "")}}});
  }
  writeTerrains(terrains);
  readTables();
  // A stamp equal to the terrain's MD5 text keeps the folder, and a different one empties it. The
  // third terrain has no folder yet.
  m_writable.write("map/" + same + "/map.data", "md5-" + same);
  m_writable.write("map/" + same + "/0_0.map", "chunk");
  m_writable.write("map/" + changed + "/map.data", "md5-old");
  m_writable.write("map/" + changed + "/0_0.map", "chunk");
  m_writable.write("map/" + changed + "/sub/x", "x");
  m_writable.write("map/beside.txt", "kept");
  // Loaded, not shown: no chunk is read.
  for (const std::string& map : {same, changed, fresh}) {
    CCTMXTiledMapFast* node = create(map);
    ASSERT_NE(node, nullptr);
    node->doWork();
    ASSERT_TRUE(loaded(node));
  }
  EXPECT_EQ(readFile(m_writable.file("map/" + same + "/0_0.map")), "chunk");
  EXPECT_EQ(readFile(m_writable.file("map/" + same + "/map.data")), "md5-" + same);
  // The old chunk and the subfolder are both gone, and the stamp now holds the new text, so that
  // the next load finds a match and keeps what was cached since.
  EXPECT_FALSE(std::filesystem::exists(m_writable.file("map/" + changed + "/0_0.map")));
  EXPECT_FALSE(std::filesystem::exists(m_writable.file("map/" + changed + "/sub")));
  EXPECT_EQ(readFile(m_writable.file("map/" + changed + "/map.data")), "md5-" + changed);
  EXPECT_EQ(readFile(m_writable.file("map/" + fresh + "/map.data")), "md5-" + fresh);
  // Emptying stays inside the one terrain's folder; a file next to it is left alone.
  EXPECT_EQ(readFile(m_writable.file("map/beside.txt")), "kept");
}

TEST_F(MapLoadTest, ChunkSizeOfTheTerrain) {
  // Both numbers must be given and positive, or the default replaces the pair: "{0,512}" gives
  // 1024 x 1024, not 1024 x 512.
  const struct {
    const char* name;
    const char* nodeSize;
    engine::Size expected;
  } cases[] = {{"zero", "{0,512}", {1024, 1024}},
               {"negative", "{-5,-5}", {1024, 1024}},
               {"half", "{512}", {1024, 1024}},
               {"given", "{512,256}", {512, 256}}};
  std::vector<std::pair<std::string, std::string>> maps;
  std::vector<mapsource::Row> terrains;
  for (const auto& c : cases) {
    maps.emplace_back(named(std::string("m ") + c.name), named(std::string("t ") + c.name));
    // A second map on the same terrain, opened right after the first, takes the chunk size from
    // data already read.
    maps.emplace_back(named(std::string("later ") + c.name), named(std::string("t ") + c.name));
    terrains.push_back({named(std::string("t ") + c.name),
                        mapsource::baseCells(48, 32, "md", 2, 2),
                        {{"data.plist", plist::base(0, "{1,1}", "1", c.nodeSize)}}});
  }
  writeMapInfo(maps);
  writeObjects({});
  writeTerrains(terrains);
  readTables();
  for (size_t i = 0; i < maps.size(); ++i) {
    CCTMXTiledMapFast* node = open(maps[i].first);
    ASSERT_NE(node, nullptr);
    // Each case added two maps in a row, so i / 2 finds it: maps 4 and 5 belong to case 2, "half".
    EXPECT_EQ(node->getMapNodeSize(), cases[i / 2].expected) << maps[i].first;
  }
}

TEST_F(MapLoadTest, Conversions) {
  const std::string map = named("m");
  oneMap(map, named("t"), {{"grid.txt", kGrid}, {"data.plist", plist::base(0, "", "", "")}});
  CCTMXTiledMapFast* node = open(map);
  ASSERT_NE(node, nullptr);
  // With the bias, 47.995 + 0.01 passes 48 and falls in column 1, while 47.98 + 0.01 stays in
  // column 0. Negative points are held at 0 and far ones at (6, 4), one past the last column and
  // row, so they can be told from real tiles.
  const struct {
    engine::Vec2 point;
    CCMapPoint tile;
  } cases[] = {{{47.995f, 31.995f}, {1, 1}},  // the 0.01 bias
               {{47.98f, 31.98f}, {0, 0}},
               {{-5, -100}, {0, 0}},
               {{6 * 48 + 10, 3 * 32 + 5}, {6, 3}},  // past the right edge: just off the grid
               {{1e30f, 1e30f}, {6, 4}},
               {{100, 70}, {2, 2}}};
  for (const auto& c : cases) {
    EXPECT_EQ(node->WorldToMapPoint(c.point), c.tile) << c.point.x << "," << c.point.y;
  }
  // x = 298 falls in column 6, off the grid: such a point blocks but has no alpha.
  EXPECT_TRUE(node->isBlockForWorld(engine::Vec2(6 * 48 + 10, 10)));
  EXPECT_FALSE(node->isAlphaForWorld(engine::Vec2(6 * 48 + 10, 10)));
  EXPECT_TRUE(node->isAlphaForWorld(engine::Vec2(100, 70)));
  // 100 / 48 and 40 / 32 give tile (2, 1), the flying one.
  EXPECT_TRUE(node->isBlockFlyingForWorld(engine::Vec2(100, 40)));
  // 3 * 6 + 2 = 20, and back. The id depends on this map's width.
  EXPECT_EQ(node->IDForXY(CCMapPoint(2, 3)), 20);
  EXPECT_EQ(node->XYForID(20), CCMapPoint(2, 3));
  EXPECT_EQ(node->MapToWorldPoint(CCMapPoint(2, 3), false), engine::Vec2(96, 96));
  // With true the result is the tile's centre, half a tile further on each axis: 96 + 24 and 96 +
  // 16. With false it is the lower left corner.
  EXPECT_EQ(node->MapToWorldPoint(CCMapPoint(2, 3), true), engine::Vec2(120, 112));
  // The point lies in tile (2, 2), whose lower left corner is (2 * 48, 2 * 32).
  EXPECT_EQ(node->NormalPointGirlLB(engine::Vec2(100, 70)), engine::Vec2(96, 64));
  // The argument is a tile given as a vector, not a pixel position; the answer is that tile's
  // centre.
  EXPECT_EQ(node->WorldToPoint(engine::Vec2(2, 3)), engine::Vec2(120, 112));
  CCMapPoint a(5, 1), b(2, 9);
  // Sorts each axis by itself and changes both arguments: x is swapped, 5 and 2, while y is
  // already in order. The result is a lower and an upper corner, not the two points exchanged.
  EXPECT_TRUE(node->NormalMapPointTwo(a, b));
  EXPECT_EQ(a, CCMapPoint(2, 1));
  EXPECT_EQ(b, CCMapPoint(5, 9));
  // 3 * 10000 + 7. Unlike IDForXY this needs no node, as the factor is fixed and not the map's
  // width.
  EXPECT_EQ(CCTMXTiledMapFast::getMapID(3, 7), 30007);
  EXPECT_EQ(CCTMXTiledMapFast::getMapXYForID(30007), CCMapPoint(3, 7));
}

// Counts its own destruction in an int the test owns, which must outlive the node. This shows when
// the last reference goes without touching the node itself.
class CountedMap : public CCTMXTiledMapFast {
 public:
  explicit CountedMap(int* deaths) : m_deaths(deaths) {}
  ~CountedMap() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST_F(MapLoadTest, ANodeLetGoWhileQueuedLivesUntilItsLoadEnds) {
  const std::string map = named("m");
  oneMap(map, named("t"), {{"grid.txt", kGrid}, {"data.plist", plist::base(0, "", "", "")}});
  BusyJob busy[ZrAnimationCache::kDecodeThreads];
  for (BusyJob& job : busy) ZrAnimationCache::getInstance()->addThreadInstance("busy", &job);
  // Waits until the jobs really occupy the decode threads; before that, a free thread could take
  // up the map's load and the release below would prove nothing.
  for (BusyJob& job : busy) job.waitRunning();
  int deaths = 0;
  // Made with new, so the test holds the one reference and its release below is the last from this
  // side.
  auto* node = new CountedMap(&deaths);
  ASSERT_TRUE(node->initWithZMPFile(("Art/Scene/" + map + ".zmp").c_str()));
  node->doWork();
  node->release();
  EXPECT_EQ(deaths, 0) << "the queued load holds it";
  // Frees the threads. The queued load then runs on a node nobody else holds and drops its own
  // reference at the end.
  for (BusyJob& job : busy) job.open();
  EXPECT_TRUE(tickUntil([&] { return deaths == 1; }));
}

class RecordedMiniMaps : public MiniMapSource {
 public:
  // Keeps each request in order, repeats included, so the list shows how often it was asked as
  // well as for what.
  void loadMiniMap(const std::string& mapCopy) override { asked.push_back(mapCopy); }
  std::vector<std::string> asked;
};

TEST_F(MapLoadTest, MiniMapsAreAskedForByTerrain) {
  const std::string map = named("m"), noCopy = named("nocopy");
  writeMapInfo({{map, named("t")}, {noCopy, ""}});
  writeObjects({});
  writeTerrains({});
  readTables();
  CCTMXTiledMapFast* node = create(map);
  CCTMXTiledMapFast* without = create(noCopy);
  ASSERT_TRUE(node && without);
  // No source is set yet, so this request goes nowhere; it must neither fail nor be made up for
  // later.
  node->doMap();
  RecordedMiniMaps miniMaps;
  setMiniMapSource(&miniMaps);
  node->doMap();
  // A map without a terrain name has nothing to ask for, so the source is not called with an empty
  // text.
  without->doMap();
  // The source is a local of this test, so the global pointer is cleared before it goes out of
  // scope.
  setMiniMapSource(nullptr);
  EXPECT_EQ(miniMaps.asked, (std::vector<std::string>{named("t")}));
}

}  // namespace
