// Forging and the NPC exchange options over a real connection to the test
// server: the menus and recipes of a data-builder "ForgingFormula", the
// option lists each role type gets, what choosing an option does at each
// kind of NPC (the question, the forging request at once, the title line,
// the daily NPC's level and counter, the talk), and the forging answer's
// notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DB/DB_CMD.h"
#include "GameLogic/ExchangeMgr.h"
#include "GameLogic/PackageManager.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;

// The local player's ID. Tests add small offsets to kNpc to give each dialogue its own NPC, so a
// request shows which dialogue it came from.
constexpr uint32_t kLocal = 0x1234;
constexpr uint32_t kNpc = 0x0A0B0C0D;

// Every option text is "text ID"; the question's text ends in a space.
std::string textRows() {
  // Since each text names its own ID, an expectation such as "text 161" shows exactly which entry
  // the code looked up.
  std::string rows = "(2011, 'Forge: ')";
  for (int id :
       {161, 2020, 2021, 2025, 2179, 2183, 10081, 10082, 12002, 12003, 12006, 12007, 12011, 12012})
    rows += ",(" + std::to_string(id) + ", 'text " + std::to_string(id) + "')";
  return "CREATE TABLE String(ID INTEGER, str TEXT); INSERT INTO String VALUES " + rows + ";";
}

// Menus 3 (formulas 41 and 42) and 5 (43); formula 44 has no row.
const char* const kFormulas = R"sql(
CREATE TABLE ForgingFormula(TypeID INTEGER, TypeName TEXT, peifangid INTEGER, ItemId INTEGER,
  ItemNumber INTEGER, cailiao1Id INTEGER, cailiao2Id INTEGER, cailiao3Id INTEGER,
  cailiao4Id INTEGER, cailiao5Id INTEGER, cailiao1Number INTEGER, cailiao2Number INTEGER,
  cailiao3Number INTEGER, cailiao4Number INTEGER, cailiao5Number INTEGER, GoldCost INTEGER,
  Success INTEGER);
INSERT INTO ForgingFormula VALUES
  (3, '武器', 41, 2001001, 1, 1001004, 1001005, 0, 0, 3001001, 2, 1, 0, 0, 4, 50, 100),
  (3, 'Later name', 42, 2001002, 1, 1001004, 0, 0, 0, 0, 3, 0, 0, 0, 0, 80, 90),
  (5, 'Rings', 43, 2009001, 2, 1001003, 0, 0, 0, 0, 2, 0, 0, 0, 0, 30, 100);
)sql";

// The expected forging request: NPC, formula and the bind flag, each as a 32-bit word.
Bytes produce(uint32_t npc, uint32_t formula, bool bind) {
  return Expected("NET_SIC_produce").u32(npc).u32(formula).u32(bind ? 1 : 0).done();
}
Bytes npcTalk(uint32_t npc) { return Expected("NET_SIC_npc_talk").u32(npc).done(); }

class ForgingNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, textRows()));
    ASSERT_TRUE(testdb::buildFromSql(m_root.file("DB/ForgingFormula.db"), build_settings::kDataKey,
                                     kFormulas));
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    faces.localId = kLocal;
    faces.level = 50;
    faces.registerAll();
    items()->_pocket.clear();
    // Forty free places keep the bag from counting as full, which would stop any choice. A test
    // that wants a full bag sets this back to 0.
    items()->_conSize[EICT_Bag] = 40;
    ASSERT_TRUE(link.start());
    conn = link.connect();
    ASSERT_NE(conn, nullptr);
  }
  void TearDown() override {
    // The manager, the package and the search paths are all singletons, so whatever the test left
    // in them is reset by hand. 0xFFFFFFFF is the index that means no choice was made.
    forge()->Destroy();
    forge()->_npcID = forge()->_npcSID = 0;
    forge()->_indexID = 0xFFFFFFFF;
    items()->_pocket.clear();
    items()->_conSize[EICT_Bag] = 0;
    link.server().stop();
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  static ExchangeMgr* forge() { return ExchangeMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }
  // The world opens for a role of that type.
  void enter(int roleType) {
    // Drops the lists, menus and recipes of the previous entry first. The role type has to be set
    // before Init, which reads it to decide which options to build.
    forge()->Destroy();
    faces.roleType = roleType;
    forge()->Init();
  }
  // Gives an empty list for an NPC that has no entry, so this helper cannot tell a missing NPC
  // from one without options; tests that care look in _exMap directly.
  std::vector<uint32_t> optionIds(uint32_t npcType) const {
    std::vector<uint32_t> ids;
    const auto at = forge()->_exMap.find(npcType);
    if (at != forge()->_exMap.end())
      for (const sExchange& e : at->second) ids.push_back(e.id);
    return ids;
  }

  // Returns only the requests made since the previous call, so each expectation covers one step
  // and an empty result means that step sent nothing.
  std::vector<Bytes> sent() { return m_requests.since(*conn); }
  // Reading also empties the recorded notices, so one case's texts do not show up in the next.
  std::vector<std::string> noticeTexts() {
    std::vector<std::string> out;
    for (const auto& [t, seconds] : faces.notices) out.push_back(t);
    faces.notices.clear();
    return out;
  }

  // Members are destroyed in reverse order, so the key scope and the table folder, declared first,
  // outlast the connection and everything else that uses them.
  testdb::DataKeyScope m_key;
  TempFolder m_root;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  std::shared_ptr<testserver::Connection> conn;
  testnet::FencedRequests m_requests;
};

TEST_F(ForgingNetTest, MenusFollowTheTableAndEachRecipeIsReadOnce) {
  enter(0);
  // Three table rows give two menus, because rows with the same TypeID are gathered into one. Menu
  // 3 takes its name from formula 41's row, and the "Later name" of formula 42 is ignored.
  const auto& menus = forge()->GetAllComposeMenuData();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus.at(3).MenuType, 3);
  EXPECT_EQ(menus.at(3).MenuTypeName, "武器") << "the first row's name";
  EXPECT_EQ(menus.at(3).vecFormula, (std::vector<int>{41, 42}));
  EXPECT_EQ(menus.at(5).vecFormula, std::vector<int>{43});

  const sComposeData* recipe = forge()->getComposeData(41);
  ASSERT_NE(recipe, nullptr);
  EXPECT_EQ(recipe->iComposeMenuID, 41);
  EXPECT_EQ(recipe->iComposeItemID, 2001001);
  EXPECT_EQ(recipe->iComposeCount, 1);
  EXPECT_EQ(recipe->iNeedItemID[0], 1001004);
  EXPECT_EQ(recipe->iNeedItemID[1], 1001005);
  EXPECT_EQ(recipe->iNeedItemID[4], 3001001);
  EXPECT_EQ(recipe->iNeedCount[0], 2);
  EXPECT_EQ(recipe->iNeedCount[4], 4);
  EXPECT_EQ(recipe->iCost, 50);
  EXPECT_EQ(recipe->iSuccess, 100);
  // A formula without a row still gives a usable record, not null: it carries the requested ID and
  // zeros elsewhere, so callers have to look at the item ID to see that nothing was found.
  const sComposeData* missing = forge()->getComposeData(44);
  EXPECT_EQ(missing->iComposeMenuID, 44);
  EXPECT_EQ(missing->iComposeItemID, 0);
  EXPECT_EQ(missing->iCost, 0);

  // The table changes under the kept recipe: it is not read again until
  // the world opens anew.
  DB_CMD change("ForgingFormula", "UPDATE ForgingFormula SET ItemId = 7 WHERE peifangid = 41",
                true);
  change.retrieve_row();
  // The same pointer comes back, which proves the recipe was kept and not merely read again with
  // equal values.
  EXPECT_EQ(forge()->getComposeData(41), recipe);
  EXPECT_EQ(recipe->iComposeItemID, 2001001);
  // Entering again discards the kept recipes, so the changed row is fetched by a new call and not
  // through the old pointer.
  enter(0);
  EXPECT_EQ(forge()->getComposeData(41)->iComposeItemID, 7);
}

TEST_F(ForgingNetTest, TheOptionListsFollowTheRoleTypeAtEntry) {
  const std::vector<uint32_t> classNpcs = {1002001, 1003001, 1009007};
  // Indexed by role type: type 2 gets 1002013 and type 3 gets 1002016. The class options in the
  // next table go by pairs instead, so types 2 and 3 share 10003 and 10004.
  const uint32_t dailyNpcs[] = {1002012, 1002015, 1002013, 1002016, 1002014, 1002017};
  const std::vector<uint32_t> byClass[] = {{10001, 10002}, {10001, 10002}, {10003, 10004},
                                           {10003, 10004}, {10005, 10006}, {10005, 10006}};
  // Type 6 lies just past the last role type. It gets neither class options nor a daily NPC, while
  // the lists common to all types are still built.
  for (int type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    enter(type);
    const std::vector<uint32_t> want = type < 6 ? byClass[type] : std::vector<uint32_t>{};
    for (uint32_t npc : classNpcs) EXPECT_EQ(optionIds(npc), want) << npc;
    for (int other = 0; other < 6; ++other)
      EXPECT_EQ(forge()->_exMap.contains(dailyNpcs[other]), other == type) << dailyNpcs[other];
    EXPECT_EQ(optionIds(1003017), (std::vector<uint32_t>{10011, 10012, 10013, 10014, 10015}));
    // The entry with ID 0 is a title line. It takes up index 0, so the first real option of this
    // NPC is at index 1.
    EXPECT_EQ(optionIds(1003024), (std::vector<uint32_t>{0, 10007, 10008, 10009, 10010}));
    EXPECT_EQ(optionIds(1002018), (std::vector<uint32_t>{10019, 10020, 10021}));
    EXPECT_EQ(optionIds(1101002), (std::vector<uint32_t>{10016, 10018}));
  }
  enter(2);
  const sExchange& staff = forge()->_exMap.at(1002001)[0];
  EXPECT_EQ(staff.name, "text 12002");
  EXPECT_EQ(staff.info, "text 2020");
  EXPECT_EQ(forge()->_exMap.at(1002013)[0].name, "text 10081") << "a male mage's daily NPC";
  EXPECT_EQ(forge()->_exMap.at(1003024)[0].name, "text 12006");
  EXPECT_EQ(forge()->_exMap.at(1003024)[0].info, "") << "the title line";
  enter(3);
  EXPECT_EQ(forge()->_exMap.at(1002016)[0].name, "text 10081") << "a female mage's";
  EXPECT_EQ(forge()->_exMap.at(1101001)[0].name, "text 10082");
  forge()->Destroy();
  EXPECT_TRUE(forge()->_exMap.empty());
  EXPECT_TRUE(forge()->GetAllComposeMenuData().empty());
}

TEST_F(ForgingNetTest, ChoosingAnOptionDoesWhatItsNpcDoes) {
  enter(2);
  // Opens the dialogue: the first argument is the NPC's type, which finds the option list, and the
  // second is the ID that goes into requests. For role type 2, index 1 is option 10004.
  forge()->doTransScript(1002001, kNpc);
  forge()->onSelect(1);
  EXPECT_EQ(faces.calls, std::vector<std::string>{"askTwoButton 提示|Forge: text 12003|确定|取消"});
  EXPECT_TRUE(sent().empty()) << "asked first";
  ASSERT_TRUE(faces.lastOk);
  // Pressing the confirm button is what sends the request; until then the choice is only
  // remembered.
  faces.lastOk();
  EXPECT_EQ(sent(), std::vector<Bytes>{produce(kNpc, 10004, false)});

  faces.clear();
  // This NPC forges without a question. Index 1 sends 10012 at once; index 5 is one past its five
  // options and sends nothing, though it is still recorded as the last choice.
  forge()->doTransScript(1003017, kNpc + 1);
  forge()->onSelect(1);
  forge()->onSelect(5);
  forge()->doTransScript(1003024, kNpc + 2);
  forge()->onSelect(0);
  EXPECT_EQ(forge()->_indexID, 5u) << "the title line is not chosen; the last choice stays";
  forge()->onSelect(1);
  forge()->doTransScript(1101001, kNpc + 3);
  forge()->onSelect(0);
  // Forging from the menu belongs to no dialogue: the request carries NPC 0 even though a dialogue
  // is open, and it is the one request here with the bind flag set.
  forge()->SendComposeItem(43, true);
  EXPECT_EQ(sent(), (std::vector<Bytes>{produce(kNpc + 1, 10012, false),
                                        produce(kNpc + 2, 10007, false), produce(0, 43, true)}))
      << "at once, beyond the list nothing, the title line and the listening NPC nothing";
  EXPECT_TRUE(faces.calls.empty());

  forge()->doTransScript(4101, kNpc + 4);
  EXPECT_EQ(forge()->_npcID, 0u) << "an NPC without options closes the dialogue";
  forge()->onSelect(1);
  // Neither call may send anything after the dialogue has closed, even though an earlier choice
  // existed.
  forge()->confirmTrans();
  EXPECT_TRUE(sent().empty()) << "no dialogue: no choice, no confirmation";
}

TEST_F(ForgingNetTest, NothingIsChosenWhileBusyOrWithAFullBag) {
  enter(0);
  forge()->doTransScript(1003017, kNpc);
  // The same three states that stop the equipment recommendation. Each is removed again, so every
  // pass tests one state alone.
  for (int state : {10010, 10011, 10012}) {
    faces.attributes[state] = 1;
    forge()->onSelect(0);
    faces.attributes.erase(state);
  }
  const std::optional<uint32_t> id = faces.localId;
  faces.localId.reset();
  forge()->onSelect(0);
  faces.localId = id;
  EXPECT_TRUE(sent().empty());
  // The refusal comes before the choice is recorded, so the index still has its no-choice value.
  EXPECT_EQ(forge()->_indexID, 0xFFFFFFFFu);
  // With no places at all the bag counts as full. Unlike the busy states, which refuse silently,
  // this tells the player why.
  items()->_conSize[EICT_Bag] = 0;
  forge()->onSelect(0);
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"text 161"});
  EXPECT_TRUE(sent().empty());
}

TEST_F(ForgingNetTest, TheDailyNpcWantsLevel45AndItsCounterClear) {
  enter(4);
  forge()->doTransScript(1002014, kNpc);
  struct Case {
    int level;
    int counter;
    // Level 44 is refused by the level check, and level 45 with the counter at 1 by the counter.
    // Only 45 with a clear counter sends something, and it is a talk request, not a forging one.
    const char* shown;
  } cases[] = {{44, 0, "text 2183"}, {45, 1, "text 2179"}, {45, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    faces.level = c.level;
    faces.dayClear[13] = c.counter;
    forge()->onSelect(0);
    EXPECT_EQ(noticeTexts(),
              c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_EQ(sent(), c.shown ? std::vector<Bytes>{} : std::vector<Bytes>{npcTalk(kNpc)});
  }
}

TEST_F(ForgingNetTest, TheForgingAnswerShowsItsRefusal) {
  enter(0);
  const struct {
    uint32_t code;
    const char* shown;
  } cases[] = {{0, nullptr}, {28, "text 161"}, {5, "5"}, {0xFFFFFFFF, "-1"}};
  // Code 0 is success and stays silent. Code 28 has a text of its own, the one also shown for a
  // full bag. Other codes appear as a signed number, so 0xFFFFFFFF reads "-1".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(link.deliver({Expected("NET_SIS_produce").u32(c.code).done()}));
    EXPECT_EQ(noticeTexts(),
              c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
  }
  // Entering once more must replace the handler, not add a second; a doubled binding would show
  // two notices for one answer.
  enter(0);
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_produce").u32(5).done()}));
  EXPECT_EQ(noticeTexts().size(), 1u) << "a second Init binds nothing more";
  android::LogCapture log;
  // The answer carries no code at all. It has to be logged and dropped, not read past its end, so
  // no notice appears.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_produce").done()}));
  EXPECT_TRUE(faces.notices.empty());
  EXPECT_TRUE(log.contains("NET_SIS_produce"));
  // Destroy also releases the message handler, so a late answer after leaving the world shows
  // nothing.
  forge()->Destroy();
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_produce").u32(5).done()}));
  EXPECT_TRUE(faces.notices.empty()) << "unbound";
}

}  // namespace
