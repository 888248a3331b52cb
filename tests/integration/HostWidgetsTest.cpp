// The sample's HUD widgets as the host meets them on the field, the client
// in its own process per case against the test server's sample world over
// 127.0.0.1 in both layouts: Script/HudWidgets.lua builds them on the main
// window, the first skill button's cool-down runs out, the sound check box
// is tapped, the volume slider dragged to its end and a two-button
// question answered by its OK, each through the touch input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostWidgets : public hostrun::HostLakeRun {};

TEST_P(HostWidgets, TheHudsWidgetsAnswerTheirTouches) {
  ASSERT_NO_FATAL_FAILURE(startWorld("widgets", false));
  android::LogCapture log;
  run({"10:widgets"}, 10);
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"MainUI: built skill1, skill2, skill3, marquee, volume, sound",
              "skill1: cool-down running, mask shown", "skill1: cool-down over, mask hidden",
              "MainUI: [sound] tapped, HudWidgets.OnSound", "MainUI: sound unchecked",
              "MainUI: [volume] dragged, HudWidgets.OnVolume", "MainUI: volume at 100 %",
              "box: \"Lin invites you\", answered with \"OK\"", "box: closed by its OK"}))
      << all;
  EXPECT_EQ(log.count("widgets: "), 0u) << all;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostWidgets, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
