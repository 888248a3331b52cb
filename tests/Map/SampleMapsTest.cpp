// The maps of the sample resource tree (the build's "sample" folder) as the
// game opens them: its Mapinfo, object and terrain tables read by the map
// manager, the maps opened by id, the portal of the field and the path
// searches the host's walk needs, round the field's wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "MapWorldFixture.h"

namespace {

const std::string kTree = std::string(build_settings::kBinaryDir) + "/sample";

class SampleMaps : public MapWorldTest {
 protected:
  static void SetUpTestSuite() { startCryptoFirst(); }

  void SetUp() override {
    MapWorldTest::SetUp();
    // Copies: the opening writes beside the terrains' file.
    ASSERT_TRUE(std::filesystem::exists(kTree + "/resources/DB/Mapinfo.db")) << kTree;
    for (const char* table : {"Mapinfo", "mapXML"}) {
      std::filesystem::copy_file(kTree + "/resources/DB/" + table + ".db",
                                 m_data.file(std::string("DB/") + table + ".db"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::copy_file(kTree + "/writable/DB/mapBaseXML.db",
                               m_writable.file("DB/mapBaseXML.db"),
                               std::filesystem::copy_options::overwrite_existing);
    readTables();
  }

  static std::vector<CCMapPoint> search(const CCMapPoint& from, const CCMapPoint& to) {
    MapManager::stuFinderAStar* done = nullptr;
    EXPECT_TRUE(tickUntil([&] { return (done = maps()->findPathThread(from, to, false)); }));
    if (!done) return {};
    return std::vector<CCMapPoint>(done->_mapFinder.begin(), done->_mapFinder.end());
  }

  // Each step to a neighbouring tile that is free.
  static void expectWalkable(const std::vector<CCMapPoint>& path) {
    CCTMXTiledMapFast* map = maps()->getMap();
    for (size_t i = 0; i < path.size(); ++i) {
      EXPECT_FALSE(map->isBlock(path[i])) << path[i]._X << "," << path[i]._Y;
      if (i == 0) continue;
      EXPECT_LE(std::abs(path[i]._X - path[i - 1]._X), 1);
      EXPECT_LE(std::abs(path[i]._Y - path[i - 1]._Y), 1);
    }
  }
};

TEST_F(SampleMaps, BothMapsOpenByIdWithTheirSizes) {
  const struct {
    unsigned id;
    const char* name;
    int width, height;
  } cases[] = {{10, "sample_field", 40, 30}, {11, "sample_lake", 30, 20}};
  for (const auto& c : cases) {
    m_player.standAt(engine::Vec2(264, 176), CCMapPoint(5, 5));
    ASSERT_TRUE(openById(c.id)) << c.id;
    CCTMXTiledMapFast* map = maps()->getMap();
    EXPECT_EQ(map->getMapName(), c.name);
    EXPECT_EQ(map->getMapTMXSize(), CCMapPoint(c.width, c.height)) << c.name;
    EXPECT_EQ(map->getTileSize(), engine::Size(48, 32)) << c.name;
    EXPECT_EQ(maps()->getCurMapId(), c.id);
    maps()->closeMap(false);
  }
}

TEST_F(SampleMaps, TheFieldsPortalAndWall) {
  m_player.standAt(engine::Vec2(264, 176), CCMapPoint(5, 5));
  ASSERT_TRUE(openById(10));
  const auto& triggers = maps()->getTriggerMap();
  ASSERT_EQ(triggers.size(), 1u);
  const MapManager::Trigger& portal = triggers.begin()->second;
  EXPECT_EQ(portal.mapName, 11);
  auto centre = [](int x, int y) { return engine::Vec2(48.0f * x + 24, 32.0f * y + 16); };
  EXPECT_EQ(maps()->CheckTriggerID(centre(34, 6)), static_cast<unsigned>(triggers.begin()->first));
  for (const auto& [x, y] : {std::pair{33, 6}, {35, 6}, {34, 5}, {34, 7}, {5, 5}}) {
    EXPECT_EQ(maps()->CheckTriggerID(centre(x, y)), 0u) << x << "," << y;
  }
  CCTMXTiledMapFast* map = maps()->getMap();
  for (int y = 0; y < 30; ++y) {
    EXPECT_EQ(map->isBlock(CCMapPoint(20, y)), y <= 24) << "the wall at y " << y;
    EXPECT_FALSE(map->isBlock(CCMapPoint(19, y)));
  }
}

// The host's walk: the entry tile to the "walk" step's tile, then over the
// wall's north end to the portal.
TEST_F(SampleMaps, TheWalkToThePortalGoesRoundTheWall) {
  m_player.standAt(engine::Vec2(264, 176), CCMapPoint(5, 5));
  ASSERT_TRUE(openById(10));
  const std::vector<CCMapPoint> walk = search(CCMapPoint(5, 5), CCMapPoint(12, 5));
  ASSERT_FALSE(walk.empty());
  EXPECT_EQ(walk.front(), CCMapPoint(5, 5));
  EXPECT_EQ(walk.back(), CCMapPoint(12, 5));
  expectWalkable(walk);

  const std::vector<CCMapPoint> toPortal = search(CCMapPoint(12, 5), CCMapPoint(34, 6));
  ASSERT_FALSE(toPortal.empty());
  EXPECT_EQ(toPortal.front(), CCMapPoint(12, 5));
  EXPECT_EQ(toPortal.back(), CCMapPoint(34, 6));
  expectWalkable(toPortal);
  auto crossing = std::find_if(toPortal.begin(), toPortal.end(),
                               [](const CCMapPoint& tile) { return tile._X == 20; });
  ASSERT_NE(crossing, toPortal.end());
  EXPECT_GE(crossing->_Y, 25) << "over the wall's north end";
}

}  // namespace
