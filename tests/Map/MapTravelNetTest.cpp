// The travel globals of the scripts on a real map 200 tiles high: a point
// is given with y counted from the map's bottom, and an NPC by its key
// name, which the creature table turns into the name the map lists.
#include <gtest/gtest.h>

#include "MapPlayerFixture.h"
#include "Script/Bindings/Registrations.h"
#include "databuilder/DataBuilder.h"

namespace {

using testmapplayer::MapPlayerTest;

class MapTravelNetTest : public MapPlayerTest {
 protected:
  void SetUp() override {
    MapPlayerTest::SetUp();
    m_height = 200;
    databuilder::DataBuilder creatures;
    ASSERT_TRUE(creatures.addCsv("CreatureInfo",
                                 "AnimaterId:INTEGER,KeyName,CreatureName,AnimaterFileName\n"
                                 "600700,travel_smith,Travelling Smith,n01\n") &&
                creatures.write(m_data.file("DB/CreatureInfo.db"), build_settings::kDataKey))
        << creatures.error();
    RegisterLuaNet();
    ASSERT_NO_FATAL_FAILURE(open(testmapplayer::everywhere));
  }
  CCMapPoint tile() const { return maps()->getTitleForMap(local->getPosition()); }
};

TEST_F(MapTravelNetTest, APointIsCountedFromTheMapsBottom) {
  ASSERT_EQ(maps()->GetMapBoxSize(maps()->getMapCopyName(maps()->getCurMapId()))->h, 200);
  run("NET_RunToPoint(12, 185)");
  ASSERT_TRUE(local->_bAutoRun);
  ASSERT_TRUE(runOut());
  EXPECT_EQ(tile(), CCMapPoint(12, 15));
}

TEST_F(MapTravelNetTest, AnNpcIsFoundByItsKeyName) {
  MapManager::CreatureInfo smith;
  smith.creatureName = "Travelling Smith";
  smith.pos = engine::Vec2(14, 12);
  smith.typeID = 600700;
  maps()->getNpcInfo().push_back(smith);
  run("NET_RunToNPC('nobody')");
  EXPECT_FALSE(local->_bAutoRun) << "a key name the table does not know";
  run("NET_RunToNPC('travel_smith')");
  EXPECT_EQ(local->_iAutoRunNPCTypeID, 600700);
  ASSERT_TRUE(local->_bAutoRun);
  ASSERT_TRUE(runOut());
  EXPECT_EQ(tile(), CCMapPoint(14, 12));
}

}  // namespace
