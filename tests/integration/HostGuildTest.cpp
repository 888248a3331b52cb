// The host's guild window, the client in this process as the host runs
// it, against the test server's sample world over 127.0.0.1 in both
// layouts: the sample's Guild.lua opens, its list fills from the server's
// two guilds, a tap on the Wolves' row applies, their leader takes the
// role, the own guild arrives with its members, the role's guild line and
// Lin's answer reach the talk log, Lin appoints the role Elder, his head
// carries the castle holder's mark, and the role leaves. With
// a drop right after the application's answer, the reconnect's initial
// state brings the guild again.
#include <algorithm>
#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "Social/GuildMgr.h"

namespace {

class HostGuild : public hostrun::HostLakeRun {
 protected:
  std::vector<std::string> runGuild() {
    android::LogCapture log;
    run({"10:guild"}, 10);
    return hostrun::hostLines(log);
  }
};

const std::vector<std::string> kTold = {
    "guild: the guild window opens and asks for the guild list",
    "guild: the window lists Wolves 3/40, Owls 1/30",
    "guild: [Wolves] tapped",
    "guild: applied to Wolves",
    "guild Wolves, level 2: 4 members, funds 12000; you: 帮众",
    "guild: the role says 'Hello, Wolves' on the guild channel",
    "centred notice: \"You took the office of Elder\" for 2 s",
    "guild: the talk log holds 2 lines; the last Lin: Welcome to the Wolves",
    "guild Wolves, level 2: 4 members, funds 12000; you: Elder",
    "guild: Lin's head shows Wolves(城主), the castle holder's",
    "Guild: [Close] tapped, Guild.Close",
    "guild: the role leaves Wolves",
    "guild: the role is in no guild",
};

TEST_P(HostGuild, TheWindowListsAppliesAndTheRoleJoinsAndLeaves) {
  ASSERT_NO_FATAL_FAILURE(startWorld("guild", false));
  const std::vector<std::string> told = runGuild();
  if (HasFatalFailure()) return;
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  EXPECT_TRUE(hostrun::toldInOrder(told, kTold)) << all;
  EXPECT_TRUE(served("guild list: 2 guilds"));
  EXPECT_TRUE(served("guild: the role applied to Wolves"));
  EXPECT_TRUE(served("guild: Wolves took the role"));
  EXPECT_TRUE(served("guild: the role left Wolves"));
  EXPECT_TRUE(served("guild: 9001 answers on the guild channel: Welcome to the Wolves"));
  EXPECT_TRUE(served("guild: 9001 appointed the role to office 4"));
  EXPECT_EQ(servedCount("NET_SIC_role_char"), 1u) << "one line said";
  EXPECT_EQ(GuildMgr::getInstance()->GetTalkDataCount(), 2);
  EXPECT_EQ(servedCount("NET_SIC_join_guild_recruit"), 1u) << "one tap, one application";
  EXPECT_EQ(GuildMgr::getInstance()->getGuildDesc().id, 0u);
}

TEST_P(HostGuild, ADropAfterTheApplicationBringsTheGuildBackWithTheInitialState) {
  ASSERT_NO_FATAL_FAILURE(startWorld("guild-drop", false));
  world->dropAtGuild(testserver::Reply::CloseAfter, "NET_SIC_join_guild_recruit", 1);
  const std::vector<std::string> told = runGuild();
  if (HasFatalFailure()) return;
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  EXPECT_EQ(world->drops(), 1);
  EXPECT_TRUE(hostrun::toldInOrder(told, kTold)) << all;
  // The reconnect's game connection: its initial state asks for the guild
  // again, and the state comes with the role's office; the application
  // was made once.
  size_t last = 0;
  while (!world->received(last + 1).empty()) ++last;
  ASSERT_GT(last, 0u);
  const std::vector<std::string> sent = world->sent(last);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "NET_SIS_get_role_init_state_guild"), 1);
  EXPECT_EQ(servedCount("NET_SIC_join_guild_recruit"), 1u);
  EXPECT_EQ(GuildMgr::getInstance()->getGuildDesc().id, 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostGuild, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
