// The host's inspection and PK-mode key, the client in its own process per
// case as the host runs it, against the test server's sample world over
// 127.0.0.1 in both layouts: player 9001 is inspected, his window opens
// with his level, guild (its name from the name cache) and worn pieces,
// and the PK-mode key sends the next two modes from the server's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostInspect : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("inspect", false); }
  void run() { hostrun::HostLakeRun::run({"10:12,5", "10:inspect"}, 0); }
};

TEST_P(HostInspect, InspectsLinAndSendsTwoPkModes) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"inspect: asking for player 9001 Lin",
              "inspect: Lin, level 20, guild Wolves, power 4200, HP 500/500",
              "inspect: worn 0: Bronze Sword", "inspect: worn 9: Copper Ring",
              "keys: the PK-mode key sends guild", "keys: the PK-mode key sends all"}))
      << all;
  EXPECT_TRUE(served("inspect: the equipment of 9001, 2 pieces"));
  EXPECT_TRUE(served("inspect: the card of 9001"));
  EXPECT_EQ(servedCount(" NET_SIC_change_pk_value"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostInspect, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
