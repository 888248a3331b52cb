// The fight by the main window's HUD, the client in its own process per
// case against the test server's sample world over 127.0.0.1 in both
// layouts: after the first wolf, the HUD's target button selects a wolf,
// the bar's skill with a key is cast at it, and the hang-up button turns
// hang-up on until three wolves died and their drops are picked, then off;
// each tap goes through the touch input at the button's place on screen,
// and the button's caption follows what the status function was told.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostHud : public hostrun::HostLakeRun {};

// The lines starting with this text.
std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.rfind(head, 0) == 0) out.push_back(line);
  return out;
}

TEST_P(HostHud, TheHudsButtonsTargetCastAndHangUpThroughThreeKills) {
  ASSERT_NO_FATAL_FAILURE(startWorld("hud", true));
  android::LogCapture log;
  run({"10:12,5", "10:34,6", "11:monster:8002", "11:hud:3"}, 11);
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  // The bar shows the book after the first wolf, Half Moon learned on the
  // way, with the sample's key of Crushing Blow; the keyed skill is tapped.
  // The panel names the role created at the start, once the world's name
  // answer brings its name.
  std::string created;
  for (const std::string& line : lines)
    if (line.rfind("no role yet: creating \"", 0) == 0)
      created = line.substr(23, line.find('"', 23) - 23);
  ASSERT_FALSE(created.empty()) << all;
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"hud: panel '" + created + "', 'Lv11 HP 1200/1200 MP 400/400 Exp 5400/12100'",
              "MainUI: [target] tapped, FightHud.Target", "hud: target '森林狼 200/200'",
              "hud: skill bar 'Half Moon', 'Crushing Blow [1]'; hang-up button 'Hang up'",
              "MainUI: [skill1] tapped, FightHud.Cast", "MainUI: [hangUp] tapped, FightHud.HangUp",
              "hud: hang-up button 'Stop'", "automatic battle on",
              "MainUI: [hangUp] tapped, FightHud.HangUp", "hud: hang-up button 'Hang up'",
              "automatic battle off after 3 kills"}))
      << all;
  // The tapped skill waits for the next blow, at the wolf the target
  // button chose.
  const std::vector<std::string> casts = starting(lines, "hud: cast ");
  ASSERT_EQ(casts.size(), 1u) << all;
  EXPECT_EQ(casts[0].rfind("hud: cast Crushing Blow at monster 800", 0), 0u) << casts[0];
  EXPECT_TRUE(hostrun::toldInOrder(lines, {"MainUI: [skill1] tapped, FightHud.Cast", casts[0],
                                           "MainUI: [hangUp] tapped, FightHud.HangUp"}));
  // Three wolves besides the first die from the target's tap on (the one
  // tapped at may die before hang-up is on), and their drops are picked
  // before the button turns hang-up off.
  const auto on = std::find(lines.begin(), lines.end(), "MainUI: [target] tapped, FightHud.Target");
  const auto off = std::find(lines.begin(), lines.end(), "automatic battle off after 3 kills");
  const std::vector<std::string> during(on, off);
  const auto deaths = std::count_if(during.begin(), during.end(), [](const std::string& line) {
    return line.rfind("monster ", 0) == 0 && line.find(" died at ") != std::string::npos;
  });
  EXPECT_EQ(deaths, 3) << all;
  EXPECT_GE(starting(during, "picked up ").size(), 3u) << all;
  EXPECT_EQ(log.count("automatic battle on"), 1u);
  EXPECT_EQ(log.count("hud: hang-up button 'Stop'"), 1u) << "the status function told once";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostHud, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
