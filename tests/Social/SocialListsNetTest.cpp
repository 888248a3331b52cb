// The friend, black and foe lists, the social error texts and the
// player's friend requests, over a real connection (SocialNetFixture.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "Base/utf_text.h"
#include "Social/MasterPrenticeMgr.h"
#include "Social/SocialMgr.h"
#include "SocialNetFixture.h"
#include "platform/android/Log.h"

namespace {

using namespace socialtest;

SocialMgr* social() { return SocialMgr::getInstance(); }

// One friend as the list message carries it: id, friendship value, group, online, level, class and
// sex. The class is 2 and the sex 1 in each, which the loading test reads back.
void friendEntry(Msg& m, uint32_t id, int online, int level, uint32_t val = 0, uint8_t group = 0) {
  m.u32(id).u32(val).u8(group).u32(static_cast<uint32_t>(online)).u32(static_cast<uint32_t>(level));
  m.u32(2).u8(1);
}

// The count is given apart from the ids, so a message can claim more or fewer entries than it
// holds. A value other than 0 also sets group 3, so that one message can show both being stored as
// 0.
Bytes friendList(const std::vector<uint32_t>& ids, int count, uint32_t val = 0) {
  Msg m("NET_SIS_send_friend_list");
  m.u32(static_cast<uint32_t>(count));
  for (uint32_t id : ids) friendEntry(m, id, 1, 30, val, val ? 3 : 0);
  return m.done();
}

// The count is separate here too; the rest of each entry is fixed.
Bytes blackList(const std::vector<uint32_t>& ids, int count) {
  Msg m("NET_SIS_send_black_list");
  m.u32(static_cast<uint32_t>(count));
  for (uint32_t id : ids) m.u32(id).u32(20).u32(1).u8(0);
  return m.done();
}

// A foe entry has no online field, so that state is worked out from the level. The 77 is the time
// that comes back as i64_time.
Bytes foeList(const std::vector<std::pair<uint32_t, int>>& foes) {
  Msg m("NET_SIS_send_enemy_list");
  m.u32(static_cast<uint32_t>(foes.size()));
  for (const auto& [id, level] : foes)
    m.u32(id).u32(static_cast<uint32_t>(level)).u32(3).u8(1).u64(77);
  return m.done();
}

// Unlike the list entry, this message says itself that the foe is online, so even level 0 leaves
// the foe marked as online.
Bytes addFoe(uint32_t id, int level = 10) {
  return Msg("NET_SIS_add_enemy")
      .u32(id)
      .u32(static_cast<uint32_t>(level))
      .u32(1)
      .u32(1)
      .u8(0)
      .done();
}

// In the order of the list and with duplicates, so that an id entered twice is seen twice.
std::vector<uint32_t> friendIds() {
  std::vector<uint32_t> out;
  for (const tagFriendInfo_& f : social()->m_friend_vector) out.push_back(f.uFriendID);
  return out;
}

std::vector<uint32_t> foeIds() {
  std::vector<uint32_t> out;
  for (const tagFoeInfo_& f : social()->m_Foe_Deque) out.push_back(f.uFoeID);
  return out;
}

// The units are copied out first because a field of a packed record may be misaligned. The field
// may lack a closing zero, so its length is passed along. The buffer is zeroed and has 4 bytes a
// unit plus one, more than UTF-8 needs, and the result ends at the first zero.
template <size_t N>
std::string utf8(const WCHAR (&field)[N]) {
  WCHAR units[N];
  std::memcpy(units, field, sizeof units);  // a packed record's field
  char out[4 * N + 1] = {};
  Utf16ToUtf8(std::u16string_view(units, N), out, sizeof out);
  return out;
}

class SocialListsNetTest : public SocialNetFixture {
 protected:
  // The script function set here is what the entries "call Social.OnEvent" in told() refer to.
  // Both records are emptied last, so that the start of the manager does not show in the tests.
  void SetUp() override {
    SocialNetFixture::SetUp();
    social()->m_SpouseID = kNone;
    social()->Init();
    social()->SetLuaCallFunc("Social.OnEvent");
    requests();
    told();
  }
  void TearDown() override {
    social()->Destroy();
    social()->SetLuaCallFunc("");
    TeamMgr::getInstance()->InitData();
    // Only one test uses this manager, and it may have ended before its own Destroy, so it is
    // started and taken down again after each test.
    MasterPrenticeMgr::getInstance()->Init();
    MasterPrenticeMgr::getInstance()->Destroy();
    SocialNetFixture::TearDown();
  }
};

// --- Loading the lists ---

TEST_F(SocialListsNetTest, ListsLoadOnlyTheEntriesTheMessageHolds) {
  struct Case {
    const char* what;
    Bytes message;
    std::vector<uint32_t> friends;
  };
  // Claims five friends and holds two whole entries.
  Msg lying("NET_SIS_send_friend_list");
  lying.u32(5);
  friendEntry(lying, 9001, 1, 30);
  friendEntry(lying, 9002, 0, 31);
  const Case cases[] = {
      {"two entries", friendList({9001, 9002}, 2), {9001, 9002}},
      {"a count of 0 empties the list", friendList({9001}, 0), {}},
      {"a count that lies reads the whole entries", lying.done(), {9001, 9002}},
      {"a negative count reads none", friendList({9003}, -1), {}},
  };
  for (const Case& c : cases) {
    // A list with friend 7 is loaded first in each case. A message that was ignored would leave 7
    // behind, which tells it apart from one that empties the list, as the negative count does.
    ASSERT_TRUE(deliver({friendList({7}, 1), c.message})) << c.what;
    EXPECT_EQ(friendIds(), c.friends) << c.what;
  }
  EXPECT_TRUE(told().empty()) << "a load tells the scripts nothing";
  // The value 0xABCD comes with group 3; both are stored as 0, while the other fields are taken as
  // sent.
  ASSERT_TRUE(deliver({friendList({9001}, 1, 0xABCD)}));
  const tagFriendInfo_& f = social()->m_friend_vector.at(0);
  EXPECT_EQ(f.dwFriVal, 0u) << "stored as 0 whatever came";
  EXPECT_EQ(f.byGroup, 0);
  EXPECT_EQ(f.bOnline, 1);
  EXPECT_EQ(f.nLevel, 30);
  EXPECT_EQ(f.eClassType, 2);
  EXPECT_EQ(f.bySex, 1);

  ASSERT_TRUE(deliver({blackList({8001, 8002}, 2), foeList({{7001, 0}, {7002, 1}})}));
  ASSERT_EQ(social()->m_black_vector.size(), 2u);
  EXPECT_TRUE(social()->has_black(8002));
  ASSERT_EQ(foeIds(), (std::vector<uint32_t>{7001, 7002})) << "the server's order";
  EXPECT_FALSE(social()->m_Foe_Deque[0].bOnline) << "level 0: offline";
  EXPECT_TRUE(social()->m_Foe_Deque[1].bOnline) << "level 1: online";
  EXPECT_EQ(social()->m_Foe_Deque[1].i64_time, 77);
  EXPECT_TRUE(social()->has_fox(7001));
  // Has to exist before the message arrives to catch its line. Without a count the message is
  // dropped whole, so the two records of the black list stay, unlike with a count of 0.
  android::LogCapture log;
  ASSERT_TRUE(deliver({Msg("NET_SIS_send_black_list").done()}));
  EXPECT_EQ(log.count("NET_SIS_send_black_list"), 1u) << "a message without its count: one line";
  EXPECT_EQ(social()->m_black_vector.size(), 2u);
}

TEST_F(SocialListsNetTest, OneNameFillsEveryRecordAndTellsTheScriptsOnceInGbk) {
  // The same role is friend, black-listed and foe, and below also the spouse, so one name has four
  // places to go.
  ASSERT_TRUE(deliver({friendList({9001}, 1), blackList({9001}, 1), foeList({{9001, 5}})}));
  social()->m_SpouseID = 9001;
  name({});
  ASSERT_TRUE(deliver({names({{9001, u"李雷"}})}));
  EXPECT_EQ(utf8(social()->m_friend_vector[0].friendName), "李雷");
  EXPECT_EQ(utf8(social()->m_black_vector[0].blackName), "李雷");
  EXPECT_EQ(utf8(social()->m_Foe_Deque[0].FoeName), "李雷");
  EXPECT_EQ(social()->m_SpouseNameStr, "李雷");
  // The scripts hear of the name once, not once for each record. They get it in GBK, while the
  // records hold UTF-16 and the spouse's name is UTF-8.
  EXPECT_EQ(told(), (Names{"call Social.OnEvent onGetName 9001 " + UTF8ToGBK("李雷")}));
  social()->m_SpouseID = kNone;
  // A name cached before the load is taken at once.
  ASSERT_TRUE(deliver({friendList({9001, 9002}, 2)}));
  EXPECT_EQ(utf8(social()->m_friend_vector[0].friendName), "李雷");
  EXPECT_EQ(utf8(social()->m_friend_vector[1].friendName), "");
}

// --- Changes ---

TEST_F(SocialListsNetTest, FoesGoToTheFrontAndTheListKeepsFifty) {
  // Adds 7001 to 7050, each at the front, so 7050 ends up first and 7001 last.
  for (uint32_t id = 1; id <= 50; ++id) ASSERT_TRUE(deliver({addFoe(7000 + id)}));
  ASSERT_EQ(social()->m_Foe_Deque.size(), 50u);
  EXPECT_EQ(social()->m_Foe_Deque.front().uFoeID, 7050u);
  told();
  // The 51st foe pushes out 7001 at the back, leaving 7002 as the last.
  ASSERT_TRUE(deliver({addFoe(7051)}));
  EXPECT_EQ(social()->m_Foe_Deque.size(), 50u);
  EXPECT_EQ(social()->m_Foe_Deque.front().uFoeID, 7051u);
  EXPECT_EQ(social()->m_Foe_Deque.back().uFoeID, 7002u) << "the oldest dropped";
  // 7010 is already listed, so its record goes to the front and the size stays at 50.
  ASSERT_TRUE(deliver({addFoe(7010, 0)}));
  EXPECT_EQ(social()->m_Foe_Deque.size(), 50u) << "moved, not doubled";
  EXPECT_EQ(social()->m_Foe_Deque.front().uFoeID, 7010u);
  EXPECT_TRUE(social()->m_Foe_Deque.front().bOnline) << "as the message says";
  // The message has no time field, so the time of arrival is stored.
  EXPECT_GT(social()->m_Foe_Deque.front().i64_time, 1700000000);
  EXPECT_EQ(told(), (Names{"call Social.OnEvent UpdateFoe", "call Social.OnEvent UpdateFoe"}));

  // The removal by the server has no error field, while the answer to the player's own deletion
  // has one. The error 3 keeps 7012 on the list, shows its text and tells the scripts nothing, so
  // there are two calls for three messages.
  ASSERT_TRUE(deliver({Msg("NET_SIS_remove_enemy").u32(7010).done(),
                       Msg("NET_SIS_delete_enemy_list").u32(7011).u32(0).done(),
                       Msg("NET_SIS_delete_enemy_list").u32(7012).u32(3).done()}));
  EXPECT_FALSE(social()->has_fox(7010));
  EXPECT_FALSE(social()->has_fox(7011));
  EXPECT_TRUE(social()->has_fox(7012)) << "an error changes nothing";
  EXPECT_EQ(noticeTexts(), (Names{t(103) + "/2"}));
  EXPECT_EQ(told(), (Names{"call Social.OnEvent UpdateFoe", "call Social.OnEvent UpdateFoe"}));
}

TEST_F(SocialListsNetTest, FriendAndBlackChangesFollowTheServer) {
  // Stands for the name that a friend request leaves behind. It is used only while the name of the
  // new friend is not cached.
  social()->m_TempName[0] = u'A';
  ASSERT_TRUE(deliver(
      {Msg("NET_SIS_role_make_friend").u32(9001).u32(1).u32(30).u32(1).u8(1).u32(0).done()}));
  EXPECT_EQ(friendIds(), (std::vector<uint32_t>{9001}));
  EXPECT_EQ(utf8(social()->m_friend_vector[0].friendName), "A") << "the request's name";
  EXPECT_EQ(noticeTexts(), (Names{"A" + t(235) + "/2"}));
  name({{9001, u"Lin"}});
  // 9001 comes a second time and is entered again. Its name is cached now and goes before the "A"
  // that is still in m_TempName. Error 4 for 9002 shows a text and adds no one.
  ASSERT_TRUE(deliver(
      {Msg("NET_SIS_role_make_friend").u32(9001).u32(1).u32(30).u32(1).u8(1).u32(0).done(),
       Msg("NET_SIS_role_make_friend").u32(9002).u32(1).u32(30).u32(1).u8(1).u32(4).done()}));
  EXPECT_EQ(friendIds(), (std::vector<uint32_t>{9001, 9001})) << "no duplicate test";
  EXPECT_EQ(utf8(social()->m_friend_vector[1].friendName), "Lin") << "the cached name first";
  EXPECT_EQ(noticeTexts(), (Names{"Lin" + t(235) + "/2", t(102) + "/2"}));
  EXPECT_EQ(told(), (Names{"call Social.OnEvent UpdateFriend"})) << "the error tells nothing";

  ASSERT_TRUE(deliver({Msg("NET_SIS_move_to_black_list")
                           .u32(9001)
                           .u8(0)
                           .u32(1)
                           .u32(30)
                           .u32(1)
                           .u8(1)
                           .u32(0)
                           .done()}));
  EXPECT_TRUE(social()->has_black(9001));
  EXPECT_EQ(friendIds().size(), 2u) << "the server takes the friend off with its own message";
  // One message takes off both records of 9001. The error 22 for 9005 shows its text and makes no
  // script call, so the three calls below are the black list entry, the removed friend and the
  // removed black entry.
  ASSERT_TRUE(deliver({Msg("NET_SIS_role_cancel_friend").u32(9001).u8(0).u32(0).done(),
                       Msg("NET_SIS_delete_black_list").u32(9001).u32(0).done(),
                       Msg("NET_SIS_delete_black_list").u32(9005).u32(22).done()}));
  EXPECT_TRUE(friendIds().empty()) << "every record of the id";
  EXPECT_FALSE(social()->has_black(9001));
  EXPECT_EQ(noticeTexts(), (Names{t(105) + "/2"}));
  EXPECT_EQ(told(), (Names{"call Social.OnEvent UpdateBlack", "call Social.OnEvent UpdateFriend",
                           "call Social.OnEvent UpdateBlack"}));
}

TEST_F(SocialListsNetTest, StatesAndLogInsMarkFriendsAndNoticeOnlyWhereTheyShould) {
  ASSERT_TRUE(deliver({friendList({9001, 9002, 9003}, 3)}));
  name({{9001, u"Lin"}, {9002, u"Mei"}, {9003, u"Bo"}});
  Msg state("NET_SIS_update_friend_state");
  // The count, then id, online and level for each role. 9001 goes offline at level 44; 4444 is no
  // friend and is passed over.
  state.u32(2).u32(9001).u32(0).u32(44).u32(4444).u32(1).u32(1);
  ASSERT_TRUE(deliver({state.done()}));
  EXPECT_FALSE(social()->friend_is_online(9001));
  EXPECT_EQ(social()->m_friend_vector[0].nLevel, 44);
  // 9002 is a teammate; 9003 the player's master.
  TeamMgr::getInstance()->m_TeammatesInfo.push_back({});
  TeamMgr::getInstance()->m_TeammatesInfo.back().uRoleID = 9002;
  MasterPrenticeMgr* mp = MasterPrenticeMgr::getInstance();
  // Binds the manager's handlers, without which the message about the master would not be taken
  // in.
  mp->Init();
  Msg members("NET_SIS_master_and_prentices");
  members.u8(1).u64(9003).u8(50).u8(1).u32(1).u8(0).u32(EMPMT_MASTER);
  ASSERT_TRUE(deliver({members.done()}));
  ASSERT_EQ(mp->m_master_id, 9003u);
  struct Case {
    const char* name;
    uint32_t id;
    Names notices;
    bool online;
  };
  // Only an ordinary friend's login or logout is announced. A teammate and the master have their
  // mark changed without a notice, and a role that is no friend changes nothing. The marks carry
  // over from one case to the next, so the login of 9001 comes before its logout.
  const Case cases[] = {
      {"NET_SIS_login_to_friend", 9001, {t(106) + "Lin" + t(108) + "/2"}, true},
      {"NET_SIS_logout_to_friend", 9001, {t(106) + "Lin" + t(107) + "/2"}, false},
      {"NET_SIS_login_to_friend", 9002, {}, true},
      {"NET_SIS_logout_to_friend", 9002, {}, false},
      {"NET_SIS_login_to_friend", 9003, {}, true},
      {"NET_SIS_login_to_friend", 4444, {}, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(deliver({Msg(c.name).u32(c.id).done()}));
    EXPECT_EQ(noticeTexts(), c.notices) << c.name << " " << c.id;
    EXPECT_EQ(social()->friend_is_online(c.id), c.online) << c.name << " " << c.id;
  }
  mp->Destroy();
  EXPECT_TRUE(told().empty());
}

TEST_F(SocialListsNetTest, QueriesAndListings) {
  // A friend record with the id "none" is put in on purpose: friend_is_online refuses that id
  // outright, while has_friend simply finds the record.
  ASSERT_TRUE(deliver({friendList({kNone, 9001, 9002}, 3), blackList({8001, 8002}, 2)}));
  EXPECT_FALSE(social()->friend_is_online(kNone)) << "even with a record of that id";
  EXPECT_TRUE(social()->has_friend(kNone));
  EXPECT_TRUE(social()->IsFriend(9002));
  EXPECT_FALSE(social()->friend_is_online(5));
  name({{9001, u"Lin"}, {9002, u"Mei"}, {8002, u"Bad"}});
  // Record 2 is 9002, which leaves 9001 as the only named friend online.
  social()->m_friend_vector[2].bOnline = 0;
  std::vector<tagFriendGeneralInfo> rows;
  const auto ids = [&] {
    std::vector<uint32_t> out;
    for (const auto& r : rows) out.push_back(r.uRoleID);
    return out;
  };
  social()->ShowOnlineRoleOrNot(EF_FRIEND, rows, false);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{9001, 9002})) << "named friends only";
  social()->ShowOnlineRoleOrNot(EF_FRIEND, rows, true);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{9001}));
  // The online filter does not apply to the black list: 8002 is listed although its row says
  // offline. 8001 is missing only because its name is not cached.
  social()->ShowOnlineRoleOrNot(EF_BLACK, rows, true);
  EXPECT_EQ(ids(), (std::vector<uint32_t>{8002}));
  EXPECT_FALSE(rows[0].bOnline);
  for (uint32_t id = 1; id <= 15; ++id)
    faces.around.push_back({5000 + id, "P" + std::to_string(id), 30, 2, 1});
  // The unnamed player stands fourth. Rows 0 to 2 are P1 to P3, and row 3 is then P4 with id 5004.
  // Of the 15 named players the first 10 are listed.
  faces.around.insert(faces.around.begin() + 3, {4999, "", 1, 1, 0});
  social()->ShowOnlineRoleOrNot(EF_SURROUNDBY, rows, false);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[3].uRoleID, 5004u) << "an unnamed player is skipped";
  EXPECT_EQ(utf8(rows[0].name), "P1");
  EXPECT_EQ(rows[0].eClassType, 2);
  EXPECT_EQ(rows[0].bySex, 1);
  // The rows of the call before are cleared even when a kind yields none.
  social()->ShowOnlineRoleOrNot(EF_SHITU, rows, false);
  EXPECT_TRUE(rows.empty());
  // The two rows differ in bySex only, so it is the sex that decides the order here.
  tagFriendGeneralInfo a, b;
  a.bySex = 1;
  EXPECT_TRUE(SocialMgr::Bigger(a, b));
  EXPECT_TRUE(SocialMgr::Smaller(b, a));
}

TEST_F(SocialListsNetTest, InitDataEmptiesTheListsAsksForTheCardAndNamesTheSpouse) {
  // Fills all four lists, the waiting friend request included, so that each one can be seen to be
  // emptied.
  ASSERT_TRUE(deliver({friendList({9001}, 1), blackList({8001}, 1), foeList({{7001, 1}}),
                       Msg("NET_CIS_make_friend_request").u32(9003).name(u"Bo").done()}));
  name({{5002, u"Wife"}});
  social()->m_SpouseID = 5002;
  // The spouse's id is kept and the name is looked up again in the cache; the second call, without
  // a spouse, leaves the name empty.
  social()->InitData();
  EXPECT_TRUE(social()->m_friend_vector.empty());
  EXPECT_TRUE(social()->m_black_vector.empty());
  EXPECT_TRUE(social()->m_Foe_Deque.empty());
  EXPECT_TRUE(social()->m_AddFriendAsk.empty());
  EXPECT_EQ(social()->m_SpouseNameStr, "Wife");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_get_role_card").u32(kMe).done()}));
  social()->m_SpouseID = kNone;
  social()->InitData();
  EXPECT_EQ(social()->m_SpouseNameStr, "");
  requests();
  social()->m_TempRoleID = 9001;
  social()->m_RoleSocialData.byStar = 9;
  // Sets the card back to star 1, not 0, and takes the handlers off the client, but leaves
  // m_TempRoleID alone.
  social()->Destroy();
  EXPECT_EQ(social()->m_RoleSocialData.byStar, 1);
  EXPECT_EQ(social()->m_TempRoleID, 9001u) << "kept by Destroy";
  EXPECT_EQ(link.client().handler_count("NET_SIS_send_friend_list"), 0u);
  social()->Init();
  EXPECT_EQ(link.client().handler_count("NET_SIS_send_friend_list"), 1u);
  // Two bindings would handle each message twice, for example entering a new friend two times.
  social()->Init();
  EXPECT_EQ(link.client().handler_count("NET_SIS_send_friend_list"), 1u) << "bound once";
}

// --- The error texts ---

TEST_F(SocialListsNetTest, EveryErrorCodeShowsItsText) {
  // Error code to text number. Codes missing from it, such as 0, 11 to 19, 26 to 29 and 58, must
  // show the general text with the code in it.
  const std::map<uint32_t, int> texts = {
      {1, 13149}, {2, 13150},  {3, 103},    {4, 102},    {5, 101},   {6, 13153}, {7, 13154},
      {8, 13151}, {9, 13152},  {10, 13155}, {20, 13156}, {21, 104},  {22, 105},  {23, 13157},
      {30, 110},  {31, 13158}, {33, 2220},  {34, 13159}, {35, 180},  {36, 181},  {37, 182},
      {38, 183},  {39, 184},   {40, 185},   {41, 113},   {42, 126},  {43, 127},  {44, 129},
      {45, 124},  {46, 125},   {47, 2031},  {48, 120},   {49, 128},  {50, 112},  {51, 111},
      {52, 2039}, {53, 2144},  {54, 2177},  {55, 2176},  {56, 2174}, {57, 2073}};
  for (uint32_t code = 0; code <= 58; ++code) {
    // These three put a name into their text and are tested on their own below.
    if (code == 24 || code == 25 || code == 32) continue;
    social()->ShowError(code, 0);
    const auto at = texts.find(code);
    const std::string want =
        at != texts.end() ? t(at->second) : "UnknowError: SocialMgr_" + std::to_string(code);
    EXPECT_EQ(noticeTexts(), (Names{want + "/2"})) << code;
  }
  // The code is unsigned, so it is shown as 4294967295 and not as -1.
  social()->ShowError(0xFFFFFFFF, 0);
  EXPECT_EQ(noticeTexts(), (Names{"UnknowError: SocialMgr_4294967295/2"}));
  social()->m_TempGiftReceiveName.clear();
  social()->ShowError(32, 0);
  EXPECT_EQ(noticeTexts(), (Names{t(2219) + "/2"})) << "an empty receiver name";
  social()->m_TempGiftReceiveName = "Lin";
  social()->ShowError(32, 0);
  EXPECT_EQ(noticeTexts(), (Names{"Lin" + t(2219) + "/2"}));
  social()->m_TempGiftReceiveName.clear();
  // The second argument is the role whose name is put into the text. These two codes write a
  // temporary line and not a notice, and without a cached name they show nothing at all.
  social()->ShowError(24, 9001);
  social()->ShowError(25, 9001);
  EXPECT_TRUE(faces.tempLines.empty()) << "no cached name: nothing";
  // The %d in the name must come out as it is, which shows that a name is never used as a format
  // string.
  name({{9001, u"Lin%d"}});
  social()->ShowError(24, 9001);
  social()->ShowError(25, 9001);
  EXPECT_EQ(faces.tempLines, (Names{"T13118[Lin%d] 255,0,0 2", "T13119[Lin%d] 255,0,0 2"}));
  EXPECT_TRUE(noticeTexts().empty());
}

// --- The player's requests ---

TEST_F(SocialListsNetTest, FriendRequestsCheckTheListsAndSendTheGivenName) {
  ASSERT_TRUE(deliver({friendList({9001}, 1), blackList({8001}, 1)}));
  name({{9005, u"Cached"}});
  // The first field tells a player (0) from another kind of role (1), so 9007 is in view but
  // cannot become a friend.
  faces.inView[9006] = {0, 30, 0, {}, "Seen"};
  faces.inView[9007] = {1, 30, 0, {}, "Beast"};
  faces.inView[9008] = {0, 30, 0, {}, ""};
  // 40 characters, of which the 32 units of the message's name field are sent.
  const std::string longName(40, 'x');
  struct Case {
    const char* what;
    uint32_t id;
    std::string name;
    std::vector<Bytes> sent;
    Names notices;
    // What m_TempName holds afterwards. This can differ from the name sent: the request carries
    // the name as given, while the field takes the one found in view or in the cache, so 9005 is
    // sent as "Given" and remembered as "Cached".
    std::string tempName;
  };
  const std::u16string cut(32, u'x');
  const Case cases[] = {
      {"by name: sent as given",
       kNone,
       longName,
       {Msg("NET_SIC_role_make_friend").u32(kNone).name(cut).done()},
       {},
       ""},
      {"by name, empty: nothing", kNone, "", {}, {}, ""},
      {"already a friend", 9001, "x", {}, {t(102) + "/2"}, ""},
      {"black-listed", 8001, "x", {}, {t(103) + "/2"}, ""},
      {"not in view, name cached",
       9005,
       "Given",
       {Msg("NET_SIC_role_make_friend").u32(9005).name(u"Given").done()},
       {},
       "Cached"},
      {"in view",
       9006,
       "",
       {Msg("NET_SIC_role_make_friend").u32(9006).name(u"").done()},
       {},
       "Seen"},
      {"in view, not a player", 9007, "x", {}, {}, ""},
      {"in view without a name", 9008, "x", {}, {}, ""},
      {"not in view, not cached: asked of the name service", 9009, "x", {}, {}, ""},
  };
  for (const Case& c : cases) {
    // Emptied before each case, so that a name left by the previous one cannot pass for a result.
    std::memset(social()->m_TempName, 0, sizeof social()->m_TempName);
    social()->onAddFriend(c.id, c.name);
    EXPECT_EQ(requests(), c.sent) << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(utf8(social()->m_TempName), c.tempName) << c.what;
  }
  // With 100 friends.
  std::vector<uint32_t> many;
  // The ids 101 to 200 replace the earlier list and fill it to its limit of 100.
  for (uint32_t id = 1; id <= 100; ++id) many.push_back(100 + id);
  ASSERT_TRUE(deliver({friendList(many, 100)}));
  // 101 is both on the list and facing a full list, and gets the text for an existing friend, so
  // that test comes first. 9005 gets the text for a full list.
  social()->onAddFriend(101, "x");
  social()->onAddFriend(9005, "x");
  EXPECT_EQ(noticeTexts(), (Names{t(102) + "/2", t(101) + "/2"}));
  social()->onAddFriend(kNone, "Z");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_role_make_friend").u32(kNone).name(u"Z").done()}))
      << "by name skips every test";
}

TEST_F(SocialListsNetTest, RequestsOfOthersQueueAndTheRedPointFollows) {
  // 9003 asks twice but is queued once: three messages light the red point only two times.
  ASSERT_TRUE(deliver({Msg("NET_CIS_make_friend_request").u32(9003).name(u"Bo").done(),
                       Msg("NET_CIS_make_friend_request").u32(9003).name(u"Bo").done(),
                       Msg("NET_CIS_make_friend_request").u32(9004).name(u"Al").done()}));
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 8 1", "event UPDATE_RED_POINT_TIP 8 1"}));
  // With false the call returns the first request and leaves it in the queue; with true it removes
  // the first and returns the one behind it.
  const AddFriendAsk* ask = social()->GetAskFiendData(false);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->iRoleID, 9003u);
  EXPECT_EQ(ask->strName, "Bo");
  // Sends the answer but does not take the request off the queue. The call with true does that, so
  // it comes after the answer.
  social()->onAllowFriend(ask->iRoleID, true);
  ask = social()->GetAskFiendData(true);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->iRoleID, 9004u);
  social()->onAllowFriend(ask->iRoleID, false);
  // Taking off the last request turns the red point off, and so does another call on the empty
  // queue. Only looking, with false, raises no event, which makes two events for three calls.
  EXPECT_EQ(social()->GetAskFiendData(true), nullptr);
  EXPECT_EQ(social()->GetAskFiendData(true), nullptr);
  EXPECT_EQ(social()->GetAskFiendData(false), nullptr);
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 8 0", "event UPDATE_RED_POINT_TIP 8 0"}))
      << "off at every empty next";
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_CIS_make_friend_answer").u32(9003).u8(1).done(),
                                Msg("NET_CIS_make_friend_answer").u32(9004).u8(0).done()}));
  ASSERT_TRUE(deliver({friendList({9003}, 1)}));
  // No answer goes out for a role that is a friend by now.
  social()->onAllowFriend(9003, true);
  EXPECT_TRUE(requests().empty()) << "already a friend";
  // The last byte says whether the request was accepted, 1, or refused, 0. The %s in the first
  // name must appear unchanged, and the third message lacks that byte.
  ASSERT_TRUE(deliver({Msg("NET_SIC_make_friend_answer").name(u"Bo%s").u8(1).done(),
                       Msg("NET_SIC_make_friend_answer").name(u"Al").u8(0).done(),
                       Msg("NET_SIC_make_friend_answer").name(u"Al").done()}));
  EXPECT_EQ(noticeTexts(), (Names{"T13108[Bo%s]/2", "T13109[Al]/2"})) << "a short answer dropped";
}

TEST_F(SocialListsNetTest, RemovalsAndTheBlackListAskFirstAndEachBoxActsOnItsOwnRole) {
  ASSERT_TRUE(deliver({friendList({9001, 9002}, 2)}));
  name({{9001, u"Lin"}, {9002, u"Mei"}, {9005, u"Far"}});
  // Neither an id of none nor a role that is no friend leads to a question.
  social()->onDelFriend(kNone);
  social()->onDelFriend(4444);
  EXPECT_TRUE(faces.questions.empty());
  social()->onDelFriend(9001);
  social()->onDelFriend(9002);
  // The field follows the latest question only, so a box that relied on it would delete the wrong
  // friend.
  EXPECT_EQ(social()->m_TempRoleID, 9002u);
  EXPECT_EQ(questions(),
            (Names{"提示|" + t(116) + "Lin|确定|取消", "提示|" + t(116) + "Mei|确定|取消"}));
  EXPECT_FALSE(faces.questions[0].cancel) << "cancel left unconnected";
  faces.questions[0].ok();
  faces.questions[1].ok();
  // Without a box the id comes from m_TempRoleID, which is why 9002 is asked for twice and 9001
  // once.
  social()->SendDelFriend();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_role_cancel_friend").u32(9001).done(),
                                            Msg("NET_SIC_role_cancel_friend").u32(9002).done(),
                                            Msg("NET_SIC_role_cancel_friend").u32(9002).done()}));
  faces.questions.clear();

  faces.inView[9006] = {0, 30, 0, {}, "Seen"};
  // The own role is in view with a name, so the refusal below is not caused by a missing name.
  faces.inView[kMe] = {0, 40, 1, {}, "Me"};
  struct Case {
    const char* what;
    uint32_t id;
    std::string name;
    // The name shown in the box; empty means that no box may open.
    std::string question;
    Names notices;
  };
  // The name for an id may come from the role in view, as for 9006, or from the cache, as for
  // 9005. 9999 has neither and is passed over without a notice.
  const Case cases[] = {
      {"by name", kNone, "Named", "Named", {}},
      {"by name, empty", kNone, "", "", {}},
      {"the own role", kMe, "", "", {}},
      {"a friend", 9001, "", "Lin", {}},
      {"in view", 9006, "", "Seen", {}},
      {"cached", 9005, "", "Far", {}},
      {"unknown", 9999, "", "", {}},
  };
  for (const Case& c : cases) {
    social()->onAddBlack(c.id, c.name);
    EXPECT_EQ(questions(), c.question.empty()
                               ? Names{}
                               : Names{"提示|" + t(10088) + c.question + t(10089) + "|确定|取消"})
        << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    if (!faces.questions.empty()) {
      // Checked only when a box opened, since the cases without one say nothing about these
      // fields.
      EXPECT_EQ(social()->m_strBlackName, c.question) << c.what;
      EXPECT_EQ(social()->m_TempRoleID, c.id) << c.what;
      faces.questions[0].ok();
    }
    faces.questions.clear();
  }
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_move_to_black_list").u32(kNone).name(u"Named").done(),
                                Msg("NET_SIC_move_to_black_list").u32(9001).name(u"Lin").done(),
                                Msg("NET_SIC_move_to_black_list").u32(9006).name(u"Seen").done(),
                                Msg("NET_SIC_move_to_black_list").u32(9005).name(u"Far").done()}));
  // Two boxes before an answer: each puts its own role on the list.
  social()->onAddBlack(9001, "");
  social()->onAddBlack(9005, "");
  // The first box still puts 9001 on the list although the fields already name 9005; the direct
  // call after it uses the fields.
  faces.questions[0].ok();
  social()->SendAddBlack();
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Msg("NET_SIC_move_to_black_list").u32(9001).name(u"Lin").done(),
                                Msg("NET_SIC_move_to_black_list").u32(9005).name(u"Far").done()}));
  faces.questions.clear();
  // First 9001 is on the black list itself. The list then loaded has 20 other roles, so the second
  // attempt meets the limit of 20 and gets a different text. Neither opens a box.
  ASSERT_TRUE(deliver({blackList({9001}, 1)}));
  social()->onAddBlack(9001, "");
  std::vector<uint32_t> twenty;
  for (uint32_t id = 1; id <= 20; ++id) twenty.push_back(id + 100);
  ASSERT_TRUE(deliver({blackList(twenty, 20)}));
  social()->onAddBlack(9001, "");
  EXPECT_EQ(noticeTexts(), (Names{t(105) + "/2", t(104) + "/2"}));
  EXPECT_TRUE(faces.questions.empty());
}

TEST_F(SocialListsNetTest, FoeRequestsAndTheFoesPosition) {
  social()->onDelBlack(kNone);
  social()->onDelBlack(8001);
  // Only the low 32 bits are sent, so 0x1234500007001 goes out as 0x00007001. That is a hex number
  // and not the foe 7001 used below.
  social()->onDelFoe(0x1234500007001ull);
  social()->FindFoePos(7001);
  social()->UpdateFriendsState();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Msg("NET_SIC_delete_black_list").u32(8001).done(),
                                            Msg("NET_SIC_delete_enemy_list").u32(0x00007001).done(),
                                            Msg("NET_SIC_get_enemy_position").u32(7001).done(),
                                            Msg("NET_SIC_update_friend_state").done()}));
  // The map's name and its size; a position on a map without such a row cannot be turned into map
  // coordinates.
  faces.maps[21] = {"原野", 40};
  const auto pos = [](float x, float z, uint32_t id, uint32_t map, uint32_t error = 0) {
    return Msg("NET_SIS_get_enemy_position").f32(x).f32(z).u32(id).u32(map).u32(error).done();
  };
  // All is well with the position, but without the foe's name there is nothing to tell.
  ASSERT_TRUE(deliver({pos(960, 928, 7001, 21)}));
  EXPECT_TRUE(told().empty()) << "the name is not cached";
  name({{7001, u"敌人"}});
  android::LogCapture log;
  // One good position and four that must raise no event: an x that is not a number, an infinite z,
  // a map without a size, and an error. The first three of these leave a log line each, and the
  // error shows a temporary line.
  ASSERT_TRUE(deliver({pos(960, 928, 7001, 21), pos(NAN, 1, 7001, 21), pos(1, INFINITY, 7001, 21),
                       pos(960, 928, 7001, 99), pos(0, 0, 7001, 21, 24)}));
  // The world position 960, 928 is told as 20 and 11, and both names are handed over in GBK.
  EXPECT_EQ(told(), (Names{"event GET_ENEMY_POSITION " + UTF8ToGBK("敌人") + " " +
                           UTF8ToGBK("原野") + " 20 11"}));
  EXPECT_EQ(log.count("stands at no number"), 2u);
  EXPECT_EQ(log.count("has no size row"), 1u);
  EXPECT_EQ(faces.tempLines, (Names{"T13118[敌人] 255,0,0 2"})) << "the error with the role id";
}

}  // namespace
