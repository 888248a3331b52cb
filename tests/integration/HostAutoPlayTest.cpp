// The host's automatic-play settings, the client in its own process per
// case as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: the sample's Script/AutoPlay.lua sets the
// protection, the fight range and the pick-up, and reads the role's tile
// with the rows of the real map counted from its foot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostAutoPlay : public hostrun::HostLakeRun {};

// The field of the sample is 30 tiles high: the role on row 5 stands on
// row 25 from its foot.
TEST_P(HostAutoPlay, TheScriptSetsTheSettingsAndReadsTheTileFromTheMapsFoot) {
  ASSERT_NO_FATAL_FAILURE(startWorld("autoplay", false));
  android::LogCapture log;
  run({"10:12,5", "10:autoplay"}, 0);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(hostrun::toldInOrder(
      hostrun::hostLines(log),
      {"auto-play: slot 0 drinks Small HP Potion below 50 % HP",
       "auto-play: fight range 5 tiles; loot picked up within 3 tiles every 0.5 s",
       "auto-play: the role stands at 12,5, row 25 from the map's foot"}));
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  EXPECT_EQ(settings->GetAutoGameFunEvent(EAutoGame_AutoFightRange), 5);
  EXPECT_EQ(settings->getOneBaoHuData(0)->iStartUp, 1);
  EXPECT_EQ(GroundItemManager::getInstance()->pickCountLimit(), 200) << "a limit of 0 keeps it";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostAutoPlay, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
