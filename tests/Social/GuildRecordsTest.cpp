// The guild's records on "Guild" and "String" tables the data builder
// made: the level table and its creation rule, the caps, the position
// names, the member sort with its colliding keys, the applicant red
// point, and the table read once across two worlds (SQLite's trace hook).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"
#include "Social/GuildMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

int countQueries(unsigned, void* counter, void*, void*) {
  ++*static_cast<int*>(counter);
  return 0;
}

// Two trees: one with the level table, one whose table has no row.
TempFolder& tree(bool empty) {
  static TempFolder full("guild-tables");
  static TempFolder none("guild-empty");
  return empty ? none : full;
}

void build(bool empty) {
  TempFolder& folder = tree(empty);
  std::filesystem::create_directories(folder.file("DB"));
  const std::string header =
      "Level:INTEGER,Contribution:INTEGER,FuHuiZhangNumber:INTEGER,ZhanglaoNumber:INTEGER,"
      "JingYingNumber:INTEGER,CountNumber:INTEGER\n";
  testdb::buildTableOnce(
      folder.file("DB/Guild.db"), "Guild",
      empty ? header : header + "1,50035,1,2,3,30\n2,90000,2,3,4,40\n3,120000,2,4,6,50\n");
  testdb::buildTableOnce(folder.file("DB/String.db"), "String",
                         "ID:INTEGER,str:TEXT\n3,Leader\n4,Vice\n5,Officer1\n6,Officer2\n"
                         "7,Officer3\n11,Member\n");
}

GuildMgr* guild() { return GuildMgr::getInstance(); }

class GuildRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    build(false);
    build(true);
    m_paths = files()->getSearchPaths();
    use(false);
    faces.registerAll();
    guild()->m_vecGuildLevelData.clear();
  }
  void TearDown() override {
    if (m_traced) sqlite3_trace_v2(m_traced, 0, nullptr, nullptr);
    guild()->destroy();
    guild()->m_vecGuildLevelData.clear();
    guild()->_localGuildDesc = sGuildDesc();
    guild()->newjoinTip = false;
    testfaces::RecordedFaces::unregisterAll();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  void use(bool empty) { files()->setSearchPaths({tree(empty).path()}); }

  int* countOn(const std::string& table) {
    DB_CMD open(table, "SELECT 1", true);
    stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath(table, true), false);
    EXPECT_TRUE(db && db->m_db);
    if (!db || !db->m_db) return &m_queries;
    m_traced = db->m_db;
    sqlite3_trace_v2(m_traced, SQLITE_TRACE_STMT, countQueries, &m_queries);
    return &m_queries;
  }

  void addMember(uint32_t id, int position, int level, int contribution, bool online) {
    GuildMemberInfo m;
    m.roleId = id;
    m.position = position;
    m.level = level;
    m.contribution = contribution;
    m.onLine = online;
    guild()->_mapGuildMember[id] = m;
  }

  testdb::DataKeyScope key;
  testfaces::RecordedFaces faces;
  std::vector<std::string> m_paths;
  sqlite3* m_traced = nullptr;
  int m_queries = 0;
};

TEST_F(GuildRecordsTest, TheLevelTableGivesTheCreationRuleAndTheCaps) {
  guild()->init();
  EXPECT_EQ(guild()->GetGuildMaxLevel(), 3);
  EXPECT_EQ(guild()->GetGuildCreateMinLevel(), 35) << "50035 mod 10000";
  EXPECT_EQ(guild()->m_iCreateCost, 5) << "50035 div 10000";
  EXPECT_EQ(guild()->getGuildDesc().cur_level, -1);
  const GuildLevelData& first = guild()->m_vecGuildLevelData[0];
  EXPECT_EQ(first.iFuBangZhuCount, 1);
  EXPECT_EQ(first.iZhangLaoCount, 2);
  EXPECT_EQ(first.iJingYingCount, 3);
  struct Case {
    int level;
    int members;
    int money;
  };
  const Case cases[] = {{0, 20, 100}, {-1, 20, 100}, {1, 30, 30}, {3, 50, 50}, {4, 20, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(guild()->getMaxMember(c.level), c.members) << c.level;
    EXPECT_EQ(guild()->getMaxMoney(c.level), c.money) << c.level << ": the \"CountNumber\"";
  }
}

TEST_F(GuildRecordsTest, AnEmptyTableLeavesTheDefaults) {
  use(true);
  guild()->init();
  EXPECT_EQ(guild()->GetGuildMaxLevel(), 0);
  EXPECT_EQ(guild()->GetGuildCreateMinLevel(), 1);
  EXPECT_EQ(guild()->m_iCreateCost, 0);
  for (int level : {-1, 0, 1, 5}) {
    EXPECT_EQ(guild()->getMaxMember(level), 20);
    EXPECT_EQ(guild()->getMaxMoney(level), 100);
  }
}

// The second world finds the table in memory and asks nothing; its
// creation values go back to 1 and 0, which nothing reads.
TEST_F(GuildRecordsTest, TheTableIsReadOnceAcrossTwoWorlds) {
  int* queries = countOn("Guild");
  guild()->init();
  guild()->destroy();
  EXPECT_EQ(*queries, 1);
  guild()->init();
  guild()->initData();
  EXPECT_EQ(*queries, 1);
  EXPECT_EQ(guild()->GetGuildMaxLevel(), 3);
  EXPECT_EQ(guild()->GetGuildCreateMinLevel(), 1);
  EXPECT_EQ(guild()->m_iCreateCost, 0);
}

TEST_F(GuildRecordsTest, PositionNamesTakeTheGuildsOwnOrTheDefaults) {
  guild()->init();
  guild()->_localGuildDesc.szPosName[EGMP_OFFICER_2] = "Keeper";
  guild()->_localGuildDesc.szPosName[EGMP_OFFICER_5] = "Scout";
  const std::vector<std::string> want = {
      "", "Member", "Leader", "Vice", "Officer1", "Keeper", "Officer3", "", "Scout", "", "", ""};
  for (int p = -1; p <= 10; ++p)
    EXPECT_EQ(guild()->getPosStrByIndex(p), want[static_cast<size_t>(p + 1)]) << p;
}

// Orders 0 to 5 over four members; at order 1 the 17th member with no
// contribution and the first with 1 share a key (16 + 0 and 1 + 16), and
// both stay listed, in role-id order.
TEST_F(GuildRecordsTest, TheMemberSortListsEveryMember) {
  addMember(10, EGMP_BangZhong, 30, 0, true);
  addMember(20, EGMP_BangZhu, 20, 0, true);
  addMember(30, EGMP_BangZhong, 40, 0, false);
  addMember(40, EGMP_FuBangZhu, 30, 0, true);
  struct Case {
    int order;
    std::vector<uint32_t> ids;
  };
  // The sums wrap at 32 bits: at order 1 only the low 8 bits of 2000 -
  // level count (168, 178, 188), so there the levels 40, 30, 20 lead.
  const Case cases[] = {
      {0, {10, 20, 30, 40}},  // role ids
      {1, {30, 40, 10, 20}},  // level, then the position
      {2, {20, 40, 30, 10}},  // the position, then the level
      {3, {20, 40, 30, 10}},  // 2000 - level + 16 x position
      {4, {20, 40, 10, 30}},  // online first, then as order 3
      {5, {20, 40, 30, 10}},
  };
  for (const Case& c : cases) {
    guild()->SetMemberSort(c.order);
    EXPECT_EQ(guild()->getMember(), c.ids) << c.order;
    EXPECT_EQ(guild()->_MemberOrderType, c.order);
  }

  guild()->_mapGuildMember.clear();
  addMember(1, EGMP_BangZhong, 30, 1, true);
  for (uint32_t id = 2; id <= 17; ++id) addMember(id, EGMP_BangZhong, 30, id == 17 ? 0 : 5, true);
  guild()->SetMemberSort(1);
  ASSERT_EQ(guild()->getMember().size(), 17u);
  EXPECT_EQ(guild()->getMember()[0], 1u) << "key 17";
  EXPECT_EQ(guild()->getMember()[1], 17u) << "key 17 too, listed after the lower id";
}

TEST_F(GuildRecordsTest, SoldMembersAndApplicantsAreCopies) {
  addMember(30, EGMP_BangZhong, 40, 0, false);
  addMember(10, EGMP_BangZhu, 20, 0, true);
  addMember(20, EGMP_BangZhong, 20, 0, true);
  EXPECT_EQ(guild()->getSoldMember(false), (std::vector<uint32_t>{10, 20, 30}));
  EXPECT_EQ(guild()->getSoldMember(true), (std::vector<uint32_t>{10, 20}));
  ASSERT_NE(guild()->GetMemberData(20), nullptr);
  EXPECT_EQ(guild()->GetMemberData(99), nullptr);

  guild()->_wantJoinList = {{"Lin", 9001, 25, 2, 1}, {"Mei", 9002, 12, 3, 0}};
  const std::vector<GuildMemberInfo> want = guild()->getWantJoinPlayerInfo();
  ASSERT_EQ(want.size(), 2u);
  EXPECT_EQ(want[0].roleId, 9001u);
  EXPECT_EQ(want[0].name, "Lin");
  EXPECT_EQ(want[0].position, EGMP_Null);
  EXPECT_EQ(want[0].roleType, 2);
  EXPECT_EQ(want[0].level, 25);
  EXPECT_TRUE(want[0].onLine);
  EXPECT_FALSE(want[1].onLine);
  EXPECT_EQ(want[1].contribution, 0);
}

TEST_F(GuildRecordsTest, TheRedPointIsToldOncePerChange) {
  guild()->setNewJoinTip(true);
  guild()->setNewJoinTip(true);
  guild()->setNewJoinTip(false);
  guild()->setNewJoinTip(false);
  EXPECT_EQ(faces.told, (std::vector<std::string>{"event UPDATE_RED_POINT_TIP 2 1",
                                                  "event UPDATE_RED_POINT_TIP 2 0"}));
}

// The own guild goes with the role, so that the next role starts afresh.
TEST_F(GuildRecordsTest, DestroyEmptiesTheListsAndTheOwnGuild) {
  guild()->init();
  guild()->_localGuildDesc.guild_name = "Wolves";
  guild()->_boradcast = "Hunt at dawn";
  addMember(10, EGMP_BangZhu, 20, 7, true);
  guild()->_vecMemberList = {10};
  guild()->m_iTotalContribution = 7;
  guild()->m_mapInvateGuild[5] = {9001, "Bears"};
  guild()->destroy();
  EXPECT_TRUE(guild()->getMember().empty());
  EXPECT_EQ(guild()->GetMemberData(10), nullptr);
  EXPECT_TRUE(guild()->getGuildInvateList().empty());
  EXPECT_EQ(guild()->GetGuildContribution(), 0);
  EXPECT_EQ(guild()->getGuildDesc().guild_name, "");
  EXPECT_EQ(guild()->getBoradCast(), "");
  EXPECT_EQ(guild()->GetGuildMaxLevel(), 3) << "the level table stays";
}

}  // namespace
