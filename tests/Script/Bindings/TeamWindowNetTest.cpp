// The team and buff globals in real Lua over a real connection: an
// invitation of the scenario player answered from the script, and the
// getters' table of rows over the members, requests, buffs and the teams
// on the map.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "GameLogic/TeamMgr.h"
#include "SocialWindows.h"

namespace {

using namespace socialwin;

// Builds the server's invitation as bytes: the leader's id, then the local player's id kMe, then
// the name in a field of 16 UTF-16 units.
Bytes invitation(uint32_t leader, const std::u16string& name) {
  return Expected("NET_SIS_invite_join_team").u32(leader).u32(kMe).utf16(name, 16).done();
}

class TeamWindowNetTest : public SocialWindowsTest {};

// Both invitations wait in one queue in the order they arrived. Either answering function replies
// to the front one and drops it; they differ in the message they send, and the script's number
// goes out as given.
TEST_F(TeamWindowNetTest, AnInvitationIsReadAndAnsweredFromTheScript) {
  ASSERT_TRUE(deliver({invitation(9001, u"Wolfie"), invitation(9002, u"Mei")}));
  EXPECT_EQ(eval("table.concat({UI_GetTeamAskData()}, ' ')"), "9001 Wolfie 0");
  run("UI_JoinTeamAskResult(1)");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_invite_reply").u32(9001).u32(1).done()}));
  EXPECT_EQ(eval("table.concat({UI_GetTeamAskData()}, ' ')"), "9002 Mei 0") << "the first dropped";
  run("UI_ApplyJoinAskResult(2)");
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{Expected("NET_SIC_apply_join_team_reply").u32(9002).u32(2).done()}));
  // With the queue empty the getter still returns three values: 0, an empty name and 0, hence the
  // two spaces.
  EXPECT_EQ(eval("table.concat({UI_GetTeamAskData()}, ' ')"), "0  0");
  run("UI_JoinTeamAskResult(1) UI_ApplyJoinAskResult(1)");
  EXPECT_TRUE(requests().empty()) << "no request pending, nothing sent";
}

TEST_F(TeamWindowNetTest, EveryRowOfTheTeamTable) {
  TeamMgr* team = TeamMgr::getInstance();
  // Wolfie leads while offline and has nearly every field set; Mei keeps most of the struct's
  // defaults.
  tagTeammateData wolfie;
  wolfie.uRoleID = 9001;
  wolfie.eClassEx = 2;
  wolfie.nLevel = 40;
  wolfie.b_online = false;
  wolfie.nHP = 80;
  wolfie.nMaxHp = 120;
  wolfie.nMP = 5;
  wolfie.nMaxMp = 50;
  wolfie.strName = "狼王";
  wolfie.bySex = 0;
  wolfie.iMapID = 3;
  wolfie.ptPlayerPos = engine::Vec2(10.7f, 20.2f);
  tagTeammateData mei;
  mei.uRoleID = 9002;
  mei.b_online = true;
  mei.strName = "Mei";
  team->m_TeammatesInfo = {wolfie, mei};
  team->m_TeamLeaderID = 9001;
  team->AddBuffData(9001, 3001, 30, 60);
  team->AddBuffData(9001, 3002, 5, 10);
  // The braces zero the whole struct, and the name relies on it: memcpy below copies only Ada's 6
  // bytes, with no closing zero.
  tagMapTeamInfo near{};
  near.LeaderID = 9010;
  near.nLevel = 33;
  near.eClassEx = 3;
  near.nTeamMemberNum = 4;
  const std::u16string leader = u"Ada";
  std::memcpy(near.TeamLeaderName, leader.data(), leader.size() * 2);
  team->m_vecNearTeamInfo = {near};
  setGbk({{"wolf", "狼王"}});
  run("Now = " + std::to_string(std::time(nullptr)));
  runRows("Script/RegistLuaTeamData.lua");
}

}  // namespace
