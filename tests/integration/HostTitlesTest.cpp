// The host's titles on the field, the client in its own process per case
// as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: the title list puts the worn title over the
// player's head, the host wears the other one it owns by a tap on its row
// of the title window, and the world keeps that one worn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

constexpr uint32_t kRole = 7001;

class HostTitles : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("titles", false); }
  void run() { hostrun::HostLakeRun::run({"10:titles"}, 10); }
};

TEST_P(HostTitles, TheWornTitleShowsAndTheHostWearsTheOther) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(hostrun::toldInOrder(
      hostrun::hostLines(log),
      {"titles: 屠狼者 (301) worn, 湖畔行者 (302)", "title over the head: 屠狼者 (301)",
       "titles: wearing 湖畔行者 (302)", "Title: [title302] tapped, Title.Wear302",
       "Title: [Close] tapped, Title.Close", "title over the head: 湖畔行者 (302)"}));
  EXPECT_EQ(log.count("title over the head: "), 2u);
  EXPECT_TRUE(served("title list: 2 titles, code 0"));
  EXPECT_TRUE(served("title 302 worn: code 0"));
  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept && kept->titles);
  EXPECT_EQ(kept->titles->at(301).state, 0u);
  EXPECT_EQ(kept->titles->at(302).state, 1u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostTitles, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
