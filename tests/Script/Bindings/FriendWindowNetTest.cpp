// The friend and private-talk globals in real Lua over a real connection:
// friend requests answered from the script, the requests that go out or
// stay home, a partner's name fetched once the name query is answered,
// and the getters' table of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "SocialWindows.h"
#include "ZrExtend/PlayerText.h"

namespace {

using namespace socialwin;

// Drives the social globals from both ends. Packets for the client are written with the same
// Expected builder that spells out the requests it should send; deliver hands them in, run and
// eval act as the script, and requests gives what went out. The last two tests skip the connection
// and fill the manager singletons directly, then compare what the getters return.
Bytes friendRequest(uint32_t id, const std::u16string& name) {
  return Expected("NET_CIS_make_friend_request").u32(id).utf16(name, 32).done();
}

// Writes a zero, the number of entries, then an id and a 32-unit name for each. The count is taken
// from the list, so the two cannot disagree.
Bytes names(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
  Expected e("NET_SIS_role_get_some_name");
  e.u32(0).u32(static_cast<uint32_t>(list.size()));
  for (const auto& [id, name] : list) e.u32(id).utf16(name, 32);
  return e.done();
}

template <size_t N>
void putName(WCHAR (&field)[N], const std::u16string& name) {
  // Copies at most N - 1 units, so a longer name is cut and the last unit is left alone. No
  // terminator is written: the field must already be zeroed, and WCHAR must be as wide as
  // char16_t.
  std::memcpy(field, name.data(), std::min(name.size(), N - 1) * sizeof(WCHAR));
}

class FriendWindowNetTest : public SocialWindowsTest {};

// The requests wait in order of arrival, and each answer removes the front one: 9001 is accepted
// with byte 1, then the script's 2 goes out for 9002 as byte 0.
TEST_F(FriendWindowNetTest, FriendRequestsAreAnsweredOneAtATimeAndOnly1Accepts) {
  ASSERT_TRUE(deliver({friendRequest(9001, u"Wolfie"), friendRequest(9002, u"Mei")}));
  EXPECT_EQ(eval("table.concat({UI_SocialGetAskData()}, ' ')"), "9001 Wolfie");
  run("UI_SocialAddFriendResult(1)");
  EXPECT_EQ(eval("table.concat({UI_SocialGetAskData()}, ' ')"), "9002 Mei");
  run("UI_SocialAddFriendResult(2)");
  // An empty queue gives id 0 and an empty name, which the join turns into "0" and a space.
  EXPECT_EQ(eval("table.concat({UI_SocialGetAskData()}, ' ')"), "0 ");
  // With nobody waiting, an acceptance sends nothing, so the list below still has two answers.
  run("UI_SocialAddFriendResult(1)");
  EXPECT_EQ(requests(), (std::vector<Bytes>{
                            Expected("NET_CIS_make_friend_answer").u32(9001).u8(1).done(),
                            Expected("NET_CIS_make_friend_answer").u32(9002).u8(0).done(),
                        }));
}

TEST_F(FriendWindowNetTest, TheEnemySearchGoesOutOnlyForAnIdOf1OrMore) {
  // The -5 matters because the packet field is unsigned: sent unchecked, it would become a very
  // large id.
  run("Social_FindFox(0) Social_FindFox(-5) Social_FindFox(9004)");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_get_enemy_position").u32(9004).done()}));
}

TEST_F(FriendWindowNetTest, APartnersNameIsEmptyUntilTheNameQueryIsAnsweredThenKept) {
  run("Secret_NewTalk(9003)");
  // The extra parentheses keep only the first value the getter returns, which is the name.
  EXPECT_EQ(eval("(Secret_GetTalkBase(9003))"), "");
  ASSERT_TRUE(deliver({names({{9003, u"Lin"}})}));
  EXPECT_EQ(eval("(Secret_GetTalkBase(9003))"), "Lin");
  EXPECT_EQ(SecretMgr::getInstance()->m_mapSecretTalkData.at(9003).strName, "Lin");
}

// The one rule for other players' texts: their Lua-calling links reach the
// scripts as plain text, item and colour markup kept; the player's own
// lines stay as he wrote them.
TEST_F(FriendWindowNetTest, OtherPlayersLuaLinksReachTheScriptsAsPlainText) {
  const std::string link = "<*TouchText;go;LuaEvent=Evil()> <c=255,0,0>red</c>";
  const std::string plain = plainPlayerLinks(link);
  // The cases below take plain as their expected text, so these two checks first prove that the
  // conversion changes the link and leaves the colour markup whole. Without them, a conversion
  // that did nothing would pass.
  ASSERT_NE(plain, link);
  ASSERT_NE(plain.find("<c=255,0,0>red</c>"), std::string::npos) << plain;
  SecretTalkDataList partner;
  partner.iTalkRoleID = 9001;
  // The second field tells the speakers apart: 0 marks the other player, whose link is flattened,
  // and 1 the player himself, whose link is kept.
  partner.vecTalkList.push_back({"Wolfie", 0, 1000, link});
  partner.vecTalkList.push_back({"Host", 1, 1001, link});
  SecretMgr::getInstance()->getTalkData()->m_mapSecretTalkData[9001] = partner;
  GuildMgr::getInstance()->AddTalkData({"Wolfie", 0, 1000, link});
  GuildMgr::getInstance()->AddTalkData({"Host", 1, 1001, link});
  EmailData mail;
  mail.dwID = 31;
  mail.strTitle = link;
  mail.strInfo = link;
  EmailMgr::getInstance()->m_MyEmailData = {mail};
  struct Case {
    const char* lua;
    std::string text;
  };
  // The talk and guild getters hand out GBK, so their expected texts are converted; the mail
  // getters return the stored text as it is.
  const Case cases[] = {
      {"select(3, Secret_GetTalkData(9001, 0))", UTF8ToGBK(plain)},
      {"select(3, Secret_GetTalkData(9001, 1))", UTF8ToGBK(link)},
      {"select(3, Guild_GetTalkDataByIdx(0))", UTF8ToGBK(plain)},
      {"select(3, Guild_GetTalkDataByIdx(1))", UTF8ToGBK(link)},
      {"DT_GetOneEmailInfo(31).title", plain},
      {"DT_GetOneEmailInfo(31).info", plain},
      {"DT_GetEmailInfo()[1].info", plain},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.lua), c.text) << c.lua;
  EmailMgr::getInstance()->m_MyEmailData.clear();
}

TEST_F(FriendWindowNetTest, EveryRowOfTheFriendTable) {
  SocialMgr* social = SocialMgr::getInstance();
  tagFriendInfo_ wolf;
  wolf.uFriendID = 9001;
  wolf.dwFriVal = 12;
  wolf.byGroup = 1;
  wolf.bOnline = 1;
  wolf.nLevel = 40;
  wolf.eClassType = 2;
  wolf.bySex = 0;
  putName(wolf.friendName, u"狼王");
  // Only the id is set, so the rows also meet a friend without a name.
  tagFriendInfo_ unnamed;
  unnamed.uFriendID = 9002;
  social->m_friend_vector = {wolf, unnamed};
  tagBlackInfo_ evil;
  evil.uBlackID = 9003;
  evil.nLevel = 9;
  evil.eClassType = 1;
  evil.bySex = 1;
  putName(evil.blackName, u"Evil");
  social->m_black_vector = {evil};
  std::tm january{};
  january.tm_year = 2026 - 1900;
  january.tm_mon = 0;
  january.tm_mday = 2;
  january.tm_hour = 10;
  // A negative value lets mktime work out daylight saving itself. The fields are read as local
  // time, so the hour comes back the same in whatever zone the test runs.
  january.tm_isdst = -1;
  tagFoeInfo_ bandit;
  bandit.uFoeID = 9004;
  bandit.nLevel = 50;
  bandit.eClassType = 3;
  bandit.bySex = 1;
  bandit.bOnline = true;
  bandit.i64_time = static_cast<int64_t>(std::mktime(&january));
  putName(bandit.FoeName, u"Bandit");
  tagFoeInfo_ far = bandit;
  far.uFoeID = 9005;
  // Too far ahead for a calendar year to fit in a tm, so this foe tests a time that cannot be
  // converted. The "late" talk line below does the same for the talk getter.
  far.i64_time = INT64_MAX;
  social->m_Foe_Deque = {bandit, far};
  SecretMgr* talk = SecretMgr::getInstance()->getTalkData();
  SecretTalkDataList partner;
  partner.iTalkRoleID = 9001;
  partner.strName = "狼王";
  partner.iLevel = 40;
  partner.iJob = 2;
  partner.iNewTip = 1;
  partner.vecTalkList.push_back({"狼王", 0, 1000, "hi"});
  partner.vecTalkList.push_back({"Host", 1, INT64_MAX, "late"});
  talk->m_mapSecretTalkData[9001] = partner;
  // The partner is entered twice, in the map that holds the talk and in the deque of ids.
  talk->m_deqPlayerID = {9001};
  // Set before the rows run, so that they can compare against the name in GBK while the script
  // file need not hold such bytes.
  setGbk({{"wolf", "狼王"}});
  runRows("Script/RegisterLuaSocialData.lua");
}

}  // namespace
