// Triggers and travel on a real map: a trigger of the map data on (12, 10)
// is asked for, with the map's own trigger id, only by a player who stops
// on it (a tap's run that ends there among them), and a travel to an NPC
// of the relation graph runs through the map manager's travel to the
// NPC's tile, which becomes the tapped aim when the run arrives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLogic/ShopMgr.h"
#include "Map/CMapRelation.h"
#include "MapPlayerFixture.h"
#include "support/RolesInView.h"

namespace {

using testmapplayer::everywhere;
using testserver::Bytes;

constexpr int kNpc = 4101;
constexpr const char* kAppearance = "NET_SIS_get_remote_creature_state";

class TriggerMapNetTest : public testmapplayer::MapPlayerTest {
 protected:
  void TearDown() override {
    c_tcp_client::getSingleton().unregister_net_cmd(kAppearance, World::getInstance(),
                                                    &World::onGetRemoteCreatureState);
    CMapRelation* graph = CMapRelation::getHinstance();
    graph->_mapMapRelation.clear();
    graph->_mapObjectAll.clear();
    MapPlayerTest::TearDown();
  }
  std::string objectData(size_t) const override {
    const plist::Object portal(0, 0, "portal", "out", "{12,10,12,10}", {{"MapName", "2"}});
    return plist::document(plist::dict({{"sme_tag_trigger", plist::objectList({portal})}}));
  }
  std::vector<Bytes> requests() {
    recorded();
    std::vector<Bytes> out;
    for (const auto& r : asked.recorded()) out.push_back(r.bytes);
    return out;
  }

  testserver::PlayerMoves asked{link.server(), {"NET_SIC_role_map_trigger"}};
};

TEST_F(TriggerMapNetTest, TheMapsTriggerIsAskedForOnlyByAPlayerWhoStopsOnIt) {
  open(everywhere);
  const unsigned id = maps()->CheckTriggerID(at(12, 10));
  ASSERT_EQ(id, 1u) << "the map data's first trigger";
  const int before = local->_nRunCount;
  while (local->_nRunCount < before + 4) hold(OD_RIGHT, 0.25f);
  hold(OD_Num, 0.25f);
  ASSERT_TRUE(tickUntil([&] {
    frame(0.25f);
    return !local->isMoving();
  }));
  frames(4, 0.25f);
  EXPECT_EQ(tile(), CCMapPoint(14, 10));
  EXPECT_TRUE(requests().empty()) << "walked over it";

  local->runToPoint(at(12, 10), "OnArrive");
  ASSERT_TRUE(runOut());
  EXPECT_EQ(tile(), CCMapPoint(12, 10));
  EXPECT_EQ(arrivals(), "1");
  EXPECT_EQ(
      requests(),
      std::vector<Bytes>{testplayer::Message("NET_SIC_role_map_trigger").u32(id).u32(0).bytes()})
      << "once the run has stopped on it";
  EXPECT_TRUE(local->_bTransLock);
}

TEST_F(TriggerMapNetTest, ATravelToAnNpcOfTheGraphEndsWithItsTileAsTheTappedAim) {
  open(everywhere);
  CMapRelation* graph = CMapRelation::getHinstance();
  auto& item = graph->_mapMapRelation[maps()->getCurMap()];
  item = std::make_unique<stuMapRelationItem>(maps()->getCurMap());
  ASSERT_NE(item->addNPCNode(kNpc, CCMapPoint(16, 10)), nullptr);

  local->_nAutoTaskID = 4;
  EXPECT_FALSE(local->GotoNPCForID(maps()->getCurMap(), 999, 9)) << "not in the graph";
  EXPECT_EQ(local->_nAutoTaskID, 4);
  EXPECT_FALSE(maps()->isAutoFindMap());

  EXPECT_TRUE(local->GotoNPCForID(maps()->getCurMap(), kNpc, 9));
  EXPECT_TRUE(maps()->isAutoFindMap());
  EXPECT_EQ(local->m_iFindNPC, kNpc);
  EXPECT_EQ(local->_nAutoTaskID, 9);
  // The walk the travel makes on the NPC's own map.
  local->runToPoint(at(16, 10), "");
  ASSERT_TRUE(runOut());
  EXPECT_EQ(tile(), CCMapPoint(16, 10));
  EXPECT_FALSE(maps()->isAutoFindMap()) << "the arrival ends the travel";
  EXPECT_FALSE(local->_bClickAim) << "the aim under the player is reached at once";
  EXPECT_EQ(local->_ptClickAim, engine::Vec2(-1, -1));
  EXPECT_EQ(local->_nAutoTaskID, 9) << "no role stood there to take the task";
  EXPECT_EQ(local->m_iFindNPC, 0);

  // A travel of no task to an NPC in view ends in its shop talk.
  // Of the world only its handler of creature appearances: the fixture's
  // map world stays as it is.
  testview::buildCreatureTable(data());
  c_tcp_client::getSingleton().register_net_cmd(kAppearance, World::getInstance(),
                                                &World::onGetRemoteCreatureState);
  const uint32_t npcId = 1000000301;
  ASSERT_NE(
      testview::place(link, npcId, testview::kSmith, at(17, 10), testserver::RemoteCreature::Npc),
      nullptr);
  ASSERT_NE(item->addNPCNode(kNpc + 1, CCMapPoint(17, 10)), nullptr);
  ShopMgr::getInstance()->_n64CurTalkNpcID = -1;
  EXPECT_TRUE(local->GotoNPCForID(maps()->getCurMap(), kNpc + 1, 0));
  local->runToPoint(at(17, 10), "");
  ASSERT_TRUE(runOut());
  EXPECT_EQ(ShopMgr::getInstance()->_n64CurTalkNpcID, int64_t{npcId});
  EXPECT_FALSE(local->_bClickAim);
}

}  // namespace
