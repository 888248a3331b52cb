// The map manager in a world: maps from the data builder on the real
// loader threads (Map/MapFixture.h), the test's scene as the world scene,
// a fake role manager with a local player, and frames that run the engine
// and then the map manager's update, as the world scene does. The manager
// lives for the process, so each test's end takes its scene down, gives up
// its cached map nodes and puts the per-test state back.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "AI/AStarPathFinder.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/CTouchFinger.h"
#include "Map/MapTouchHandle.h"
#include "Map/MapWorld.h"
#include "Map/TriggerNode.h"
#include "MapFixture.h"
#include "Role/JoyBase.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/base/RefArray.h"
#include "platform/engine/nodes/Layer.h"
#include "support/FakeMapNeighbours.h"

struct MapManagerTestAccess {
  static void setCurrentMap(MapManager* maps, unsigned id, const std::string& name) {
    maps->_curMapId = id;
    maps->_curMap = name;
  }
  static void setMap(MapManager* maps, CCTMXTiledMapFast* map) { maps->_map = map; }
  static std::vector<CCTMXTiledMapFast*> cachedNodes(const MapManager* maps) {
    std::vector<CCTMXTiledMapFast*> nodes;
    for (const auto& [name, node] : maps->_mapTXMTiledMap) nodes.push_back(node);
    return nodes;
  }
  static engine::Node* effectLayer(const MapManager* maps) { return maps->_pNodeEffect; }
  static engine::Layer* worldLayer(const MapManager* maps) { return maps->_pNodeWorld; }
  static engine::Layer* groundLayer(const MapManager* maps) { return maps->_pNodeGroundItem; }
  static engine::Layer* bloodLayer(const MapManager* maps) { return maps->_pNodeBlood; }
  static engine::Layer* gridLayer(const MapManager* maps) { return maps->_pNodeGrid; }
  static engine::Node* skeletonLayer(const MapManager* maps) { return maps->_pNodeSkeleton; }
  static engine::LayerColor* mask(const MapManager* maps) { return maps->_pLayerMask; }
  static CLuaNode* selectionRing(const MapManager* maps) { return maps->_roleSelectSprite; }
  static JoyBase* joystick(const MapManager* maps) { return maps->_Joystick; }
  static CTouchFinger* touchFinger(const MapManager* maps) { return maps->_pTouchFinger; }
  static const std::vector<CLuaNode*>& safetyMarks(const MapManager* maps) {
    return maps->_vecArmatureMap;
  }
  static const std::vector<CLuaNode*>& frontEffects(const MapManager* maps) {
    return maps->_vecEffectFrontMap;
  }
  static const std::vector<CEffectDoor*>& doors(const MapManager* maps) {
    return maps->_vecEffectDoor;
  }
  static const std::vector<CLuaNode*>& landMarks(const MapManager* maps) {
    return maps->_pNodeLandMark;
  }
  static size_t landMarkJobs(MapManager* maps) {
    std::lock_guard<c_safe_list<std::unique_ptr<stuEventLandMark>>> lock(maps->_vecLandMark);
    return maps->_vecLandMark.size();
  }
  // No landmark job is being searched.
  static bool landMarkJobsIdle(MapManager* maps) {
    std::lock_guard<c_safe_list<std::unique_ptr<stuEventLandMark>>> lock(maps->_vecLandMark);
    for (const auto& job : maps->_vecLandMark) {
      std::lock_guard<std::mutex> state(job->_mutex);
      if (job->_nStatus == LMS_WORKING) return false;
    }
    return true;
  }
  static size_t skeletons(const MapManager* maps) { return maps->_vecSkeletion.size(); }
  static const std::unordered_map<unsigned, TriggerNode*>& triggerNodes(const MapManager* maps) {
    return maps->_mapTriggerNode;
  }
  static engine::RefArray* mapItems(const MapManager* maps) { return maps->_ArrayMapItem; }
  static int enterCount(const MapManager* maps) { return maps->_nEnterMapCount; }
  static float freeTime(const MapManager* maps) { return maps->_floatFreeTime; }
  static CCMapPoint cullTile(const MapManager* maps) { return maps->_mpRole; }
  static bool locked(const MapManager* maps) { return maps->_bLockSwitchMap; }
  static MapManager::stuFinderAStar& request(MapManager* maps) { return maps->_AStarFinder; }
  // The receiver's listener anew: a fresh director drops every listener.
  static void relistenTouches(MapManager* maps) {
    maps->_touchHandle->setTouchEnabled(false);
    maps->_touchHandle->setTouchEnabled(true);
  }

  // What one test leaves that a fresh manager would not have. The scene is
  // taken down and the cached nodes given up by the caller first.
  static void reset(MapManager* maps) {
    maps->_triggerMap.clear();
    maps->_mapTriggerWait.clear();
    maps->_mapTriggerWaitNewMap.clear();
    maps->_dwNewMap = 0;
    {
      // No run of the background job is under way meanwhile.
      std::lock_guard<std::mutex> search(maps->_searchMutex);
      std::lock_guard<std::mutex> lock(maps->_mutex);
      maps->_AStarFinder._nFinderAStarStatus = 0;
      maps->_AStarFinder.mapPosStart = CCMapPoint(-100, -100);
      maps->_AStarFinder._mapFinder.clear();
      maps->_AStarFinder.pStarFinding = nullptr;
      maps->_pEventLandMark = nullptr;
      std::lock_guard<c_safe_list<std::unique_ptr<stuEventLandMark>>> list(maps->_vecLandMark);
      maps->_vecLandMark.clear();
    }
    maps->_bReloadAStar = false;
    maps->_nCrossPeople = 0;
    maps->_nCrossMonster = 0;
    maps->_bTestBlock = true;
    maps->_curMapId = 0;
    maps->_mapName.clear();
    maps->_curMap.clear();
    maps->_DBmapName.clear();
    maps->_mapIndex = 0;
    maps->_nMapStatus = -1;
    maps->_bLockSwitchMap = false;
    maps->_scaleMap = 1.0f;
    maps->_floatFreeTime = -1.0f;
    maps->_bNewMap = false;
    maps->_nEnterMapCount = 0;
    maps->_mapAreaVector.clear();
    maps->clearCreatureData();
    maps->mapCross.clear();
    maps->_crossMapping = false;
    maps->_mpRole = CCMapPoint(-1, -1);
    maps->_mapAstar.clear();
    maps->_oldWinSize = engine::Size();
    maps->m_bShowLine = false;
    maps->_touchHandle->_isClickTime = 0;
    maps->_touchHandle->unscheduleAllCallbacks();
  }
};

// The map tables: "id,mapid,mapcopy,mapname,NormalSceneType" rows.
// Lets landmark and path jobs, loads and chunk stages end before their
// objects go, then closes the maps and resets the manager. `tickUntil`
// drives frames until its condition holds and says whether it did.
template <class TickUntil>
void closeMapsOnceSettled(MapManager* m, TickUntil tickUntil) {
  EXPECT_TRUE(tickUntil([&] { return MapManagerTestAccess::request(m)._nFinderAStarStatus != 1; }));
  EXPECT_TRUE(tickUntil([&] {
    for (CCTMXTiledMapFast* node : MapManagerTestAccess::cachedNodes(m)) {
      if (node->getLoadStatus() == 1) return false;
    }
    return true;
  }));
  for (CCTMXTiledMapFast* node : MapManagerTestAccess::cachedNodes(m)) node->LeaveMap();
  EXPECT_TRUE(tickUntil([&] {
    for (CCTMXTiledMapFast* node : MapManagerTestAccess::cachedNodes(m)) {
      // Free, and its stage hold given back: only the map node holds it.
      for (CZMPNode* chunk : node->getChunkNodes()) {
        if (!chunk->isFree() || chunk->getReferenceCount() != 1) return false;
      }
    }
    return MapManagerTestAccess::landMarkJobsIdle(m);
  }));
  m->destroy(true);
  m->close();
  MapManagerTestAccess::reset(m);
}

struct MapRow {
  unsigned id;
  std::string map;
  std::string copy;
  int sceneType = 0;
};

class MapWorldTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    m_world.scene = scene();
    setMapWorld(&m_world);
    setMapNpcTalk(&m_talk);
    m_roles.player = &m_player;
    SkillManager::getInstance()->setHangUp(false, 0);
    SkillManager::getInstance()->destroy();
  }
  void TearDown() override {
    closeMapsOnceSettled(maps(), [this](auto done) { return tickUntil(done); });
    setMapWorld(nullptr);
    setMapNpcTalk(nullptr);
    MapTest::TearDown();
  }

  static MapManager* maps() { return MapManager::getInstance(); }

  // Suites that start the loader threads call this first: the crypto
  // library then starts before the threads' owner, so that its exit-time
  // cleanup runs after the threads are joined and their crypto state is
  // freed.
  static void startCryptoFirst() {
    TempFolder folder("cryptofirst");
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("t", "a\n1\n") &&
                builder.write(folder.file("t.db"), build_settings::kDataKey))
        << builder.error();
  }

  // The skill of the id in the book as its learning enters it, from a row
  // of the table; no server stands behind these tests.
  static void learn(int id) {
    SkillManager* skills = SkillManager::getInstance();
    SkillTypeData& row = skills->m_mapSkillTypeData[id];
    row.iID = id;
    row.iType = 1;
    row.iReplace = -1;
    skills->addSkill(id, true);
  }

  // After the files: the manager's first use reads the base data, and a
  // data file that is not there yet would stay unread for the process.
  void readTables() {
    MapTest::readTables();
    MapManagerTestAccess::relistenTouches(maps());
  }

  void writeMaps(const std::vector<MapRow>& rows) {
    std::string csv = "id:INTEGER,mapid,mapcopy,mapname,NormalSceneType:INTEGER\n";
    for (const MapRow& row : rows) {
      csv += std::to_string(row.id) + "," + row.map + "," + row.copy + "," + row.map + "," +
             std::to_string(row.sceneType) + "\n";
    }
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("Mapinfo", csv) &&
                builder.write(m_data.file("DB/Mapinfo.db"), build_settings::kDataKey))
        << builder.error();
  }

  // One frame: the engine, then the map manager, as the world scene runs.
  void frame(float dt = 0.016f) {
    tick(dt);
    maps()->update(dt);
  }
  template <class Condition>
  bool framesUntil(Condition done) {
    return tickUntil([&] {
      maps()->update(0);
      return done();
    });
  }

  // Opens the map of the id as the world's map change does and runs
  // frames until its objects are set up.
  bool openById(unsigned id) {
    maps()->changeMap(id);
    maps()->openMap();
    CCTMXTiledMapFast* map = maps()->getMap();
    return map && framesUntil([&] { return MapManagerTestAccess::enterCount(maps()) >= 1; });
  }

  FakeMapWorld m_world;
  FakeNpcTalk m_talk;
  FakeLocalPlayer m_player;
  TileRoleManager m_roles;
};
