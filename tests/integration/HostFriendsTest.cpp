// The host's friend window, the client in this process as the host runs
// it, against the test server's sample world over 127.0.0.1 in both
// layouts: the sample's players and its friend steps, after a first step
// of the test's own that, once the role walked a tile, gives it a foe and
// its lists, then takes it to the lake, where the game connection drops
// and the client reconnects (its lists emptied and served again at the reconnect's load
// report). The window opens on the lists, adds Lin, accepts Kai's
// request, asks where Mei stands, and sees Lin's flowers raise the charm.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

constexpr const char* kHop =
    "step hop\n  at 6 5\n  social foe 9002 offline\n  social lists\n"
    "  map 11 at 4 4\n";

class HostFriends : public hostrun::HostLakeRun {
 protected:
  // The sample scenario without its steps, the test's hop, then the
  // sample's friend steps; the lake's load report is the reconnect's.
  void SetUp() override {
    startScenario("friends", hostrun::sampleStepsFrom("# The friend window opens", kHop), true);
  }
};

TEST_P(HostFriends, TheWindowFillsFromTheServerAndActsAsAPlayerWould) {
  android::LogCapture log;
  run({"10:6,5", "11:friends"}, 0);
  const std::vector<std::string> told = hostrun::hostLines(log);
  if (HasFatalFailure()) {
    for (const std::string& line : told) std::cerr << "host: " << line << "\n";
    return;
  }
  EXPECT_TRUE(hostrun::toldInOrder(
      told, {
                "friends: the friend window opens and asks for its friends' states",
                "friends: Mei (offline); black list: none; foes: Mei",
                "friends: the window asks Lin to be a friend",
                "friends: Lin is a friend",
                "friends: Mei is online",
                "friends: Kai (9003) asks to be a friend; the window accepts",
                "friends: Mei (online), Lin (online), Kai (online); black list: none; foes: Mei",
                "friends: the window asks where foe 9002 stands",
                "friends: foe Mei on sample_field at 20,11",
                "friends: flowers came; charm 0 -> 9",
                "friends: the window asks for the role's card",
                "friends: the role's card: star 5, city Lake, signature 'Hunts at dusk'",
                "friends: the friend window closes",
            }));
  // Served at the hop and again at the reconnect's load report.
  EXPECT_EQ(servedTimes("social: friends; black; foes 9002"), 2u);
  EXPECT_EQ(servedTimes("social: 9001 accepted the friend request"), 1u);
  EXPECT_EQ(servedTimes("social: the role accepted the friend request of 9003"), 1u);
  EXPECT_EQ(servedTimes("social: foe 9002 stands on map 10 at 20,19"), 1u);
  EXPECT_GE(servedTimes("social: the role's own card, star 5"), 1u);
  if (HasFailure())
    for (const std::string& line : told) std::cerr << "host: " << line << "\n";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostFriends, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
