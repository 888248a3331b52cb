// Maps as the game opens them: the tables "Mapinfo" and "mapXML" in a data
// folder on the search paths and the base data file "DB/mapBaseXML.db" in
// the writable folder, all made by the data builder (map sources for the
// two map tables) and encrypted with the key setting; the map tables read
// by the map manager; map nodes loaded by the real loader threads.
//
// Terrains are cached once per process, so every name a test uses is
// prefixed with the test's own name.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Base/ClientCfg.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/CZMPNode.h"
#include "Map/MapManager.h"
#include "platform/engine/FileUtils.h"
#include "support/BusyJob.h"
#include "support/Deadline.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/MapSources.h"
#include "support/TableFiles.h"

class MapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(m_data.file("DB"));
    std::filesystem::create_directories(m_writable.file("DB"));
    // The settings store keeps the folder it was first made in; not a
    // test's, which goes before the store's last write at exit.
    ClientCfg::getInstance();
    m_oldWritable = m_files->getWritablePath();
    m_files->setSearchPaths({m_data.path()});
    m_files->setWritablePath(m_writable.path());
    ZrAnimationCache::getInstance()->init();
  }
  void TearDown() override {
    // Loads and chunk stages end before their nodes can go.
    for (CCTMXTiledMapFast* map : m_maps) {
      EXPECT_TRUE(tickUntil([&] { return map->getLoadStatus() != 1; })) << map->getMapName();
      map->LeaveMap();
    }
    EXPECT_TRUE(tickUntil([&] { return chunksIdle(); }));
    for (CCTMXTiledMapFast* map : m_maps) map->release();
    tickUntil([] { return true; });
    m_files->setSearchPaths({});
    m_files->setWritablePath(m_oldWritable);
    EngineTest::TearDown();
  }

  bool chunksIdle() const {
    for (CCTMXTiledMapFast* map : m_maps) {
      for (CZMPNode* node : map->getChunkNodes()) {
        if (!node->isFree()) return false;
      }
    }
    return true;
  }

  // The test's own form of a name.
  static std::string named(const std::string& name) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           name;
  }

  // "id,mapid,mapcopy" rows of the map table.
  void writeMapInfo(const std::vector<std::pair<std::string, std::string>>& mapToCopy) {
    std::string csv = "id:INTEGER,mapid,mapcopy,mapname\n";
    int id = 1;
    for (const auto& [map, copy] : mapToCopy) {
      csv.append(std::to_string(id++)).append(",").append(map).append(",").append(copy);
      csv.append(",").append(map).append("\n");
    }
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("Mapinfo", csv) &&
                builder.write(m_data.file("DB/Mapinfo.db"), build_settings::kDataKey))
        << builder.error();
  }
  void writeObjects(const std::vector<mapsource::Row>& rows) {
    mapsource::build(m_data, "objects", "mapid", rows, "basemap", m_data.file("DB/mapXML.db"));
  }
  void writeTerrains(const std::vector<mapsource::Row>& rows) {
    mapsource::build(m_data, "terrains", mapsource::kBaseHeader, rows, "basemap",
                     m_writable.file("DB/mapBaseXML.db"));
  }
  // After the files: the map manager reads its tables as the game does.
  void readTables() {
    MapManager::getInstance()->loadBaseMap();
    MapManager::getInstance()->loadCustomMap();
  }

  // A node the fixture holds until the test ends; null when none is made.
  CCTMXTiledMapFast* create(const std::string& map) {
    CCTMXTiledMapFast* node = CCTMXTiledMapFast::create(("Art/Scene/" + map + ".zmp").c_str());
    if (node) {
      node->retain();
      m_maps.push_back(node);
    }
    return node;
  }
  // Waits for the queued load to end (loaded or failed).
  static bool loaded(CCTMXTiledMapFast* node) {
    return tickUntil([&] { return node->getLoadStatus() != 1; });
  }
  // Creates, loads and shows the map: ready unless its load failed.
  CCTMXTiledMapFast* open(const std::string& map) {
    CCTMXTiledMapFast* node = create(map);
    if (!node) return nullptr;
    node->doWork();
    EXPECT_TRUE(loaded(node)) << map;
    node->setLocalPostion(engine::Vec2(0, 0));
    return node;
  }

  testdb::DataKeyScope m_key;
  TempFolder m_data{"mapdata"};
  TempFolder m_writable{"mapwritable"};
  engine::FileUtils* m_files = engine::FileUtils::getInstance();
  std::string m_oldWritable;
  std::vector<CCTMXTiledMapFast*> m_maps;
};
