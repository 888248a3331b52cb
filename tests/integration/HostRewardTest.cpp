// The host's sign-in reward at the lake, the client in its own process per
// case as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: the day's sign-in is claimed as the reward
// window's script will, the server signs the role in, and the sign-in
// level it brings reaches the local player.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

constexpr uint32_t kRole = 7001;

// The way to the lake, then the reward, as scripts/run gives them.
constexpr const char* kPlan[] = {"10:12,5", "10:34,6", "11:reward"};

class HostReward : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("reward", true); }
  void run() { hostrun::HostLakeRun::run({kPlan, kPlan + std::size(kPlan)}, 11); }
};

TEST_P(HostReward, ClaimsTheDaysSignInAndTellsTheLevelItBrings) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(hostrun::toldInOrder(
      hostrun::hostLines(log),
      {"reward: claiming the day's sign-in reward", "reward: signed in, sign-in level 3"}));
  EXPECT_TRUE(served("signed in: level 3"));
  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->rewards.signedIn);
  EXPECT_EQ(kept->rewards.signLevel, 3);
  EXPECT_EQ(log.count("reward: "), 2u) << "claimed once";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostReward, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
