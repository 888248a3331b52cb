// The host's team, the client in this process as the host runs it,
// against the test server's sample world over 127.0.0.1 in both layouts:
// the sample's players and the lake's team steps on the field. The team
// window asks for the map's teams, Lin invites the role and the window's
// box asks; its OK accepts,
// the roster comes with levels and HP, Lin hands the leadership over, Mei
// applies and the role accepts, Lin is hurt, the role's shield starts and
// ends, and the role leaves. The world keeps the team as it went.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameLogic/TeamMgr.h"
#include "HostLakeRun.h"

namespace {

class HostTeam : public hostrun::HostLakeRun {
 protected:
  // The sample scenario without its steps, then its team steps alone; a
  // folder per test, since ctest runs them side by side.
  void SetUp() override {
    startScenario(
        std::string("team/") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
        hostrun::sampleStepsFrom("# The team window opens"));
  }
  void run() { hostrun::HostLakeRun::run({"10:team"}, 0); }
  void dropAndGoOn(const char* request, int occurrence, const char* next);
};

TEST_P(HostTeam, JoinsLeadsTakesAnApplicantAndLeaves) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string you;
  for (const std::string& line : told)
    if (line.rfind("team 7: 9001 (leader, level 20, 500/500), you (", 0) == 0) you = line;
  ASSERT_FALSE(you.empty()) << "the roster with Lin leading";
  const std::string me = you.substr(you.find("you ("));
  const std::vector<std::string> inOrder = {
      "team: the team window opens and asks for the map's teams",
      "team: Lin (9001) invites the role; the team window asks",
      "box: \"Lin invites you\", answered with \"OK\"",
      "box: closed by its OK",
      you,
      "team: the role leads: team 7: " + me.substr(0, me.find(" (")) + " (leader, " +
          me.substr(me.find('(') + 1) + ", 9001 (level 20, 500/500)",
      "team: Mei (9002) applies; the role accepts",
      "team: the role's buffs: 1002 (20000 of 60000 left)",
      "team: the role's buffs: none",
      "team: the role leaves the team",
      "team: the role is in no team",
  };
  ASSERT_TRUE(hostrun::toldInOrder(told, inOrder));
  EXPECT_NE(std::find(told.begin(), told.end(),
                      "team 7: " + me.substr(0, me.find(" (")) + " (leader, " +
                          me.substr(me.find('(') + 1) +
                          ", 9001 (level 20, 380/500), 9002 (level 20, 500/500)"),
            told.end())
      << "Mei in, Lin hurt";
  EXPECT_EQ(TeamMgr::getInstance()->m_TeamID, kTeamNone);
}

// The connection closes right after the world answers a team request whose
// arrival a step waits for: the client reconnects and resets its team, the
// world sends the team again at the load report and only then runs the
// step (its first message `next`), and the flow goes on to the end.
void HostTeam::dropAndGoOn(const char* request, int occurrence, const char* next) {
  world->dropAtTeam(testserver::Reply::CloseAfter, request, occurrence);
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  EXPECT_EQ(world->drops(), 1);
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string restored;
  for (const std::string& line : told)
    if (line.find("restored: role") != std::string::npos) restored = line;
  ASSERT_FALSE(restored.empty()) << "the connection came back";
  ASSERT_TRUE(hostrun::toldInOrder(
      told,
      {"team: Lin (9001) invites the role; the team window asks",
       "box: \"Lin invites you\", answered with \"OK\"", restored, "team: the role's buffs: none",
       "team: the role leaves the team", "team: the role is in no team"}));
  // The roster the window shows once Mei is in and Lin hurt: one record
  // each, none left over from before the reset.
  const std::string tail = ", 9001 (level 20, 380/500), 9002 (level 20, 500/500)";
  EXPECT_NE(std::find_if(told.begin(), told.end(),
                         [&](const std::string& line) {
                           return line.rfind("team 7: you (leader, ", 0) == 0 &&
                                  line.size() > tail.size() &&
                                  line.compare(line.size() - tail.size(), tail.size(), tail) == 0 &&
                                  std::count(line.begin(), line.end(), '(') == 3;
                         }),
            told.end());
  // The reconnect's game connection: its load report brings the team
  // again (the team, then its members' states: three in all on this
  // connection, with Mei's), and the step comes after them.
  size_t last = 0;
  while (!world->received(last + 1).empty()) ++last;
  ASSERT_GT(last, 0u);
  const std::vector<std::string> sent = world->sent(last);
  const auto at = [&](const std::string& name) {
    return std::find(sent.begin(), sent.end(), name) - sent.begin();
  };
  const std::string state =
      GetParam().layout64 ? "NET_SIS_role_state_to_team_ex" : "NET_SIS_role_state_to_team";
  EXPECT_EQ(std::count(sent.begin(), sent.end(), state), 3);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "NET_SIS_team_leader_set"), 1);
  EXPECT_LT(at("NET_SIS_team_leader_set"), at(state));
  EXPECT_LT(at(state), at(next)) << "the step after the team";
  EXPECT_EQ(std::count(sent.begin(), sent.end(), next), 1);
  EXPECT_EQ(TeamMgr::getInstance()->m_TeamID, kTeamNone);
}

// The window's second ask, at whose count Lin hands the leadership over.
TEST_P(HostTeam, ADropAtTheSecondAskBringsTheTeamBackBeforeTheLeadership) {
  dropAndGoOn("NET_SIC_get_map_team_info", 2, "NET_SIS_change_leader");
}

// The answer to Mei's application, the message the next step waits for.
TEST_P(HostTeam, ADropAtTheApplicationsAnswerBringsTheTeamBackBeforeTheHurt) {
  dropAndGoOn("NET_SIC_apply_join_team_reply", 1, "NET_SIS_single_remote_att_change");
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostTeam, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
