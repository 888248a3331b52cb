// The sample's script windows as the host meets them on the field, the
// client in its own process per case against the test server's sample
// world over 127.0.0.1 in both layouts: the main menu's "Map" opens the map
// window and its "Close" closes it, and the revive question's "Revive"
// closes it before the revive is asked for; each tap goes through the
// touch input at the button's place on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

// Each case has a writable folder of its own, since ctest runs them side
// by side.
class HostWindows : public hostrun::HostLakeRun {};

TEST_P(HostWindows, TheMenusMapWindowOpensAndClosesByTaps) {
  ASSERT_NO_FATAL_FAILURE(startWorld("windows-menu", false));
  android::LogCapture log;
  run({"10:menu"}, 10);
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"MainMenu shows panel menuFrame, label mapName, count-down countDown '00:10:00', "
              "digits level, button Map 'Map'",
              "MainMenu: [Map] tapped, MainMenu.OpenMap",
              "MapInfo shows panel mapFrame, label mapTitle, button Close 'Close'",
              "MapInfo: [Close] tapped, MapInfo.Close", "MapInfo closed"}))
      << all;
  EXPECT_EQ(log.count("MapInfo shows"), 1u);
  EXPECT_EQ(log.count("MainMenu shows"), 1u) << "the count-down's ticking is no change";
}

TEST_P(HostWindows, TheReviveQuestionIsAnsweredByItsButton) {
  ASSERT_NO_FATAL_FAILURE(startWorld("windows-revive", false));
  android::LogCapture log;
  run({"10:12,5"}, 10);
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = hostrun::hostLines(log);
  ASSERT_TRUE(hostrun::toldInOrder(
      lines,
      {"died",
       "RelifeAskBox shows panel askFrame, label killer 'Killed by Mei', button Revive "
       "'Revive'",
       "RelifeAskBox: [Revive] tapped, RelifeAskBox.Revive", "reviving in place", "revived"}));
  // The window goes at the frame's end, which may come after the revive.
  EXPECT_TRUE(hostrun::toldInOrder(lines, {"reviving in place", "RelifeAskBox closed"}));
  EXPECT_EQ(log.count("the tap did not reach"), 0u);
  EXPECT_EQ(servedCount("NET_SIC_role_revive"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostWindows, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
