// The host's mail, the client in this process as the host runs it,
// against the test server's sample world over 127.0.0.1 in both layouts:
// the sample's mail window script asks for the mails, the world's system
// mail with gold and two Red Potions arrives, is read and its attachments
// taken into the bag (the mail then goes), and a mail goes to Wolfie. The
// world keeps the box and the bag as they went. Role selection was told
// that unread mail waits.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

class HostMail : public hostrun::HostLakeRun {
 protected:
  // The sample scenario without its steps, then its mail step alone.
  void SetUp() override {
    startScenario("mail", hostrun::sampleStepsFrom("# The mail window asks for the mails"));
  }
};

TEST_P(HostMail, TheSystemMailIsReadTakenAndGoesThenOneGoesToWolfie) {
  android::LogCapture log;
  run({"10:mail"}, 0);
  if (HasFatalFailure()) return;
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  ASSERT_TRUE(hostrun::toldInOrder(
      told, {"mail: unread mail waits (told at role selection)",
             "mail from the system: Welcome, 500 gold, Red Potion*2; taken",
             "mail 'Welcome' gone from the box",
             "mail 'Welcome' opened, 1 attachment taken; mail to Wolfie sent"}))
      << all;
  EXPECT_TRUE(served("mail 31 attachments taken: from the system: Welcome, 500 gold, 1001004*2"));
  EXPECT_TRUE(served("mail 31 deleted"));
  EXPECT_TRUE(served("mail to Wolfie: 'hi', 0 gold"));
  EXPECT_TRUE(served("mail list: 0 mails")) << "the window asked before the mail came";
  EXPECT_TRUE(served("mail unread notice"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostMail, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
