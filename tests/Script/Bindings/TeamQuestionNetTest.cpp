// The test server's team invitation asked about in a two-button message
// box, over a real connection: the box's OK answers yes, the reply's bytes
// reach the server, and the server's world takes the role into the
// inviter's team; Cancel answers no.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameUI/MessageBoxUi.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "SocialWindows.h"
#include "ZrExtend/ZrButton.h"
#include "testserver/KeptRole.h"
#include "testserver/WorldTeams.h"

namespace {

using namespace socialwin;

class TeamQuestionNetTest : public SocialWindowsTest {
 protected:
  void SetUp() override {
    SocialWindowsTest::SetUp();
    RegistLuaUI();
    // The team window's question: the inviter's name in the text, the
    // answer from the box's buttons.
    run(R"lua(
      TeamAsk = {}
      function TeamAsk.Invited()
        local id, name = UI_GetTeamAskData()
        if id == 0 then return end
        UI_MessageBoxCreate2('Team', name .. ' invites you', 'OK', 'Cancel', 'TeamAsk.Yes', name,
                             'TeamAsk.No', name)
      end
      function TeamAsk.Yes(name) Hear('yes')(name) UI_JoinTeamAskResult(1) end
      function TeamAsk.No(name) Hear('no')(name) UI_JoinTeamAskResult(0) end
    )lua");
  }
  MessageBoxUi* box() { return dynamic_cast<MessageBoxUi*>(scene()->getChildByTag(109)); }
  // The server's invitation, as its world sends it for the scenario line.
  void invite(const std::string& line) {
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
      const size_t end = std::min(line.find(' ', at), line.size());
      words.push_back(line.substr(at, end - at));
      at = end + 1;
    }
    testserver::Sent out;
    std::vector<std::string> lines;
    testserver::actOnTeam(words, role, kMe, false, out, lines);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(deliver({out[0].second}));
  }
  void tapOn(engine::Node* button) {
    ASSERT_NE(button, nullptr);
    tick(0);
    input()->tap(1, button->convertToWorldSpaceAR(engine::Vec2::ZERO));
    tick(0);
  }
  testserver::KeptRole role;
};

TEST_F(TeamQuestionNetTest, TheBoxsOkJoinsTheInvitersTeam) {
  ASSERT_NO_FATAL_FAILURE(invite("invite 9001 Lin level 20 hp 500 500"));
  run("TeamAsk.Invited()");
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->getTitle(), "Team");
  ASSERT_NO_FATAL_FAILURE(tapOn(box()->getOkButton()));
  EXPECT_EQ(heard(), Names{"yes Lin"});
  EXPECT_EQ(box(), nullptr) << "gone after the answer";
  const std::vector<Bytes> sent = requests();
  ASSERT_EQ(sent, (std::vector<Bytes>{Expected("NET_SIC_invite_reply").u32(9001).u32(1).done()}));
  // The server's world takes the answer: the role is in Lin's team.
  testserver::Sent out;
  std::vector<std::string> lines;
  testserver::answerTeam("NET_SIC_invite_reply", sent[0], role, kMe, 0, false, out, lines);
  EXPECT_EQ(lines, Names{"team: the role joined Lin's team"});
  Bytes answers;
  for (const auto& [name, bytes] : out) answers.insert(answers.end(), bytes.begin(), bytes.end());
  ASSERT_TRUE(deliver({answers}));
  EXPECT_EQ(TeamMgr::getInstance()->m_TeamLeaderID, 9001u);
  EXPECT_EQ(eval("UI_GetTeamAskData()"), "0") << "no question left";
}

TEST_F(TeamQuestionNetTest, TheBoxsCancelRefusesTheInvitation) {
  ASSERT_NO_FATAL_FAILURE(invite("invite 9001 Lin level 20 hp 500 500"));
  run("TeamAsk.Invited()");
  ASSERT_NE(box(), nullptr);
  ASSERT_NO_FATAL_FAILURE(tapOn(box()->getCancelButton()));
  EXPECT_EQ(heard(), Names{"no Lin"});
  const std::vector<Bytes> sent = requests();
  ASSERT_EQ(sent, (std::vector<Bytes>{Expected("NET_SIC_invite_reply").u32(9001).u32(0).done()}));
  testserver::Sent out;
  std::vector<std::string> lines;
  testserver::answerTeam("NET_SIC_invite_reply", sent[0], role, kMe, 0, false, out, lines);
  EXPECT_EQ(lines, Names{"team: the role refused Lin"});
}

}  // namespace
