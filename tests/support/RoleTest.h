// The fixture of the role tests: a fresh Lua state (LuaTest), a fresh
// director with a 960 x 640 view and a running scene, a data folder on the
// search paths holding the map table of a 100 x 100 map of 48 x 32 pixel
// tiles (TableMap, registered as the roles' map), a world whose version and
// map change a test sets and whose window deletions it reads, and a fresh
// role manager. The data folder is made once per test program: table files
// are opened once per process, and the tests only read them. Tests that use
// the data builder link it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleProxy.h"
#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"
#include "support/LuaTest.h"
#include "support/TableFiles.h"
#include "support/TableMap.h"

// What the role tests read of the role manager's own state.
struct RoleManagerTestAccess {
  static std::map<uint32_t, std::string>& sayStore(RoleManager* m) { return m->_mapSayRecode; }
  static const std::set<uint32_t>& queued(RoleManager* m) { return m->_roleRequestPair; }
  static const std::map<uint32_t, float>& blocked(RoleManager* m) { return m->_roleRequestBlock; }
  static size_t pooledPlayers(RoleManager* m) { return m->_vecRemotePlayerCache.size(); }
  static size_t pooledProxies(RoleManager* m) { return m->_vecRoleProxyCache.size(); }
  static const std::deque<Player*>& playerPool(RoleManager* m) { return m->_vecRemotePlayerCache; }
  static const std::deque<RoleProxy*>& proxyPool(RoleManager* m) { return m->_vecRoleProxyCache; }
  // The creature kinds' pools.
  static const std::deque<Monster*>& monsterPool(RoleManager* m) {
    return m->_vecRemoteMonsterCache;
  }
  static const std::deque<NPC*>& npcPool(RoleManager* m) { return m->_vecRemoteNPCCache; }
  static const std::deque<Gather*>& gatherPool(RoleManager* m) { return m->_vecRemoteGatherCache; }
  static const std::map<uint32_t, RoleManager::RideModeData>& rideModes(RoleManager* m) {
    return m->_rideModeData;
  }
  static const std::map<uint32_t, RoleManager::DisplayData>& displays(RoleManager* m) {
    return m->_displayMap;
  }
  static const std::map<std::string, uint32_t>& creatureKeys(RoleManager* m) {
    return m->_creatureKeyName;
  }
  static const std::map<uint32_t, std::set<uint32_t>>& guildWaits(RoleManager* m) {
    return m->_guildNameTmp;
  }
};

namespace testrole {

class TestWorld : public RoleWorldSource {
 public:
  int getServerVersion() const override { return version; }
  bool isGotoNewMap() const override { return changingMap; }
  void deleteLayer(int tag) override { deleted.push_back(tag); }
  int64_t getClientTime() const override { return clock; }
  engine::Node* getScene() const override { return worldScene; }
  void UpDataRoleAttType(int16_t type) override { refreshed.push_back(type); }

  int version = 0;
  bool changingMap = false;
  std::vector<int> deleted;
  int64_t clock = 0;
  engine::Node* worldScene = nullptr;
  std::vector<int16_t> refreshed;
};

// A player whose body textures exist, so its steps take time.
class TexturedPlayer : public Player {
 public:
  TexturedPlayer() { _bLoadTexture = true; }
};

class RoleTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    engine::Director* d = director();
    d->reset();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(960, 640);
    d->setOpenGLView(view);
    m_scene = engine::Scene::create();
    d->runWithScene(m_scene);
    d->tick(0);
    const MapShape map_shape = shape();
    const std::string table = "RoleMap_" + map_shape.terrain;
    if (!std::filesystem::exists(data().file("DB/" + table + ".db"))) {
      std::filesystem::create_directories(data().file("DB"));
      ASSERT_TRUE(
          buildMapTable(data().file("DB/" + table + ".db"), build_settings::kDataKey, map_shape));
    }
    m_paths = files()->getSearchPaths();
    std::vector<std::string> paths = m_paths;
    paths.push_back(data().path());
    files()->setSearchPaths(paths);
    ASSERT_TRUE(map.load(table, map_shape.terrain));
    map.attach(m_scene);
    setRoleMap(&map);
    setRoleWorld(&world);
    RoleManager::destroyInstance();
    roles = RoleManager::getInstance();
  }

  void TearDown() override {
    RoleManager::destroyInstance();
    setRoleMap(nullptr);
    setRoleWorld(nullptr);
    director()->reset();
    files()->setSearchPaths(m_paths);
    LuaTest::TearDown();
  }

  // The map of the tests; a test fixture may give another, under a terrain
  // name of its own.
  virtual MapShape shape() const { return {}; }
  static TempFolder& data() {
    static TempFolder folder("role-data");
    return folder;
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  engine::Scene* scene() const { return m_scene; }

  // One frame as the world runs it: the role manager, then the engine's
  // actions and the autorelease drain.
  void frame(float dt) {
    roles->update(dt);
    director()->tick(dt);
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

  // The role manager's start (a local player with this id at this point).
  LocalPlayer* startWorld(uint32_t id = 1, engine::Vec2 at = {2400, 1600}) {
    roles->init();
    LocalPlayer* local = roles->getLocalPlayer();
    local->_id = id;
    local->addToMap();
    local->setPosition(at);
    return local;
  }

  // A role set up as the world sets up a player it received: head bar, id,
  // state machine, map, attributes, animations, position; then registered.
  // A role made by the test rather than taken from a pool is marked active
  // as a pool would; freeing it puts it in its kind's pool.
  template <class R>
  R* setUp(R* role, uint32_t id, engine::Vec2 at, int speed = 60) {
    role->setRoleActive(true);
    role->initBloodUi();
    role->_id = id;
    role->initFsm();
    role->addToMap();
    role->setAttribute(ERA_Speed, speed);
    role->loadAnimate(0);
    role->setPosition(at);
    roles->AddRole(role);
    return role;
  }

  testdb::DataKeyScope key;
  TableMap map;
  TestWorld world;
  RoleManager* roles = nullptr;

 private:
  engine::Scene* m_scene = nullptr;
  std::vector<std::string> m_paths;
};

}  // namespace testrole
