// A drop at each step of the login's conversation, with the outcome the
// pump and the connection store give it: before role selection the box
// asks for a fresh login; in role selection without a local player
// nothing comes back by itself; once the choice has made the local player,
// the replay brings the role into the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/NeighbourCalls.h"
#include "support/ManagerEffects.h"
#include "support/ShellTest.h"

namespace {

using testserver::Reply;
using testserver::Step;

class ConversationDrop : public ShellTest {
 protected:
  size_t taken(const char* name) const {
    const auto r = servers.requests();
    return static_cast<size_t>(std::count(r.begin(), r.end(), name));
  }
  // The box of a drop before role selection; its OK logs in afresh.
  void pressTheConnectionBox() {
    ASSERT_TRUE(frameUntil([&] { return !boxes().empty(); }));
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getText(), "连接服务器失败");
    tapOk(shown[0]);
  }
};

TEST_F(ConversationDrop, AfterTheProofTheBoxLogsInAgain) {
  servers.script(Step::Proof, {{Reply::CloseBefore}});
  startLogin();
  pressTheConnectionBox();
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); }));
  EXPECT_EQ(servers.requests(),
            (std::vector<std::string>{"NET_C2L_proof", "NET_C2L_proof", "NET_SIC_join_game"}));
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"});
}

TEST_F(ConversationDrop, AfterTheJoinTheBoxLogsInAgain) {
  servers.script(Step::Join, {{Reply::CloseBefore}});
  startLogin();
  pressTheConnectionBox();
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); }));
  EXPECT_EQ(servers.requests(), (std::vector<std::string>{"NET_C2L_proof", "NET_SIC_join_game",
                                                          "NET_C2L_proof", "NET_SIC_join_game"}))
      << "the retry reaches the login server with a proof";
}

// The drops come once the answers before them were handled: a drop that
// overtakes them leaves them undelivered.
TEST_F(ConversationDrop, AfterTheListNothingComesBackWithoutALocalPlayer) {
  enterRoleSelection();
  ASSERT_EQ(SelectRoleMgr::getInstance()->GetAllRoleInfo().size(), 1u) << "the list came first";
  servers.game().wait_connection(0)->close();
  ASSERT_TRUE(frameUntil([&] { return drops == 1; }));
  waitSeconds(6);
  EXPECT_EQ(pump->getReConnectNum(), 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(servers.login().connection_count(), 1u);
}

TEST_F(ConversationDrop, AfterTheChoiceTheReplayEntersTheWorld) {
  servers.script(Step::RoleState, {{Reply::CloseBefore}});
  enterRoleSelection();
  SelectRoleMgr::getInstance()->gameStart(static_cast<int>(kRole));
  ASSERT_TRUE(frameUntil([&] { return drops == 1; }));
  ASSERT_NE(RoleManager::getInstance()->getLocalPlayer(), nullptr) << "the choice's answer came";
  clearNeighbourCalls();
  SkillManager::getInstance()->m_setForbiddenSkill.clear();
  testeffects::ManagerEffects effects(testeffects::skillBookReset());
  waitSeconds(3);
  EXPECT_EQ(pump->getReConnectNum(), 1);
  ASSERT_TRUE(frameUntil([&] { return pump->isReConnectSuccess(); }));
  EXPECT_EQ(taken("NET_C2L_proof"), 2u);
  EXPECT_EQ(taken("NET_SIC_select_role"), 2u) << "the replay chose the role again";
  EXPECT_EQ(stages.asked, std::vector<std::string>{"nextScene"})
      << "role selection, still open, hands over to the world once";
  EXPECT_EQ(RoleManager::getInstance()->getLocalPlayer()->_id, kRole);
  const auto calls = effects.sequence();
  EXPECT_GE(std::count(calls.begin(), calls.end(), "SkillManager::initData"), 1)
      << "the replay restored the role (once per state: open role selection asks twice)";
  EXPECT_TRUE(boxes().empty()) << "silently";
}

}  // namespace
