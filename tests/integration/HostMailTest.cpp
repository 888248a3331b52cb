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

// The sample scenario without its steps, then its mail step alone.
std::string mailScenario() {
  const std::string text = samplerun::readText(samplerun::sourceFile("world.scenario"));
  const size_t steps = text.find("\nstep ");
  const size_t mail = text.find("# The mail window asks for the mails");
  if (steps == std::string::npos || mail == std::string::npos) return {};
  return text.substr(0, steps + 1) + text.substr(mail);
}

class HostMail : public hostrun::HostLakeRun {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(samplerun::sampleTree("resources")))
        << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(samplerun::sampleTree("resources"),
               samplerun::freshWritable(std::string("mail/") + GetParam().label));
    ASSERT_TRUE(
        servers.addAccounts(samplerun::readText(samplerun::sourceFile("test_accounts.json"))));
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(mailScenario(), error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, *scenario);
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      m_traces.push_back(line);
    });
    servers.setLayout64(GetParam().layout64);
    ASSERT_TRUE(servers.start());
  }
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_traceMutex);
    return std::find(m_traces.begin(), m_traces.end(), line) != m_traces.end();
  }

 private:
  std::mutex m_traceMutex;
  std::vector<std::string> m_traces;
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
  EXPECT_TRUE(traced("mail 31 attachments taken: from the system: Welcome, 500 gold, 1001004*2"));
  EXPECT_TRUE(traced("mail 31 deleted"));
  EXPECT_TRUE(traced("mail to Wolfie: 'hi', 0 gold"));
  EXPECT_TRUE(traced("mail list: 0 mails")) << "the window asked before the mail came";
  EXPECT_TRUE(traced("mail unread notice"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostMail, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
