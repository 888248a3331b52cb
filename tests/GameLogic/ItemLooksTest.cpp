// The catalogue's appearance, suit and upgrade lookups on real encrypted
// table files that the data builder made from CSV: the "HumanOrgan" rows,
// the "EquipSuitData" bonuses in both forms (a JSON text, the numbered
// columns), each lookup read once and its misses kept (statements counted
// with SQLite's trace hook), the enhancement and socket rows by index, the
// material lists and the equipment window's slots.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"
#include "GameLogic/PackageManager.h"
#include "platform/engine/FileUtils.h"
#include "support/ItemCatalogue.h"
#include "support/TableFiles.h"

namespace {

using Bonuses = std::map<int, std::vector<std::pair<int, int>>>;

// The numbered columns, i from 1 to 20: count, attribute, value; the ones
// not given hold the value -1.
std::string suitRow(int id, const std::string& name, const std::string& json,
                    const std::map<int, std::array<int, 3>>& numbered) {
  // Columns without an entry are written as 0, 0, -1, and the value -1 is what makes the reader
  // pass over them.
  std::string row = std::to_string(id) + "," + name + "," + json;
  for (int i = 1; i <= 20; ++i) {
    const auto at = numbered.find(i);
    const std::array<int, 3> v = at == numbered.end() ? std::array<int, 3>{0, 0, -1} : at->second;
    for (int x : v) row += "," + std::to_string(x);
  }
  return row + "\n";
}

// The header has three named columns and twenty numbered triples, which suitRow() must match. JSON
// texts are CSV fields, so their quotes are doubled. The columns of suit 7 hold the attribute 99,
// which would show up in the result if they were read beside its JSON text.
std::string suitTable() {
  std::string csv = "SuitID:INTEGER,SuitName,SuitAttr";
  for (int i = 1; i <= 20; ++i)
    for (const char* column : {"SuitNeedCount_", "SuitAttriName_", "SuitAttriValue_"})
      csv += "," + std::string(column) + std::to_string(i) + ":INTEGER";
  csv += "\n";
  // The JSON text wins over the columns.
  csv +=
      suitRow(7, "Wolf",
              "\"{\"\"count\"\":3,\"\"attr\"\":[{\"\"c\"\":2,\"\"n\"\":8,\"\"v\"\":100},"
              "{\"\"c\"\":2,\"\"n\"\":10,\"\"v\"\":50},{\"\"c\"\":4,\"\"n\"\":33,\"\"v\"\":-1}]}\"",
              {{1, {2, 99, 99}}});
  // An empty text sends the reader to the columns. Triple 3 drops out for its value -1, while
  // triple 20 stays, since 0 is a real value; it also proves that the last triple is read.
  csv += suitRow(
      8, "Numbered", "\"\"",
      {{1, {2, 8, 10}}, {2, {2, 9, 20}}, {3, {3, 10, -1}}, {4, {4, 11, 5}}, {20, {5, 12, 0}}});
  // The text breaks off, so it yields no bonuses. The filled first triple shows that a broken text
  // does not fall back on the columns.
  csv += suitRow(9, "Cut", "\"{\"\"attr\"\":[\"", {{1, {2, 8, 10}}});
  // A missing count or attribute reads as -1. The plain 7 is no object and is passed over, and the
  // values 2.5 and "6" are not whole numbers, so their bonuses are left out.
  csv += suitRow(
      10, "Members",
      "\"{\"\"attr\"\":[{\"\"n\"\":8,\"\"v\"\":3},{\"\"c\"\":2,\"\"v\"\":4},7,"
      "{\"\"c\"\":3,\"\"n\"\":1,\"\"v\"\":2.5},{\"\"c\"\":3,\"\"n\"\":2,\"\"v\"\":\"\"6\"\"}]}\"",
      {});
  // Valid JSON without the list still counts as a text, so the columns stay unread here too.
  csv += suitRow(11, "No attr", "\"{\"\"count\"\":2}\"", {{1, {2, 8, 10}}});
  return csv;
}

// Has the form that sqlite3_trace_v2 asks for; the second argument is the context pointer given at
// registration, here the test's counter.
int countStatements(unsigned, void* counter, void*, void*) {
  ++*static_cast<int*>(counter);
  return 0;
}

// The catalogue is not loaded as a whole here: the lookups read their rows on demand, and the
// other tests put their rows straight into the manager.
class ItemLooksTest : public ::testing::Test {
 protected:
  static TempFolder& data() {
    static TempFolder folder("item-looks");
    return folder;
  }
  void SetUp() override {
    const std::string db = data().file("DB/");
    std::filesystem::create_directories(db);
    // Row 3 leaves its columns empty, which makes them NULL in the table.
    testdb::buildTableOnce(db + "HumanOrgan.db", "HumanOrgan",
                           "id:INTEGER,View,NView,RideView,Sex:INTEGER\n"
                           "1,v1,10050001,r1,1\n2,v2,10060001,r2,0\n3,,,,\n");
    testdb::buildTableOnce(db + "EquipSuitData.db", "EquipSuitData", suitTable());
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    items->m_mapSuitAttriData.clear();  // each test reads its suits afresh
  }
  void TearDown() override {
    // The connections outlive the test while the counter is a member of it, so the hook has to be
    // removed before the fixture is gone.
    for (sqlite3* db : m_traced) sqlite3_trace_v2(db, 0, nullptr, nullptr);
    testitems::clearCatalogue();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }
  int* countOn(const std::string& table) {
    // Runs a harmless statement so that the connection surely exists when it is looked up. The
    // hook is set afterwards, so this statement is not counted.
    DB_CMD open(table, "SELECT 1", true);
    stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath(table, true), false);
    EXPECT_TRUE(db && db->m_db);
    // The failure is already recorded; the spare counter lets the caller go on reading through a
    // valid pointer.
    if (!db || !db->m_db) return &m_unused;
    // The event comes when a statement starts to run, so merely preparing one does not count.
    sqlite3_trace_v2(db->m_db, SQLITE_TRACE_STMT, countStatements, &m_count);
    m_traced.push_back(db->m_db);
    return &m_count;
  }
  // Plain pairs can be compared and printed by the test macros. The order of the bonuses under one
  // count is kept.
  static Bonuses bonuses(const sEquipSuitAttriData& suit) {
    Bonuses out;
    for (const auto& [count, list] : suit.suitArrData)
      for (const SuitArr& b : list) out[count].emplace_back(b.iArrType, b.iValue);
    return out;
  }

  testdb::DataKeyScope m_key;
  PackageManager* items = PackageManager::getInstance();

 private:
  // One counter for all traced tables, so a test that called countOn() for two of them would read
  // the sum.
  int m_count = 0;
  std::vector<sqlite3*> m_traced;
  int m_unused = 0;
};

TEST_F(ItemLooksTest, AppearanceRowsAreReadOnceAndAMissingOneIsAnEmptyRecordKept) {
  int* statements = countOn("HumanOrgan");
  const stuHumanOrgan& one = items->getHumanOrgan(1);
  EXPECT_EQ(one.id, 1);
  EXPECT_EQ(one.view + "|" + one.Nview + "|" + one.RideView, "v1|10050001|r1");
  EXPECT_EQ(one.sex, 1);
  EXPECT_EQ(items->GetHair(2, true), "10060001");
  const stuHumanOrgan& blank = items->getHumanOrgan(3);
  EXPECT_EQ(blank.view + blank.Nview + blank.RideView, "") << "NULL columns read as empty";
  const stuHumanOrgan& missing = items->getHumanOrgan(404);
  EXPECT_EQ(missing.id, 404);
  EXPECT_EQ(missing.view + missing.Nview + missing.RideView, "");
  EXPECT_EQ(missing.sex, 0);
  // One statement for each of the ids 1, 2, 3 and 404; the one for 2 was made by GetHair(). The
  // references taken earlier must stay valid while further records are added.
  EXPECT_EQ(*statements, 4);
  EXPECT_EQ(&items->getHumanOrgan(404), &missing) << "the miss is kept, at the same place";
  EXPECT_EQ(&items->getHumanOrgan(1), &one);
  EXPECT_EQ(items->GetHair(404, false), "");
  EXPECT_EQ(*statements, 4) << "nothing asked twice";
}

// For suit 7 the third bonus in the JSON text has the value -1 and is dropped, so only the count 2
// remains, with its two bonuses in the order of the text.
TEST_F(ItemLooksTest, SuitBonusesComeFromTheJsonTextOrElseTheNumberedColumns) {
  const struct {
    int suit;
    const char* name;
    Bonuses expected;
  } cases[] = {
      {7, "Wolf", {{2, {{8, 100}, {10, 50}}}}},
      {8, "Numbered", {{2, {{8, 10}, {9, 20}}}, {4, {{11, 5}}}, {5, {{12, 0}}}}},
      {9, "Cut", {}},
      {10, "Members", {{-1, {{8, 3}}}, {2, {{-1, 4}}}}},
      {11, "No attr", {}},
  };
  for (const auto& c : cases) {
    const sEquipSuitAttriData* suit = items->GetSuitAttri(c.suit);
    ASSERT_NE(suit, nullptr) << c.name;
    EXPECT_EQ(suit->iSuitID, c.suit);
    EXPECT_EQ(suit->strSuitName, c.name);
    EXPECT_EQ(bonuses(*suit), c.expected) << c.name;
  }
}

TEST_F(ItemLooksTest, AnUnknownSuitIsNullTwiceWithOneQuery) {
  int* statements = countOn("EquipSuitData");
  EXPECT_EQ(items->GetSuitAttri(404), nullptr);
  EXPECT_EQ(items->GetSuitAttri(404), nullptr);
  const sEquipSuitAttriData* wolf = items->GetSuitAttri(7);
  EXPECT_EQ(items->GetSuitAttri(7), wolf);
  // One query for the unknown suit and one for suit 7; the repeated calls are answered from
  // memory.
  EXPECT_EQ(*statements, 2);
}

TEST_F(ItemLooksTest, SuitMembersAreThoseTheEquipmentTableJoined) {
  EquipTypeData bracer, necklace;
  items->AddSuitData(7, &bracer);
  items->AddSuitData(7, &necklace);
  const sSuitData* suit = items->FindOutSuitData(7);
  ASSERT_NE(suit, nullptr);
  EXPECT_EQ(suit->vEquips, (std::vector<EquipTypeData*>{&bracer, &necklace}));
  // Suit 8 has a row in the bonus table, but no equipment has joined it, and only that counts
  // here.
  EXPECT_EQ(items->FindOutSuitData(8), nullptr);
}

TEST_F(ItemLooksTest, UpgradeAndSocketRowsAreFoundByIndex) {
  for (int i = 0; i < 3; ++i) {
    items->m_vecEquipLevelUpData.push_back(EquipLevelUpData{.iLevel = i + 1, .iZengFu = 10 * i});
    items->m_vecEquipSculptureData.push_back(SculptureData{.iIndex = i, .iGemID = 100 + i});
  }
  // The two lookups differ by one: index 1 gives the level row at position 1, level 2, but the
  // socket row at position 0, gem 100. Levels start at 1 and gems at 100, so 0 can stand for null.
  const struct {
    int index;
    int level;  // of GetNextEquipLevelData, 0 for null
    int gem;    // of GetNextSculptureData, 0 for null
  } cases[] = {{-1, 0, 0}, {0, 1, 0}, {1, 2, 100}, {2, 3, 101}, {3, 0, 102}, {4, 0, 0}};
  for (const auto& c : cases) {
    const EquipLevelUpData* level = items->GetNextEquipLevelData(c.index);
    const SculptureData* socket = items->GetNextSculptureData(c.index);
    EXPECT_EQ(level ? level->iLevel : 0, c.level) << c.index;
    EXPECT_EQ(socket ? socket->iGemID : 0, c.gem) << c.index;
  }
  EXPECT_EQ(items->GetSculptureCount(), 3);
}

TEST_F(ItemLooksTest, MaterialListsHoldTheKindsWhoseRangeHoldsTheLevel) {
  // Type 45 has a range that fits but a kind that neither list asks for. The limits of type 46
  // cover all unsigned values.
  const struct {
    int typeId;
    ePackageItemType kind;
    unsigned from, to;
  } rows[] = {{41, PIT_QiangHuaMat, 0, 3},  {42, PIT_QiangHuaMat, 4, 6},
              {43, PIT_QiangHuaMat, 2, 5},  {44, PIT_UpLevelMat3, 0, 9},
              {45, PIT_XiangQianMat, 0, 9}, {46, PIT_QiangHuaMat, 0, 0xFFFFFFFF}};
  for (const auto& r : rows) {
    ItemTypeData row;
    row._typeid = r.typeId;
    row.type = r.kind;
    row.special_value_1 = r.from;
    row.special_value_2 = r.to;
    testitems::addItemType(row);
  }
  using Ids = std::vector<unsigned>;
  EXPECT_EQ(items->GetLevelUpGemID(0), (Ids{41, 46}));
  EXPECT_EQ(items->GetLevelUpGemID(3), (Ids{41, 43, 46})) << "both ends hold";
  EXPECT_EQ(items->GetLevelUpGemID(6), (Ids{42, 46}));
  // As an unsigned number -1 would be 0xFFFFFFFF and fall into the range of type 46, so the empty
  // list shows that a negative level is not converted that way.
  EXPECT_EQ(items->GetLevelUpGemID(-1), Ids{}) << "below every range";
  EXPECT_EQ(items->GetSafeGemID(9), Ids{44});
  EXPECT_EQ(items->GetSafeGemID(10), Ids{});
}

TEST_F(ItemLooksTest, TheEquipmentWindowShowsItsSlotsAndTheFirstTwoExtraOnes) {
  // Compared element by element, so the order counts: the slots 0 to 11, then 24 and 25, then the
  // two extra ones.
  const std::vector<int32_t> slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24, 25, 100, 101};
  EXPECT_EQ(items->GetAllEquipPos(), slots);
  EXPECT_EQ(items->GetAllEquipPos(), slots) << "built once";
  items->initData();
  EXPECT_EQ(items->GetAllEquipPos(), slots) << "built again after the reset emptied it";
}

}  // namespace
