// The guild globals in real Lua over a real connection: the guild list's
// road from the script's request to its rows and the application that
// answers a tap; the bytes at the test server of every request a script
// makes, the four built here among them; the getters' table of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "Framework/World.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "SocialWindows.h"
#include "ZrExtend/UIScrollFrame.h"

namespace {

using namespace socialwin;

Expected& u64(Expected& e, uint64_t v) {
  return e.u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
}

struct ListedGuild {
  uint32_t id;
  uint8_t level;
  int32_t members;
  std::u16string name, leader;
};

// "NET_SIS_get_all_guild_info": the count, then 150-byte records.
Bytes guildList(const std::vector<ListedGuild>& guilds) {
  Expected e("NET_SIS_get_all_guild_info");
  e.u32(static_cast<uint32_t>(guilds.size()));
  for (const ListedGuild& g : guilds)
    e.u32(g.id)
        .u8(g.level)
        .u32(static_cast<uint32_t>(g.members))
        .u32(10)
        .u16(0)
        .u16(1)
        .u32(0)
        .utf16(g.name, 32)
        .utf16(g.leader, 32)
        .u8(0);
  return e.done();
}

class GuildWindowNetTest : public SocialWindowsTest {};

// The guild window's list: a row per guild (its key the guild's id), whose
// click the list calls when a row is tapped.
// The windows in the running scene, where touches reach them.
class GuildListWindow : public GuildWindowNetTest {
 protected:
  void SetUp() override {
    GuildWindowNetTest::SetUp();
    World::SetScene(scene());
    setWorldWindows(World::getInstance());
    RegistLuaUI();
  }
  void TearDown() override {
    World::SetScene(nullptr);
    GuildWindowNetTest::TearDown();
  }
};

TEST_F(GuildListWindow, TheGuildListRoadFromTheRequestToAnApplication) {
  run(R"lua(
    GuildWin = {}
    UI_WndCreate('GuildWin', 10, 0) UI_WndShow('GuildWin', 0)
    -- On the window itself: the fixture has no pictures for a frame.
    GuildWin.list = UI_ListCreate('GuildWin', 'guilds', UI_GetLuaWnd('GuildWin'), 260, 160, 40, 1,
                                  1, 0)
    UI_ListSetSingleClickEvent(GuildWin.list, 'GuildWin.OnRow')
    function GuildWin.OnEvent(event, ...)
      Hear('guild')(event, ...)
      if event ~= 'RecvGuildList' then return end
      local rows = {}
      UI_ListClearAllItem(GuildWin.list)
      for i = 0, Guild_GetListNum() - 1 do
        local g = Guild_GetInfoByIdx(i)
        rows[#rows + 1] = g.name .. ' ' .. g.cur_num .. '/' .. g.max_num
        local item = UI_ListAddNewItem(GuildWin.list, g.id)
        UI_ListAddItemText(item, 16, 0, 0, rows[#rows], '(255,255,255)', 0, 10, 10)
      end
      UI_ListUpdateItem(GuildWin.list)
      Heard[#Heard + 1] = 'guilds: ' .. table.concat(rows, ', ')
    end
    -- The list's click function: the row, its index and its key.
    function GuildWin.OnRow(item, index, key)
      Heard[#Heard + 1] = 'row ' .. index .. ' key ' .. key
      Guild_ReqJoin(key)
    end
    Guild_BindNetCB('GuildWin.OnEvent')
    Guild_ReqGuildList()
  )lua");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_get_all_guild_info").u32(0).done()}));
  ASSERT_TRUE(
      deliver({guildList({{40, 1, 12, u"Red Lions", u"Leo"}, {41, 1, 3, u"Grey Owls", u"Ada"}})}));
  const Names got = heard();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "guild RecvGuildList");
  const int cap = GuildMgr::getInstance()->getMaxMember(1);
  EXPECT_EQ(got[1],
            "guilds: Red Lions 12/" + std::to_string(cap) + ", Grey Owls 3/" + std::to_string(cap));
  auto* list = dynamic_cast<CCScrollFrame*>(CppLua::getInstance()->GetNode("GuildWin", "guilds"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 2);
  tick(0.016f);
  input()->tap(1, list->GetItem(40)->convertToWorldSpace(engine::Vec2(20, 20)));
  EXPECT_EQ(heard(), (Names{"row 0 key 40"}));
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_join_guild_recruit").u32(kMe).u32(40).done()}));
  ASSERT_TRUE(deliver({Expected("NET_SIS_join_guild_recruit").u32(40).u32(0).done()}));
  EXPECT_EQ(heard(), (Names{"guild RecvJoin"}));
  EXPECT_EQ(eval("Guild_GetInfoById(40).bState"), "1");
  EXPECT_EQ(eval("Guild_GetInfoById(41).bState"), "0");
}

TEST_F(GuildWindowNetTest, EventsReachTheBoundFunctionInTheirFormats) {
  run("GuildWin = {OnEvent = Hear('guild')} Guild_BindNetCB('GuildWin.OnEvent')");
  ASSERT_TRUE(deliver({Expected("NET_SIS_get_guild_symbol").u32(41).utf16(u"Owls!", 6).done(),
                       Expected("NET_SIS_Modify_RefuseApply").u8(1).done(),
                       Expected("NET_SIS_common_phone_error_string").text("no room", 8).done()}));
  EXPECT_EQ(heard(), (Names{"guild RecvSymbol 41", "guild RecvRefuseApply 1",
                            "guild RecvErrorMsg no room"}));
}

// Each request from its Lua call, read at the server.
TEST_F(GuildWindowNetTest, EveryRequestReachesTheServerAsItsBytes) {
  GuildMgr::getInstance()->m_mapInvateGuild[830] = {9001, "Owls"};
  GuildMgr::getInstance()->m_mapInvateGuild[831] = {9002, "Bats"};
  const uint64_t big = uint64_t{1} << 40;
  Expected pact("NET_SIC_Request_War");
  u64(u64(pact.u32(830).u32(2), big), big + 1);
  Expected allia("NET_SIC_Request_Allia");
  u64(u64(allia.u32(831).u32(1), 5), 3600);
  Expected withGap("NET_SIC_guild_position_name_change");
  withGap.utf16(u"Chief", 12).zeros(9 * 24);
  Expected tooLong("NET_SIC_guild_position_name_change");
  tooLong.zeros(24).utf16(u"Scout", 12).zeros(8 * 24);
  Expected full("NET_SIC_guild_position_name_change");
  full.utf16(u"ABCDEFGHIJKL", 12).utf16(u"狼", 12).zeros(8 * 24);
  Expected pair("NET_SIC_guild_position_name_change");  // a pair never split; no UTF-8, no name
  pair.utf16(u"ABCDEFGHIJK", 12).zeros(9 * 24);
  struct Case {
    const char* lua;
    std::vector<Bytes> sent;
  };
  const Case cases[] = {
      {"Guild_ReqGuildList(true)", {Expected("NET_SIC_get_all_guild_info").u32(1).done()}},
      {"Guild_ReqGuildList(1)", {Expected("NET_SIC_get_all_guild_info").u32(0).done()}},
      {"Guild_ReqMemberList()", {Expected("NET_SIC_guild_get_all_member").done()}},
      {"Guild_ReqCreate('Wolves', 77)",
       {Expected("NET_SIC_guild_create").u32(77).u32(0).utf16(u"Wolves", 7).done()}},
      {"Guild_ReqCreate('Wolves')", {}},  // no founding item in the bag
      {"Guild_ReqCancelJoin()", {Expected("NET_SIC_leave_guild_recruit").u32(kMe).done()}},
      {"Guild_ReqSymbol(41)", {Expected("NET_SIC_get_guild_symbol").u32(41).done()}},
      {"Guild_ReqJoinList()", {Expected("NET_SIC_query_guild_recruit").done()}},
      {"Guild_ReqRefuseJoin(9003)", {Expected("NET_SIC_noagree_join").u32(9003).done()}},
      {"Guild_ReqReplyInvate(830, 0)",
       {Expected("NET_SIC_guild_join_request_result").u32(0).u32(9001).u32(830).done()}},
      {"Guild_ReqReplyInvate(831, nil)",
       {Expected("NET_SIC_guild_join_request_result").u32(1).u32(9002).u32(831).done()}},
      {"Guild_ReqFire(9003)", {Expected("NET_SIC_guild_kick").u32(9003).done()}},
      {"Guild_ReqLeave()", {Expected("NET_SIC_guild_leave").done()}},
      {"Guild_ReqNotice()", {Expected("NET_SIC_get_guild_tenet").done()}},
      {"Guild_ReqModifyLevel(15)", {Expected("NET_SIC_Modify_ApplyLevel").u32(15).done()}},
      {"Guild_ReqModifyPos(9003, 3)", {Expected("NET_SIC_guild_appoint").u32(9003).u32(3).done()}},
      {"Guild_ReqDestroy()", {Expected("NET_SIC_guild_dismiss").u32(0).done()}},
      {"Guild_ReqModifyApply()", {Expected("NET_SIC_Modify_RefuseApply").u8(1).done()}},
      {"Guild_ReqChangeLeader(9003)", {Expected("NET_SIC_guild_trunover").u32(9003).u32(0).done()}},
      {"Guild_ReqInvateWithID(9003)", {Expected("NET_SIC_guild_join_request").u32(9003).done()}},
      {"Guild_ReqWar(830, 2, 2^40, 2^40 + 1)", {pact.done()}},
      {"Guild_ReqAllia(831, 1, 5, 3600)", {allia.done()}},
      {"Guild_ReqAgreeAllia(831, 1.9)", {Expected("NET_SIC_Agree_Allia").u32(831).u32(1).done()}},
      {"Guild_ReqChangeName('Chief', nil, 'Scout')", {withGap.done()}},
      {"Guild_ReqChangeName(string.rep('x', 25), 'Scout')", {tooLong.done()}},
      {"Guild_ReqChangeName('ABCDEFGHIJKL', '狼')", {full.done()}},
      {"Guild_ReqChangeName('ABCDEFGHIJK\\240\\159\\152\\128', '\\255')", {pair.done()}},
  };
  for (const Case& c : cases) {
    run(c.lua);
    EXPECT_EQ(requests(), c.sent) << c.lua;
  }
}

TEST_F(GuildWindowNetTest, EveryRowOfTheGuildTable) {
  GuildMgr* g = GuildMgr::getInstance();
  ASSERT_TRUE(deliver({guildList({{40, 1, 12, u"Red Lions", u"Leo"},
                                  {41, 1, 3, u"Grey Owls", u"Ada"},
                                  {42, 1, 5, u"狼群", u"Lin"}})}));
  g->_vecOverGuildList.insert(g->_vecOverGuildList.begin() + 1, 99);  // an id without a record
  sGuildDesc& d = g->_localGuildDesc;
  d.id = 500;
  d.leader_id = 9001;
  d.guild_name = "Wolves";
  d.leader_name = "Wolfie";
  d.cur_level = 2;
  d.money = 12000;
  d.bRefulseApply = true;
  d.szPosName[1] = "Chief";
  g->_mapGuildMember[9001] = {9001, "Wolfie", 1, 1, 40, 1, 100, 0, true};
  g->_mapGuildMember[kMe] = {kMe, "Host", 2, 2, 30, 2, 50, 1, false};
  g->_vecMemberList = {9001, kMe};
  g->_wantJoinList = {{"Mei", 9005, 12, 2, 0}};
  g->m_mapInvateGuild[831] = {9002, "Bats"};
  g->m_mapInvateGuild[830] = {9001, "Owls"};
  g->AddTalkData({"Wolfie", 0, 86400 * 365, "hello"});
  g->AddTalkData({"Host", 1, INT64_MAX, "late"});
  g->AddAlliaListInfo({41, 3600, "Grey Owls"});
  RoleManager::getInstance()->clearAlliaWarData();
  RoleManager::getInstance()->AddAlliaGuild(500, 41, 1000, 7200);
  setGbk({{"wolfPack", "狼群"}});
  runRows("Script/RegisterLuaGuild.lua");
  RoleManager::getInstance()->clearAlliaWarData();
}

}  // namespace
