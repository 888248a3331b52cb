// The map relation graph: an empty graph answers nothing, a chain of
// parents gives the maps in travel order, cycles end, NPC and transfer
// nodes are made once; a map's information file is read from the packaged
// files once and then from its cache under the writable path, and a name
// that is not a plain file name reads nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Map/CMapRelation.h"
#include "platform/engine/FileUtils.h"
#include "support/TempFolder.h"

namespace {

using Path = std::vector<stuMapRelationItem*>;

// Turns a path of node pointers into map names so a route can be compared as plain strings. The
// graph must still own the nodes when this runs.
std::vector<std::string> names(const Path& path) {
  std::vector<std::string> out;
  for (const stuMapRelationItem* item : path) out.push_back(item->_name);
  return out;
}

// The tests work on the one graph that getHinstance returns, so a node added by one test would be
// found by the next unless it is removed.
class MapRelation : public ::testing::Test {
 protected:
  void TearDown() override {
    graph()->_mapMapRelation.clear();
    graph()->_mapObjectAll.clear();
    // The lock list is a static of the node type, not part of the graph, so it needs its own
    // clear.
    stuMapRelationItem::gMapRelationLock.clear();
  }
  static CMapRelation* graph() { return CMapRelation::getHinstance(); }
  // The graph owns the node and the caller gets a bare pointer. It stays good until TearDown, or
  // until add is called again with the same name, which destroys the earlier node.
  static stuMapRelationItem* add(const std::string& name) {
    auto& item = graph()->_mapMapRelation[name];
    item = std::make_unique<stuMapRelationItem>(name);
    return item.get();
  }
};

TEST_F(MapRelation, AnEmptyGraphAnswersNothing) {
  EXPECT_TRUE(graph()->initMap());
  EXPECT_TRUE(graph()->newMap(nullptr, "m1"));
  // Both calls above report true yet leave no node behind, so the lookups that follow meet a graph
  // with no maps in it.
  EXPECT_TRUE(graph()->_mapMapRelation.empty()) << "nothing fills it";
  EXPECT_EQ(graph()->searchMapForName("m1"), nullptr);
  EXPECT_EQ(graph()->goinMapName("m1"), nullptr);
  EXPECT_EQ(graph()->searchNPCForMapAndID("m1", 3), nullptr);
  EXPECT_EQ(graph()->seatchNPCForID(3), nullptr);
  Path out;
  EXPECT_FALSE(graph()->searchMapPath(out, "m1", "m2"));
  EXPECT_TRUE(out.empty());
}

TEST_F(MapRelation, PathsThroughParentsInTravelOrder) {
  stuMapRelationItem* m1 = add("m1");
  stuMapRelationItem* m2 = add("m2");
  stuMapRelationItem* m3 = add("m3");
  stuMapRelationItem* side = add("a_side");
  // Links point backwards: a parent is a map one arrives from. m1 as parent of m2, and m2 as
  // parent of m3, describe the journey m1, m2, m3.
  m2->addParentNode(m1);
  m3->addParentNode(m2);
  m3->addParentNode(side);
  m3->addParentNode(nullptr);
  EXPECT_EQ(m3->_mapParent.size(), 2u) << "null ignored";
  // A cycle: m1 and m2 enter each other, and the side map is entered from m3.
  m1->addParentNode(m2);
  // Now m3 and a_side are parents of each other, so following parents from m3 leads back to m3.
  // Together with m1 and m2 that makes two loops.
  side->addParentNode(m3);

  Path out;
  ASSERT_TRUE(graph()->searchMapPath(out, "m1", "m3"));
  EXPECT_EQ(names(out), (std::vector<std::string>{"m1", "m2", "m3"}));
  // Appended to, not cleared.
  ASSERT_TRUE(graph()->searchMapPath(out, "m2", "m3"));
  // The second search adds m2, m3 behind the three names already there. A caller who wants a
  // single route has to pass an empty vector.
  EXPECT_EQ(names(out), (std::vector<std::string>{"m1", "m2", "m3", "m2", "m3"}));
  Path none;
  // No node has this name, so following parents never meets a start to stop at. The call has to
  // give up by itself and leave the output empty.
  EXPECT_FALSE(graph()->searchMapPath(none, "nowhere", "m3")) << "the cycles end";
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(graph()->searchMapPath(none, "m1", "unknown"));
  // m1 is two links above m3, by way of m2, so it is not found with these flags, while the direct
  // parent m2 is.
  EXPECT_EQ(m3->searchParentForName("m1", false, true), nullptr) << "no grandparents asked";
  EXPECT_EQ(m3->searchParentForName("m2", false, true), m2);
  // m2 is a parent of both m3 and m1, but it has a single child pointer, which names m3 here.
  EXPECT_EQ(m2->_pChildItem, m3);
}

TEST_F(MapRelation, NpcAndTransferNodes) {
  stuMapRelationItem* m1 = add("m1");
  // Ids of zero and below are refused with null and leave no entry.
  EXPECT_EQ(m1->addNPCNode(0, CCMapPoint(1, 1)), nullptr);
  EXPECT_EQ(m1->addNPCNode(-4, CCMapPoint(1, 1)), nullptr);
  EXPECT_TRUE(m1->_mapObject.empty());
  stuMapRelationObject* npc = m1->addNPCNode(7, CCMapPoint(3, 4));
  ASSERT_NE(npc, nullptr);
  EXPECT_TRUE(npc->_bNPC);
  EXPECT_EQ(npc->_mpLB, CCMapPoint(3, 4));
  EXPECT_EQ(npc->_mpRT, CCMapPoint(3, 4));
  EXPECT_EQ(npc->_map, m1);
  // A repeated id returns the existing node and drops the new tile, so this call cannot move an
  // NPC.
  EXPECT_EQ(m1->addNPCNode(7, CCMapPoint(9, 9)), npc);
  EXPECT_EQ(npc->_mpLB, CCMapPoint(3, 4)) << "the first tile kept";
  EXPECT_EQ(graph()->searchNPCForMapAndID("m1", 7), npc);
  EXPECT_EQ(graph()->searchNPCForMapAndID("m1", 8), nullptr);
  // The two lookups differ in reach: addNPCNode makes the node known to its map, but a search by
  // id alone does not find it.
  EXPECT_EQ(graph()->seatchNPCForID(7), nullptr) << "not entered into the graph's list";

  m1->addTransNode("", CCMapPoint(0, 0), CCMapPoint(1, 1));
  EXPECT_TRUE(m1->_mapTrans.empty());
  m1->addTransNode("m2", CCMapPoint(0, 0), CCMapPoint(2, 1));
  m1->addTransNode("m2", CCMapPoint(5, 5), CCMapPoint(6, 6));
  const stuMapRelationObject* gate = m1->searchTransForName("m2");
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->_bNPC);
  // A transfer node has id 0, a value addNPCNode refuses, so it cannot be mistaken for an NPC's
  // id.
  EXPECT_EQ(gate->_nID, 0);
  EXPECT_EQ(gate->_mpRT, CCMapPoint(2, 1)) << "the first kept";
  EXPECT_EQ(m1->searchTransForName("m3"), nullptr);
}

class MapInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    m_paths = files()->getSearchPaths();
    m_writablePath = files()->getWritablePath();
    files()->setWritablePath(m_writable.path());
    // The writable path is searched before the packaged files.
    files()->setSearchPaths({m_writable.path(), m_packaged.path()});
    // Only the packaged side gets this folder. The writable side starts without it, so writing the
    // cache has to create it.
    std::filesystem::create_directories(m_packaged.path() + "Art/Scene");
  }
  // FileUtils is shared by the whole process, so the saved paths go back before the fixture's
  // temporary folders are destroyed.
  void TearDown() override {
    files()->setSearchPaths(m_paths);
    files()->setWritablePath(m_writablePath);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  // A failed ASSERT in here leaves only this helper, and the calling test carries on. The Layers
  // entry is written so that its removal can be seen.
  void writeZmp(const std::string& name, const std::string& title) {
    engine::ValueMap map;
    map["Title"] = engine::Value(title);
    map["Layers"] = engine::Value(std::string("layer data"));
    ASSERT_TRUE(
        files()->writeValueMapToFile(map, m_packaged.path() + "Art/Scene/" + name + ".zmp"));
  }

  TempFolder m_packaged{"packaged"};
  TempFolder m_writable{"writable"};

 private:
  std::vector<std::string> m_paths;
  std::string m_writablePath;
};

TEST_F(MapInfo, ReadOnceThenFromTheCacheWithoutLayers) {
  writeZmp("m1", "first");
  const auto first = CMapRelation::getHinstance()->readMapInfo("m1");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->at("Title").asString(), "first");
  EXPECT_FALSE(first->contains("Layers"));
  const std::string cache = m_writable.path() + "Art/Scene/m1.map";
  ASSERT_TRUE(std::filesystem::exists(cache)) << "the cache under the writable path";
  EXPECT_FALSE(std::filesystem::exists(m_packaged.path() + "Art/Scene/m1.map"));
  // Layers must be missing from the stored file too, not just from the returned map, or the second
  // read would bring it back.
  EXPECT_FALSE(files()->getValueMapFromFile(cache).contains("Layers"));

  // The map file changes; the cache answers.
  writeZmp("m1", "second");
  // The source now says "second" while m1.map still holds "first". A changed map file goes
  // unnoticed as long as its cache exists.
  const auto again = CMapRelation::getHinstance()->readMapInfo("m1");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->at("Title").asString(), "first");
}

TEST_F(MapInfo, NoFileOrNoPlistGivesNone) {
  EXPECT_FALSE(CMapRelation::getHinstance()->readMapInfo("absent").has_value());
  // This file exists but cannot be parsed. It must give no value and leave no cache.
  writeFile(m_packaged.path() + "Art/Scene/broken.zmp", "not a plist");
  EXPECT_FALSE(CMapRelation::getHinstance()->readMapInfo("broken").has_value());
  EXPECT_FALSE(std::filesystem::exists(m_writable.path() + "Art/Scene/broken.map"));
}

TEST_F(MapInfo, OnlyAPlainNameIsRead) {
  // A map file one folder up, which "../m1" would reach.
  writeZmp("m1", "plain");
  // From Art/Scene, "../up" leads to exactly this file, so its refusal cannot be put down to a
  // missing file.
  std::filesystem::copy_file(m_packaged.path() + "Art/Scene/m1.zmp",
                             m_packaged.path() + "Art/up.zmp");
  // The name with the zero byte is built with an explicit length of 4, since a plain literal would
  // end at the zero. Cut there it would read "m1", which does exist.
  const std::vector<std::string> refused = {"../up",
                                            "..",
                                            ".",
                                            "",
                                            "a/b",
                                            "Scene/../../up",
                                            "/etc/passwd",
                                            std::string("m1\0x", 4),
                                            std::string(65, 'a')};
  for (const std::string& name : refused) {
    EXPECT_FALSE(CMapRelation::getHinstance()->readMapInfo(name).has_value()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(m_writable.path() + "up.map"));
  // The ordinary name still works in the same setup, so the refusals above come from the names.
  EXPECT_TRUE(CMapRelation::getHinstance()->readMapInfo("m1").has_value());
}

}  // namespace
