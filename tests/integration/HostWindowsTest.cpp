// The sample's script windows as the host meets them on the field, the
// client in its own process per case against the test server's sample
// world over 127.0.0.1 in both layouts: the main menu's "Map" opens the map
// window and its "Close" closes it, and the revive question's "Revive"
// closes it before the revive is asked for; each tap goes through the
// touch input at the button's place on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
      lines, {"MainMenu: [Map] tapped, MainMenu.OpenMap",
              "MapInfo shows panel mapFrame, label mapTitle 'sample_field', button Close 'Close'",
              "MapInfo: [Close] tapped, MapInfo.Close", "MapInfo closed"}))
      << all;
  // What the menu showed when it was tapped: the map's name and the level
  // come with the role's values, which may be a frame after the window.
  const auto tapped =
      std::find(lines.begin(), lines.end(), "MainMenu: [Map] tapped, MainMenu.OpenMap");
  const auto shown =
      std::find_if(std::make_reverse_iterator(tapped), lines.rend(), [](const std::string& l) {
        return l.rfind("MainMenu shows ", 0) == 0 || l.rfind("MainMenu now shows ", 0) == 0;
      });
  ASSERT_NE(shown, lines.rend()) << all;
  for (const char* node : {"panel menuFrame", "label mapName 'sample_field'",
                           "count-down countDown '", "digits level '10'", "button Map 'Map'"})
    EXPECT_NE(shown->find(node), std::string::npos) << node << " in " << *shown;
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
