// The mini map and the world map view on real builder maps opened through
// the map manager, with the real role manager's local player and remote
// roles, the clip picture from a package the package builder made, the
// mini-map picture (a 68-byte head before a page container) decoded on the
// loader threads, and taps injected through the engine's touch input that
// walk the local player on the real path search.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../Map/MapPlayerFixture.h"
#include "GameLogic/SkillManager.h"
#include "Role/Monster.h"
#include "Role/NPC.h"
#include "Role/RoleMapViews.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/MapViewSources.h"
#include "ZrExtend/ZrBigMap.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrMiniMapNodeUI.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSprite.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/events/TouchInput.h"
#include "support/PackageSite.h"
#include "support/RolesInView.h"

namespace {

using testmapplayer::kHeight;
using testmapplayer::kWidth;

constexpr int64_t kClip = 200100010001099;       // 100 x 100
constexpr int64_t kAreaFrame = 200100010001061;  // the world map's area frame
// The built-in marker pictures the draw record shows: the own, an NPC's
// and another player's.
constexpr int64_t kMarkers[] = {200100010001047, 200100010001049, 200100010001051};
constexpr float kPi = 3.14159265358979323846f;

// The mini maps' checksums come from the map manager, as in the product.
class ManagerMD5 : public MapMD5Source {
 public:
  std::string getMapMD5(const std::string& mapId) const override {
    return MapManager::getInstance()->getMapMD5(mapId);
  }
};

// The page container of an 8 x 8 picture, as the package builder makes it.
std::string miniMapFile(const std::string& md5) {
  // The builder makes a whole package, but a mini map needs only the page's container, so the
  // block is cut out by the offset and size in the build report.
  auto package = testzpk::package(1, 1, {testzpk::pageWith(0, 8, 8, {1000001})});
  packbuilder::Bytes file;
  packbuilder::Report report;
  std::string error;
  EXPECT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
  const auto& page = report.pages[0];
  const std::string container(file.begin() + page.blockOffset,
                              file.begin() + page.blockOffset + page.blockSize);
  // The head is 4 bytes of "mini" and the checksum padded with zeros to 64, 68 in all: "md50" gets
  // 60 zeros. The checksum must not be longer than 64 characters, or the unsigned subtraction
  // wraps round.
  return "mini" + md5 + std::string(64 - md5.size(), '\0') + container;
}

// One map of the fixture: its free tiles, its base-map scale, whether it
// hides monsters, its object data and whether its mini map is on disk.
struct MapSpec {
  // The function is asked with rows counted from the bottom, like the tiles in the tests;
  // openViews turns them round for the grid text.
  std::function<bool(int, int)> free = testmapplayer::everywhere;
  std::string scale = "0.5";
  int hideMonster = 0;
  // Left empty, the map gets an empty dictionary as its object data.
  std::string objects;
  bool picture = false;
};

// The local player's runs as the world map asks for them, passed on.
class RecordingRuns : public MapViewRoles {
 public:
  std::optional<MapViewPlayer> localPlayer() const override { return real().localPlayer(); }
  void forEachRemote(const std::function<void(const MapViewRole&)>& visit) const override {
    real().forEachRemote(visit);
  }
  std::vector<CCMapPoint> autoRunPath() const override { return real().autoRunPath(); }
  // The point is noted before it is passed on, so a test sees what the view asked for even when
  // the path search finds no way there.
  void runToPoint(const engine::Vec2& point) override {
    runs.push_back(point);
    real().runToPoint(point);
  }
  std::vector<engine::Vec2> runs;

 private:
  static MapViewRoles& real() { return roleMapViews(); }
};

// Tests call openViews first, which writes the maps and enters map 1, then show a view, and run a
// frame so that the view picks up the map and the roles. Scenes own the views; m_views only
// remembers which ones TearDown has to remove.
class MapViewsTest : public testmapplayer::MapPlayerTest {
 protected:
  void SetUp() override {
    MapPlayerTest::SetUp();
    CppLua::getInstance();
    testview::buildCreatureTable(data());
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 128, 128);
    // The trim values are set by hand so that the clip picture counts as an untrimmed 100 x 100;
    // the frame size and label positions in the tests are derived from that.
    packbuilder::Frame clip = testpkg::frame(kClip, 0, 0, 100, 100);
    clip.offsetX = 0;
    clip.offsetY = 0;
    clip.sourceWidth = 100;
    clip.sourceHeight = 100;
    page.frames.push_back(clip);
    // The pictures share one page without overlapping: the clip fills the first 100 x 100, the
    // area frame starts at (100, 100), and the markers stand in the column at x = 100, at y = 0, 8
    // and 16.
    page.frames.push_back(testpkg::frame(kAreaFrame, 100, 100, 8, 8));
    for (size_t k = 0; k < std::size(kMarkers); ++k)
      page.frames.push_back(testpkg::frame(kMarkers[k], 100, static_cast<int16_t>(8 * k), 6, 8));
    site->add(testzpk::package(30, 3001, {page}), testzpk::At::Local);
    site->open();
    // Views lay out their frame from the clip picture's size when they are created, so no test may
    // start before that size is known. Each pass asks for the sprite frame again, which also works
    // while the index has no entry yet.
    ASSERT_TRUE(tickUntil([] {
      CZPKDataElement* e =
          ZrAnimationCache::getInstance()->searchZPKDataElement(std::to_string(kClip), true);
      if (e) e->getSpriteFrame();
      return e && e->getContentSize().width > 0;
    }));
    // The map manager side keeps the pointer, and TearDown does not take it back, so the source is
    // static and outlives each fixture.
    static const ManagerMD5 md5;
    setMapMD5Source(&md5);
    setMapViewRoles(&runs);
  }
  void TearDown() override {
    // The views go first, and a frame runs without them, before the role source they read from is
    // taken away. That source is a member of this fixture and must not stay registered after it.
    for (engine::Node* view : m_views) view->removeFromParent();
    frame(0);
    setMapViewRoles(nullptr);
    // The mini maps belong to the package index: their stages end first.
    for (const std::string& copy : m_copies) {
      CMiniMapAsyn* loader = ZrAnimationCache::getInstance()->getMiniMap(copy);
      // Status 1 means that a stage is still running. Frames have to go on during the wait, and a
      // map copy that never got a loader counts as finished.
      EXPECT_TRUE(tickUntil([&] {
        frame(0);
        return !loader || loader->getStatus() != 1;
      })) << copy;
    }
    // The site goes before the base fixture is torn down, and after the loaders above have come to
    // rest.
    site.reset();
    MapPlayerTest::TearDown();
  }

  // Writes the maps (ids 1, 2, ...) and enters the first.
  void openViews(const std::vector<MapSpec>& specs) {
    std::string mapinfo = "id:INTEGER,mapid,mapcopy,mapname,NormalSceneType:INTEGER\n";
    std::vector<mapsource::Row> objects, terrains;
    for (size_t k = 0; k < specs.size(); ++k) {
      const MapSpec& spec = specs[k];
      std::string grid;
      // The first line of the grid text is the top row, so the rows are written from kHeight - 1
      // down to 0 while the map's function keeps counting from the bottom.
      for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) grid += spec.free(x, y) ? '.' : '#';
        grid += '\n';
      }
      const std::string map = named("m" + std::to_string(k));
      const std::string copy = named("t" + std::to_string(k));
      // The names of the copies are kept so that TearDown can find each map's loader and wait for
      // it.
      m_copies.push_back(copy);
      mapinfo += std::to_string(k + 1) + "," + map + "," + copy + "," + map + " name,0\n";
      const std::string data =
          spec.objects.empty() ? plist::document(plist::dict({})) : spec.objects;
      objects.push_back({map, "", {{"data.plist", data}}});
      // The row gives the size in tiles, the tile size of 48 x 32 pixels, the scale and the
      // checksum. The 24 x 20 tiles therefore make a map of 1152 x 640 pixels, on which the
      // numbers in the tests rest.
      const std::string cells = std::to_string(kWidth) + "," + std::to_string(kHeight) + ",48,32," +
                                spec.scale + ",md5" + std::to_string(k);
      terrains.push_back(
          {copy,
           cells,
           {{"grid.txt", grid},
            {"data.plist", plist::base(spec.hideMonster, "{1,1}", spec.scale, "")}}});
    }
    databuilder::DataBuilder tables;
    // The table is written only if the rows were accepted, and in either case the builder's error
    // text ends up in the message.
    ASSERT_TRUE(tables.addCsv("Mapinfo", mapinfo) &&
                tables.write(m_data.file("DB/Mapinfo.db"), build_settings::kDataKey))
        << tables.error();
    mapsource::build(m_data, "objects", "mapid", objects, "basemap", m_data.file("DB/mapXML.db"));
    mapsource::build(site->writable, "terrains", mapsource::kBaseHeader, terrains, "basemap",
                     site->writable.file("DB/mapBaseXML.db"));
    // Both databases must be on disk before they are loaded, and both loaded before the first map
    // can be entered.
    maps()->loadBaseMap();
    maps()->loadCustomMap();
    MapManagerTestAccess::relistenTouches(maps());
    enter(1);
    // After the map has opened, which empties its folder of chunks it could
    // not fetch.
    for (size_t k = 0; k < specs.size(); ++k) {
      if (!specs[k].picture) continue;
      // The index counts back from the end of m_copies, so it picks the names added by this call
      // even if earlier ones are in the list. The checksum in the head must equal the one written
      // to the map's row above.
      site->writable.write("map/" + m_copies[m_copies.size() - specs.size() + k] + "/mini.map",
                           miniMapFile("md5" + std::to_string(k)));
    }
  }

  template <class V>
  V* show(V* view, const engine::Vec2& at = {400, 300}) {
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setPosition(at);
    scene()->addChild(view);
    // Views listed here are removed in TearDown. A test that removes its view itself has to clear
    // the list, or TearDown would call through a pointer whose node is gone.
    m_views.push_back(view);
    return view;
  }
  ZrMiniMapNodeUI* miniMap(const sMapPointPic* pictures = nullptr) {
    return show(ZrMiniMapNodeUI::create(std::to_string(kClip), pictures));
  }
  template <class R>
  R* remote(R* role, uint32_t id, uint32_t type, const CCMapPoint& tile) {
    // Players come with type 0 and load no record. Monsters and NPCs need their type, because the
    // boss kind or the own icon that decides their marker comes from its record.
    role->_typeID = type;
    setUp(role, id, at(tile._X, tile._Y));
    // An NPC takes its record from the type it is loaded with.
    if (type != 0) role->loadAnimate(type);
    return role;
  }
  // Guild and team are set after the role has entered the view, which is early enough because the
  // marker is chosen when the mini map next runs a frame.
  Player* player(uint32_t id, uint32_t guild, uint32_t team, const CCMapPoint& tile) {
    Player* p = remote(new Player(), id, 0, tile);
    p->_guildID = guild;
    p->_teamID = team;
    return p;
  }
  // The marker pictures by role id, of the markers shown.
  static std::map<uint32_t, std::string> shown(const ZrMiniMapNodeUI* map) {
    // Hidden markers are left out, so this can be smaller than getMarkers(), which also keeps
    // those of roles that have gone.
    std::map<uint32_t, std::string> out;
    for (const auto& [id, dot] : map->getMarkers()) {
      if (dot.NodePic->isVisible()) out[id] = dot.strPicName;
    }
    return out;
  }

  // The scene point of a map tile's centre on the world map.
  static engine::Vec2 onView(const ZrBigMap* view, const CCMapPoint& tile) {
    // Goes the way back from a touch: tile to map pixel, pixel to a point of the view, and from
    // there to the scene, where touches are injected.
    return view->convertToWorldSpace(view->GetCorrectPosToMap(at(tile._X, tile._Y)));
  }
  static engine::TouchInput* input() { return director()->getTouchInput(); }

  testzpk::CountingQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  RecordingRuns runs;
  std::vector<engine::Node*> m_views;
  std::vector<std::string> m_copies;
};

TEST_F(MapViewsTest, TheMiniMapScalesItsPictureAndPlacesByTheRowsScale) {
  // The place scale is the row's scale times the picture's: 0.5 x 0.2 = 0.1, and 0.05 x 1 = 0.05.
  // A scale of 0 or below hides the map, leaves the picture at 1 and places everything at 0.
  struct Case {
    const char* scale;
    bool shown;
    float pictureScale;
    float placeScale;
  } cases[] = {
      {"0.5", true, 0.2f, 0.1f},
      {"0.05", true, 1.0f, 0.05f},
      {"0", false, 1.0f, 0.0f},
      {"-2", false, 1.0f, 0.0f},
  };
  std::vector<MapSpec> specs;
  for (const Case& c : cases) specs.push_back(MapSpec{.scale = c.scale});
  openViews(specs);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.scale);
    // openViews has already entered the first map, so only the later cases change maps.
    if (k > 0) enter(static_cast<unsigned>(k + 1));
    ZrMiniMapNodeUI* map = miniMap();
    frame(0);
    EXPECT_EQ(map->isVisible(), c.shown);
    EXPECT_EQ(map->getMapID(), static_cast<int>(k + 1));
    EXPECT_FLOAT_EQ(map->getMapHolder()->getScale(), c.pictureScale);
    EXPECT_FLOAT_EQ(map->getScaleMap(), c.placeScale);
    if (c.shown) {
      // The layer moves against the player, by the player's position times the place scale, which
      // keeps the player at the centre while the map slides beneath.
      const engine::Vec2 expected = -(local->getPosition() * c.placeScale);
      EXPECT_FLOAT_EQ(map->getMovingLayer()->getPositionX(), expected.x);
      EXPECT_FLOAT_EQ(map->getMovingLayer()->getPositionY(), expected.y);
    }
    // Removing the view from the scene may end its life, so the list for TearDown is emptied along
    // with it.
    map->removeFromParent();
    m_views.clear();
  }
}

TEST_F(MapViewsTest, TheMiniMapBuildsItsFrameFromTheClipPicture) {
  openViews({MapSpec{}});
  sMapPointPic pictures;
  // Only one picture is given; the others stay empty and must fall back to the built-in ones.
  pictures.strPic_Npc = "200100010001901";
  ZrMiniMapNodeUI* map = miniMap(&pictures);
  EXPECT_EQ(map->GetNodeType(), NT_GameMap);
  EXPECT_EQ(map->getFrameSize().width, 100);
  // Both labels are centred on the 100 x 100 frame, the name on its top edge and the position on
  // its bottom edge.
  EXPECT_EQ(map->getNameLabel()->getPosition(), engine::Vec2(50, 100));
  EXPECT_EQ(map->getPositionLabel()->getPosition(), engine::Vec2(50, 0));
  EXPECT_EQ(map->getPictures().strPic_Npc, "200100010001901");
  EXPECT_EQ(map->getPictures().strPic_Team, "200100010001053") << "an empty picture keeps its own";
  EXPECT_FALSE(map->isVisible()) << "no map shown yet";
  frame(0);
  EXPECT_EQ(map->getNameLabel()->getString(), named("m0") + " name");
  // The row counts from the top: 20 - 10.
  EXPECT_EQ(map->getPositionLabel()->getString(), "10,10");
  // Tile (7, 4) reads "7,16", since the label counts rows from the top: 20 - 4 = 16.
  local->setPosition(at(7, 4));
  frame(0);
  EXPECT_EQ(map->getPositionLabel()->getString(), "7,16");
  map->ChangeNamePos(3, 4);
  map->ChangePostionPos(5, 6);
  EXPECT_EQ(map->getNameLabel()->getPosition(), engine::Vec2(3, 4));
  EXPECT_EQ(map->getPositionLabel()->getPosition(), engine::Vec2(5, 6));
}

TEST_F(MapViewsTest, EachRoleInViewHasOneMarkerByItsKind) {
  openViews({MapSpec{}, MapSpec{.hideMonster = 1}});
  // The local player's guild and team are what the others are compared with. Player 101 shares
  // both and shows that the guild's marker wins.
  local->_guildID = 77;
  local->_teamID = 5;
  player(101, 77, 5, {11, 10});                    // guild before team
  player(102, 9, 5, {12, 10});                     // team
  player(103, 0xFFFFFFFF, 0xFFFFFFFF, {13, 10});   // another player
  remote(new Monster(), 201, 1001, {10, 12});      // a wolf, its own icon
  remote(new Monster(), 202, 2003, {10, 13});      // a rock: boss 10
  remote(new Monster(), 203, 2004, {10, 14});      // boss 11
  remote(new NPC(), 301, 2501, {14, 14});          // its own icon
  remote(new NPC(), 302, 2502, {15, 14});          // the NPC marker
  player(104, 77, 5, {9, 9})->_bNotSelect = true;  // not selectable
  ZrMiniMapNodeUI* map = miniMap();
  // Several frames run so that a marker added again in each of them would show up in the count
  // below.
  frames(3, 0);
  // Roles 104, 202 and 203 are missing on purpose: a player who cannot be selected and monsters of
  // boss kinds 10 and 11 get no marker at all, not even a hidden one.
  const std::map<uint32_t, std::string> expected = {
      {101, "200100010001050"}, {102, "200100010001053"}, {103, "200100010001051"},
      {201, "mini_wolf"},       {301, "mini_smith"},      {302, "200100010001049"}};
  EXPECT_EQ(shown(map), expected);
  EXPECT_EQ(map->getMarkers().size(), expected.size()) << "one marker per role across frames";
  for (uint32_t id : {101u, 201u, 302u}) {
    // The default scale of 0.5 gives a place scale of 0.1. Markers hold plain map places, because
    // the moving layer they hang on already takes off the player's position.
    const engine::Vec2 place = roles->findRoleOny(id)->getPosition() * 0.1f;
    EXPECT_EQ(map->getMarkers().at(id).NodePic->getPosition(), place) << id;
  }
  EXPECT_EQ(map->getMarkers().at(101).NodePic->getParent(), map->getMovingLayer());

  // A role that goes keeps its marker, hidden, until the map changes.
  roles->freeRole(103);
  frame(0);
  EXPECT_EQ(map->getMarkers().count(103), 1u);
  EXPECT_EQ(shown(map).count(103), 0u);

  // Entering a map drops all markers, and the next frame makes new ones for the roles still in
  // view. So 101 is back while the departed 103 is not.
  enter(2);
  frame(0);
  EXPECT_EQ(map->getMarkers().count(103), 0u);
  for (const auto& [id, picture] : shown(map)) {
    EXPECT_NE(picture, "mini_wolf") << "a map that hides monsters shows none";
  }
  EXPECT_EQ(shown(map).count(101), 1u);
}

TEST_F(MapViewsTest, TheOwnMarkerTurnsWithThePlayerAtTheCentre) {
  openViews({MapSpec{}});
  ZrMiniMapNodeUI* map = miniMap();
  for (eOctDir dir : {eOctDir(0), eOctDir(3), eOctDir(6)}) {
    local->runWithDir(dir, false, false);
    frame(0.02f);
    // The role's angle is in radians and turns the opposite way from a node's rotation, which is
    // in degrees; hence the factor and the minus sign.
    EXPECT_FLOAT_EQ(map->getOwnMarker()->getRotation(), -local->getRoleAngle() * 180 / kPi);
    EXPECT_EQ(map->getOwnMarker()->getPosition(), engine::Vec2(0, 0));
  }
}

TEST_F(MapViewsTest, UnitIconsShowTheirPictureAndCaption) {
  using plist::Object;
  // The four units cover a full entry, a picture name that is no picture with no caption place, a
  // broken place of which only the first number is read, and a title without "MiniMap", which
  // alone makes no icon.
  const std::vector<Object> units = {
      Object(
          20, 0, "a", "", "{3,4,3,4}",
          {{"MiniMap", "200100010001070"}, {"mini_title", "Gate"}, {"mini_title_pos", "{3,-4}"}}),
      Object(20, 0, "b", "", "{5,6,5,6}", {{"MiniMap", "abcd"}, {"mini_title", "Well"}}),
      Object(20, 0, "c", "", "{7,8,7,8}",
             {{"MiniMap", "x"}, {"mini_title", "Odd"}, {"mini_title_pos", "{9"}}),
      Object(20, 0, "d", "", "{1,1,1,1}", {{"mini_title", "none"}}),
  };
  openViews({MapSpec{
      .objects = plist::document(plist::dict({{"sme_tag_area", plist::objectList(units)}}))}});
  ZrMiniMapNodeUI* map = miniMap();
  frame(0);
  ASSERT_EQ(map->getIcons().size(), 3u) << "a unit without \"MiniMap\" has no icon";
  struct Expect {
    CCMapPoint tile;
    bool picture;
    engine::Vec2 caption;
  } expected[] = {{{3, 4}, true, {3, -4}}, {{5, 6}, false, {0, 0}}, {{7, 8}, false, {9, 0}}};
  for (size_t i = 0; i < 3; ++i) {
    CMiniMapNode* icon = map->getIcons()[i];
    EXPECT_EQ(icon->_pos, at(expected[i].tile._X, expected[i].tile._Y));
    // The icon remembers its place in map pixels and stands at a tenth of it, by the same place
    // scale as the role markers.
    EXPECT_EQ(icon->getPosition(), icon->_pos * 0.1f);
    bool picture = false;
    ZrLabel* caption = nullptr;
    for (engine::Node* child : icon->getChildren()) {
      // The children are told apart by type, so the check does not depend on the order in which
      // picture and caption were added.
      picture = picture || dynamic_cast<CLuaNode*>(child);
      if (auto* label = dynamic_cast<ZrLabel*>(child)) caption = label;
    }
    EXPECT_EQ(picture, expected[i].picture) << i;
    ASSERT_NE(caption, nullptr) << i;
    EXPECT_EQ(caption->getPosition(), expected[i].caption) << i;
  }
}

TEST_F(MapViewsTest, TheMiniMapHidesInAChangeAndRebuildsAfterExit) {
  using plist::Object;
  const Object unit(20, 0, "a", "", "{3,4,3,4}", {{"MiniMap", "200100010001070"}});
  const MapSpec spec{
      .objects = plist::document(plist::dict({{"sme_tag_area", plist::objectList({unit})}}))};
  openViews({spec, spec});
  player(101, 1, 1, {11, 10});
  ZrMiniMapNodeUI* map = miniMap();
  frame(0);
  ASSERT_TRUE(map->isVisible());
  ASSERT_EQ(map->getIcons().size(), 1u);

  // Taken out of its window and put back: built again at the next frame.
  map->retain();
  map->removeFromParent();
  // Leaving the scene drops the icons at once, so the next frame after the return has to build
  // them anew, once and not on top of old ones.
  EXPECT_TRUE(map->getIcons().empty());
  scene()->addChild(map);
  map->release();
  frame(0);
  EXPECT_EQ(map->getIcons().size(), 1u);
  EXPECT_EQ(shown(map).size(), 1u);

  // Closing the map waits until the path search is no longer in status 1, so no search is running
  // on the map being closed.
  ASSERT_TRUE(
      tickUntil([&] { return MapManagerTestAccess::request(maps())._nFinderAStarStatus != 1; }));
  maps()->closeMap(false);
  frame(0);
  EXPECT_FALSE(map->isVisible()) << "no map while it changes";
  enter(2);
  frame(0);
  EXPECT_TRUE(map->isVisible());
}

TEST_F(MapViewsTest, TheMiniMapPictureArrivesFromTheLoaderThreads) {
  openViews({MapSpec{.picture = true}});
  ZrMiniMapNodeUI* map = miniMap();
  ASSERT_TRUE(tickUntil([&] {
    frame(0);
    // The holder starts without children and gets its one child only when the picture has been
    // decoded, so the count tells when it arrived.
    return map->getMapHolder()->getChildrenCount() == 1;
  }));
  auto* picture = dynamic_cast<ZrSprite*>(map->getMapHolder()->getChildren().front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(map->getMapHolder()->getScale(), 0.2f);
}

// The world map.

TEST_F(MapViewsTest, ATapWalksToTheTileOrTheFirstFreeOneAroundIt) {
  const CCMapPoint tapped(12, 10);
  // Takes the blocked tiles as offsets from the tapped one and returns the opposite, a function
  // that says which tiles are free.
  auto blocked = [](std::function<bool(int, int)> which) {
    return [which](int x, int y) { return !which(x - 12, y - 10); };
  };
  // Rings are searched outwards, each from its lowest corner: (11, 9) is the tapped tile less 1
  // both ways, (10, 8) less 2. When three rings hold no free tile, the tapped tile itself is asked
  // for.
  struct Case {
    const char* what;
    std::function<bool(int, int)> free;
    CCMapPoint target;
  } cases[] = {
      {"a free tile", testmapplayer::everywhere, {12, 10}},
      {"blocked, all round free",
       blocked([](int dx, int dy) { return dx == 0 && dy == 0; }),
       {11, 9}},
      {"only (x+1, y+1) of the ring free",
       blocked([](int dx, int dy) {
         return std::abs(dx) <= 1 && std::abs(dy) <= 1 && !(dx == 1 && dy == 1);
       }),
       {13, 11}},
      {"the second ring",
       blocked([](int dx, int dy) { return std::abs(dx) <= 1 && std::abs(dy) <= 1; }),
       {10, 8}},
      {"nothing free within 3",
       blocked([](int dx, int dy) { return std::abs(dx) <= 3 && std::abs(dy) <= 3; }),
       {12, 10}},
  };
  std::vector<MapSpec> specs;
  for (const Case& c : cases) specs.push_back(MapSpec{.free = c.free});
  openViews(specs);
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    if (k > 0) enter(static_cast<unsigned>(k + 1));
    ZrBigMap* view = show(ZrBigMap::create(480, 400));
    frame(0);
    // The recorder lives as long as the test, so the runs of earlier cases are dropped before
    // exactly one is expected.
    runs.runs.clear();
    input()->tap(1, onView(view, tapped));
    ASSERT_EQ(runs.runs.size(), 1u);
    EXPECT_EQ(runs.runs[0], at(cases[k].target._X, cases[k].target._Y));
    view->removeFromParent();
    m_views.clear();
  }
}

TEST_F(MapViewsTest, ATapRunsTheLocalPlayerThereOnThePathSearch) {
  openViews({MapSpec{}});
  ZrBigMap* view = show(ZrBigMap::create(480, 400));
  frame(0);
  input()->tap(1, onView(view, {16, 13}));
  // Here the run is really walked: the test waits for the path search and the steps to finish,
  // then compares the tile the player stands on.
  ASSERT_TRUE(runOut());
  EXPECT_EQ(local->getMapTitlePoint(), CCMapPoint(16, 13));
}

TEST_F(MapViewsTest, ALongPressCallsTheScriptsFunctionWithTheTile) {
  openViews({MapSpec{}});
  // The script collects each call as "x,y". The tile (5, 4) arrives as "5,16", its row counted
  // from the top.
  run("pressed = {} function OnLong(x, y) pressed[#pressed + 1] = x .. ',' .. y end");
  ZrBigMap* view = show(ZrBigMap::create(480, 400));
  frame(0);
  const engine::Vec2 point = onView(view, {5, 4});
  // A press and a walk exclude each other: once the function was called the lift no longer walks,
  // and with no function named a long hold still counts as a tap.
  struct Case {
    const char* what;
    const char* function;
    bool cancel;  // cancelled instead of lifted
    float held;   // seconds before the lift
    std::string calls;
    size_t walks;
  } cases[] = {
      {"held long enough", "OnLong", false, 0.6f, "5,16", 0},
      {"lifted before", "OnLong", false, 0.3f, "", 1},
      {"no function", "", false, 0.6f, "", 1},
      {"cancelled: the press still fires", "OnLong", true, 0.6f, "5,16", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run("pressed = {}");
    runs.runs.clear();
    view->SetTouchLongFunc(c.function, 0.5f);
    input()->touchBegan(1, point);
    if (c.cancel) input()->touchCancelled(1, point);
    // The half is added before the cut to a whole number, since 0.6 / 0.1 in floats may come out
    // just under 6 and lose a frame. Six frames pass the limit of 0.5 s, three do not.
    frames(static_cast<int>(c.held / 0.1f + 0.5f), 0.1f);
    if (!c.cancel) input()->touchEnded(1, point);
    // Another second of frames shows that a touch lifted early does not fire its press later and
    // that a press does not repeat.
    frames(10, 0.1f);
    EXPECT_EQ(eval("table.concat(pressed, ';')"), c.calls);
    EXPECT_EQ(runs.runs.size(), c.walks);
  }
}

TEST_F(MapViewsTest, ADragShowsTheTileUnderTheFinger) {
  openViews({MapSpec{}});
  ZrBigMap* view = show(ZrBigMap::create(480, 400));
  ZrLabel* name = ZrLabel::create();
  ZrLabel* own = ZrLabel::create();
  ZrLabel* finger = ZrLabel::create();
  for (ZrLabel* label : {name, own, finger}) {
    scene()->addChild(label);
    // The labels are entered as Lua objects, as labels handed over by scripts would be, before
    // they are bound to the view.
    engine::LuaObjcet::insert(label);
  }
  view->BindUILabel(name, own, finger);
  EXPECT_EQ(name->getString(), named("m0") + " name");
  frame(0);
  EXPECT_EQ(own->getString(), "10,10");
  input()->touchBegan(1, onView(view, {3, 3}));
  // The finger's text follows the moved point, not the first one: tile (6, 2) gives row 20 - 2 =
  // 18. It has a blank after the comma, which the player's own label lacks.
  input()->touchMoved(1, onView(view, {6, 2}));
  EXPECT_EQ(finger->getString(), "6, 18");
  EXPECT_EQ(view->getFingerLabel()->getString(), "6, 18");
  EXPECT_TRUE(view->getFingerLabel()->isVisible());
  const engine::Vec2 above = view->GetCorrectPosToMap(at(6, 2)) + engine::Vec2(0, 5);
  EXPECT_NEAR(view->getFingerLabel()->getPositionX(), above.x, 1e-3);
  EXPECT_NEAR(view->getFingerLabel()->getPositionY(), above.y, 1e-3);
  // The view is 480 wide around its centre, so it ends at 240 and a point at 300 lies outside.
  input()->touchMoved(1, view->convertToWorldSpace(engine::Vec2(300, 0)));
  EXPECT_FALSE(view->getFingerLabel()->isVisible()) << "outside the view";
  input()->touchEnded(1, view->convertToWorldSpace(engine::Vec2(300, 0)));

  // A bound label removed before the map's next update is passed over.
  own->removeFromParent();
  local->setPosition(at(8, 8));
  frame(0);
  EXPECT_EQ(view->getBoundRolePos(), nullptr);
  name->removeFromParent();
  finger->removeFromParent();
}

TEST_F(MapViewsTest, UnitsTriggersAndAreasHaveTheirMarkers) {
  using plist::Object;
  // An empty "big_title_pos" and a missing one differ: the gate has the empty one and gets no
  // caption, while the well has none and gets its caption at (0, 0). The last two are areas of
  // types 2 and 3 without marker data.
  const std::vector<Object> areas = {
      Object(20, 0, "gate", "", "{3,4,3,4}",
             {{"BigMap", "200100010001070"}, {"big_title", "Gate"}, {"big_title_pos", ""}}),
      Object(20, 0, "well", "", "{5,6,5,6}", {{"BigMap", "abc"}, {"big_title", "Well"}}),
      Object(20, 0, "tower", "", "{7,8,7,8}",
             {{"BigMap", "200100010001071"}, {"big_title", "Tower"}, {"big_title_pos", "{4,5}"}}),
      Object(2, 0, "safe", "", "{1,1,4,3}"),
      Object(3, 0, "stall", "", "{6,6,8,7}"),
  };
  const Object portal(0, 0, "portal", "out", "{12,10,12,10}", {{"MapName", "1"}});
  openViews({MapSpec{.objects = plist::document(
                         plist::dict({{"sme_tag_area", plist::objectList(areas)},
                                      {"sme_tag_trigger", plist::objectList({portal})}}))}});
  ZrBigMap* view = show(ZrBigMap::create(480, 400));
  EXPECT_EQ(view->GetNodeType(), NT_ZrBigMap);
  // The markers stand in the order of the object list, which lets the loop below compare them by
  // index.
  const auto& units = view->getNPCNode()->getChildren();
  ASSERT_EQ(units.size(), 3u);
  struct Expect {
    bool picture;
    const char* caption;  // nullptr: none
    engine::Vec2 at;
  } expected[] = {{true, nullptr, {}}, {false, "Well", {0, 0}}, {true, "Tower", {4, 5}}};
  for (size_t i = 0; i < 3; ++i) {
    bool picture = false;
    ZrLabel* caption = nullptr;
    for (engine::Node* child : units[i]->getChildren()) {
      picture = picture || dynamic_cast<CLuaNode*>(child);
      if (auto* label = dynamic_cast<ZrLabel*>(child)) caption = label;
    }
    EXPECT_EQ(picture, expected[i].picture) << i;
    EXPECT_EQ(caption != nullptr, expected[i].caption != nullptr) << i;
    if (caption) {
      EXPECT_EQ(caption->getString(), expected[i].caption);
      EXPECT_EQ(caption->getPosition(), expected[i].at);
    }
  }
  EXPECT_EQ(view->getTriggerNode()->getChildrenCount(), 1u);

  // Every area of the map, the units' among them, starts hidden.
  ASSERT_EQ(view->getAreas().size(), 5u);
  auto visible = [view] {
    std::vector<int> types;
    for (const sAreaNode& area : view->getAreas()) {
      if (area.Sp9Area->isVisible()) types.push_back(area.iType);
    }
    return types;
  };
  EXPECT_TRUE(visible().empty());
  view->ShowArea(5, true);
  EXPECT_TRUE(visible().empty()) << "a type without areas changes nothing";
  view->ShowArea(2, true);
  EXPECT_EQ(visible(), std::vector<int>{2});
  // Index 3 is the "safe" area, the fourth in the list, because the three units come before it.
  EXPECT_EQ(view->getAreas()[3].Sp9Area->getOpacity(), 100);
  view->ShowArea(2, false);
  EXPECT_TRUE(visible().empty());
}

TEST_F(MapViewsTest, ThePathDotsThinTheRunByTheViewsScale) {
  openViews({MapSpec{}});
  // The step grows as the view shrinks: at scale 0.5 every second point is shown, at 0.3 every
  // fourth, since 1 / 0.3 = 3.3 goes up to 4. From scale 1 on every point is shown.
  struct Case {
    float width;  // the map is 24 x 48 / 10 = 115.2 view units wide at scale 1
    size_t step;
  } cases[] = {{480, 1}, {115.2f * 0.3f, 4}, {115.2f * 0.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ZrBigMap* view = show(ZrBigMap::create(c.width, 400));
    local->_autoMap.clear();
    // Nine points are laid from x = 1 to 9. With step 4, 9 / 4 leaves two dots, counted from the
    // end of the run: the first at x = 9, the second at x = 5.
    for (int x = 1; x <= 9; ++x) local->_autoMap.push_back(CCMapPoint(x, 3));
    view->UpdateRunPoint();
    size_t visible = 0;
    for (ZrSprite* dot : view->getRunDots()) visible += dot->isVisible();
    EXPECT_EQ(visible, 9 / c.step);
    EXPECT_EQ(view->getRunDots()[0]->getPosition(), view->GetCorrectPosToMap(at(9, 3)));
    if (visible > 1) {
      EXPECT_EQ(view->getRunDots()[1]->getPosition(),
                view->GetCorrectPosToMap(at(static_cast<int>(9 - c.step), 3)));
    }
    // An empty path hides the dots but does not remove them, so they can serve the next run.
    local->_autoMap.clear();
    view->UpdateRunPoint();
    for (ZrSprite* dot : view->getRunDots()) EXPECT_FALSE(dot->isVisible());
    view->removeFromParent();
    m_views.clear();
  }
}

TEST_F(MapViewsTest, TheViewsConvertBetweenMapPixelsAndTheirOwnPoints) {
  openViews({MapSpec{}});
  ZrBigMapBase* view = show(ZrBigMapBase::create(230.4f, 128, 1));
  EXPECT_EQ(view->GetNodeType(), NT_BigMapBase);
  // At a tenth of its 1152 x 640 pixels the map is 115.2 x 64 units, so a view of 230.4 x 128 has
  // scale 2 both ways.
  EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(view->getScaleY(), 2.0f);
  // The view's origin is its centre: pixel 1152 x 0.1 x 2 = 230.4, less half the width gives
  // 115.2.
  struct Case {
    engine::Vec2 pixel;
    engine::Vec2 point;
  } cases[] = {{{0, 0}, {-115.2f, -64}}, {{1152, 640}, {115.2f, 64}}, {{576, 320}, {0, 0}}};
  for (const Case& c : cases) {
    const engine::Vec2 point = view->GetCorrectPosToMap(c.pixel);
    EXPECT_NEAR(point.x, c.point.x, 1e-3);
    EXPECT_NEAR(point.y, c.point.y, 1e-3);
  }
  // The way there and back must end on the same tile, also in the first and last column and row,
  // where a rounding error would leave the map.
  for (CCMapPoint tile : {CCMapPoint(0, 0), CCMapPoint(5, 7), CCMapPoint(23, 19)}) {
    EXPECT_EQ(view->FramePosToMapPos(view->GetCorrectPosToMap(at(tile._X, tile._Y))), tile);
  }
}

TEST_F(MapViewsTest, TheMapPictureIsStretchedToTheViewAndReplacedOnReset) {
  openViews({MapSpec{.picture = true}, MapSpec{.picture = true}});
  ZrBigMapBase* view = show(ZrBigMapBase::create(200, 100, 1));
  ASSERT_TRUE(tickUntil([&] {
    frame(0);
    return view->getPicture() != nullptr;
  }));
  // The test picture is 8 x 8 and each axis is stretched on its own, here 25 times across and 12.5
  // times up, without keeping its proportions.
  EXPECT_FLOAT_EQ(view->getPicture()->getScaleX(), 200.0f / 8);
  EXPECT_FLOAT_EQ(view->getPicture()->getScaleY(), 100.0f / 8);
  ZrSprite* first = view->getPicture();
  // The old picture is held so that it can still be examined after the view lets it go, and so
  // that a new one cannot turn up at the same address and look unchanged.
  first->retain();
  view->ResetMap(2);
  // The id changes at once, while the old picture stays up until the new one has been decoded.
  EXPECT_EQ(view->getMapID(), 2u);
  ASSERT_TRUE(tickUntil([&] {
    frame(0);
    return view->getPicture() != first;
  }));
  EXPECT_EQ(first->getParent(), nullptr) << "the previous picture goes once the new one is placed";
  EXPECT_EQ(view->getPicture()->getParent(), view);
  first->release();
}

}  // namespace

namespace {

// RunToPoint walks to the tile under the screen's origin, and hands it to
// automatic battle only while that is on; with nothing free it stays.
TEST_F(MapViewsTest, RunToPointWalksToTheTileUnderTheScreensOrigin) {
  openViews({MapSpec{}, MapSpec{.free = [](int, int) { return false; }}});
  SkillManager* skills = SkillManager::getInstance();
  for (bool hangUp : {false, true}) {
    SCOPED_TRACE(hangUp);
    ZrBigMap* view = show(ZrBigMap::create(480, 400), {100, 100});
    skills->setHangUp(hangUp, 0);
    // The skill manager is shared by all tests, so a point left from an earlier round has to go
    // before the check that none was set.
    skills->clearHangUpRunPoint();
    runs.runs.clear();
    view->RunToPoint();
    // The expected tile is worked out from the same spot, the scene's (0, 0) turned into the
    // view's own points.
    const CCMapPoint tile = view->FramePosToMapPos(view->convertToNodeSpace(engine::Vec2(0, 0)));
    ASSERT_EQ(runs.runs.size(), 1u);
    EXPECT_EQ(runs.runs[0], at(tile._X, tile._Y));
    EXPECT_EQ(skills->isSetHangUpRunPoint(), hangUp);
    view->removeFromParent();
    m_views.clear();
  }
  // Automatic battle is switched off again so that it does not act during the second half or in
  // later tests.
  skills->setHangUp(false, 0);
  enter(2);
  ZrBigMap* view = show(ZrBigMap::create(480, 400), {100, 100});
  runs.runs.clear();
  view->RunToPoint();
  EXPECT_TRUE(runs.runs.empty()) << "no free tile: no walk";
}

// The landmark globals on the real map: the route runs from the start tile
// given last to the destination given first, rows counted from the top,
// drawn from the destination on a decode thread, and cleared.
TEST_F(MapViewsTest, TheLandmarkGlobalsDrawATrailAndClearIt) {
  openViews({MapSpec{}});
  // The landmark functions exist in Lua only after this registration, so it comes before the first
  // script call.
  RegistLuaUI();
  run("UI_AddMapLandMark(8, 16, 3, 16, 'mark', 1) UI_DoMapLandMark()");
  ASSERT_TRUE(tickUntil([&] {
    frame(0);
    // The route covers x = 3 to 8 with both ends, six marks in all. They come from another thread,
    // so frames run until the full trail is there.
    return MapManagerTestAccess::landMarks(maps()).size() == 6;
  }));
  const auto& marks = MapManagerTestAccess::landMarks(maps());
  // Row 16 from the top is row 20 - 16 = 4 from the bottom, and the first mark is the destination,
  // not the start.
  EXPECT_EQ(marks.front()->getPosition(), at(8, 4));
  EXPECT_EQ(marks.back()->getPosition(), at(3, 4));
  run("UI_ClearMapLandMark()");
  EXPECT_TRUE(MapManagerTestAccess::landMarks(maps()).empty());
}

// What the frame draws: each marker's picture where its role stands from
// the player at the view's centre, by the row's scale, and the own marker
// turned as the player faces.
TEST_F(MapViewsTest, TheDrawRecordPlacesMarkersFromTheCentreAndTurnsTheOwnOne) {
  openViews({MapSpec{}});
  player(103, 0xFFFFFFFF, 0xFFFFFFFF, {13, 10});
  remote(new NPC(), 302, 2502, {10, 12});  // the NPC marker
  ZrMiniMapNodeUI* map = miniMap();
  local->runWithDir(eOctDir(3), false, false);
  frames(3, 0.02f);
  // The centre of the node's drawn picture, in the scene.
  const auto drawn = [](const engine::Node* node) -> std::optional<engine::AffineTransform> {
    // Looks through the commands of the last frame. No result means that the node was not drawn,
    // which a test of its position alone would not notice.
    for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == node) return c.transform;
    return std::nullopt;
  };
  const auto centre = [&](const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The result of drawn() is used without a check here, so each caller first asserts that the
    // node was drawn.
    return drawn(node)->apply(engine::Vec2(size.width / 2, size.height / 2));
  };
  const engine::Node* own = map->getOwnMarker();
  ASSERT_TRUE(drawn(own));
  // The mini map stands at (400, 300), the frame's centre half the clip
  // picture above and right of it.
  const engine::Vec2 middle = centre(own);
  EXPECT_NEAR(middle.x, 450, 0.01) << "the player at the view's centre";
  EXPECT_NEAR(middle.y, 350, 0.01);
  const engine::AffineTransform turned = *drawn(own);
  // The angle is read back from the drawn matrix. That ties the rotation stored in the node to
  // what reaches the screen; the next line ties it to the player's facing.
  EXPECT_NEAR(-std::atan2(turned.b, turned.a) * 180 / kPi, own->getRotation(), 0.01);
  EXPECT_NEAR(own->getRotation(), -local->getRoleAngle() * 180 / kPi, 0.01);
  for (uint32_t id : {103u, 302u}) {
    SCOPED_TRACE(id);
    const engine::Node* dot = map->getMarkers().at(id).NodePic;
    ASSERT_TRUE(drawn(dot));
    // The expected place is taken from the current positions of both roles, since the player was
    // set running before the frames. At 0.1 a tile measures 4.8 x 3.2 on the mini map.
    const engine::Vec2 expected =
        middle + (roles->findRoleOny(id)->getPosition() - local->getPosition()) * 0.1f;
    EXPECT_NEAR(centre(dot).x, expected.x, 0.01);
    EXPECT_NEAR(centre(dot).y, expected.y, 0.01);
  }
}

}  // namespace
