// The guild's requests as the test server reads them (golden bytes from
// their real call paths), the checks before sending with their notices,
// the error texts of every code, the castle siege, the alliance list, the
// talk log, and what a new role finds after a return to role selection.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "GuildNetSupport.h"
#include "support/ContainerRecords.h"

namespace {

using namespace guildtest;

// The header, an item serial when given, the units, then zeros to the size.
Bytes withUnits(const char* name, const std::u16string& units, size_t size,
                std::optional<int64_t> serial = std::nullopt) {
  // The expected message is built in two stages: the real fields here, then the padding below.
  // Callers pass the full message size, such as 72 + 14 = 86 for a name of seven units.
  Expected e(name);
  // The 64-bit serial goes out as two 32-bit halves, low half first: 0x1122334455667788 becomes
  // 0x55667788 and then 0x11223344.
  if (serial)
    e.u32(static_cast<uint32_t>(*serial))
        .u32(static_cast<uint32_t>(static_cast<uint64_t>(*serial) >> 32));
  e.utf16(units, units.size());
  Bytes out = e.done();
  // Pads with zeros up to the full size. A size below the bytes already written would cut fields
  // off instead, so it must cover the header, the serial and the units.
  out.resize(size, 0);
  // The length in bytes 4 and 5 is written again, low byte first, because done() ran before the
  // padding. A size of 211 gives 0xD3 and 0x00.
  out[4] = static_cast<uint8_t>(size);
  out[5] = static_cast<uint8_t>(size >> 8);
  return out;
}

// Runs the manager's calls one after another against a single guild state and compares the exact
// bytes each one sends. The member holds position 2 so that the calls reserved for officers pass
// their checks.
TEST_F(GuildNetTest, EveryRequestHasItsLayout) {
  // An ASSERT inside a helper only leaves that helper, so this wrapper is what stops the test when
  // joining fails.
  ASSERT_NO_FATAL_FAILURE(joinGuild(2));
  // Four stored invitations, each with the inviter first and the guild second. The cases below use
  // them up: 810 is accepted, 811 refused, and 812 and 813 go with the refusal of the rest.
  ASSERT_TRUE(deliver({u32s("NET_SIS_guild_join_request", {9001, 810, 0}),
                       u32s("NET_SIS_guild_join_request", {9002, 811, 0}),
                       u32s("NET_SIS_guild_join_request", {9003, 812, 0}),
                       u32s("NET_SIS_guild_join_request", {9004, 813, 0})}));
  faces.myGuild = kNone;  // answering an invitation needs no guild
  // `sent` is the whole list of messages the call must produce, in order. An empty list means that
  // the call must stay silent.
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<Bytes> sent;
  };
  const std::u16string wolf = u"狼群";
  // The order of the cases matters where they share state. Refusing the rest answers 812 and 813
  // only because 810 and 811 were answered just before, and the second such call then finds
  // nothing. The answers carry the inviter's id although the caller gives only the guild: 810 is
  // answered with 0, 9001, 810.
  const Case cases[] = {
      {"the guild list",
       [] { guild()->sendAllGuildRequest(false); },
       {u32s("NET_SIC_get_all_guild_info", {0})}},
      {"the siege list",
       [] { guild()->sendAllGuildRequest(true); },
       {u32s("NET_SIC_get_all_guild_info", {1})}},
      {"a symbol", [] { guild()->sendGuildSymbol(41); }, {u32s("NET_SIC_get_guild_symbol", {41})}},
      {"the own symbol",
       [] { guild()->sendLocalGuildSymbol(); },
       {u32s("NET_SIC_get_guild_symbol", {500})}},
      {"an application",
       [] { guild()->sendJoinGuild(41); },
       {u32s("NET_SIC_join_guild_recruit", {kMe, 41})}},
      {"its withdrawal",
       [] { guild()->sendCancelGuild(); },
       {u32s("NET_SIC_leave_guild_recruit", {kMe})}},
      {"the applicants",
       [] { guild()->sendWantJoinList(); },
       {msg("NET_SIC_query_guild_recruit").done()}},
      {"an acceptance by an officer",
       [] { guild()->sendSomebodyJoin(9010); },
       {u32s("NET_SIC_agree_join", {9010})}},
      {"a refusal",
       [] { guild()->sendSomebodyRefuse(9010); },
       {u32s("NET_SIC_noagree_join", {9010})}},
      {"an invitation by name: 72 + 2n",
       [] { guild()->InvatePlayerJoinGuildWithName("Mei Lin"); },
       {withUnits("NET_SIC_guild_join_request_by_name", u"Mei Lin", 72 + 14)}},
      {"an invitation by id",
       [] { guild()->InvatePlayerJoinGuildWithID(9020); },
       {u32s("NET_SIC_guild_join_request", {9020})}},
      {"an invitation accepted",
       [] { guild()->ApplyToJoinGuild(810); },
       {u32s("NET_SIC_guild_join_request_result", {0, 9001, 810})}},
      {"an invitation refused",
       [] { guild()->RefuseToJoinGuild(811); },
       {u32s("NET_SIC_guild_join_request_result", {1, 9002, 811})}},
      {"the rest refused in guild order",
       [] { guild()->RefuseToJoinGuildALL(); },
       {u32s("NET_SIC_guild_join_request_result", {1, 9003, 812}),
        u32s("NET_SIC_guild_join_request_result", {1, 9004, 813})}},
      {"nothing left to refuse", [] { guild()->RefuseToJoinGuildALL(); }, {}},
      {"the members",
       [] { guild()->sendLocalGuildMember(); },
       {msg("NET_SIC_guild_get_all_member").done()}},
      {"the notice",
       [] { guild()->sendLocalGuildTenet(); },
       {msg("NET_SIC_get_guild_tenet").done()}},
      {"a creation with a given serial: 18 + 2n",
       [] { guild()->sendCreateGuild("狼群", 0x1122334455667788); },
       {withUnits("NET_SIC_guild_create", u"狼群", 22, 0x1122334455667788)}},
      {"a notice of 100 units: 211 bytes",
       [] { guild()->sendModifyGuild(std::string(100, 'n')); },
       {withUnits("NET_SIC_guild_tenet_change", std::u16string(100, u'n'), 211)}},
      {"a symbol text",
       [] { guild()->sendGuildBring("月"); },
       {withUnits("NET_SIC_guild_symbol", u"月", 13)}},
      {"the apply level",
       [] { guild()->sendModifyLevel(35); },
       {u32s("NET_SIC_Modify_ApplyLevel", {35})}},
      {"a donation",
       [] { guild()->sendGuildDonate(2); },
       {msg("NET_SIC_Guild_donate_fund").u8(2).done()}},
      {"an upgrade with enough funds",
       [] { guild()->sendUpgradeGuild(); },
       {u32s("NET_SIC_upgrede_level", {0})}},
      {"an appointment",
       [] { guild()->sendGuildAppoint(9002, 3); },
       {u32s("NET_SIC_guild_appoint", {9002, 3})}},
      {"an office taken away",
       [] { guild()->sendGuildDismiss(9002); },
       {u32s("NET_SIC_guild_appoint", {9002, 0})}},
      {"the turnover",
       [] { guild()->confirmTrunover(9002); },
       {u32s("NET_SIC_guild_trunover", {9002, 0})}},
      {"an expulsion", [] { guild()->sendGuildFire(9002); }, {u32s("NET_SIC_guild_kick", {9002})}},
      {"leaving", [] { guild()->sendLeaveGuild(); }, {msg("NET_SIC_guild_leave").done()}},
      {"the refuse flag turned",
       [] { guild()->sendForbiddenApplyState(); },
       {msg("NET_SIC_Modify_RefuseApply").u8(1).done()}},
      {"the dismissal", [] { guild()->sendDestroyGuild(); }, {u32s("NET_SIC_guild_dismiss", {0})}},
      {"the castle data",
       [] { guild()->sendCastleDataRequest(); },
       {msg("NET_SIC_get_Castle_data").done()}},
      {"the sign-up, confirmed",
       [] { guild()->confirmApplyCastleAttack(); },
       {msg("NET_SIC_sign_up_attack").done()}},
      {"the castle reward",
       [] { guild()->sendGetCastleReward(); },
       {msg("NET_SIC_get_Castle_reward").done()}},
  };
  // The checks do not stop the loop, so one wrong layout does not hide the later cases, and `what`
  // names the case that failed. Comparing per case works because reading the requests also empties
  // them.
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(requests(), c.sent) << c.what;
    // These calls meet their conditions, so a notice here would mean that a check refused a valid
    // request.
    EXPECT_TRUE(noticeTexts().empty()) << c.what;
  }
  // Read after the whole table, so it also shows that the cases after the creation, leaving and
  // the dismissal among them, do not clear the flag.
  EXPECT_TRUE(guild()->m_bApplyOrJoin) << "set by the creation";
}

// Takes the limits from both sides where it can: a value that just passes next to one that just
// fails. A refused call must show its one notice and put nothing on the wire.
TEST_F(GuildNetTest, FailedChecksShowOneNoticeAndSendNothing) {
  PackageManager* items = PackageManager::getInstance();
  // The package manager is shared by the whole process, so the bag is emptied first. The record
  // placed next is then the only item that a creation can find.
  testitems::emptyContainers(items);
  // 4242 is the serial of this item. The first case passes -1 as its serial and expects 4242 in
  // the message, which shows that -1 makes the manager look in the bag.
  items->_pocket[0] = testitems::containerRecord(EICT_Bag, 0, 4242, 1400060);
  struct Case {
    const char* what;
    std::function<void()> call;
    Names notices;
    std::vector<Bytes> sent;
  };
  // A name may have two to seven units. Seven give 18 + 14 = 32 bytes, while one and eight share a
  // notice and an empty name has its own. The banned word is found inside "xEvilx" and whatever
  // its case, and a name with a space gets the same text as a banned one.
  const Case cases[] = {
      {"a creation with the bag's token",
       [] { guild()->sendCreateGuild("Wolves", -1); },
       {},
       {withUnits("NET_SIC_guild_create", u"Wolves", 30, 4242)}},
      {"a name of seven units passes",
       [] { guild()->sendCreateGuild("ABCDEFG", 9); },
       {},
       {withUnits("NET_SIC_guild_create", u"ABCDEFG", 32, 9)}},
      {"a name of eight units",
       [] { guild()->sendCreateGuild("ABCDEFGH", 9); },
       {t(13388) + "/2"},
       {}},
      {"a name of one unit", [] { guild()->sendCreateGuild("A", 9); }, {t(13388) + "/2"}, {}},
      {"an empty name", [] { guild()->sendCreateGuild("", 9); }, {t(2047) + "/2"}, {}},
      {"a banned name", [] { guild()->sendCreateGuild("xEvilx", 9); }, {t(189) + "/2"}, {}},
      {"an illegal name", [] { guild()->sendCreateGuild("Wo lf", 9); }, {t(189) + "/2"}, {}},
      {"a notice of 101 units",
       [] { guild()->sendModifyGuild(std::string(101, 'n')); },
       {t(13023) + "/2"},
       {}},
      {"an empty notice", [] { guild()->sendModifyGuild(""); }, {t(2047) + "/2"}, {}},
      {"a banned notice", [] { guild()->sendModifyGuild("evil deeds"); }, {t(189) + "/2"}, {}},
      {"a symbol of 101 units",
       [] { guild()->sendGuildBring(std::string(101, 's')); },
       {t(13026) + "/2"},
       {}},
      {"an ordinary member accepting",
       [] { guild()->sendSomebodyJoin(9010); },
       {t(13025) + "/2"},
       {}},
      {"appointing oneself", [] { guild()->sendGuildAppoint(kMe, 2); }, {t(13024) + "/2"}, {}},
      {"an upgrade at level 2 needs row 2's 50",
       [] { guild()->sendUpgradeGuild(); },
       {t(13020) + "/2"},
       {}},
      {"a sign-up by a member", [] { guild()->sendApplyAttackCastle(); }, {t(226) + "/2"}, {}},
  };
  // Position 0 makes the officer's and the leader's calls fail, and 49 funds are one short of the
  // 50 that the upgrade needs. The table above holds only callables, so joining after building it
  // is early enough.
  ASSERT_NO_FATAL_FAILURE(joinGuild(0, 49));
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(requests(), c.sent) << c.what;
  }
  // With the bag empty, the same call that passed in the first case has no token to use. That it
  // also sent nothing is seen at the next look at the requests, after the invitation.
  testitems::emptyContainers(items);
  guild()->sendCreateGuild("Wolves", -1);
  EXPECT_EQ(noticeTexts(), (Names{t(13021) + "/2"})) << "no token in the bag";
  // An invitation is stored even while the player is in a guild. Accepting it then does nothing at
  // all: no answer goes out, no notice appears, and the entry is not used up.
  ASSERT_TRUE(deliver({u32s("NET_SIS_guild_join_request", {9001, 810, 0})}));
  guild()->ApplyToJoinGuild(810);
  EXPECT_TRUE(requests().empty()) << "already in a guild";
  EXPECT_EQ(guild()->getGuildInvateList().count(810), 1u) << "the invitation stays";
  EXPECT_TRUE(noticeTexts().empty());

  // The last level's requirement is 100; the leader's sign-up asks first.
  ASSERT_TRUE(deliver({msg("NET_SIS_guild_upgrade").u32(0).u8(3).done(),
                       u32s("NET_SIS_guild_trunover_broad", {9001, kMe}),
                       msg("NET_SIS_Guild_msg").u32(50).u8(0).done()}));
  // The guild is now at level 3 with the player as leader, and its funds are 49 + 50 = 99. That is
  // one below the 100 of the last level, so the upgrade still fails at the top of the table.
  guild()->sendUpgradeGuild();
  EXPECT_EQ(noticeTexts(), (Names{t(13020) + "/2"})) << "99 funds: the last level needs 100";
  guild()->sendApplyAttackCastle();
  EXPECT_EQ(noticeTexts(), (Names{t(227) + "/2"})) << "99 funds";
  // Adds 9901 to the 99 there already, which makes exactly 10000. The sign-up goes on to its
  // question at that sum, so the limit itself is enough.
  ASSERT_TRUE(deliver({msg("NET_SIS_Guild_msg").u32(10000 - 99).u8(0).done()}));
  // Drops the calls recorded so far, so that the comparison below sees the question alone.
  faces.calls.clear();
  guild()->sendApplyAttackCastle();
  EXPECT_EQ(faces.calls, (Names{"askTwoButton 提示|" + t(13035) + "|确定|取消"})) << "10000 funds";
  EXPECT_TRUE(requests().empty()) << "asked first";
  // Presses the confirming button of the last question. The request leaves only from that
  // callback, which is why the requests were still empty a moment ago.
  faces.lastOk();
  EXPECT_EQ(requests(), (std::vector<Bytes>{msg("NET_SIC_sign_up_attack").done()}));
  // Without a local player these calls must end quietly, even though the player has been made
  // leader and the funds suffice. No notice is expected, unlike for the failed checks above.
  faces.localId.reset();
  guild()->sendApplyAttackCastle();
  guild()->sendJoinGuild(41);
  guild()->sendCancelGuild();
  guild()->sendSomebodyJoin(9010);
  guild()->sendGuildAppoint(9002, 3);
  EXPECT_TRUE(requests().empty()) << "no local player";
  EXPECT_TRUE(noticeTexts().empty());
}

// Compares the code-to-text mapping with a table built here from runs, then with a few numbers
// written out by hand. The second part does not depend on the arithmetic of the first.
TEST_F(GuildNetTest, ErrorCodesShowTheirTexts) {
  // The table as the error list gives it: runs of codes and their texts.
  const struct {
    // `text` belongs to the first code of the run and the others count up from it. Code 25 lies in
    // the run from 20, so it has 13402 + 25 - 20 = 13407.
    int first, last, text;
  } runs[] = {{1, 5, 13393},    {6, 6, 13650},     {10, 12, 13398},   {14, 14, 13401},
              {20, 28, 13402},  {30, 30, 13411},   {35, 36, 13412},   {40, 47, 13414},
              {50, 51, 13422},  {60, 62, 13424},   {70, 70, 13427},   {80, 83, 13428},
              {90, 91, 13432},  {100, 105, 13434}, {110, 169, 13440}, {180, 182, 13500},
              {190, 192, 13503}};
  std::map<int, int> texts;
  for (const auto& r : runs)
    for (int code = r.first; code <= r.last; ++code) texts[code] = r.text + code - r.first;
  // The lengths of the runs add up to 114. Two overlapping runs would write the same key twice and
  // leave the map smaller, so this guards the table itself.
  ASSERT_EQ(texts.size(), 114u);
  // Goes one step past the known codes at the upper end and below zero at the lower one. The gaps
  // between the runs, such as 7 to 9, are covered too, and there no notice may appear.
  for (int code = -1; code <= 193; ++code) {
    GuildMgr::ShowError(code);
    const auto at = texts.find(code);
    EXPECT_EQ(noticeTexts(), at == texts.end() ? Names{} : Names{t(at->second) + "/2"}) << code;
  }
  // These sit at the edges of runs and at places where the text numbers jump. Codes 5 and 10 have
  // the neighbouring texts 13397 and 13398, while code 6 between them has 13650.
  const std::pair<int, int> picked[] = {{6, 13650},   {5, 13397},   {10, 13398}, {25, 13407},
                                        {150, 13480}, {169, 13499}, {180, 13500}};
  for (const auto& [code, text] : picked) EXPECT_EQ(GuildMgr::errorTextId(code), text) << code;
  // Zero is the answer for a code without a text, whether it is in a gap, past the end or
  // negative.
  for (int code : {7, 170, 193, 0, -5}) EXPECT_EQ(GuildMgr::errorTextId(code), 0) << code;
}

// Follows the names of the castle's slots through three cases: known beforehand, arriving later,
// and replaced. Slot 0 names a guild and the slots after it name players.
TEST_F(GuildNetTest, TheCastleDataNamesItsSlotsAndRelabelsTheRoles) {
  // These two names are delivered first, so the castle data finds them known. Player 9012 is left
  // out on purpose, to have one name that must be asked for.
  ASSERT_TRUE(deliver({guildName(900, u"Lions"), names({{9011, u"Ann"}})}));
  told();
  ASSERT_TRUE(deliver({u32s("NET_SIS_get_Castle_data", {900, 9011, 9012, 0, kNone, 9011})}));
  // A reference into the manager, so the names that arrive later show up in `data` without
  // fetching it again.
  const guildCastleAttackData& data = guild()->getCastleData();
  EXPECT_EQ(guild()->getCastleGuildId(), 900u);
  EXPECT_EQ(data.sName[0], "Lions");
  EXPECT_EQ(data.sName[1], "Ann");
  EXPECT_EQ(data.sName[2], "") << "asked";
  EXPECT_EQ(data.sName[3], "") << "an empty slot asks for nothing";
  // Player 9011 stands in two slots, and one known name fills both of them.
  EXPECT_EQ(data.sName[5], "Ann");
  EXPECT_EQ(ops(), (Names{"labels"}));
  ASSERT_TRUE(deliver({names({{9012, u"Bo"}})}));
  EXPECT_EQ(data.sName[2], "Bo");
  told();

  // This message changes the guild in slot 0 alone. The labels are refreshed at once, although the
  // name of guild 901 is not known yet.
  ASSERT_TRUE(deliver({u32s("NET_SIS_Castle_ID_Tmp", {901})}));
  EXPECT_EQ(guild()->getCastleGuildId(), 901u);
  EXPECT_EQ(data.sName[0], "Lions") << "the old name until the new one comes";
  EXPECT_EQ(ops(), (Names{"labels"}));
  ASSERT_TRUE(deliver({guildName(901, u"Tigers")}));
  EXPECT_EQ(data.sName[0], "Tigers");
  ASSERT_TRUE(deliver({u32s("NET_SIS_Castle_ID_Tmp", {900})}));
  EXPECT_EQ(data.sName[0], "Lions") << "a known name at once";

  // The texts follow no formula, so they are listed one by one. Code 4 is silent, and so is 8, the
  // first code past those with a text.
  const std::pair<uint32_t, Names> signUps[] = {{0, {t(2109) + "/2"}},
                                                {1, {t(226) + "/2"}},
                                                {2, {t(228) + "/2"}},
                                                {3, {t(229) + "/2"}},
                                                {4, {}},
                                                {5, {t(2121) + "/2"}},
                                                {6, {t(2120) + "/2"}},
                                                {7, {t(2043) + "/2"}},
                                                {8, {}}};
  for (const auto& [code, notices] : signUps) {
    ASSERT_TRUE(deliver({u32s("NET_SIS_sign_up_attack", {code})}));
    EXPECT_EQ(noticeTexts(), notices) << code;
  }
  // Of these reward codes only 5 has a notice. Zero and the codes on both sides of 5 stay silent.
  for (uint32_t code : {0u, 4u, 5u, 6u}) {
    ASSERT_TRUE(deliver({u32s("NET_SIS_get_Castle_reward", {code})}));
    EXPECT_EQ(noticeTexts(), code == 5 ? Names{t(230) + "/2"} : Names{}) << code;
  }
}

// Both lists are read by index, from 0 up to the count. An index below or past that range gives a
// null pointer, which callers have to check.
TEST_F(GuildNetTest, TheAllianceListAndTheTalkLogAreKeptInOrder) {
  // The list lives in a shared manager, so entries left by an earlier user would spoil the count.
  guild()->clearAlliaList();
  guild()->AddAlliaListInfo({4, 5, "Owls"});
  guild()->AddAlliaListInfo({6, 7, "Elks"});
  EXPECT_EQ(guild()->getAlliaListCount(), 2);
  EXPECT_EQ(guild()->getAlliaListInfo(1)->name, "Elks");
  EXPECT_EQ(guild()->getAlliaListInfo(-1), nullptr);
  EXPECT_EQ(guild()->getAlliaListInfo(2), nullptr);
  guild()->clearAlliaList();
  EXPECT_EQ(guild()->getAlliaListCount(), 0);

  for (int i = 0; i < 3; ++i)
    guild()->AddTalkData({"Lin", 0, 1000 + i, "line " + std::to_string(i)});
  // The argument of the event is the number of lines after adding, not the index of the new line:
  // the first line reports 1 but is read back at index 0.
  EXPECT_EQ(told(), (Names{"event UPDATE_GUILD_TALK 1", "event UPDATE_GUILD_TALK 2",
                           "event UPDATE_GUILD_TALK 3"}));
  EXPECT_EQ(guild()->GetTalkDataCount(), 3);
  EXPECT_EQ(guild()->getTalkDataByIndex(2)->strTalkInfo, "line 2");
  EXPECT_EQ(guild()->getTalkDataByIndex(3), nullptr);
  EXPECT_EQ(guild()->getTalkDataByIndex(-1), nullptr);
}

// A return to role selection: the next role starts with no guild, no talk
// and no red point of the previous one.
TEST_F(GuildNetTest, ANewRoleFindsNothingOfThePreviousRolesGuild) {
  // Sets funds and, with the messages after it, a notice, a symbol, an apply level and an
  // applicant. These are values that the checks below can tell from a cleared state.
  ASSERT_NO_FATAL_FAILURE(joinGuild(1, 20000));
  ASSERT_TRUE(deliver({text("NET_SIS_get_guild_tenet", std::nullopt, u"Rest"),
                       text("NET_SIS_guild_symbol_broad", 9001, u"Moon"),
                       u32s("NET_SIS_Modify_ApplyLevel", {40, 0}),
                       msg("NET_SIS_join_guild_recruit_to_leader").done()}));
  guild()->AddTalkData({"Lin", 0, 1000, "hello"});
  guild()->AddAlliaListInfo({4, 5, "Owls"});
  // The order is that of a real return: the manager is destroyed while the old role is still the
  // local one, then the role changes, and only then does init() run for the new one.
  guild()->destroy();
  faces.myGuild = kNone;
  faces.localId = 2;
  guild()->init();
  // Throws away the events raised up to here, so that the red point checked below can only come
  // from the new role's applicant.
  told();
  const sGuildDesc& desc = guild()->getGuildDesc();
  EXPECT_EQ(desc.id, 0u);
  EXPECT_TRUE(desc.guild_name.empty());
  EXPECT_EQ(desc.money, 0);
  EXPECT_TRUE(guild()->getBoradCast().empty());
  EXPECT_TRUE(guild()->getBringStr().empty());
  EXPECT_EQ(guild()->getJoinLevel(), 0);
  EXPECT_EQ(guild()->GetTalkDataCount(), 0);
  EXPECT_EQ(guild()->getAlliaListCount(), 0);
  EXPECT_EQ(guild()->getCastleGuildId(), kNone);
  EXPECT_EQ(guild()->GetGuildMaxLevel(), 3) << "the level table stays";
  // The previous role had received this same message. A red point state left over from it could
  // keep the event from being raised again.
  ASSERT_TRUE(deliver({msg("NET_SIS_join_guild_recruit_to_leader").done()}));
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 2 1"})) << "its first applicant";
  // With the 20000 funds of the previous guild the check would pass and no notice would come, so
  // this sees the cleared funds through the behaviour and not just the getter.
  guild()->sendUpgradeGuild();
  EXPECT_EQ(noticeTexts(), (Names{t(13020) + "/2"})) << "no funds of the previous guild";
}

}  // namespace
