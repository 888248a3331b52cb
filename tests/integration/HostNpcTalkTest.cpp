// The NPC talk as the host meets it on the field, the client in its own
// process per case against the test server's sample world over 127.0.0.1
// in both layouts: the village head's window opens, its "Talk" asks the
// server for his script, whose answer opens the talk window, and its
// option answers back; each tap goes through the touch input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostNpcTalk : public hostrun::HostLakeRun {};

TEST_P(HostNpcTalk, TheVillageHeadsTalkOpensByTapsAndItsOptionAnswers) {
  ASSERT_NO_FATAL_FAILURE(startWorld("npctalk", false));
  android::LogCapture log;
  run({"10:npctalk"}, 10);
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"npc talk: opening the window of NPC 8101 老村长",
              "NpcMenu shows panel npcFrame, label text '老村长', button Talk 'Talk'",
              "NpcMenu: [Talk] tapped, NpcTalk.Talk", "NpcMenu closed",
              "NpcTalk shows panel talkFrame, label text 'Welcome to the field', button option "
              "'OK'",
              "NpcTalk: [option] tapped, NpcTalk.Choose", "NpcTalk closed"}))
      << all;
  EXPECT_EQ(log.count("NpcTalk shows "), 1u) << all;
  EXPECT_EQ(log.count("the tap did not reach"), 0u);
  EXPECT_EQ(servedCount("NET_SIC_lua_npc"), 1u);
  EXPECT_TRUE(served("npc talk: NPC 8101 runs NpcTalk.Open"));
  EXPECT_EQ(servedCount("NET_SI_lua_message"), 1u) << "the option's answer";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostNpcTalk, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
