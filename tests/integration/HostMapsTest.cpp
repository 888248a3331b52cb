// The sample's map views as the host meets them on the field, the client
// in this process as the host runs it, against the test server's sample
// world over 127.0.0.1 in both layouts: Script/MiniMap.lua puts the mini
// map on the main window, which marks the players, the village head, the
// wolf and the herb in view; the HUD's button opens the world map, a tap
// on the field's wall runs the player to the free tile beside it, and a
// press held on a tile runs it there through the script's NET_RunToPoint.
// The village head, tapped on the map and then reached by the automatic
// run, is clicked each time: the server hears NET_SIC_lua_npc twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostMaps : public hostrun::HostLakeRun {};

TEST_P(HostMaps, TheMiniMapMarksTheFieldAndTheWorldMapRunsThePlayer) {
  ASSERT_NO_FATAL_FAILURE(startWorld("maps", false));
  android::LogCapture log;
  run({"10:maps"}, 10);
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  ASSERT_TRUE(hostrun::toldInOrder(
      lines,
      {"mini map sample_field 5,25: 2 players, 1 NPC, 1 monster, 1 gatherable",
       "MainUI: [worldMap] tapped, MiniMap.OpenWorldMap",
       "world map: sample_field, the player at 5,25", "world map: tapped 20,8 on the wall",
       "world map: the player ran to 19,9", "world map: held 8,18, WorldMap.OnLongPress(8, 18)",
       "world map: the press ran the player to 8,18; the mini map shows 8,18",
       "maps: tapping NPC 8101 老村长 on the map", "NpcTalk: [option] tapped, NpcTalk.Choose",
       "NpcTalk closed", "maps: running to NPC 8101 老村长 with NET_RunToRoleID",
       "NpcTalk: [option] tapped, NpcTalk.Choose", "NpcTalk closed"}))
      << all;
  EXPECT_EQ(log.count("maps: no"), 0u) << all;
  EXPECT_EQ(log.count("maps: the"), 0u) << all;
  // The tap and the run's arrival: one click each.
  EXPECT_EQ(servedCount("NET_SIC_lua_npc"), 2u);
  EXPECT_EQ(servedCount("npc talk: NPC 8101 runs NpcTalk.Open"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostMaps, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
