// Flowers, joint practice, marriage and the own role card over a real
// connection (SocialNetFixture.h).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/PackageManager.h"
#include "Social/SocialMgr.h"
#include "SocialNetFixture.h"

namespace {

using namespace socialtest;

constexpr uint32_t kHer = 9002;
constexpr uint32_t kThird = 9003;
// Keys into faces.attributes, under which the social code asks for and changes the player's
// values.
constexpr int kCharm = 10017;
// The value is 1 for a man and 0 for a woman, as the proposal and reward cases use it.
constexpr int kSex = 10007;

SocialMgr* social() { return SocialMgr::getInstance(); }

// The fields stand in the order of the message: sender, flower level, charm to add and error,
// where 0 means success.
Bytes flowers(uint32_t from, uint8_t level, uint32_t add, uint32_t error = 0) {
  return Msg("NET_SIS_send_gift_to_friend").u32(from).u8(level).u32(add).u32(error).done();
}

// The social, team, bag and automatic action managers are singletons. The fields the tests write
// to directly are therefore set by hand at both ends, so that no test depends on the one before.
class SocialActionsNetTest : public SocialNetFixture {
 protected:
  void SetUp() override {
    SocialNetFixture::SetUp();
    social()->m_SpouseID = kNone;
    social()->m_ComPracticePartner = kNone;
    social()->b_IsInStatePractice = social()->b_CancelComfirming = false;
    social()->Init();
    // Throws away whatever was sent while starting, so that the tests compare only their own
    // requests.
    requests();
    faces.attributes[kSex] = 1;
    faces.position = {100, 100};
    // The fields are the kind of role (0 for a player), level, sex, position and name.
    faces.inView[kMe] = {0, 40, 1, {100, 100}, "Me"};
    // A woman at (100, 148) seen from a man at (100, 100) is exactly 48 units away, the farthest
    // reach at which an invitation still goes out.
    faces.inView[kHer] = {0, 40, 0, {100, 148}, "Her"};
  }
  void TearDown() override {
    // Runs while the connection still stands, since Destroy takes the manager's handlers off the
    // client; the base class comes last.
    social()->Destroy();
    social()->m_SpouseID = kNone;
    social()->m_SpouseNameStr.clear();
    social()->m_TempRoleID = kNone;
    social()->m_ComPracticePartner = kNone;
    social()->b_IsInStatePractice = social()->b_CancelComfirming = false;
    PackageManager::getInstance()->_pocket.clear();
    PackageManager::getInstance()->_jinBi = 0;
    AutoActionMgr::getInstance()->b_auto_action = false;
    TeamMgr::getInstance()->InitData();
    SocialNetFixture::TearDown();
  }
  // A team of the local player and the others.
  void team(const std::vector<uint32_t>& others) {
    TeamMgr* t = TeamMgr::getInstance();
    // An id other than kTeamNone is what makes it a team. The callers list the local player as
    // well, so {kMe, kHer} is the two-person team.
    t->m_TeamID = 7;
    t->m_TeammatesInfo.clear();
    for (uint32_t id : others) {
      tagTeammateData m;
      m.uRoleID = id;
      t->m_TeammatesInfo.push_back(m);
    }
  }
};

// --- Flowers ---

TEST_F(SocialActionsNetTest, FlowersRaiseTheCharmAndNamedSendersAreShown) {
  faces.attributes[kCharm] = 10;
  // Levels 4 and 0 lie just outside the accepted range on either side.
  ASSERT_TRUE(deliver({flowers(kHer, 4, 5), flowers(kHer, 0, 5)}));
  EXPECT_EQ(faces.attributes[kCharm], 10) << "levels other than 1 to 3 change nothing";
  // The sender's name is not cached yet: the charm still goes from 10 to 19, but there is neither
  // a notice nor a chat line, since both would need the name.
  ASSERT_TRUE(deliver({flowers(kHer, 2, 9)}));
  EXPECT_EQ(faces.attributes[kCharm], 19) << "a sender not cached: silently";
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_TRUE(faces.chat.empty());
  name({{kHer, u"Her"}});
  // 19 + 99 + 1 gives 119. Each of the two gifts now brings one notice and one system chat line.
  ASSERT_TRUE(deliver({flowers(kHer, 3, 99), flowers(kHer, 1, 1)}));
  EXPECT_EQ(faces.attributes[kCharm], 119);
  EXPECT_EQ(noticeTexts(),
            (Names{"Her" + t(141) + "99" + t(142) + "/2", "Her" + t(141) + "1" + t(142) + "/2"}));
  ASSERT_EQ(faces.chat.size(), 2u);
  const s_receive_chat_info& line = faces.chat[0];
  EXPECT_EQ(line.chat_text, "Her" + t(141) + "99" + t(142) + ",T2126[99]");
  EXPECT_EQ(line.send_channel, ESCC_System);
  EXPECT_EQ(line.send_role_id, kNone);
  EXPECT_EQ(line.iJob, -1);
  // The amount is unsigned and far above the room of 3 that is left. Read as a signed -1 it would
  // lower the charm to INT_MAX - 4, and added without a limit it would overflow.
  faces.attributes[kCharm] = INT_MAX - 3;
  ASSERT_TRUE(deliver({flowers(kHer, 1, 0xFFFFFFFF)}));
  EXPECT_EQ(faces.attributes[kCharm], INT_MAX) << "the charm stops at its limit";
  // Drops the notice of the gift above, so that the next comparison sees only the player's own
  // gifts.
  noticeTexts();
  // With the player as sender the message is the server's answer to an own gift: first a success,
  // then error 33 with its text, then a message that ends before its amount and error.
  ASSERT_TRUE(deliver({flowers(kMe, 2, 9), flowers(kMe, 1, 1, 33),
                       Msg("NET_SIS_send_gift_to_friend").u32(kMe).u8(1).done()}));
  EXPECT_EQ(noticeTexts(), (Names{t(140) + "9" + t(142) + "/2", t(2220) + "/2"}))
      << "the own gift; an error; a short message dropped";
  // Three calls, one request: it carries m_TempRoleID and the level 3 from bySendLevel, not the
  // level 2 handed to SendFlowers.
  social()->m_TempRoleID = kHer;
  social()->bySendLevel = 3;
  social()->ConfirmSendFlowers();
  social()->SendFlowers(kHer, "Her", 2);
  social()->ToCharge();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_send_gift").u32(kHer).u8(3).done()}));
  // TearDown does not touch this field, so it is put back here.
  social()->bySendLevel = 1;
}

// --- Joint practice ---

TEST_F(SocialActionsNetTest, AnInvitationNeedsTheOtherSexLevelsAndReach) {
  // Each case starts from a state in which the invitation would go out, and set breaks one
  // condition. A refusal shows as no request, with or without a notice.
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<Bytes> sent;
    Names notices;
  };
  const Bytes invite = Msg("NET_SIC_invite_practice").u32(kHer).done();
  const Case cases[] = {
      {"48.0 units away", [] {}, {invite}, {}},
      {"48.1 units away",
       [this] {
         // A tenth of a unit more than the default position, which makes the distance 48.1 and the
         // target out of reach.
         faces.inView[kHer].position = {100, 148.1f};
       },
       {},
       {t(113) + "/2"}},
      {"a stall open, the other sex", [this] { faces.attributes[10011] = 1; }, {}, {t(186) + "/2"}},
      {"practising", [this] { faces.attributes[10010] = 1; }, {}, {t(186) + "/2"}},
      {"the same sex", [this] { faces.inView[kHer].sex = 1; }, {}, {t(111) + "/2"}},
      {"the target at level 19", [this] { faces.inView[kHer].level = 19; }, {}, {t(112) + "/2"}},
      {"the player at level 19", [this] { faces.level = 19; }, {}, {t(112) + "/2"}},
      {"the target out of view", [this] { faces.inView.erase(kHer); }, {}, {}},
      {"no local player", [this] { faces.localId.reset(); }, {}, {}},
  };
  // Every value that a case changes is put back before the next, so the order of the cases does
  // not matter.
  for (const Case& c : cases) {
    faces.inView[kHer] = {0, 40, 0, {100, 148}, "Her"};
    faces.attributes.erase(10010);
    faces.attributes.erase(10011);
    faces.level = 40;
    faces.localId = kMe;
    c.set();
    social()->InvitePlayerCompractice(kHer);
    EXPECT_EQ(requests(), c.sent) << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
  }
  // The last case took the local player away, and the calls below need it.
  faces.localId = kMe;
  AutoActionMgr::getInstance()->b_auto_action = true;
  // The id is tested before anything else happens, so not even the automatic action is switched
  // off.
  social()->InvitePlayerCompractice(kNone);
  EXPECT_TRUE(AutoActionMgr::getInstance()->b_auto_action) << "-1 does nothing at all";
  social()->InvitePlayerCompractice(kHer);
  EXPECT_FALSE(AutoActionMgr::getInstance()->b_auto_action) << "automatic action switched off";
}

TEST_F(SocialActionsNetTest, InvitationsAnswersAndTheEndOfPractice) {
  // An invitation that the server sends to both sides; from is the inviter, so with kMe it reports
  // on the player's own invitation.
  const auto both = [](uint32_t from, uint32_t error = 0) {
    return Msg("NET_SIS_invite_practice_to_both").u32(from).u32(error).done();
  };
  ASSERT_TRUE(deliver({both(kHer)}));
  EXPECT_TRUE(faces.questions.empty()) << "the inviter's name is not cached";
  name({{kHer, u"Her"}, {kThird, u"Third"}});
  // The error field counts only in the answer to the player's own invitation. 9002 therefore gets
  // its question in spite of error 5.
  ASSERT_TRUE(deliver({both(kHer, 5), both(kThird)}));
  EXPECT_EQ(questions(),
            (Names{"提示|Her" + t(114) + "|确定|取消", "提示|Third" + t(114) + "|确定|取消"}))
      << "another's error code is not read";
  // The field holds only the latest inviter, so with two boxes open it is no longer right for the
  // first.
  EXPECT_EQ(social()->m_ComPracticePartner, kThird);
  // Two questions before an answer: each answers its own inviter.
  AutoActionMgr::getInstance()->b_auto_action = true;
  // questions() only lists the boxes and leaves them in faces.questions, so their buttons can
  // still be pressed. The first box answers 9002 although the field already names 9003, which
  // means each box keeps its own id.
  faces.questions[0].ok();
  EXPECT_FALSE(AutoActionMgr::getInstance()->b_auto_action);
  faces.questions[1].cancel();
  // Called directly, these two have no box to take an id from and answer m_ComPracticePartner,
  // which is 9003.
  social()->AgreeCompractice();
  social()->DisagreeCompractice();
  const auto reply = [](uint32_t inviter, uint32_t agree) {
    return Msg("NET_SIC_invite_practice_reply").u32(inviter).u32(agree).done();
  };
  EXPECT_EQ(requests(), (std::vector<Bytes>{reply(kHer, 1), reply(kThird, 0), reply(kThird, 1),
                                            reply(kThird, 0)}));
  // The player's own invitation: error 51 shows its text, and the one without an error shows a
  // notice and no question.
  ASSERT_TRUE(deliver({both(kMe, 51), both(kMe)}));
  EXPECT_EQ(noticeTexts(), (Names{t(111) + "/2", t(13043) + "/2"}));

  const auto toSrc = [](uint32_t src, uint32_t des, uint32_t error = 0) {
    return Msg("NET_SIS_invite_practice_to_src").u32(src).u32(des).u32(error).done();
  };
  ASSERT_TRUE(deliver({toSrc(kMe, kHer, 50)}));
  EXPECT_FALSE(social()->b_IsInStatePractice);
  EXPECT_EQ(noticeTexts(), (Names{t(112) + "/2"}));
  // The partner is whichever of the two ids is not the player's: the second when the player
  // invited, the first when the player was invited, as in the message after this.
  ASSERT_TRUE(deliver({toSrc(kMe, kHer)}));
  EXPECT_TRUE(social()->b_IsInStatePractice);
  EXPECT_EQ(social()->m_ComPracticePartner, kHer);
  ASSERT_TRUE(deliver({toSrc(kThird, kMe)}));
  EXPECT_EQ(social()->m_ComPracticePartner, kThird);

  const auto unset = [](uint32_t id, uint64_t state) {
    return Msg("NET_SIS_unset_role_state").u32(id).u64(state).done();
  };
  // Practice ends only when the id is the player's and the state is 0x1000000. Each of these two
  // messages meets one of the conditions and misses the other.
  ASSERT_TRUE(deliver({unset(kHer, 0x1000000), unset(kMe, 0x2000000)}));
  EXPECT_TRUE(social()->b_IsInStatePractice) << "another role, another state";
  ASSERT_TRUE(deliver({unset(kMe, 0x1000000)}));
  EXPECT_FALSE(social()->b_IsInStatePractice);
  EXPECT_EQ(social()->m_ComPracticePartner, kNone);
}

TEST_F(SocialActionsNetTest, TheCancelQuestionIsAskedOnceWhileOpen) {
  // The player counts as practising by attribute 10010, which is not set yet. The confirming flag
  // must stay off here, or it would block the question when it is really needed.
  social()->CancelCompractice();
  EXPECT_TRUE(faces.questions.empty()) << "not practising: never shown";
  EXPECT_FALSE(social()->b_CancelComfirming);
  faces.attributes[10010] = 1;
  social()->m_ComPracticePartner = kHer;
  social()->CancelCompractice();
  // The first box is still open and b_CancelComfirming is set, so the second call opens nothing.
  social()->CancelCompractice();
  ASSERT_EQ(questions(), (Names{"提示|" + t(117) + "|确定|取消"}));
  // Either button has to clear the flag, otherwise practice could never be cancelled again. Only
  // ok sends the request, which is why two boxes lead to a single one.
  faces.questions[0].cancel();
  EXPECT_FALSE(social()->b_CancelComfirming);
  social()->CancelCompractice();
  ASSERT_EQ(faces.questions.size(), 2u) << "answered: asked again";
  faces.questions[1].ok();
  EXPECT_FALSE(social()->b_CancelComfirming);
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_cancel_practice").u32(kHer).done()}));
}

// --- Marriage ---

TEST_F(SocialActionsNetTest, AProposalNeedsATwoPersonTeamLevelsAndTheRing) {
  PackageManager* bag = PackageManager::getInstance();
  // As with the invitations, set breaks one condition of a state in which the proposal would be
  // sent.
  struct Case {
    const char* what;
    std::function<void()> set;
    Names notices;
    bool sent;
  };
  const Case cases[] = {
      {"all is well", [] {}, {}, true},
      {"no team", [] { TeamMgr::getInstance()->m_TeamID = kTeamNone; }, {t(120) + "/2"}, false},
      {"a three-person team",
       [this] {
         team({kMe, kHer, kThird});
       },
       {t(120) + "/2"},
       false},
      {"the partner out of view", [this] { faces.inView.erase(kHer); }, {t(13043) + "/2"}, false},
      {"already married", [] { social()->m_SpouseID = 5; }, {t(121) + "/2"}, false},
      {"the player not male", [this] { faces.attributes[kSex] = 0; }, {t(122) + "/2"}, false},
      {"the partner not female", [this] { faces.inView[kHer].sex = 1; }, {t(123) + "/2"}, false},
      {"the partner at 34", [this] { faces.inView[kHer].level = 34; }, {t(124) + "/2"}, false},
      {"the player at 34", [this] { faces.level = 34; }, {t(124) + "/2"}, false},
      {"no ring", [bag] { bag->_pocket.clear(); }, {t(125) + "/2"}, false},
      {"a partner id of none",
       [this] {
         // A teammate without a valid id ends the proposal silently, while a valid partner who is
         // merely out of view brings a notice.
         team({kMe, kNone});
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    // Puts back all that the cases change: a team of two, both at level 35, no spouse and one
    // ring. Level 35 is the lowest that passes, as the cases with 34 show.
    team({kMe, kHer});
    faces.inView[kHer] = {0, 35, 0, {}, "Her"};
    faces.attributes[kSex] = 1;
    faces.level = 35;
    social()->m_SpouseID = kNone;
    bag->_pocket.clear();
    tagStallGoodsInfo ring;
    ring.typeID = 1300018;
    ring.goodsNum = 1;
    // The ring lies in slot 4 and not in the first one, so it has to be found by its type.
    bag->_pocket[4] = ring;
    // Runs after the defaults, which would otherwise undo the change.
    c.set();
    social()->MalePropose();
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(requests(), c.sent ? std::vector<Bytes>{Msg("NET_SIC_male_propose").u32(kHer).done()}
                                 : std::vector<Bytes>{})
        << c.what;
  }
  social()->m_SpouseID = kNone;
}

TEST_F(SocialActionsNetTest, ProposalsAnswersAndDivorceFollowTheServer) {
  const auto propose = [](uint32_t from, uint32_t error = 0) {
    return Msg("NET_SIS_propose_to_both").u32(from).u32(error).done();
  };
  // The proposer's name is not cached, so no box can be shown.
  ASSERT_TRUE(deliver({propose(kHer)}));
  EXPECT_TRUE(faces.questions.empty());
  name({{kHer, u"Her"}, {kThird, u"Third"}});
  ASSERT_TRUE(deliver({propose(kHer), propose(kThird)}));
  // Like the practice partner, this field and the spouse's name follow the latest proposal only.
  EXPECT_EQ(social()->m_TempRoleID, kThird);
  EXPECT_EQ(social()->m_SpouseNameStr, "Third") << "stored before the answer";
  ASSERT_EQ(questions(),
            (Names{"提示|Her" + t(135) + "|确定|取消", "提示|Third" + t(135) + "|确定|取消"}));
  // Two proposals before an answer: each box answers its own proposer.
  faces.questions[0].ok();
  // The two boxes answer 9002 and 9003 separately. AgreePropose has no box and answers
  // m_TempRoleID, so 9003 gets a second reply.
  faces.questions[1].cancel();
  social()->AgreePropose();
  const auto reply = [](uint32_t proposer, uint32_t agree) {
    return Msg("NET_SIC_propose_reply").u32(proposer).u32(agree).done();
  };
  EXPECT_EQ(requests(), (std::vector<Bytes>{reply(kHer, 1), reply(kThird, 0), reply(kThird, 1)}));
  // Messages about the player's own proposal: the success is shown as a notice of kind 1, the
  // error as one of kind 2.
  ASSERT_TRUE(deliver({propose(kMe), propose(kMe, 45)}));
  EXPECT_EQ(noticeTexts(), (Names{t(2209) + "/1", t(124) + "/2"}));

  const auto answer = [](uint32_t src, uint32_t des, uint32_t error = 0) {
    return Msg("NET_SIS_propose_reply_to_both").u32(src).u32(des).u32(error).done();
  };
  // The proposer's side and the answering side.
  ASSERT_TRUE(deliver({answer(kMe, kHer)}));
  EXPECT_EQ(social()->m_SpouseID, kHer);
  EXPECT_EQ(social()->m_SpouseNameStr, "Her");
  EXPECT_EQ(noticeTexts(), (Names{t(132) + "Her" + t(133) + "/2"}));
  ASSERT_TRUE(deliver({answer(kThird, kMe)}));
  EXPECT_EQ(social()->m_SpouseID, kThird);
  // The first names a spouse whose name is not cached, the second carries an error. Neither may
  // replace 9003.
  ASSERT_TRUE(deliver({answer(4444, kMe), answer(kHer, kMe, 48)}));
  EXPECT_EQ(social()->m_SpouseID, kThird) << "a spouse not cached, an error: unchanged";
  noticeTexts();

  // The proposal boxes are still in the list, and without this questions[0] below would be one of
  // them.
  faces.questions.clear();
  // One coin less than the price is refused with a notice; exactly 5000000 opens the question.
  PackageManager::getInstance()->_jinBi = 4999999;
  social()->PlayerDivorce();
  EXPECT_EQ(noticeTexts(), (Names{t(2031) + "/2"}));
  PackageManager::getInstance()->_jinBi = 5000000;
  social()->PlayerDivorce();
  ASSERT_EQ(questions(), (Names{"提示|" + t(13046) + "Third" + t(13047) + "|确定|取消"}));
  // The button only sends the request. The spouse stays set until the server's message arrives.
  faces.questions[0].ok();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_role_divorce").done()}));
  const auto divorce = [](uint32_t src, uint32_t error = 0) {
    return Msg("NET_SIS_role_divorce_to_both").u32(src).u32(error).done();
  };
  // Error 52 leaves the marriage as it is, so the second message still finds the spouse and can
  // name her in the notice before the id and the name are emptied.
  ASSERT_TRUE(deliver({divorce(kMe, 52), divorce(kThird)}));
  EXPECT_EQ(noticeTexts(), (Names{t(2039) + "/2", "T2049[Third]/2"}));
  EXPECT_EQ(social()->m_SpouseID, kNone);
  EXPECT_EQ(social()->m_SpouseNameStr, "");
  social()->PlayerDivorce();
  EXPECT_EQ(noticeTexts(), (Names{t(13045) + "/2"}));
  // Married again by hand, to see the notice for a divorce that the player started; it has another
  // text than the one started by the spouse.
  social()->m_SpouseID = kHer;
  social()->m_SpouseNameStr = "Her";
  ASSERT_TRUE(deliver({divorce(kMe), Msg("NET_SIS_login_to_spouse").done(),
                       Msg("NET_SIS_logout_to_spouse").done()}));
  EXPECT_EQ(noticeTexts(), (Names{"T2048[Her]/2", t(13048) + "/2", t(13049) + "/2"}));
}

// The lips that count are the wife's: a husband is judged by his spouse's, a wife by her own. The
// married cases therefore set the other person's lips to the opposite value, so that looking at
// the wrong one would show.
TEST_F(SocialActionsNetTest, TheMarriageRewardFollowsTheRedLips) {
  struct Case {
    const char* what;
    int sex;
    uint32_t spouse;
    bool spouseInView, ownLips, spouseLips;
    Names notices;
    bool sent;
  };
  const Case cases[] = {
      {"single man", 1, kNone, false, true, false, {t(2172) + "/2"}, false},
      {"single woman with the lips", 0, kNone, false, true, false, {t(2178) + "/2"}, false},
      {"single woman without", 0, kNone, false, false, false, {t(2174) + "/2"}, false},
      {"the spouse out of view", 1, kHer, false, false, true, {t(2173) + "/2"}, false},
      {"a husband: his wife's lips", 1, kHer, true, false, true, {}, true},
      {"a husband, his wife without", 1, kHer, true, true, false, {t(2174) + "/2"}, false},
      {"a wife: her own lips", 0, kHer, true, true, false, {}, true},
      {"a wife without", 0, kHer, true, false, true, {t(2174) + "/2"}, false},
  };
  for (const Case& c : cases) {
    faces.attributes[kSex] = c.sex;
    social()->m_SpouseID = c.spouse;
    faces.inView.erase(kHer);
    // The spouse gets the opposite sex, 1 - c.sex, and the lips as the last field. When not in
    // view she stays erased, since the entry of the case before must not remain.
    if (c.spouseInView) faces.inView[kHer] = {0, 40, 1 - c.sex, {}, "Her", c.spouseLips};
    faces.inView[kMe].redLip = c.ownLips;
    social()->GetQbjjReward();
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(requests(), c.sent ? std::vector<Bytes>{Msg("NET_SIC_get_qbjj_reward").done()}
                                 : std::vector<Bytes>{})
        << c.what;
  }
  // The server's answer holds only an error code: 0 is the success text, and 54 the text that
  // ShowError has for it.
  ASSERT_TRUE(deliver({Msg("NET_SIS_get_qbjj_reward").u32(0).done(),
                       Msg("NET_SIS_get_qbjj_reward").u32(54).done()}));
  EXPECT_EQ(noticeTexts(), (Names{t(2175) + "/2", t(2177) + "/2"}));
  const auto script = [](uint32_t id, int index, uint32_t value) {
    return Msg("NET_SIS_update_role_script_data")
        .u32(id)
        .u32(static_cast<uint32_t>(index))
        .u32(value)
        .done();
  };
  // Only the player's own data at index 10 switches the lips: value 1 puts them on and value 2
  // takes them off. Another role or another index does nothing, so two of the four messages have
  // an effect.
  ASSERT_TRUE(
      deliver({script(kHer, 10, 1), script(kMe, 9, 1), script(kMe, 10, 1), script(kMe, 10, 2)}));
  EXPECT_EQ(faces.ops, (Names{"red lips on", "red lips off"}));
}

// --- The role card ---

TEST_F(SocialActionsNetTest, TheCardIsSentWholeAndFollowsTheServer) {
  tagRoleSocialInfo card;
  card.chCity[0] = u'京';
  card.bySignature[0] = u'A';
  // The last of the 31 units, behind a row of zeros. It arrives only if the field is sent whole
  // and not cut at the first zero.
  card.bySignature[30] = u'Z';
  // The values just outside the range of 1 to 13.
  for (const uint8_t star : {0, 14}) {
    card.byStar = star;
    social()->SetRoleSocialData(card);
  }
  EXPECT_TRUE(requests().empty()) << "stars 0 and 14 are not sent";
  card.byStar = 13;
  social()->SetRoleSocialData(card);
  // Built with its full length, because a plain literal would end at the first zero.
  std::u16string signature(31, u'\0');
  signature[0] = u'A';
  signature[30] = u'Z';
  // The fields come to 4 + 1 + 14 + 1 + 62 = 82 bytes, and Msg adds the other 8 of the 90. The 62
  // is the size of the signature in bytes, not in units.
  const Bytes want =
      Msg("NET_SIC_set_role_card").u32(kMe).u8(13).name(u"京", 7).u8(62).name(signature, 31).done();
  const auto sent = requests();
  ASSERT_EQ(sent, (std::vector<Bytes>{want}));
  EXPECT_EQ(sent[0].size(), 90u);
  // The unary plus makes an int of the byte, so that a failure prints a number and not a
  // character.
  EXPECT_EQ(+social()->m_RoleSocialData.byStar, 13);

  // The size byte is given apart from the signature, so a message can claim more than it holds.
  const auto cardOf = [](uint32_t id, uint8_t star, uint8_t size, const std::vector<uint8_t>& sig) {
    Msg m("NET_SIS_get_role_card");
    m.u32(0).u32(id).u32(id).zeros(20).u8(star).name(u"沪", 7).u8(size);
    for (uint8_t b : sig) m.u8(b);
    return m.done();
  };
  ASSERT_TRUE(deliver({cardOf(kHer, 3, 2, {'x', 0})}));
  EXPECT_EQ(+social()->m_RoleSocialData.byStar, 13) << "another role's card";
  // Claims 40 bytes and holds 4, which is two units with the low byte first. Only these two are
  // written, so the unit at 30 is still the Z from before.
  ASSERT_TRUE(deliver({cardOf(kMe, 5, 40, {'B', 0, 'C', 0})}));
  EXPECT_EQ(+social()->m_RoleSocialData.byStar, 5);
  EXPECT_EQ(WCHAR(social()->m_RoleSocialData.chCity[0]), u'沪');
  EXPECT_EQ(WCHAR(social()->m_RoleSocialData.bySignature[0]), u'B');
  EXPECT_EQ(WCHAR(social()->m_RoleSocialData.bySignature[1]), u'C');
  EXPECT_EQ(WCHAR(social()->m_RoleSocialData.bySignature[30]), u'Z')
      << "what the message holds; the tail kept";
  std::vector<uint8_t> big(80, 'D');
  // Claims 200 bytes and holds 80, while the field has room for 62. The last unit is filled with
  // two D bytes and nothing behind the field is written.
  ASSERT_TRUE(deliver({cardOf(kMe, 6, 200, big)}));
  EXPECT_EQ(WCHAR(social()->m_RoleSocialData.bySignature[30]), u'D' | (u'D' << 8))
      << "at most 62 bytes";

  // In this message the error comes first and the role id second. Neither a success nor another
  // role's error may touch the card.
  ASSERT_TRUE(deliver({Msg("NET_SIS_set_role_card").u32(0).u32(kMe).done(),
                       Msg("NET_SIS_set_role_card").u32(3).u32(kHer).done()}));
  EXPECT_EQ(+social()->m_RoleSocialData.byStar, 6) << "no error, or another role";
  ASSERT_TRUE(deliver({Msg("NET_SIS_set_role_card").u32(3).u32(kMe).done()}));
  EXPECT_EQ(+social()->m_RoleSocialData.byStar, 0) << "zeroed entirely on an error";
  EXPECT_EQ(WCHAR(social()->m_RoleSocialData.bySignature[30]), 0);
  // Asks the server for the card again.
  social()->InitRoleSocialData();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_get_role_card").u32(kMe).done()}));
}

}  // namespace
