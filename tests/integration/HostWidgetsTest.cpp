// The sample scripts' widgets as the host meets them on the field, the
// client in its own process per case against the test server's sample
// world over 127.0.0.1 in both layouts. The main window builds the skill
// bar, the broadcasts' board and the first entry's guide as the world
// opens; the village head wears an effect while the role talks to him;
// the role fights the field's wolf, and the bar's button of each skill
// cast shows its cool-down until its mask runs out; the world's broadcast
// at the first cast scrolls through the board, its rising notice through
// the main window's; the sound check box is tapped, the volume slider
// dragged to its end; the market's listing fills the consignment
// window's table view. Each through the touch input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

// The sample scenario up to the field's first two steps, then a broadcast
// at the first cast.
std::string widgetsScenario() {
  const std::string text = samplerun::readText(samplerun::sourceFile("world.scenario"));
  const size_t walk = text.find("# The host walks east");
  if (walk == std::string::npos) return {};
  return text.substr(0, walk) +
         "step broadcasts\n"
         "  on NET_SIC_skill\n"
         "  chat announce The lake's gate opens at dusk\n";
}

class HostWidgets : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startScenario("widgets", widgetsScenario()); }
};

TEST_P(HostWidgets, TheScriptsWidgetsShowTheWorldAndAnswerTheirTouches) {
  android::LogCapture log;
  run({"10:npctalk", "10:monster:8001", "10:widgets", "10:market"}, 10);
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_TRUE(hostrun::toldInOrder(lines, {"guide: the screen darkens but for a closing circle",
                                           "guide: the circle closed in to radius 40 at 760,60"}))
      << all;
  ASSERT_TRUE(hostrun::toldInOrder(
      lines,
      {
          "NPC 8101 wears the effect 'talking'",
          "NPC 8101's effect 'talking' is gone",
          "skill bar: bar1 (Crushing Blow) cools down, 1 s, mask shown at 100 %",
          "guide: gone",
          "MainUI: built bar1, bar2, bar3, marquee, volume, sound",
          "MainUI: [sound] tapped, HudWidgets.OnSound",
          "MainUI: sound unchecked",
          "MainUI: [volume] dragged, HudWidgets.OnVolume",
          "MainUI: volume at 100 %",
      }))
      << all;
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"skill bar: bar1 (Crushing Blow) cools down, 1 s, mask shown at 100 %",
              "broadcasts' board shows 'The lake's gate opens at dusk'",
              "skill bar: bar1 (Crushing Blow) ready, mask hidden"}))
      << all;
  EXPECT_TRUE(hostrun::toldInOrder(lines, {"notice board: line 1 rose into the band"}))
      << "the vertical board shows the world's rising notice\n"
      << all;
  bool table = false;
  for (const std::string& line : lines)
    if (line.rfind("Consign: table view shows '", 0) == 0 && line.find(" at 500'") != line.npos)
      table = true;
  EXPECT_TRUE(table) << "the role's own listing in the consignment window's table view\n" << all;
  EXPECT_EQ(log.count("widgets: "), 0u) << all;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostWidgets, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
