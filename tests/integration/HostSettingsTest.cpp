// The host's settings window on the field, the client in this process as
// the host runs it, against the test server's sample world over 127.0.0.1
// in both layouts: the sample's Settings.lua's buttons set the music
// volume, the map zoom, the frame rate, the joystick mode and the kept
// tab, "Close" saves them, and the settings file holds each as set.
#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/engine/FileUtils.h"

namespace {

class HostSettings : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("settings", false); }
};

TEST_P(HostSettings, EachSettingTappedIsStoredAsSet) {
  android::LogCapture log;
  run({"10:settings"}, 0);
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  EXPECT_TRUE(hostrun::toldInOrder(
      told,
      {"settings: the settings window opens", "Settings: [music] tapped, Settings.Music",
       "Settings: [zoom] tapped, Settings.Zoom", "Settings: [fps] tapped, Settings.Fps",
       "Settings: [joystick] tapped, Settings.Joystick",
       "Settings: [display] tapped, Settings.Display", "Settings: [Close] tapped, Settings.Close",
       "settings: music volume stored as [Game_Data_Set] GameMusicValue=70",
       "settings: map zoom stored as [Game_Data_Set] ScaleMap=40",
       "settings: frame rate stored as [Game_Data_Set] Fps=30",
       "settings: joystick mode stored as [Game_joystick] Mode=1",
       "settings: kept tab stored as [Custom_Data] SettingsTab_7001=display"}))
      << all;
  // The frame rate is the director's too.
  EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 30);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostSettings, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
