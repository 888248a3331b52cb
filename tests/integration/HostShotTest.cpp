// The host's screenshot on the field, the client in this process as the
// host runs it, against the test server's sample world over 127.0.0.1 in
// both layouts: the sample's Camera.lua's "Shot" captures the world
// through UI_ScreenCapture as "world.jpg" in the camera folder, which the
// world's entry then leaves to it.
#include <filesystem>
#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "Utils/Uitls.h"

namespace {

class HostShot : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("shot", false); }
};

TEST_P(HostShot, TheCameraWindowsShotSavesTheWorld) {
  android::LogCapture log;
  run({"10:screenshot"}, 0);
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  EXPECT_TRUE(hostrun::toldInOrder(
      told, {"entered map 10 at 5,5", "screenshot: the camera window opens",
             "Camera: [Shot] tapped, Camera.Shot", "screenshot saved: world.jpg, 1280 x 853 JPEG"}))
      << all;
  EXPECT_EQ(log.count("screenshot saved: world.jpg"), 1u) << all;
  EXPECT_TRUE(std::filesystem::exists(Uitls::shareHinstance()->getCamarepath() + "world.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostShot, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
