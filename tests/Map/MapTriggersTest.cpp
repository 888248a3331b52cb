// Triggers, transfers and landmark routes: server triggers drawn as nodes
// (replaced, moved, reloaded, dropped), those of the map being entered,
// the triggers of the map data with their transfer points, the trigger at
// a position, the landmark routes searched on the decode threads and
// marked along their paths (after a cleared route too, with no job left
// behind), and the state of automatic travel.
#include <gtest/gtest.h>

#include "MapWorldFixture.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

using plist::Object;

class MapTriggers : public MapWorldTest {
 protected:
  // 12 x 8 tiles of 48 x 32 on one terrain for maps 1 and 2; map 1 has the
  // triggers given.
  void openWith(const std::vector<Object>& triggers) {
    const std::string copy = named("t");
    writeMaps({{1, named("m1"), copy}, {2, named("m2"), copy}, {1001, "1001", copy}});
    std::map<std::string, std::string> files;
    if (!triggers.empty()) {
      files["data.plist"] =
          plist::document(plist::dict({{"sme_tag_trigger", plist::objectList(triggers)}}));
    }
    writeObjects({{named("m1"), "", files}, {named("m2"), "", {}}});
    std::string grid;
    for (int y = 0; y < 8; ++y) grid += "............\n";
    writeTerrains({{copy,
                    mapsource::baseCells(48, 32, "md5"),
                    {{"grid.txt", grid}, {"data.plist", plist::base(0, "{1,1}", "1", "")}}}});
    readTables();
    m_player.standAt(engine::Vec2(100, 100), CCMapPoint(2, 3));
    ASSERT_TRUE(openById(1));
  }
  static TriggerNode* node(unsigned id) {
    const auto& nodes = MapManagerTestAccess::triggerNodes(maps());
    auto found = nodes.find(id);
    return found == nodes.end() ? nullptr : found->second;
  }
  static std::vector<engine::Vec2> marks() {
    std::vector<engine::Vec2> out;
    for (const CLuaNode* mark : MapManagerTestAccess::landMarks(maps())) {
      out.push_back(mark->getPosition());
    }
    return out;
  }
};

engine::Vec2 centreOf(int x, int y) { return engine::Vec2(x * 48.0f + 24, y * 32.0f + 16); }

TEST_F(MapTriggers, ServerTriggersBecomeNodesInTheNextFrame) {
  openWith({});
  maps()->addMapTrigger(3, 100, 200, 7, engine::Size(40, 30));
  maps()->addMapTrigger(3, 110, 210, 8, engine::Size(40, 30));  // the later data wins
  maps()->addMapTrigger(0, 1, 1, 9, engine::Size(1, 1));        // no id: dropped
  EXPECT_EQ(node(3), nullptr) << "made by the next update";
  frame();
  ASSERT_NE(node(3), nullptr);
  EXPECT_EQ(MapManagerTestAccess::triggerNodes(maps()).size(), 1u);
  EXPECT_EQ(node(3)->getPosition(), engine::Vec2(110, 180)) << "y less the height";
  EXPECT_EQ(node(3)->getLocalZOrder(), 12);
  EXPECT_EQ(node(3)->getParent(), MapManagerTestAccess::worldLayer(maps()));
  EXPECT_EQ(node(3)->name, "8");
  EXPECT_EQ(node(3)->getContentSize(), engine::Size(40, 30));

  // Again after the node exists: it moves; a new animation only for a new
  // picture.
  TriggerNode* first = node(3);
  maps()->addMapTrigger(3, 300, 300, 8, engine::Size(50, 50));
  frame();
  EXPECT_EQ(node(3), first);
  EXPECT_EQ(first->getPosition(), engine::Vec2(300, 250));
  EXPECT_EQ(first->getContentSize(), engine::Size(50, 50));
  maps()->addMapTrigger(3, 300, 300, 12, engine::Size(50, 50));
  frame();
  EXPECT_EQ(first->name, "12");
  EXPECT_EQ(first->getChildrenCount(), 1u) << "the old animation went";

  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(300, 250)), 3u);
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(325, 275)), 3u) << "the edge belongs";
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(326, 250)), 0u);
  first->retain();
  maps()->delMapTrigger(3);
  EXPECT_EQ(node(3), nullptr);
  EXPECT_EQ(first->getParent(), nullptr);
  first->release();
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(300, 250)), 0u);
}

TEST_F(MapTriggers, TriggersOfTheMapBeingEntered) {
  openWith({});
  maps()->setNewMap(2);
  maps()->addNewMapTrigger(2, 4, 100, 100, 5, engine::Size(10, 10));
  maps()->addNewMapTrigger(2, 6, 200, 100, 5, engine::Size(10, 10));
  maps()->addNewMapTrigger(9, 7, 300, 100, 5, engine::Size(10, 10));  // another map: ignored
  maps()->delNewMapTrigger(2, 6);
  maps()->delNewMapTrigger(9, 4);  // another map: ignored
  maps()->closeMap(false);
  ASSERT_TRUE(openById(2));
  frame();
  EXPECT_NE(node(4), nullptr);
  EXPECT_EQ(node(6), nullptr);
  EXPECT_EQ(node(7), nullptr);

  // A new map that is not the one entered takes none, and the table goes.
  maps()->setNewMap(2);
  maps()->addNewMapTrigger(2, 8, 100, 100, 5, engine::Size(10, 10));
  maps()->closeMap(false);
  ASSERT_TRUE(openById(1));
  frame();
  EXPECT_EQ(node(8), nullptr);
  maps()->closeMap(false);
  ASSERT_TRUE(openById(2));
  frame();
  EXPECT_EQ(node(8), nullptr) << "forgotten at the earlier opening";
  maps()->setNewMap(1);
  maps()->addNewMapTrigger(1, 9, 100, 100, 5, engine::Size(10, 10));
  maps()->clearNewMapTrigger();
  maps()->closeMap(false);
  ASSERT_TRUE(openById(1));
  frame();
  EXPECT_EQ(node(9), nullptr);
}

// Numbers from 1 in map-data order; rectangles from the centre of the
// lower-left tile to that of the upper-right one; a transfer point at the
// middle unless hidden, labelled with TPname ("0": no label).
TEST_F(MapTriggers, TriggersOfTheMapData) {
  openWith({Object(0, 0, "gate", "Harbour", "{1,1,3,2}", {{"MapName", named("m2")}}),
            Object(0, 1, "hidden", "x", "{5,5,5,6}", {{"MapName", "1001"}}),
            Object(0, 0, "plain", "0", "{8,0,9,0}")});
  const std::map<int, MapManager::Trigger>& triggers = maps()->getTriggerMap();
  ASSERT_EQ(triggers.size(), 3u);
  const MapManager::Trigger& gate = triggers.at(1);
  EXPECT_EQ(gate.rect, engine::Rect(72, 48, 96, 32));
  EXPECT_EQ(gate.mapName, 0) << "no leading number";
  EXPECT_EQ(gate.nameStr, named("m2"));
  EXPECT_EQ(triggers.at(2).mapName, 1001);
  EXPECT_EQ(triggers.at(2).nameStr, "1001") << "the display name of the map named 1001";
  EXPECT_EQ(triggers.at(2).rect, engine::Rect(264, 176, 0, 32));
  EXPECT_EQ(triggers.at(3).nameStr, "") << "no MapName: the name of no map";

  engine::RefArray* items = MapManagerTestAccess::mapItems(maps());
  ASSERT_EQ(items->count(), 2u) << "no point for the hidden one";
  auto* gatePoint = dynamic_cast<engine::Sprite*>(items->getObjectAtIndex(0));
  ASSERT_NE(gatePoint, nullptr);
  EXPECT_EQ(gatePoint->getPosition(), engine::Vec2(72 + 48, 48 + 16));
  EXPECT_EQ(gatePoint->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(gatePoint->getParent(), MapManagerTestAccess::worldLayer(maps()));
  EXPECT_EQ(gatePoint->getLocalZOrder(), 12);
  engine::Label* label = nullptr;
  for (engine::Node* child : gatePoint->getChildren()) {
    if (auto* text = dynamic_cast<engine::Label*>(child)) label = text;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Harbour");
  EXPECT_EQ(label->getPosition(), engine::Vec2(0, 50));
  EXPECT_EQ(label->getTextColor(), engine::Color4B(200, 0, 100, 255));
  auto* plainPoint = dynamic_cast<engine::Sprite*>(items->getObjectAtIndex(1));
  ASSERT_NE(plainPoint, nullptr);
  for (engine::Node* child : plainPoint->getChildren()) {
    EXPECT_EQ(dynamic_cast<engine::Label*>(child), nullptr) << "TPname 0: no label";
  }

  // A position in a map-data trigger and a server trigger reports the
  // former.
  maps()->addMapTrigger(40, 100, 80, 5, engine::Size(60, 60));
  frame();
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(100, 49)), 1u) << "in both";
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(100, 60)), 1u);
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(100, 30)), 40u);
  EXPECT_EQ(maps()->CheckTriggerID(engine::Vec2(500, 300)), 0u);
  engine::Vec2 entry(1, 2);
  EXPECT_FALSE(maps()->getMapEntry(1001, entry));
  EXPECT_EQ(entry, engine::Vec2(1, 2));
  EXPECT_TRUE(maps()->getMapPath(1, 2).empty());
  EXPECT_FALSE(maps()->AutoMapPath());
}

// Interval 3: the 1st, 4th and 7th distinct tiles, counted across the
// routes; a tile repeated where one route meets the next counts once. The
// routes run from their destination, and y is given from the top.
TEST_F(MapTriggers, LandmarkRoutesMarkEveryThirdTile) {
  openWith({});
  maps()->AddMapLandMark(CCMapPoint(1, 8 - 1), CCMapPoint(4, 8 - 1), "mark_a", 3);
  maps()->AddMapLandMark(CCMapPoint(1, 8 - 4), CCMapPoint(1, 8 - 1), "mark_b", 3);
  maps()->DoMapLandMark();
  ASSERT_TRUE(tickUntil([&] { return !MapManagerTestAccess::landMarks(maps()).empty(); }));
  EXPECT_EQ(marks(), (std::vector<engine::Vec2>{centreOf(4, 1), centreOf(1, 1), centreOf(1, 4)}));
  for (const CLuaNode* mark : MapManagerTestAccess::landMarks(maps())) {
    EXPECT_EQ(mark->getParent(), MapManagerTestAccess::effectLayer(maps()));
  }
  EXPECT_EQ(MapManagerTestAccess::landMarkJobs(maps()), 0u) << "the done job is freed";

  CLuaNode* mark = MapManagerTestAccess::landMarks(maps())[0];
  mark->retain();
  maps()->ClearMapLandMark();
  EXPECT_TRUE(MapManagerTestAccess::landMarks(maps()).empty());
  EXPECT_EQ(mark->getParent(), nullptr);
  mark->release();
}

// A route cleared before its search leaves no job in front of the next
// one, which is searched and drawn.
TEST_F(MapTriggers, ARouteAfterAClearedOneIsDrawn) {
  openWith({});
  maps()->AddMapLandMark(CCMapPoint(1, 7), CCMapPoint(3, 7), "cleared", 1);
  maps()->ClearMapLandMark();
  EXPECT_EQ(MapManagerTestAccess::landMarkJobs(maps()), 0u);
  maps()->AddMapLandMark(CCMapPoint(6, 4), CCMapPoint(8, 4), "drawn", 1);
  maps()->DoMapLandMark();
  ASSERT_TRUE(tickUntil([&] { return MapManagerTestAccess::landMarks(maps()).size() == 3; }));
  EXPECT_EQ(marks(), (std::vector<engine::Vec2>{centreOf(8, 4), centreOf(7, 4), centreOf(6, 4)}));
  EXPECT_EQ(MapManagerTestAccess::landMarkJobs(maps()), 0u);

  // A job the search already took is forgotten when cleared and freed once
  // done, without marks.
  maps()->AddMapLandMark(CCMapPoint(1, 7), CCMapPoint(4, 7), "late", 1);
  maps()->DoMapLandMark();
  maps()->ClearMapLandMark();
  ASSERT_TRUE(tickUntil([&] { return MapManagerTestAccess::landMarkJobs(maps()) == 0; }));
  for (int i = 0; i < 3; ++i) tick(0);
  EXPECT_TRUE(MapManagerTestAccess::landMarks(maps()).empty());

  // An opening abandons the job being filled.
  maps()->AddMapLandMark(CCMapPoint(1, 7), CCMapPoint(4, 7), "left", 1);
  maps()->closeMap(false);
  ASSERT_TRUE(openById(2));
  EXPECT_EQ(MapManagerTestAccess::landMarkJobs(maps()), 0u);
}

TEST_F(MapTriggers, AutomaticTravel) {
  openWith({});
  std::vector<std::pair<int, int>> ends;
  auto record = [&](int code, int data) { ends.emplace_back(code, data); };
  maps()->AutoFindMap(named("m1"), CCMapPoint(3, 3), record, 42);
  EXPECT_TRUE(maps()->isAutoFindMap());
  maps()->StopMove(1);
  EXPECT_TRUE(ends.empty()) << "only StopMove(0) ends it";
  maps()->StopMove(0);
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{0, 42}})) << "arrived on the target map";
  EXPECT_FALSE(maps()->isAutoFindMap());
  maps()->AutoStop(1);
  EXPECT_EQ(ends.size(), 1u) << "no travel, no call";

  maps()->AutoFindMap(named("m2"), CCMapPoint(3, 3), record);
  maps()->StopMove(0);
  EXPECT_EQ(ends.size(), 1u) << "not on the target map yet";
  maps()->AutoStop(5);
  EXPECT_EQ(ends.back(), std::make_pair(5, 0)) << "the value was reset";

  // A callback that starts travel again keeps its new state.
  maps()->AutoFindMap(
      "x", CCMapPoint(0, 0),
      [&](int code, int) {
        ends.emplace_back(code, -1);
        maps()->AutoFindMap("y", CCMapPoint(1, 1), record, 9);
      },
      1);
  maps()->AutoStop(2);
  EXPECT_TRUE(maps()->isAutoFindMap());
  maps()->AutoStop(3);
  EXPECT_EQ(ends.back(), std::make_pair(3, 9));
  maps()->SetAutoFindMap(true);
  maps()->SetAutoFindMap(false);
  EXPECT_FALSE(maps()->isAutoFindMap());
  maps()->resetCrossMapping();
}

}  // namespace
