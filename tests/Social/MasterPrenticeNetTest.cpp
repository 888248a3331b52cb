// Master and apprentice over a real connection, with Init called by the
// test as the world calls it (SocialNetFixture.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Social/MasterPrenticeMgr.h"
#include "SocialNetFixture.h"

namespace {

using namespace socialtest;

// All 64 bits set, the value the manager's id fields hold when there is no role. It also goes out
// in requests where no id applies.
constexpr uint64_t kAll = ~uint64_t{0};
constexpr uint32_t kMaster = 9001;
constexpr uint32_t kBrother = 9002;
constexpr uint32_t kPupil = 9003;

MasterPrenticeMgr* mp() { return MasterPrenticeMgr::getInstance(); }

// One member record: the id, the level 50, three values the tests do not vary, and the relation
// type as the last u32.
void member(Msg& m, uint64_t id, int type) {
  m.u64(id).u8(50).u8(1).u32(2).u8(1).u32(static_cast<uint32_t>(type));
}

// A count of -1 writes the true size. Another value makes the header disagree with the records,
// which lets a test send a count of 3 with two members behind it.
Bytes members(const std::vector<std::pair<uint64_t, int>>& list, int count = -1) {
  Msg m("NET_SIS_master_and_prentices");
  m.u8(static_cast<uint8_t>(count < 0 ? list.size() : static_cast<size_t>(count)));
  for (const auto& [id, type] : list) member(m, id, type);
  return m.done();
}

// The ids in list order, with repeats kept, because both the order and the duplicates are under
// test.
std::vector<uint64_t> ids() {
  std::vector<uint64_t> out;
  for (const tagMPMember_Local& m : mp()->m_master_prentice_member_vector)
    out.push_back(m.dw_role_id);
  return out;
}

Bytes one(const char* name, uint64_t a) { return Msg(name).u64(a).done(); }
Bytes two(const char* name, uint64_t a, uint64_t b) { return Msg(name).u64(a).u64(b).done(); }

class MasterPrenticeNetTest : public SocialNetFixture {
 protected:
  void SetUp() override {
    SocialNetFixture::SetUp();
    mp()->Init();
    faces.inView[kMe] = {0, 40, 1, {}, "Me"};
  }
  // Init comes before Destroy because they clear different things: Init empties the list and sets
  // the ids back, while Destroy only unbinds the messages and would leave members for the next
  // test. The team is reset because the graduation test changes it.
  void TearDown() override {
    mp()->Init();
    mp()->Destroy();
    TeamMgr::getInstance()->InitData();
    SocialNetFixture::TearDown();
  }
  // The message with the own id makes this role a master, which the manager stores as its own id
  // in m_master_id. The same message with another id changes nothing.
  void beMaster() {
    ASSERT_TRUE(deliver({one("NET_SIS_master_moral_and_gradates", kMe)}));
    ASSERT_EQ(mp()->m_master_id, kMe);
  }
};

TEST_F(MasterPrenticeNetTest, InitBindsSixteenMessagesAndDestroyKeepsTheRest) {
  EXPECT_EQ(link.client().handler_count("NET_SIS_make_master"), 1u);
  EXPECT_EQ(link.client().handler_count("NET_SIS_Prentice_Logout"), 1u);
  ASSERT_TRUE(deliver({members({{kMaster, EMPMT_MASTER}})}));
  // Any value other than kAll will do; it shows that Destroy keeps the field and that Init resets
  // it.
  mp()->m_apply_master_role_id = 5;
  mp()->Destroy();
  EXPECT_EQ(link.client().handler_count("NET_SIS_make_master"), 0u);
  EXPECT_EQ(ids(), (std::vector<uint64_t>{kMaster}));
  EXPECT_EQ(mp()->m_apply_master_role_id, 5u);
  mp()->Init();
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(mp()->m_master_id, kAll);
  EXPECT_EQ(mp()->m_apply_master_role_id, kAll);
}

// Looking for a master is allowed from level 10 to 60, and taking an apprentice from level 60. The
// table tests both sides of each limit. A refusal shows one notice and sends nothing, while the
// own id is passed over without a notice.
TEST_F(MasterPrenticeNetTest, ApplicationsCheckLevelsAndRelations) {
  struct Case {
    const char* what;
    int level;
    uint64_t target;
    bool master;
    std::vector<Bytes> sent;
    Names notices;
  };
  const Case cases[] = {
      {"level 9", 9, kMaster, true, {}, {t(2235) + "/2"}},
      {"level 61", 61, kMaster, true, {}, {t(2235) + "/2"}},
      {"level 10", 10, kMaster, true, {one("NET_SIC_make_master", kMaster)}, {}},
      {"level 60", 60, kMaster, true, {one("NET_SIC_make_master", kMaster)}, {}},
      {"the own id", 30, kMe, true, {}, {}},
      {"apprentice at 59", 59, kPupil, false, {}, {t(2273) + "/2"}},
      {"apprentice at 60", 60, kPupil, false, {one("NET_SIC_make_prentice", kPupil)}, {}},
      {"the own id as apprentice", 60, kMe, false, {}, {}},
  };
  for (const Case& c : cases) {
    faces.level = c.level;
    if (c.master)
      mp()->Send_add_master(c.target);
    else
      mp()->Send_add_prentice(c.target);
    EXPECT_EQ(requests(), c.sent) << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
  }
  // Level 30 is inside the allowed range, so the refusals below come from the relation alone: text
  // 2234 for a role that has a master, 2233 for one that is a master itself.
  faces.level = 30;
  mp()->m_master_id = kMaster;
  mp()->Send_add_master(4444);
  mp()->m_master_id = kMe;
  mp()->Send_add_master(4444);
  EXPECT_EQ(noticeTexts(), (Names{t(2234) + "/2", t(2233) + "/2"}));
  faces.level = 60;
  // Five members fill the list, so the next apprentice is refused although the level is high
  // enough.
  ASSERT_TRUE(deliver({members({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})}));
  mp()->Send_add_prentice(kPupil);
  EXPECT_EQ(noticeTexts(), (Names{t(2244) + "/2"})) << "five members, even at level 60";
  // Without a local role neither call can compare ids, and both end without a notice or a request.
  faces.localId.reset();
  mp()->Send_add_master(kMaster);
  mp()->Send_add_prentice(kPupil);
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_TRUE(requests().empty());
}

// Each question keeps the id of its applicant, so answers go to the right role in any order. A
// question whose name is not cached is held back until that name arrives.
TEST_F(MasterPrenticeNetTest, ApplicationQuestionsWaitForTheirNameAndAnswerTheirOwnRole) {
  name({{kPupil, u"Pupil"}, {kMaster, u"Old"}});
  ASSERT_TRUE(deliver(
      {one("NET_SIS_make_master_extend", kPupil), one("NET_SIS_make_prentice_extend", kMaster)}));
  ASSERT_EQ(questions(),
            (Names{"提示|Pupil" + t(2240) + "|同意|拒绝", "提示|Old" + t(2252) + "|同意|拒绝"}));
  // Agreeing sends the applicant's id with 1 and refusing sends it with 0. Either way the shared
  // field for the pending applicant is not what the box reads.
  faces.questions[0].ok();
  EXPECT_EQ(mp()->m_apply_master_role_id, kAll);
  faces.questions[1].cancel();
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_make_master_extend").u64(kPupil).u8(1).done(),
                                Msg("NET_SIC_make_prentice_extend").u64(kMaster).u8(0).done()}));
  faces.questions.clear();
  // Two applicants before an answer: each box answers its own.
  name({{9010, u"A"}, {9011, u"B"}});
  ASSERT_TRUE(
      deliver({one("NET_SIS_make_master_extend", 9010), one("NET_SIS_make_master_extend", 9011)}));
  // Answered in reverse, B before A. If the boxes read the shared field, both answers would carry
  // the id of the later applicant, 9011.
  faces.questions[1].ok();
  faces.questions[0].cancel();
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_make_master_extend").u64(9011).u8(1).done(),
                                Msg("NET_SIC_make_master_extend").u64(9010).u8(0).done()}));
  // Called directly, this takes its id from the shared field. The earlier answers set that to
  // kAll, so kAll is what is sent.
  mp()->Agree_apply_master();
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_make_master_extend").u64(kAll).u8(1).done()}))
      << "an answer clears the scratch field";
  faces.questions.clear();
  // Names not cached: the question waits for that applicant's name.
  ASSERT_TRUE(deliver(
      {one("NET_SIS_make_master_extend", 9020), one("NET_SIS_make_prentice_extend", 9021)}));
  EXPECT_TRUE(faces.questions.empty());
  // The flag stays up while the question waits for a name, and it drops once the question has been
  // shown.
  EXPECT_TRUE(mp()->m_bask_name_apply_master);
  name({{9022, u"Other"}});
  EXPECT_TRUE(faces.questions.empty()) << "another role's name";
  name({{9020, u"Late"}, {9021, u"Later"}});
  ASSERT_EQ(questions(), (Names{"提示|Late想拜您为师，是否同意|同意|拒绝",
                                "提示|Later想收您为徒，是否同意|同意|拒绝"}));
  EXPECT_FALSE(mp()->m_bask_name_apply_master);
  EXPECT_FALSE(mp()->m_bask_name_apply_prentice);
  faces.questions[1].ok();
  // The same holds for the other direction: the box has just answered for 9021 and cleared the
  // field, so the direct call sends kAll with 0.
  mp()->DisAgree_apply_prentice();
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_make_prentice_extend").u64(9021).u8(1).done(),
                                Msg("NET_SIC_make_prentice_extend").u64(kAll).u8(0).done()}));
  // The role 4444 has no cached name, so only two of the three results give a notice.
  ASSERT_TRUE(deliver({one("NET_SIS_make_master_result_to_master", kPupil),
                       one("NET_SIS_make_prentice_result_to_prentice", kMaster),
                       one("NET_SIS_make_prentice_result_to_prentice", 4444)}));
  EXPECT_EQ(noticeTexts(), (Names{"Pupil" + t(2243) + "/2", "Old" + t(2253) + "/2"}));
}

TEST_F(MasterPrenticeNetTest, ErrorAnswersShowTheirTables) {
  // Each answer code with the text it shows. The two messages have separate tables that share some
  // texts and the code 42. Code 2 is left out here because its text depends on the role's own
  // state.
  const std::vector<std::pair<uint64_t, int>> master = {
      {1, 2266}, {3, 2235},  {4, 2267},  {5, 2238},  {6, 2239},  {7, 2241}, {8, 2242},
      {9, 2237}, {10, 2236}, {42, 2274}, {43, 2278}, {45, 2285}, {47, 2289}};
  const std::vector<std::pair<uint64_t, int>> prentice = {
      {11, 2266}, {12, 2273}, {13, 2267}, {14, 2246}, {15, 2247}, {16, 2244}, {17, 2250},
      {18, 2251}, {19, 2248}, {20, 2249}, {42, 2274}, {44, 2279}, {46, 2286}, {48, 2290}};
  for (const auto& [code, textId] : master) {
    ASSERT_TRUE(deliver({two("NET_SIS_make_master", kMaster, code)}));
    EXPECT_EQ(noticeTexts(), (Names{t(textId) + "/2"})) << code;
  }
  for (const auto& [code, textId] : prentice) {
    ASSERT_TRUE(deliver({two("NET_SIS_make_prentice", kPupil, code)}));
    EXPECT_EQ(noticeTexts(), (Names{t(textId) + "/2"})) << code;
  }
  // Silent codes: zero, codes that only the other table knows, and one above 32 bits.
  for (const uint64_t code : {uint64_t{0}, uint64_t{11}, uint64_t{44}, uint64_t{1} << 40}) {
    ASSERT_TRUE(deliver({two("NET_SIS_make_master", kMaster, code)}));
    EXPECT_TRUE(noticeTexts().empty()) << code;
  }
  for (const uint64_t code : {uint64_t{0}, uint64_t{1}, uint64_t{43}}) {
    ASSERT_TRUE(deliver({two("NET_SIS_make_prentice", kPupil, code)}));
    EXPECT_TRUE(noticeTexts().empty()) << code;
  }
  // The same code three times: 2234 while this role is no master, 2233 once it is one, and nothing
  // without a local role. That makes two notices for three answers.
  ASSERT_TRUE(deliver({two("NET_SIS_make_master", kMaster, 2)}));
  beMaster();
  ASSERT_TRUE(deliver({two("NET_SIS_make_master", kMaster, 2)}));
  faces.localId.reset();
  ASSERT_TRUE(deliver({two("NET_SIS_make_master", kMaster, 2)}));
  EXPECT_EQ(noticeTexts(), (Names{t(2234) + "/2", t(2233) + "/2"}));
}

// The list keeps the master at the front by a swap, not by a sort or an insertion. Brother, pupil,
// master becomes master, pupil, brother, so the former first member ends up where the master was.
TEST_F(MasterPrenticeNetTest, TheMemberListPutsTheMasterFirst) {
  name({{kMaster, u"Old"}});
  ASSERT_TRUE(deliver(
      {members({{kBrother, EMPMT_BROTHER}, {kPupil, EMPMT_PRENTICE}, {kMaster, EMPMT_MASTER}})}));
  EXPECT_EQ(ids(), (std::vector<uint64_t>{kMaster, kPupil, kBrother}))
      << "swapped: the former first in the master's place";
  EXPECT_EQ(mp()->m_master_id, kMaster);
  EXPECT_EQ(mp()->m_master_prentice_member_vector[0].role_name, "Old");
  EXPECT_EQ(mp()->m_master_prentice_member_vector[0].byLevel, 50);
  // A second list adds to the first. The pupil is already there and is skipped, and only 9004 is
  // appended.
  ASSERT_TRUE(deliver({members({{kPupil, EMPMT_PRENTICE}, {9004, EMPMT_PRENTICE}})}));
  EXPECT_EQ(ids(), (std::vector<uint64_t>{kMaster, kPupil, kBrother, 9004}))
      << "a repeated member once; the list not emptied";
  Msg fresh("NET_SIS_new_prentice");
  member(fresh, kPupil, EMPMT_PRENTICE);
  // The single new apprentice is appended without a search, so the pupil is in the list twice from
  // here on. The list after it claims three members but carries two, and both are taken.
  ASSERT_TRUE(deliver({fresh.done(), members({{9005, 0}, {9006, 0}}, 3)}));
  EXPECT_EQ(ids(), (std::vector<uint64_t>{kMaster, kPupil, kBrother, 9004, kPupil, 9005, 9006}))
      << "a new apprentice without a test; a count that lies reads the whole members";
  // Only the first entry with the id gets the name, so index 1 is filled and the repeat at index 4
  // stays empty.
  name({{kPupil, u"Pupil"}});
  EXPECT_EQ(mp()->m_master_prentice_member_vector[1].role_name, "Pupil");
  EXPECT_EQ(mp()->m_master_prentice_member_vector[4].role_name, "") << "the first with the id";
  ASSERT_TRUE(deliver({one("NET_SIS_master_moral_and_gradates", 4444)}));
  EXPECT_EQ(mp()->m_master_id, kMaster) << "another role's id";
}

// Breaking takes two steps: a question first, then a request when it is confirmed. The list
// changes only when the server's answer arrives, and what is removed depends on whose id it
// carries and on which side this role is.
TEST_F(MasterPrenticeNetTest, BreaksRemoveWhatTheyShould) {
  name({{kMaster, u"Old"}, {kBrother, u"Bro"}, {kPupil, u"Pupil"}});
  ASSERT_TRUE(deliver(
      {members({{kMaster, EMPMT_MASTER}, {kBrother, EMPMT_BROTHER}, {kPupil, EMPMT_PRENTICE}})}));
  // No id, the own id and a role outside the list: none of them may open a question.
  mp()->Master_Prentice_Break(kAll);
  mp()->Master_Prentice_Break(kMe);
  mp()->Master_Prentice_Break(4444);
  EXPECT_TRUE(faces.questions.empty());
  mp()->Master_Prentice_Break(kMaster);
  EXPECT_EQ(mp()->m_break_role_id, kAll) << "an apprentice sends -1";
  ASSERT_EQ(questions(), (Names{"提示|T2254[Old]|确定|取消"}));
  faces.questions[0].ok();
  // An apprentice has just one master, so no id needs to be named and both fields are kAll. A
  // master must say which apprentice is meant, as the request further down shows.
  EXPECT_EQ(requests(), (std::vector<Bytes>{two("NET_SIC_master_prentice_break", kAll, kAll)}));
  // The brother is in the list, so he is removed with a notice. The role 4444 is not, and its
  // message has no effect.
  ASSERT_TRUE(deliver({Msg("NET_SIS_master_prentice_break").u8(0).u64(kBrother).done(),
                       Msg("NET_SIS_master_prentice_break").u8(1).u64(4444).done()}));
  EXPECT_EQ(noticeTexts(), (Names{"Bro" + t(2259) + "/2"}));
  EXPECT_EQ(ids(), (std::vector<uint64_t>{kMaster, kPupil}));
  // The own id means that this role has lost its master. The master leaves the list and
  // m_master_id goes back to kAll, but the pupil stays.
  ASSERT_TRUE(deliver({Msg("NET_SIS_master_prentice_break").u8(1).u64(kMe).done()}));
  EXPECT_EQ(noticeTexts(), (Names{t(2257) + "/2"}));
  EXPECT_EQ(ids(), (std::vector<uint64_t>{kPupil})) << "the own apprentices kept";
  EXPECT_EQ(mp()->m_master_id, kAll);
  beMaster();
  mp()->Master_Prentice_Break(kPupil);
  // The box confirmed earlier is still recorded at the front, so the new one is taken from the
  // back.
  faces.questions.back().ok();
  EXPECT_EQ(requests(), (std::vector<Bytes>{two("NET_SIC_master_prentice_break", kAll, kPupil)}));
  // The first message removes the pupil by id. The second carries the own id and ends the master's
  // side, with a notice of its own.
  ASSERT_TRUE(deliver({Msg("NET_SIS_master_prentice_break").u8(1).u64(kPupil).done(),
                       Msg("NET_SIS_master_prentice_break").u8(0).u64(kMe).done()}));
  EXPECT_EQ(noticeTexts(), (Names{"T2258[Pupil]/2", t(2256) + "/2"}));
  EXPECT_TRUE(ids().empty());
}

// Graduating asks for members, level 60, a team that holds the master, and the master in view. The
// first condition that fails gives the notice, and no request is sent.
TEST_F(MasterPrenticeNetTest, GraduationAndTeaching) {
  mp()->Prentcie_graduate_from_master();
  EXPECT_EQ(noticeTexts(), (Names{t(2268) + "/2"})) << "no members";
  name({{kMaster, u"Old"}, {kPupil, u"Pupil"}});
  ASSERT_TRUE(deliver({members({{kMaster, EMPMT_MASTER}, {kBrother, EMPMT_BROTHER}})}));
  TeamMgr* team = TeamMgr::getInstance();
  struct Case {
    const char* what;
    int level;
    bool inTeam, teammate, inView;
    Names notices;
    bool sent;
  };
  // Each refusal breaks one condition and leaves the others met, so its notice can only come from
  // that one. The last row meets them all and sends the request without a notice.
  const Case cases[] = {
      {"level 59", 59, true, true, true, {t(2270) + "/2"}, false},
      {"no team", 60, false, true, true, {t(2271) + "/2"}, false},
      {"the master not a teammate", 60, true, false, true, {t(2271) + "/2"}, false},
      {"the master out of view", 60, true, true, false, {t(2272) + "/2"}, false},
      {"all is well", 60, true, true, true, {}, true},
  };
  for (const Case& c : cases) {
    faces.level = c.level;
    team->m_TeamID = c.inTeam ? 7 : kTeamNone;
    // The team and the view are rebuilt for each row, otherwise a master added for one row would
    // still be there in the next.
    team->m_TeammatesInfo.clear();
    if (c.teammate) {
      tagTeammateData m;
      m.uRoleID = kMaster;
      team->m_TeammatesInfo.push_back(m);
    }
    faces.inView.erase(kMaster);
    if (c.inView) faces.inView[kMaster] = {0, 70, 1, {}, "Old"};
    mp()->Prentcie_graduate_from_master();
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(requests(),
              c.sent ? std::vector<Bytes>{Msg("NET_SIC_say_goodbye_to_master").u8(1).done()}
                     : std::vector<Bytes>{})
        << c.what;
  }
  // Graduation with the own id ends the whole relation: the list is emptied and there is no master
  // any more.
  ASSERT_TRUE(deliver({one("NET_SIS_prentice_graduate", kMe)}));
  EXPECT_EQ(noticeTexts(), (Names{t(2260) + "/2"}));
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(mp()->m_master_id, kAll);

  // A master cannot graduate. The text depends on the list: 2268 while it is empty, and 2269 once
  // there are apprentices.
  beMaster();
  mp()->Prentcie_graduate_from_master();
  EXPECT_EQ(noticeTexts(), (Names{t(2268) + "/2"}));
  ASSERT_TRUE(deliver({members({{kPupil, EMPMT_PRENTICE}, {9004, EMPMT_PRENTICE}})}));
  mp()->Prentcie_graduate_from_master();
  EXPECT_EQ(noticeTexts(), (Names{t(2269) + "/2"}));
  // The role 4444 is not in the list, so only the request for the pupil goes out.
  mp()->MasterTeach_Prentice(4444);
  mp()->MasterTeach_Prentice(kPupil);
  EXPECT_EQ(requests(), (std::vector<Bytes>{one("NET_SIC_Master_teach_Prentice", kPupil)}));
  const auto taught = [](uint64_t id, uint64_t exp, uint64_t error) {
    return Msg("NET_SIS_Master_teach_Prentice").u64(id).u64(exp).u64(error).done();
  };
  // Seven answers give four notices. Errors 40 and 41 have texts and 42 has none; 9004 has no
  // cached name; a gain of 0 without an error is not worth a line. The last gain is 2 to the 33rd,
  // 8589934592, which would be lost if it were cut to 32 bits.
  ASSERT_TRUE(deliver({taught(kPupil, 0, 40), taught(kPupil, 0, 41), taught(kPupil, 0, 42),
                       taught(9004, 0, 40), taught(kPupil, 500, 0), taught(kPupil, 0, 0),
                       taught(kMe, 1ull << 33, 0)}));
  EXPECT_EQ(noticeTexts(), (Names{"T2262[Pupil]/2", "T2263[Pupil]/2", "T2265[Pupil]500/2",
                                  t(2264) + "8589934592/2"}));
  // An apprentice's id removes just that one, unlike the own id earlier, which emptied the list.
  ASSERT_TRUE(deliver({one("NET_SIS_prentice_graduate", kPupil)}));
  EXPECT_EQ(noticeTexts(), (Names{"T2261[Pupil]/2"}));
  EXPECT_EQ(ids(), (std::vector<uint64_t>{9004}));
  faces.localId.reset();
  mp()->MasterTeach_Prentice(9004);
  EXPECT_TRUE(requests().empty());
}

// Notices about the master go to an apprentice only. Those about an apprentice need a list that is
// not empty and a cached name. The pupil is never put in the list here and is still announced.
TEST_F(MasterPrenticeNetTest, LogInNoticesNeedMembersAndTheRightSide) {
  const Bytes masterIn = Msg("NET_SIS_Master_Login").done();
  const Bytes masterOut = Msg("NET_SIS_Master_Logout").done();
  ASSERT_TRUE(deliver({masterIn, one("NET_SIS_Prentice_Login", kPupil)}));
  EXPECT_TRUE(noticeTexts().empty()) << "no members";
  ASSERT_TRUE(deliver({members({{kMaster, EMPMT_MASTER}}), masterIn, masterOut}));
  EXPECT_EQ(noticeTexts(), (Names{t(2281) + "/2", t(2282) + "/2"}));
  // Becoming a master turns off the notices about the master's log-in, though the old master was
  // put in the list before.
  beMaster();
  ASSERT_TRUE(deliver({masterIn, one("NET_SIS_Prentice_Login", kPupil)}));
  EXPECT_TRUE(noticeTexts().empty()) << "a master: no master notice; a name not cached";
  name({{kPupil, u"Pupil"}});
  ASSERT_TRUE(
      deliver({one("NET_SIS_Prentice_Login", kPupil), one("NET_SIS_Prentice_Logout", kPupil)}));
  EXPECT_EQ(noticeTexts(), (Names{"T2283[Pupil]/2", "T2284[Pupil]/2"}));
}

}  // namespace
