// The host's chat window, the client in this process as the host runs it,
// against the test server's sample world over 127.0.0.1 in both layouts:
// the sample's Chat.lua opens, the input is tapped, "hi" typed and "Send"
// tapped; the echo, Lin's whisper and the role's automatic reply to him
// come back into the window's list, through the real chat manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

class HostChat : public hostrun::HostLakeRun {
 protected:
  // The sample scenario without its steps, then its chat step alone.
  void SetUp() override {
    startScenario("chat", hostrun::sampleStepsFrom("# The chat window's first line"));
  }
};

TEST_P(HostChat, ALineTypedAndSentComesBackWithAWhisperAndTheAutomaticReply) {
  android::LogCapture log;
  run({"10:chat"}, 0);
  if (HasFatalFailure()) return;
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  std::vector<std::string> chat;
  for (const std::string& line : told)
    if (line.rfind("chat: [", 0) == 0) chat.push_back(line);
  ASSERT_TRUE(hostrun::toldInOrder(
      told, {"chat: the window opened, the automatic reply "
             "'away now' on",
             "chat: typed 'hi' into the input", "Chat: [send] tapped, Chat.Send"}))
      << all;
  ASSERT_EQ(chat.size(), 3u) << all;
  // The role's name is the random one it was created with.
  const std::string near = "chat: [Near] ";
  ASSERT_EQ(chat[0].rfind(near, 0), 0u) << all;
  ASSERT_GT(chat[0].size(), near.size() + 4);
  const std::string me = chat[0].substr(near.size(), chat[0].size() - near.size() - 4);
  EXPECT_EQ(chat[0], near + me + ": hi") << all;
  // Lin's name came with the castle's holder at the entry; a private line
  // carries only the partner's name, so the role's own shows by its id.
  EXPECT_EQ(chat[1], "chat: [Private] Lin: are you there?") << all;
  EXPECT_EQ(chat[2], "chat: [Private] 7001: away now (automatic reply)") << all;
  EXPECT_EQ(servedCount("chat channel 0 from "), 1u);
  EXPECT_EQ(servedCount("chat private from 9001 to "), 1u);
  EXPECT_EQ(servedCount(" to 9001 (automatic reply): away now"), 1u) << "sent once";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostChat, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
