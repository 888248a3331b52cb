// The map manager's life over frames: what an update does when a switch
// is locked, without a map node and without a local player; the one-time
// set-up of a map's objects (safety marks, doors, front effects, NPC
// placements); the map-id switch; the mask that fades once the world's
// change is over; culling on a tile change; the camera in whole pixels;
// the texture purge; closing, tearing down and giving up the cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/NeighbourCalls.h"
#include "Effect/CEffectDoor.h"
#include "Map/MapTileSearchPathMgr.h"
#include "MapWorldFixture.h"
#include "platform/engine/sprites/TextureCache.h"
#include "platform/engine/textures/Image.h"

namespace {

using plist::Object;

// 20 x 12 tiles of 48 x 32 pixels; (4, 1) is blocked.
std::string grid() {
  std::string rows;
  for (int y = 11; y >= 0; --y)
    rows += y == 1 ? "....#...............\n" : std::string(20, '.') + "\n";
  return rows;
}

std::vector<engine::Vec2> positions(const std::vector<CLuaNode*>& nodes) {
  std::vector<engine::Vec2> out;
  for (const CLuaNode* node : nodes) out.push_back(node->getPosition());
  return out;
}

engine::Vec2 centreOf(int x, int y) { return engine::Vec2(x * 48.0f + 24, y * 32.0f + 16); }

// A texture only the cache holds.
engine::Texture2D* cacheOnlyTexture(const std::string& key) {
  auto* image = new engine::Image;
  std::vector<unsigned char> rgba(64, 0x7f);
  EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 4, 4, true));
  engine::Texture2D* texture =
      engine::Director::getInstance()->getTextureCache()->addImage(image, key);
  image->release();
  return texture;
}

bool cached(const std::string& key) {
  return engine::Director::getInstance()->getTextureCache()->getTextureForKey(key) != nullptr;
}

class MapLifetime : public MapWorldTest {
 protected:
  // Map 1 with the objects given, map 2 plain on the same terrain.
  void writeWorld(const std::vector<Object>& areas, const std::vector<Object>& units = {},
                  const std::string& frontEffects = "") {
    m_map = named("m1");
    const std::string copy = named("t");
    plist::Entries lists = {{"sme_tag_area", plist::objectList(areas)}};
    if (!units.empty()) lists.emplace_back("sme_tag_unit", plist::objectList(units));
    writeMaps({{1, m_map, copy}, {2, named("m2"), copy}});
    writeObjects({{m_map, "", {{"data.plist", plist::document(plist::dict(lists))}}},
                  {named("m2"), "", {}}});
    std::map<std::string, std::string> files = {{"grid.txt", grid()},
                                                {"data.plist", plist::base(0, "{1,1}", "1", "")}};
    if (!frontEffects.empty()) files["effectFront.csv"] = "llname,x,y\n" + frontEffects;
    writeTerrains({{copy, mapsource::baseCells(48, 32, "md5"), files}});
    readTables();
  }
  void stand(float x, float y) {
    m_player.standAt(engine::Vec2(x, y),
                     CCMapPoint(static_cast<int>(x / 48), static_cast<int>(y / 32)));
  }
  // Map 1 opened while the jobs hold every decode thread: its load stays
  // queued until they are let go.
  CCTMXTiledMapFast* openWithLoadQueued(BusyJob (&busy)[ZrAnimationCache::kDecodeThreads]) {
    writeWorld({});
    stand(300, 200);
    for (BusyJob& job : busy) ZrAnimationCache::getInstance()->addThreadInstance("busy", &job);
    for (BusyJob& job : busy) job.waitRunning();
    maps()->changeMap(1);
    maps()->openMap();
    return maps()->getMap();
  }

  std::string m_map;
};

TEST_F(MapLifetime, OpeningLoadsTheMapAndSetsItsObjectsUpOnce) {
  writeWorld({Object(19, 0, "door", "", "{6,6,6,6}",
                     {{"openmap", "d_open"}, {"closemap", "d_close"}, {"closed", "d_shut"}})},
             {Object(0, 0, "3001"), Object(0, 0, "3002"), Object(0, 0, "not a number")},
             "200100010001035,96,64\n7,1000,900\n");
  m_roles.creatures[3001].id = 3001;
  m_roles.creatures[3001].creatureName = "Guard";
  stand(300, 200);
  EXPECT_EQ(maps()->getMapStatus(), -1);
  clearNeighbourCalls();
  maps()->changeMap(1);
  maps()->openMap();
  EXPECT_EQ(maps()->getMapStatus(), 1);
  EXPECT_TRUE(maps()->isChangeMaping());
  EXPECT_EQ(m_player.calls, (std::vector<std::string>{"inNewMap"}));
  EXPECT_TRUE(m_world.attached);
  ASSERT_TRUE(framesUntil([&] { return maps()->getMapStatus() == 0; }));
  EXPECT_FALSE(maps()->isChangeMaping());

  // The placements of the units whose creature is known.
  {
    c_safe_list<MapManager::CreatureInfo>& npcs = maps()->getNpcInfo();
    std::lock_guard<c_safe_list<MapManager::CreatureInfo>> lock(npcs);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(npcs.front().creatureName, "Guard");
    EXPECT_EQ(npcs.front().typeID, 3001);
  }
  ASSERT_TRUE(framesUntil([&] { return MapManagerTestAccess::enterCount(maps()) >= 1; }));
  const auto& doors = MapManagerTestAccess::doors(maps());
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_EQ(doors[0]->getMapPos(), CCMapPoint(6, 6));
  EXPECT_FALSE(doors[0]->isOpen());
  EXPECT_EQ(doors[0]->getParent(), MapManagerTestAccess::effectLayer(maps()));
  // Its three named animations, the closed one shown; none stands open.
  EXPECT_EQ(doors[0]->getChildrenCount(), 3u);
  EXPECT_EQ(doors[0]->_pNodeOpened, nullptr);
  ASSERT_NE(doors[0]->_pNodeClosed, nullptr);
  EXPECT_TRUE(doors[0]->_pNodeClosed->isVisible());
  EXPECT_FALSE(doors[0]->_pNodeOpen->isVisible());
  EXPECT_FALSE(doors[0]->_pNodeClose->isVisible());
  EXPECT_EQ(doors[0]->getPosition(), centreOf(6, 6));
  const auto& effects = MapManagerTestAccess::frontEffects(maps());
  EXPECT_EQ(positions(effects), (std::vector<engine::Vec2>{{96, 64}, {1000, 900}}));

  // Frames later nothing is set up again.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(MapManagerTestAccess::doors(maps()).size(), 1u);
}

// "1": no marks; "0", a short text or a text without a leading number:
// the default picture; a long number: itself. Blocked border tiles get
// none; a zone one tile high marks its row twice, one two tiles high has
// no side tiles.
TEST_F(MapLifetime, SafetyZoneMarks) {
  writeWorld({Object(2, 0, "none", "1", "{1,1,2,2}"), Object(2, 0, "zero", "0", "{10,1,11,1}"),
              Object(2, 0, "short", "ab", "{3,1,5,1}"),
              Object(2, 0, "named", "310203570000099", "{1,5,3,6}"),
              Object(2, 0, "word", "abcd", "{8,8,10,11}")});
  stand(300, 200);
  clearNeighbourCalls();
  ASSERT_TRUE(openById(1));
  const auto marks = positions(MapManagerTestAccess::safetyMarks(maps()));
  auto marked = [&](std::initializer_list<std::pair<int, int>> tiles) {
    std::vector<engine::Vec2> out;
    for (const auto& [x, y] : tiles) out.push_back(centreOf(x, y));
    return out;
  };
  const std::vector<engine::Vec2> expected = [&] {
    std::vector<engine::Vec2> all;
    for (const auto& part : {marked({{10, 1}, {10, 1}, {11, 1}, {11, 1}}),
                             marked({{3, 1}, {3, 1}, {5, 1}, {5, 1}}),  // (4, 1) is blocked
                             marked({{1, 5}, {1, 6}, {2, 5}, {2, 6}, {3, 5}, {3, 6}}),
                             marked({{8, 8},
                                     {8, 11},
                                     {9, 8},
                                     {9, 11},
                                     {10, 8},
                                     {10, 11},
                                     {8, 9},
                                     {10, 9},
                                     {8, 10},
                                     {10, 10}})}) {
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  EXPECT_EQ(marks, expected);
  for (const CLuaNode* mark : MapManagerTestAccess::safetyMarks(maps())) {
    EXPECT_EQ(mark->getParent(), MapManagerTestAccess::effectLayer(maps()));
  }
}

TEST_F(MapLifetime, ChangeMapTakesNamesAndIndexesFromTheTerrainPath) {
  const std::string copy = named("t");
  writeMaps({{1, "m12", copy}, {2, "x", copy}, {3, "mq7", copy}, {4, "a.b", copy}});
  readTables();
  const struct {
    unsigned id;
    int index;
    std::string name, dbName;
  } cases[] = {{1, 12, "Art/Scene/m12.zmp", "m12"},
               {2, 0, "Art/Scene/x.zmp", "x"},
               {3, 0, "Art/Scene/mq7.zmp", "mq7"},
               {4, 0, "Art/Scene/a.b.zmp", "a.b"}};
  for (const auto& c : cases) {
    maps()->changeMap(c.id);
    EXPECT_EQ(maps()->getCurMapId(), c.id);
    EXPECT_EQ(maps()->getMapName(), c.name);
    EXPECT_EQ(maps()->getDBMapName(), c.dbName);
    EXPECT_EQ(maps()->getMapIndex(), c.index) << c.name;
  }
  maps()->changeMap(99);
  EXPECT_EQ(maps()->getCurMapId(), 4u) << "an unknown id changes nothing";
  EXPECT_EQ(maps()->getDBMapName(), "a.b");
}

TEST_F(MapLifetime, TheMaskFadesOnceAfterTheWorldsChange) {
  writeWorld({});
  stand(300, 200);
  m_world.gotoNewMap = true;
  ASSERT_TRUE(openById(1));
  engine::LayerColor* mask = MapManagerTestAccess::mask(maps());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getParent(), maps()->getMapNode());
  EXPECT_EQ(mask->getContentSize(), engine::Size(960, 640));
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(mask->isVisible()) << "not while the world changes maps";
  EXPECT_EQ(mask->getOpacity(), 255);
  m_world.gotoNewMap = false;
  frame();
  EXPECT_EQ(MapManagerTestAccess::enterCount(maps()), 2);
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_FALSE(mask->isVisible());
  EXPECT_EQ(mask->getOpacity(), 0);
  mask->setVisible(true);
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_TRUE(mask->isVisible()) << "once per map";
  EXPECT_EQ(mask->getNumberOfRunningActions(), 0u);

  // The next opening covers the screen again and fades once more.
  maps()->closeMap(false);
  ASSERT_TRUE(openById(2));
  EXPECT_EQ(MapManagerTestAccess::mask(maps()), mask) << "the same mask";
  EXPECT_EQ(mask->getOpacity(), 255);
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_FALSE(mask->isVisible());
}

// Objects made after the last cull wait for the player's next tile.
TEST_F(MapLifetime, CullingOnlyWhenThePlayerChangesTile) {
  writeWorld({Object(19, 0, "door", "", "{2,10,2,10}")}, {}, "5,2000,100\n");
  stand(100, 100);
  ASSERT_TRUE(openById(1));
  frame();
  CLuaNode* effect = MapManagerTestAccess::frontEffects(maps()).at(0);
  EXPECT_FALSE(effect->isVisible()) << "no picture of that name";
  effect->setVisible(true);  // as a loaded picture shows
  frame();
  EXPECT_TRUE(effect->isVisible()) << "not culled yet";
  // The door, as if it had opened, starts closing when it is told of a
  // tile 6 or more away.
  CEffectDoor* door = MapManagerTestAccess::doors(maps()).at(0);
  door->_nStatus = CEffectDoor::DS_OPENED;
  m_player.standAt(engine::Vec2(110, 130), CCMapPoint(2, 4));
  frame();
  EXPECT_EQ(door->_nStatus, CEffectDoor::DS_CLOSE) << "told of (2, 4)";
  EXPECT_FALSE(effect->isVisible()) << "1890 px away";
  door->_nStatus = CEffectDoor::DS_OPENED;
  m_player.standAt(engine::Vec2(115, 135), CCMapPoint(2, 4));
  frame();
  frame();
  EXPECT_EQ(door->_nStatus, CEffectDoor::DS_OPENED) << "the same tile: not told";
  // Past the right edge the map node answers the column after its last.
  m_player.standAt(engine::Vec2(1800, 100), CCMapPoint(20, 3));
  frame();
  EXPECT_EQ(door->_nStatus, CEffectDoor::DS_CLOSE) << "told of (20, 3)";
  EXPECT_TRUE(effect->isVisible());
}

TEST_F(MapLifetime, TheCameraFollowsThePlayerInWholePixels) {
  writeWorld({});
  stand(300, 200);
  ASSERT_TRUE(openById(1));
  maps()->addGroundItem(engine::Node::create());
  maps()->addBloodChild(engine::Node::create(), 0, 0);
  m_player.standAt(engine::Vec2(500.7f, 300.2f), CCMapPoint(10, 9));
  frame();
  const engine::Vec2 camera(-20, 19);
  EXPECT_EQ(maps()->getMap()->getPosition(), camera);
  for (engine::Node* layer :
       {static_cast<engine::Node*>(MapManagerTestAccess::groundLayer(maps())),
        static_cast<engine::Node*>(MapManagerTestAccess::worldLayer(maps())),
        static_cast<engine::Node*>(MapManagerTestAccess::bloodLayer(maps())),
        static_cast<engine::Node*>(MapManagerTestAccess::gridLayer(maps())),
        MapManagerTestAccess::skeletonLayer(maps()), MapManagerTestAccess::effectLayer(maps())}) {
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPosition(), camera);
  }
  EXPECT_EQ(MapManagerTestAccess::groundLayer(maps())->getContentSize(), engine::Size(960, 384));
}

TEST_F(MapLifetime, TheSelectionRingFollowsTheSelectedRole) {
  writeWorld({});
  stand(300, 200);
  ASSERT_TRUE(openById(1));
  CLuaNode* ring = MapManagerTestAccess::selectionRing(maps());
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->getParent(), MapManagerTestAccess::worldLayer(maps()));
  EXPECT_FALSE(ring->isVisible());
  TileRole monster(40, CT_MONSTER, CCMapPoint(3, 3));
  monster.setPosition(engine::Vec2(150, 110));
  m_roles.roles[40] = &monster;
  m_roles.setSelectedRole(40);
  frame();
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->getPosition(), monster.getPosition());
  m_roles.roles.clear();
  frame();
  EXPECT_FALSE(ring->isVisible()) << "the selected role is gone";
}

// A locked switch still purges, sets up and ages markers, but moves no
// camera; so does a frame without a map node; one without a local player
// moves no camera and leaves the markers' visibility alone.
TEST_F(MapLifetime, FramesLockedWithoutAMapAndWithoutAPlayer) {
  writeWorld({Object(19, 0, "door", "", "{6,6,6,6}")});
  Role::gShowSkeletion = true;
  stand(300, 200);
  maps()->changeMap(1);
  maps()->openMap();
  ASSERT_TRUE(tickUntil([&] { return maps()->getMap()->getLoadStatus() == 99; }));
  frame(0);
  ASSERT_TRUE(maps()->getMap()->isLoadOK()) << "ready with the camera's first position";
  ASSERT_EQ(MapManagerTestAccess::enterCount(maps()), 0) << "set up in the next frame";
  maps()->addSkeletionToMap(engine::Vec2(300, 200), "marker");
  ASSERT_EQ(MapManagerTestAccess::skeletons(maps()), 1u);
  cacheOnlyTexture("purge-me");

  maps()->LockMapUpdate();
  EXPECT_TRUE(maps()->isChangeMaping());
  const engine::Vec2 camera = maps()->getMap()->getPosition();
  m_player.standAt(engine::Vec2(700, 400), CCMapPoint(14, 12));
  clearNeighbourCalls();
  frame(1.0f);
  EXPECT_EQ(MapManagerTestAccess::enterCount(maps()), 2) << "set up, and the mask fades";
  EXPECT_EQ(MapManagerTestAccess::doors(maps()).size(), 1u);
  EXPECT_EQ(maps()->getMap()->getPosition(), camera) << "no camera";
  // As if it had opened: a door 8 tiles away that is told closes.
  CEffectDoor* door = MapManagerTestAccess::doors(maps())[0];
  door->_nStatus = CEffectDoor::DS_OPENED;
  EXPECT_TRUE(cached("purge-me"));
  frame(1.5f);
  EXPECT_EQ(door->_nStatus, CEffectDoor::DS_OPENED) << "no culling";
  EXPECT_FALSE(cached("purge-me")) << "purged 2 s after the opening";
  EXPECT_EQ(MapManagerTestAccess::skeletons(maps()), 1u);
  frame(1.0f);
  EXPECT_EQ(MapManagerTestAccess::skeletons(maps()), 0u) << "3 s old";

  // Without a local player a marker keeps its visibility.
  maps()->openMap();
  maps()->addSkeletionToMap(engine::Vec2(5000, 5000), "far");
  engine::Node* far = MapManagerTestAccess::skeletonLayer(maps())->getChildren().back();
  far->setVisible(true);  // as a loaded picture shows
  m_roles.player = nullptr;
  frame(0.5f);
  ASSERT_EQ(MapManagerTestAccess::skeletons(maps()), 1u);
  EXPECT_TRUE(far->isVisible());
  m_roles.player = &m_player;
  frame(0.5f);
  EXPECT_FALSE(far->isVisible()) << "outside the player's view";
  maps()->closeMap(false);
  frame(5.0f);
  EXPECT_EQ(MapManagerTestAccess::skeletons(maps()), 0u) << "aged without a map node";
  cacheOnlyTexture("kept");
  frame(5.0f);
  EXPECT_TRUE(cached("kept")) << "the purge runs once per opening";
  Role::gShowSkeletion = false;
}

TEST_F(MapLifetime, ClosingAndTearingDown) {
  writeWorld({});
  stand(300, 200);
  ASSERT_TRUE(openById(1));
  maps()->addGroundItem(engine::Node::create());
  maps()->addWorldChild(engine::Node::create(), 0, 0);
  maps()->addMapTrigger(5, 100, 200, 7, engine::Size(20, 20));
  frame();
  ASSERT_EQ(MapManagerTestAccess::triggerNodes(maps()).size(), 1u);
  CCTMXTiledMapFast* first = maps()->getMap();
  clearNeighbourCalls();
  m_player.calls.clear();

  maps()->closeMap(false);
  EXPECT_EQ(maps()->getMap(), nullptr);
  EXPECT_EQ(m_world.closes, 1);
  EXPECT_FALSE(m_world.attached);
  EXPECT_EQ(m_player.calls, (std::vector<std::string>{"addToMap"}));
  EXPECT_FALSE(MapManagerTestAccess::touchFinger(maps())->isActive()) << "the tap marker is off";
  EXPECT_EQ(MapManagerTestAccess::groundLayer(maps())->getChildrenCount(), 0u);
  // The world layer was emptied; the player stood on it again.
  ASSERT_EQ(MapManagerTestAccess::worldLayer(maps())->getChildrenCount(), 1u);
  EXPECT_EQ(MapManagerTestAccess::worldLayer(maps())->getChildren()[0], m_player.getNode());
  // The trigger nodes went with the world layer: dropping or finding one
  // touches nothing freed.
  EXPECT_TRUE(MapManagerTestAccess::triggerNodes(maps()).empty());
  maps()->delMapTrigger(5);
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(100, 190)), 0u);
  EXPECT_TRUE(maps()->isChangeMaping());

  // The next opening takes the left map off the screen.
  ASSERT_TRUE(openById(2));
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_NE(maps()->getMap(), first);
  ASSERT_NE(MapManagerTestAccess::joystick(maps()), nullptr);
  EXPECT_EQ(MapManagerTestAccess::joystick(maps())->getParent(), scene());
  EXPECT_EQ(MapManagerTestAccess::joystick(maps())->getName(), JoyBase::JOY_NAME);
  EXPECT_EQ(MapManagerTestAccess::touchFinger(maps())->getParent(), scene());
  EXPECT_TRUE(MapManagerTestAccess::touchFinger(maps())->isActive()) << "on again";
  JoyBase* joystick = MapManagerTestAccess::joystick(maps());
  joystick->_bShow = true;
  maps()->switchMap();
  EXPECT_FALSE(joystick->isActive()) << "the switch ends the drag";
  EXPECT_TRUE(joystick->isTouchMove());

  maps()->showRecording(true);
  maps()->AutoFindMap("there", CCMapPoint(1, 1), nullptr);
  maps()->destroy(false);
  EXPECT_EQ(maps()->getMapNode()->getParent(), nullptr) << "a new base node, not in the scene";
  EXPECT_FALSE(maps()->isAutoFindMap());
  EXPECT_EQ(m_world.closes, 2);
  EXPECT_NE(MapManagerTestAccess::joystick(maps()), nullptr) << "kept unless for good";
  for (engine::Node* child : scene()->getChildren()) {
    EXPECT_EQ(dynamic_cast<engine::Layer*>(child) != nullptr && child->getLocalZOrder() == 10000,
              false)
        << "the recording indicator left the scene";
  }
  maps()->closeMap(true);
  EXPECT_EQ(MapManagerTestAccess::joystick(maps()), nullptr);
}

// The loader thread sets the path finders: the main thread sees none until
// the load has ended, so a path asked for meanwhile finds nothing.
TEST_F(MapLifetime, ThePathFindersAreNoneUntilTheLoadHasEnded) {
  BusyJob busy[ZrAnimationCache::kDecodeThreads];
  CCTMXTiledMapFast* queued = openWithLoadQueued(busy);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->getLoadStatus(), 1);
  EXPECT_EQ(queued->getMapTileInfoMgr(), nullptr);
  EXPECT_EQ(queued->getAStarFinder(), nullptr);
  EXPECT_EQ(maps()->ThreadSearchTilePath(CCMapPoint(1, 1), CCMapPoint(3, 3)).iResult, 0);
  for (BusyJob& job : busy) job.open();
  EXPECT_TRUE(tickUntil([&] { return queued->loadEnded(); }));
  EXPECT_NE(queued->getMapTileInfoMgr(), nullptr);
  EXPECT_NE(queued->getAStarFinder(), nullptr);
  maps()->closeMap(false);
}

// Released rather than deleted: a node whose load is still queued, or that
// another holder keeps, lives on until they let it go.
TEST_F(MapLifetime, GivingUpTheCacheWaitsForTheNodesStagesAndHolders) {
  BusyJob busy[ZrAnimationCache::kDecodeThreads];
  CCTMXTiledMapFast* queued = openWithLoadQueued(busy);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->getLoadStatus(), 1);
  int deaths = 0;
  queued->addChild(Probe::create(&deaths));
  maps()->closeMap(false);
  maps()->close();
  tick(0);
  EXPECT_TRUE(MapManagerTestAccess::cachedNodes(maps()).empty());
  EXPECT_EQ(deaths, 0) << "its queued load holds it";
  for (BusyJob& job : busy) job.open();
  // The load runs on the node it was queued with, then lets it go.
  EXPECT_TRUE(tickUntil([&] { return deaths == 1; }));

  ASSERT_TRUE(openById(2));
  CCTMXTiledMapFast* held = maps()->getMap();
  held->retain();
  maps()->closeMap(false);
  maps()->close();
  EXPECT_EQ(held->getParent(), nullptr);
  EXPECT_TRUE(held->isLoadOK()) << "still the holder's";
  // Its chunk stages end before the holder lets it go, as nothing waits
  // for a node the cache no longer has.
  held->LeaveMap();
  EXPECT_TRUE(tickUntil([&] {
    for (CZMPNode* chunk : held->getChunkNodes()) {
      if (!chunk->isFree() || chunk->getReferenceCount() != 1) return false;
    }
    return true;
  }));
  held->release();
}

// Opening the same map again reuses its node: no second load.
TEST_F(MapLifetime, ASecondOpeningReusesTheCachedNode) {
  writeWorld({});
  stand(300, 200);
  ASSERT_TRUE(openById(1));
  CCTMXTiledMapFast* node = maps()->getMap();
  maps()->closeMap(false);
  maps()->changeMap(1);
  maps()->openMap();
  EXPECT_EQ(maps()->getMap(), node);
  EXPECT_TRUE(node->isLoadOK()) << "loaded at once";
  EXPECT_EQ(MapManagerTestAccess::cachedNodes(maps()).size(), 1u);
  frame();
  EXPECT_EQ(maps()->getMapStatus(), 0) << "done in the first frame";
}

}  // namespace
