// The guild's handlers over a real connection: each message goes through
// the client's framing and dispatch; what the records, the notices, the
// chat, the roles and the scripts then show is read back. Short and lying
// messages are among the cases.
#include <algorithm>
#include <string>
#include <vector>

#include "GuildNetSupport.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "support/GuildMessages.h"

namespace {

using namespace guildtest;

// Feeds encoded server messages to the guild through deliver() and compares the records and side
// effects with literal expectations. The readers told(), noticeTexts(), chatLines(), ops() and
// requests() return what was recorded since their last call, so a bare told() throws away events
// of the preparation, and reading in every table row keeps one row's effects out of the next.
// Names arrive in messages of their own, before or after the records that need them, and several
// tests depend on that order.
size_t bound(const char* name) { return c_tcp_client::getSingleton().handler_count(name); }

TEST_F(GuildNetTest, InitBindsTheMessagesOnceAndDestroyUnbindsThem) {
  for (const char* name : kGuildMessages) EXPECT_EQ(bound(name), 1u) << name;
  // A second init() without destroy() between must not add a second handler, or each message would
  // be handled twice.
  guild()->init();
  for (const char* name : kGuildMessages)
    EXPECT_EQ(bound(name), 1u) << name << " after a second world";
  guild()->destroy();
  for (const char* name : kGuildMessages) EXPECT_EQ(bound(name), 0u) << name;
  // Binds the handlers again, so the test leaves the guild as it found it.
  guild()->init();
}

// A message of the header alone: every one that needs more is dropped
// with one line naming it, and nothing reaches the scripts.
TEST_F(GuildNetTest, ShortMessagesAreDroppedWithOneLineEach) {
  std::vector<Bytes> shorts;
  for (const char* name : kGuildMessages) shorts.push_back(testserver::message(name));
  android::LogCapture log;
  ASSERT_TRUE(deliver(shorts));
  for (const char* name : kGuildMessages) {
    const std::string n = name;
    // These three are valid with a header alone, so they log nothing and instead cause the three
    // events expected below, the notice and the error text with nothing in them.
    const bool headerOnly = n == "NET_SIS_join_guild_recruit_to_leader" ||
                            n == "NET_SIS_get_guild_tenet" ||
                            n == "NET_SIS_common_phone_error_string";
    // The colon and space keep one name from matching a longer one: NET_SIS_guild_join_request is
    // also the start of NET_SIS_guild_join_request_result, and without them it would count two
    // lines.
    EXPECT_EQ(log.count(n + ": "), headerOnly ? 0u : 1u) << name;
  }
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvNotice", "event UPDATE_RED_POINT_TIP 2 1",
                           "call GuildUI.OnEvent RecvErrorMsg "}));
}

TEST_F(GuildNetTest, TheGuildListKeepsTheFirstOfAnIdAndCapsTheMembers) {
  // Id 40 comes twice with different names to show which entry wins, Wolves has more members than
  // its level allows, and Bears carries 47 as its refuse flag.
  const std::vector<War> guilds = {
      {40, 3, 80, 12, 1, 1, u"Wolves", u"Lin", false},
      {41, 1, 5, 0, 0, 0, u"Bears", u"Mei", 47},
      {40, 1, 2, 0, 0, 0, u"Copy", u"X", false},
  };
  struct Case {
    const char* what;
    int32_t count;
    size_t listed;
  };
  // The message holds three encoded guilds in every case and only the count changes. A count of 9
  // stops at the end of the data, -1 reads nothing, and 1 leaves the other two unread; the script
  // event comes in all four.
  const Case cases[] = {{"all three", 3, 3},
                        {"a count past the end reads what fits", 9, 3},
                        {"a negative count reads none", -1, 0},
                        {"one", 1, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(deliver({guildList(c.count, guilds)})) << c.what;
    EXPECT_EQ(guild()->getAllGuildsList().size(), c.listed) << c.what;
    EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvGuildList"})) << c.what;
  }
  // The last case left one guild listed, so the full list is sent again for the checks that
  // follow.
  ASSERT_TRUE(deliver({guildList(3, guilds)}));
  // The id list keeps the duplicate, while the lookup by id below has one record for 40.
  EXPECT_EQ(guild()->getAllGuildsList(), (std::vector<uint32_t>{40, 41, 40}));
  const GuildInfo* wolves = guild()->GetSelGuildInfo(40);
  ASSERT_NE(wolves, nullptr);
  EXPECT_EQ(wolves->name, "Wolves") << "the first entry of the id";
  EXPECT_EQ(wolves->leaderName, "Lin");
  EXPECT_EQ(wolves->memberCount, 50) << "80 members capped at level 3's 50";
  EXPECT_EQ(wolves->maxMemberCount, 50);
  EXPECT_EQ(wolves->conditionLevel, 12);
  EXPECT_TRUE(wolves->onLine);
  EXPECT_FALSE(wolves->bRefuseApply);
  EXPECT_TRUE(guild()->GetSelGuildInfo(41)->bRefuseApply) << "any flag byte but 0";
  // Wolves was in four of the five lists delivered, yet it is held once: a new list does not add
  // to the castle entries of the one before.
  ASSERT_EQ(guild()->_allCastleAttackGuild.size(), 1u);
  EXPECT_EQ(guild()->_allCastleAttackGuild[0].id, 40u);
}

TEST_F(GuildNetTest, AnApplicationIsMarkedAndItsWithdrawalClearsIt) {
  ASSERT_TRUE(deliver({guildList(1, {{40, 1, 5, 0, 0, 0, u"Wolves", u"Lin", false}})}));
  told();
  // The fields are the guild id and an error code. Guild 41 is not in the list just delivered, so
  // the id has to be stored without a record to mark; code 25 gives a notice and no script event.
  ASSERT_TRUE(deliver({u32s("NET_SIS_join_guild_recruit", {41, 25})}));
  EXPECT_EQ(guild()->_ApplyGuildID, 41u) << "set whatever the error";
  EXPECT_EQ(noticeTexts(), (Names{t(13407) + "/2"}));
  EXPECT_TRUE(told().empty());
  ASSERT_TRUE(deliver({u32s("NET_SIS_join_guild_recruit", {40, 0})}));
  EXPECT_TRUE(guild()->GetSelGuildInfo(40)->isStateAskFor);
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvJoin"}));
  // Code 3 leaves the mark from the successful application in place; the same message with 0 below
  // clears both the mark and the stored id.
  ASSERT_TRUE(deliver({u32s("NET_SIS_leave_guild_recruit", {3})}));
  EXPECT_TRUE(guild()->GetSelGuildInfo(40)->isStateAskFor) << "a failed withdrawal is silent";
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_TRUE(told().empty());
  ASSERT_TRUE(deliver({u32s("NET_SIS_leave_guild_recruit", {0})}));
  EXPECT_FALSE(guild()->GetSelGuildInfo(40)->isStateAskFor);
  EXPECT_EQ(guild()->_ApplyGuildID, 0u);
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvCancelJoin"}));
}

TEST_F(GuildNetTest, TheOwnGuildArrivesWithItsMembersSorted) {
  // Only these two names are known before the members arrive, so 9002 and 9003 will be listed
  // without one.
  ASSERT_TRUE(deliver({names({{9001, u"Lin"}, {kMe, u"Host"}})}));
  told();
  Base b;
  b.id = 500;
  b.leader = 9001;
  b.level = 2;
  // Sets bits above the low 32, so that the check of 12000 below shows they are dropped.
  b.fund = (int64_t{7} << 32) + 12000;
  b.members = 4;
  b.rank = 3;
  b.applyLevel = 15;
  // Positions 1 and 6 have names of their own. Position 0 is left empty and falls back to text 11
  // of the table.
  b.posNames = {u"", u"Chief", u"", u"", u"", u"", u"Scout"};
  b.refuse = true;
  ASSERT_TRUE(deliver({guildName(500, u"Wolves"), initGuild(b, 3)}));
  // A reference, not a copy: the checks further down read through it what later messages changed.
  const sGuildDesc& desc = guild()->getGuildDesc();
  EXPECT_EQ(desc.id, 500u);
  EXPECT_EQ(desc.guild_name, "Wolves");
  EXPECT_EQ(desc.leader_name, "Lin");
  EXPECT_EQ(desc.cur_level, 2);
  EXPECT_EQ(desc.max_member, 40);
  EXPECT_EQ(desc.money, 12000) << "the low 32 bits";
  EXPECT_EQ(desc.topten, 3);
  EXPECT_TRUE(desc.bRefulseApply);
  EXPECT_EQ(guild()->getJoinLevel(), 15);
  EXPECT_EQ(guild()->getPosStrByIndex(1), "Chief");
  EXPECT_EQ(guild()->getPosStrByIndex(6), "Scout");
  EXPECT_EQ(guild()->getPosStrByIndex(0), t(11));
  EXPECT_EQ(faces.myGuild, 500u);
  // This 3 comes with the guild message; the member list below gives the local player position 2
  // and overrides it.
  EXPECT_EQ(faces.myPos, 3);
  EXPECT_EQ(requests(), (std::vector<Bytes>{msg("NET_SIC_guild_get_all_member").done()}));
  EXPECT_TRUE(told().empty()) << "no event";

  ASSERT_TRUE(deliver({memberList(0, 5,
                                  {{9002, 0, 20, 0, 3, 10, false},
                                   {9001, 1, 40, 0, 1, 100, true},
                                   {kMe, 2, 30, 1, 2, 50, true},
                                   {9003, 0, 25, 1, 1, 5, true}})}));
  // Position 0 sorts behind the numbered ones. 9001 has position 1 and the local player 2; 9003
  // and 9002 both have 0, so level 25 goes before level 20.
  EXPECT_EQ(guild()->getMember(), (std::vector<uint32_t>{9001, kMe, 9003, 9002}))
      << "sort order 2: position, then level; the count past the end reads what fits";
  // The sum over the members read: 10 + 100 + 50 + 5.
  EXPECT_EQ(guild()->GetGuildContribution(), 165);
  EXPECT_EQ(desc.cur_member, 4);
  EXPECT_EQ(faces.myPos, 2);
  EXPECT_EQ(guild()->GetMemberData(9001)->name, "Lin");
  EXPECT_EQ(guild()->GetMemberData(9002)->name, "") << "asked; filled when it comes";
  EXPECT_EQ(guild()->GetMemberData(9003)->roleType, 1);
  // The id waits in this map until the name message below fills the record and removes it.
  EXPECT_EQ(guild()->_guildMemIDMap.count(9002), 1u);
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvMemberList"}));
  ASSERT_TRUE(deliver({names({{9002, u"Mei"}})}));
  EXPECT_EQ(guild()->GetMemberData(9002)->name, "Mei");
  EXPECT_EQ(guild()->_guildMemIDMap.count(9002), 0u);
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent onGetName 9002 Mei"}));

  // Error 7 comes with an empty list; a handler that ignored the error would clear the four
  // members.
  ASSERT_TRUE(deliver({memberList(7, 0, {})}));
  EXPECT_EQ(guild()->getMember().size(), 4u) << "an error keeps the list";
  EXPECT_TRUE(told().empty());

  b.level = 3;
  b.fund = 300;
  b.members = 9;
  ASSERT_TRUE(deliver({syncGuild(b)}));
  EXPECT_EQ(desc.cur_level, 3);
  EXPECT_EQ(desc.max_member, 50);
  EXPECT_EQ(desc.money, 300);
  // The count is taken from the message, although the member list still holds four.
  EXPECT_EQ(desc.cur_member, 9);
  EXPECT_TRUE(told().empty());
}

// The changes the server broadcasts, one after the other on one guild.
TEST_F(GuildNetTest, ChangesFollowTheServer) {
  // A fatal assertion inside a helper leaves only that helper, so this macro is needed to stop the
  // test when joining fails.
  ASSERT_NO_FATAL_FAILURE(joinGuild());
  ASSERT_TRUE(deliver({names({{9001, u"Lin"}, {9002, u"Mei"}})}));
  forget();
  const sGuildDesc& desc = guild()->getGuildDesc();
  struct Case {
    const char* what;
    Bytes message;
    Names notices, events, chat;
    // Rows whose whole effect is a notice, an event or a chat line keep this default and have no
    // record to check.
    std::function<bool()> shows = [] { return true; };
  };
  // The order of the rows matters, since each starts from what the earlier ones left. Funds are
  // first held at 0x7FFFFFFF and the next row takes 100 from that; the refused apply level must
  // still read 0 before the accepted one makes it 40; and the member who leaves near the end takes
  // the count from 3 to 2, which also shows that the join broadcast before it did not raise it.
  const Case cases[] = {
      {"an appointment to a named position",
       u32s("NET_SIS_guild_appoint_broad", {9001, 9002, 1}),
       {"Mei" + t(13033) + "Chief/2"},
       {"call GuildUI.OnEvent RecvModifyPos 9002"},
       {"Mei" + t(13033) + "Chief"},
       [] { return guild()->GetMemberData(9002)->position == 1; }},
      {"the local player appointed",
       u32s("NET_SIS_guild_appoint_broad", {9001, kMe, 4}),
       {t(10086) + t(13033) + t(6) + "/2"},
       {"call GuildUI.OnEvent RecvModifyPos 1"},
       {t(10086) + t(13033) + t(6)},
       [this] { return faces.myPos == 4; }},
      {"officer 4 has no name: the record changes silently",
       u32s("NET_SIS_guild_appoint_broad", {9001, 9002, 6}),
       {},
       {},
       {},
       [] { return guild()->GetMemberData(9002)->position == 6; }},
      {"a stranger appointed: only the event",
       u32s("NET_SIS_guild_appoint_broad", {9001, 4444, 2}),
       {},
       {"call GuildUI.OnEvent RecvModifyPos 4444"},
       {}},
      {"a contribution held at the 32-bit limit",
       u32s("NET_SIS_guild_contribution", {9001, 0x7FFFFFFF, 0}),
       {},
       {},
       {},
       [] { return guild()->GetGuildContribution() == 0x7FFFFFFF; }},
      {"funds held at the limit",
       msg("NET_SIS_Guild_msg").u32(0x7FFFFF00).u8(1).done(),
       {},
       {},
       {},
       [&desc] { return desc.money == 0x7FFFFFFF; }},
      {"funds spent",
       msg("NET_SIS_Guild_msg").u32(static_cast<uint32_t>(-100)).u8(1).done(),
       {},
       {},
       {},
       [&desc] { return desc.money == 0x7FFFFFFF - 100; }},
      {"the upgrade",
       msg("NET_SIS_guild_upgrade").u32(3).u8(3).done(),
       {},
       {"call GuildUI.OnEvent RecvUpgrade"},
       {},
       [&desc] { return desc.cur_level == 3; }},
      {"the notice changed",
       text("NET_SIS_guild_tenet_change_broad", 9001, u"Hunt at dawn"),
       {},
       {"call GuildUI.OnEvent RecvModifyNotice"},
       {},
       [] { return guild()->getBoradCast() == "Hunt at dawn"; }},
      {"the notice asked",
       text("NET_SIS_get_guild_tenet", std::nullopt, u"Rest"),
       {},
       {"call GuildUI.OnEvent RecvNotice"},
       {},
       [] { return guild()->getBoradCast() == "Rest"; }},
      {"the symbol changed",
       text("NET_SIS_guild_symbol_broad", 9001, u"Moon"),
       {},
       {"call GuildUI.OnEvent RecvModifySymbol"},
       {},
       [&desc] { return guild()->getBringStr() == "Moon" && desc.announcement.empty(); }},
      {"the own symbol asked",
       text("NET_SIS_get_guild_symbol", 500, u"Sun"),
       {},
       {"call GuildUI.OnEvent RecvSymbol 500"},
       {},
       [&desc] { return guild()->getBringStr() == "Sun" && desc.announcement == "Sun"; }},
      {"donated", u32s("NET_SIS_Guild_donate_fund", {0}), {t(2168) + "/2"}, {}, {}},
      {"a donation refused with 190",
       u32s("NET_SIS_Guild_donate_fund", {190}),
       {t(13031) + "/2"},
       {},
       {}},
      {"a donation refused otherwise",
       u32s("NET_SIS_Guild_donate_fund", {7}),
       {t(13032) + "/2"},
       {},
       {}},
      {"the apply level refused",
       u32s("NET_SIS_Modify_ApplyLevel", {40, 3}),
       {},
       {"call GuildUI.OnEvent RecvModifyLevel"},
       {},
       [] { return guild()->getJoinLevel() == 0; }},
      {"the apply level",
       u32s("NET_SIS_Modify_ApplyLevel", {40, 0}),
       {},
       {"call GuildUI.OnEvent RecvModifyLevel"},
       {},
       [] { return guild()->getJoinLevel() == 40; }},
      {"the refuse flag",
       msg("NET_SIS_Modify_RefuseApply").u8(1).done(),
       {},
       {"call GuildUI.OnEvent RecvRefuseApply 1"},
       {},
       [&desc] { return desc.bRefulseApply; }},
      {"a failed operation",
       u32s("NET_SIS_guild_failed_disposal", {150}),
       {t(13480) + "/2"},
       {},
       {}},
      {"a failed operation without a text", u32s("NET_SIS_guild_failed_disposal", {7}), {}, {}, {}},
      {"the turnover",
       u32s("NET_SIS_guild_trunover_broad", {9001, kMe}),
       {},
       {"call GuildUI.OnEvent RecvChangeLeader"},
       {},
       [this, &desc] {
         // The turnover has to change three places together: the guild's leader, the local
         // player's own position, which an earlier row set to 4, and both member records, where
         // the old leader drops to 0.
         return desc.leader_id == kMe && faces.myPos == 1 &&
                guild()->GetMemberData(9001)->position == 0 &&
                guild()->GetMemberData(kMe)->position == 1;
       }},
      {"a new member told to all",
       msg("NET_SIS_guild_join_broad").u32(9005).u32(77).utf16(u"Zed", 4).done(),
       {},
       {},
       {"Zed" + t(13036)}},
      {"another member leaves",
       u32s("NET_SIS_guild_leave_broad", {9002}),
       {},
       {"call GuildUI.OnEvent RecvLeave 9002"},
       {},
       [&desc] { return !guild()->GetMemberData(9002) && desc.cur_member == 2; }},
      {"the error string handed on as received",
       msg("NET_SIS_common_phone_error_string").text("\xb4\xed", 512).done(),
       {},
       {"call GuildUI.OnEvent RecvErrorMsg \xb4\xed"},
       {}},
  };
  for (const Case& c : cases) {
    // An undelivered message ends the test here, because the rows after it would start from the
    // wrong state.
    ASSERT_TRUE(deliver({c.message})) << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(told(), c.events) << c.what;
    EXPECT_EQ(chatLines(), c.chat) << c.what;
    // Runs after delivery, so the row's lambda sees the records as the message left them.
    EXPECT_TRUE(c.shows()) << c.what;
  }
}

// Position names replace the guild's whatever its id; leaving, expulsion
// and the remote change "left" keep them and the symbol record.
TEST_F(GuildNetTest, LeavingKeepsTheAnnouncementAndThePositionNames) {
  const auto positionNames = [](uint32_t guildId) {
    Expected e("NET_SIS_guild_position_name_change");
    e.u32(guildId).utf16(u"Boss", 12).utf16(u"Head", 12).utf16(u"ABCDEFGHIJKL", 12);
    // Seven empty names of 12 UTF-16 units, 24 bytes each, follow the three above, ten in all.
    // "ABCDEFGHIJKL" uses all 12 units and leaves no room for a terminator, so the reader has to
    // stop at the field's width.
    return e.zeros(7 * 24).done();
  };
  struct Case {
    const char* what;
    Bytes message;
    Names notices, events;
  };
  const Case cases[] = {
      {"leaving",
       u32s("NET_SIS_guild_leave_broad", {kMe}),
       {},
       {"call GuildUI.OnEvent RecvLeave 1"}},
      {"expelled",
       u32s("NET_SIS_guild_kick_broad", {kMe}),
       {t(13034) + "/2"},
       {"call GuildUI.OnEvent RecvFire 1"}},
      {"the remote change",
       msg("NET_SIS_remote_role_guild_info_change").u32(kMe).u32(kNone).u8(0xFF).done(),
       {t(13651) + "/2"},
       {}},
  };
  for (const Case& c : cases) {
    // Each case ends with the local player in no guild, so the next one has to join again.
    ASSERT_NO_FATAL_FAILURE(joinGuild());
    // 777 is not the own guild, 500, yet the names are taken over. The symbol and the notice are
    // set here so that the checks after leaving can tell what is cleared from what stays.
    ASSERT_TRUE(deliver({positionNames(777), text("NET_SIS_get_guild_symbol", 500, u"Sun"),
                         text("NET_SIS_get_guild_tenet", std::nullopt, u"Rest")}));
    EXPECT_EQ(guild()->getPosStrByIndex(2), "ABCDEFGHIJKL") << "a full field";
    EXPECT_EQ(told(),
              (Names{"call GuildUI.OnEvent RecvChangeName 777",
                     "call GuildUI.OnEvent RecvSymbol 500", "call GuildUI.OnEvent RecvNotice"}));
    ASSERT_TRUE(deliver({c.message})) << c.what;
    const sGuildDesc& desc = guild()->getGuildDesc();
    EXPECT_EQ(faces.myGuild, kNone) << c.what;
    EXPECT_EQ(desc.id, 0u) << c.what;
    EXPECT_EQ(desc.cur_level, 0) << c.what;
    EXPECT_EQ(desc.money, 0) << c.what;
    EXPECT_TRUE(guild()->getBoradCast().empty()) << c.what;
    EXPECT_TRUE(guild()->getBringStr().empty()) << c.what;
    EXPECT_EQ(desc.announcement, "Sun") << c.what;
    EXPECT_EQ(guild()->getPosStrByIndex(0), "Boss") << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(told(), c.events) << c.what;
  }
}

TEST_F(GuildNetTest, RemoteChangesLabelTheRolesAndAJoinAsksForTheGuild) {
  ASSERT_NO_FATAL_FAILURE(joinGuild());
  // The roles in view, each with its guild: 9100 has none and two belong to 600, the guild
  // dismissed below. 4444 is left out on purpose.
  faces.players = {{9100, kNone}, {9200, 600}, {9300, 600}};
  // The position is signed here and sent as one byte, so -1 goes out as 0xFF.
  const auto change = [](uint32_t role, uint32_t guildId, int8_t pos) {
    return msg("NET_SIS_remote_role_guild_info_change")
        .u32(role)
        .u32(guildId)
        .u8(static_cast<uint8_t>(pos))
        .done();
  };
  ASSERT_TRUE(deliver({change(9100, 500, 0), change(9002, 500, 3), change(4444, 600, 0)}));
  EXPECT_EQ(ops(), (Names{"guild 9100 500"})) << "a role out of view is not labelled";
  EXPECT_EQ(guild()->GetMemberData(9002)->position, 3);
  EXPECT_EQ(requests(), (std::vector<Bytes>{msg("NET_SIC_guild_get_all_member").done()}))
      << "9100 joined the own guild and is not listed";
  ASSERT_TRUE(deliver({text("NET_SIS_guild_dismiss_broad", 600, u"Bears")}));
  // 4294967295 is kNone in decimal. Both roles of guild 600 lose their guild and their title,
  // while 9100, now in 500, is left alone.
  EXPECT_EQ(ops(), (Names{"guild 9200 4294967295", "title 9200 []", "guild 9300 4294967295",
                          "title 9300 []"}));
  EXPECT_EQ(guild()->getGuildDesc().id, 500u) << "the own records are not touched";

  // The local player first leaves and then joins 700; the two requests expected below are for the
  // new guild's data and its members.
  ASSERT_TRUE(deliver({change(kMe, kNone, -1), change(kMe, 700, 0)}));
  EXPECT_EQ(faces.myGuild, 700u);
  EXPECT_EQ(faces.myPos, 0);
  EXPECT_EQ(requests(), (std::vector<Bytes>{u32s("NET_SIC_get_role_init_state", {9}),
                                            msg("NET_SIC_guild_get_all_member").done()}));
  EXPECT_TRUE(told().empty());
}

TEST_F(GuildNetTest, ApplicantsAreListedNamedAndAccepted) {
  ASSERT_NO_FATAL_FAILURE(joinGuild());
  ASSERT_TRUE(deliver({names({{9010, u"Ann"}})}));
  told();
  // The count is passed apart from the ids, so a message can claim more entries than it holds, as
  // the 6 for five ids below does.
  const auto applicants = [](int32_t count, std::vector<uint32_t> ids) {
    Expected e("NET_SIS_query_guild_recruit");
    e.u32(static_cast<uint32_t>(count));
    for (uint32_t id : ids) e.u32(id).u32(12).u32(2).u32(1);
    return e.done();
  };
  // The recruit message is sent twice but one red point is expected. 9011 applies twice, which
  // gives the name and acceptance checks below a duplicate to work on.
  ASSERT_TRUE(deliver({msg("NET_SIS_join_guild_recruit_to_leader").done(),
                       msg("NET_SIS_join_guild_recruit_to_leader").done(),
                       applicants(6, {9010, 9011, 9012, 9013, 9011})}));
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 2 1", "call GuildUI.OnEvent RecvJoinList"}))
      << "one red point; a count past the end reads what fits";
  ASSERT_EQ(guild()->getWantJoinList().size(), 5u);
  EXPECT_EQ(guild()->getWantJoinList()[0].name, "Ann");
  EXPECT_EQ(guild()->getWantJoinList()[1].name, "");
  ASSERT_TRUE(deliver({names({{9011, u"Bo"}, {9012, u"Cy"}, {9013, u"Di"}})}));
  EXPECT_EQ(guild()->getWantJoinList()[1].name, "Bo");
  EXPECT_EQ(guild()->getWantJoinList()[4].name, "") << "the first entry of the id takes it";
  // Clears events and requests so far, so the single member request checked after the loop can
  // only come from the rows.
  told();
  requests();
  // Puts 9011 in view without a guild, so that the acceptance can be seen to set 500 on the role.
  faces.players = {{9011, kNone}};
  struct Case {
    const char* what;
    uint32_t id;
    // Signed so that a row can hold -301; the cast in the loop sends the same 32 bits, 0xFFFFFED3.
    int32_t code;
    Names notices, events;
    size_t applicantsLeft;
  };
  // The rows with an error keep the applicant, so 9010 can be used again and again. An acceptance
  // of the unlisted 4444 changes nothing, and that of 9011 removes both of its entries, 5 to 3.
  const Case cases[] = {
      {"one this client never listed", 4444, 0, {}, {}, 5},
      {"code 20", 9010, 20, {"Ann" + t(2141) + "/2"}, {}, 5},
      {"code 21", 9010, 21, {"Ann" + t(2142) + "/2"}, {}, 5},
      {"code 161", 9010, 161, {"Ann" + t(2143) + "/2"}, {}, 5},
      {"code -301", 9010, -301, {"Ann" + t(2140) + "/2"}, {}, 5},
      {"another code goes to the error texts", 9010, 5, {t(13397) + "/2"}, {}, 5},
      {"accepted twice listed", 9011, 0, {}, {"call GuildUI.OnEvent RecvAgreeJoin 9011"}, 3},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(deliver({u32s("NET_SIS_agree_join", {c.id, static_cast<uint32_t>(c.code)})}))
        << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(told(), c.events) << c.what;
    EXPECT_EQ(guild()->getWantJoinList().size(), c.applicantsLeft) << c.what;
  }
  EXPECT_EQ(guild()->getGuildDesc().cur_member, 3 + 2) << "one per applicant entry";
  EXPECT_EQ(faces.players[9011], 500u) << "the new member carries the guild";
  // One request for the whole loop: only the acceptance of a listed applicant asks for the members
  // again.
  EXPECT_EQ(requests(), (std::vector<Bytes>{msg("NET_SIC_guild_get_all_member").done()}));

  ASSERT_TRUE(
      deliver({u32s("NET_SIS_noagree_join", {9012, 0}), u32s("NET_SIS_noagree_join", {kMe, 0})}));
  // 9012 is gone, 3 to 2. The refusal that names the local player removes no entry and gives the
  // notice checked next.
  EXPECT_EQ(guild()->getWantJoinList().size(), 2u);
  EXPECT_EQ(noticeTexts(), (Names{t(2137) + "/2"}));
  EXPECT_EQ(told(),
            (Names{"call GuildUI.OnEvent RecvRefuseJoin", "call GuildUI.OnEvent RecvRefuseJoin"}));
  ASSERT_TRUE(deliver({u32s("NET_SIS_agree_join", {kMe, 0})}));
  EXPECT_EQ(noticeTexts(), (Names{t(2136) + "/2"}));
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvAgreeJoin 1"}));
}

TEST_F(GuildNetTest, InvitationsKeepTheFirstInviterAndOpenTheWindowOnceNamed) {
  // With a window already open, the hook has to close it before opening the new one, hence the
  // pairs of operations below.
  faces.windowOpen = true;
  // The first two invitations are for the same guild, 810, from different inviters, and the first
  // inviter is kept.
  ASSERT_TRUE(deliver({u32s("NET_SIS_guild_join_request", {9001, 810, 0}),
                       u32s("NET_SIS_guild_join_request", {9002, 810, 0}),
                       u32s("NET_SIS_guild_join_request", {kMe, 811, 0})}));
  ASSERT_EQ(guild()->getGuildInvateList().size(), 1u) << "the local player's own is ignored";
  EXPECT_EQ(guild()->getGuildInvateList().at(810).uRoleID, 9001u);
  EXPECT_TRUE(ops().empty()) << "the name is not known yet";
  // The name is delivered twice; the second finds the window already opened for 810 and must not
  // open it again.
  ASSERT_TRUE(deliver({guildName(810, u"Owls"), guildName(810, u"Owls")}));
  EXPECT_EQ(guild()->getGuildInvateList().at(810).strGuildName, "Owls");
  EXPECT_EQ(ops(), (Names{"close window removed", "open GuildInvateUI GuildInvateUIOpen"}))
      << "closed and opened again, once";
  // Here the name of 812 comes before its invitation, the reverse of 810. The repeated invitation
  // to 810 neither replaces 9001 nor opens a window, so one pair of operations is expected.
  ASSERT_TRUE(deliver({guildName(812, u"Elks"), u32s("NET_SIS_guild_join_request", {9003, 810, 0}),
                       u32s("NET_SIS_guild_join_request", {9003, 812, 1})}));
  EXPECT_EQ(guild()->getGuildInvateList().at(810).uRoleID, 9001u);
  EXPECT_EQ(guild()->getGuildInvateList().at(812).strGuildName, "Elks");
  EXPECT_EQ(ops(), (Names{"close window removed", "open GuildInvateUI GuildInvateUIOpen"}))
      << "812's name was known: at once";

  // The second field is the inviter. Code 14 gives a notice when that is the local player and none
  // when it is 9005; code 0 gives none either, but the scripts hear of all three.
  ASSERT_TRUE(deliver({u32s("NET_SIS_guild_join_request_result", {14, kMe, 9001}),
                       u32s("NET_SIS_guild_join_request_result", {14, 9005, kMe}),
                       u32s("NET_SIS_guild_join_request_result", {0, kMe, 9001})}));
  EXPECT_EQ(noticeTexts(), (Names{t(13401) + "/2"})) << "only the inviter's error";
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvReplyInvate 14",
                           "call GuildUI.OnEvent RecvReplyInvate 14",
                           "call GuildUI.OnEvent RecvReplyInvate 0"}));
}

TEST_F(GuildNetTest, HandlersThatNeedTheLocalPlayerDoNothingWithoutOne) {
  // Leaves the id empty, which is different from an id of 0: the handlers find no local player at
  // all.
  faces.localId.reset();
  android::LogCapture log;
  ASSERT_TRUE(deliver(
      {u32s("NET_SIS_agree_join", {9010, 0}), u32s("NET_SIS_guild_join_request", {9001, 820, 0}),
       initGuild(Base{}, 0), u32s("NET_SIS_guild_leave_broad", {9002}),
       u32s("NET_SIS_guild_kick_broad", {9002}), u32s("NET_SIS_noagree_join", {9012, 0}),
       u32s("NET_SIS_guild_appoint_broad", {1, 2, 3}),
       msg("NET_SIS_guild_join_broad").u32(9005).u32(77).utf16(u"Zed", 4).done(),
       msg("NET_SIS_remote_role_guild_info_change").u32(5).u32(6).u8(0).done()}));
  // Nine messages go in and six lines come out, so a handler that gains or loses this check
  // changes the number.
  EXPECT_EQ(log.count("no local player"), 6u);
  EXPECT_TRUE(guild()->getGuildInvateList().empty());
  EXPECT_EQ(told(), (Names{"call GuildUI.OnEvent RecvModifyPos 2"})) << "not a member: told first";
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_TRUE(chatLines().empty());
}

}  // namespace
