// The item catalogue from real encrypted table files that the data builder
// made from CSV, damaged texts included: colours, "SuitAttr" lists,
// repeated rows, suits, the enhancement and socket rows, the one-time load
// and the role error texts, whose misses are asked again (statements
// counted with SQLite's trace hook).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"
#include "GameLogic/PackageManager.h"
#include "platform/engine/FileUtils.h"
#include "support/ItemCatalogue.h"
#include "support/TableFiles.h"

namespace {

// Out-of-range "v" numbers are expected to stop at these two limits: 1e30 and 18446744073709551615
// both come out as kMax, and -1e30 as kMin.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The first line names the columns, with ":INTEGER" marking the number columns. Each row must
// therefore keep the header's order and its 40 fields, as a missing comma would shift every later
// value into the wrong column. Texts with commas, such as the colours, need quotes. The row count
// matters too: TheCatalogueLoadsOnce expects 11 records.
const char* kPackageData =
    "KeyName,color,strokecolor,Type:INTEGER,TypeId:INTEGER,Name,Desc,Icon,DropIcon,TipIcon,"
    "iWeight:INTEGER,CD:INTEGER,autoSell:INTEGER,UseTime:INTEGER,uselv:INTEGER,Species:INTEGER,"
    "StackNumber:INTEGER,cansell:INTEGER,period:INTEGER,special_value_1:INTEGER,"
    "CDGroup:INTEGER,sdesc,price:INTEGER,special_value_2:INTEGER,level:INTEGER,"
    "vocation:INTEGER,IsInterruptFinding:INTEGER,IsInterruptAttack:INTEGER,QuikPut:INTEGER,"
    "RightclickUse:INTEGER,lightbeam,GetSound:INTEGER,PickupSound:INTEGER,"
    "PutdownSound:INTEGER,UseSound:INTEGER,SlashSound:INTEGER,HitSound:INTEGER,"
    "DropSound:INTEGER,IsScalingBagIcon:INTEGER,IsShowIn:INTEGER\n"
    // Every column a value of its own.
    "full,\"{255,0,0}\",\"{1,2,3}\",1,1,Potion,d,i,di,ti,2,1500,3,4,5,6,20,2,60,-1,9,sd,11,7,"
    "12,13,14,15,1,1,beam,21,22,23,24,25,26,27,0,1\n"
    // Colours and the show flag, one row each.
    "c2,\"\",\"\",0,2,,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,2\n"
    "c3,\"{1,2\",red,0,3,,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,0\n"
    "c4,\"{1,2}\",hello world,0,4,,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,0\n"
    "c5,\"{300,-1,256}\",\"{ 7, 8,9}\",0,5,,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,"
    "0,0,0,1,0\n"
    "c6,\"{7 ,8,9}\",\"{4294967301,+1,-0}\",0,6,,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,"
    "0,0,0,0,0,0,1,0\n"
    "c7,\"(1,2,3)\",\"{-,1,2}\",0,7,,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,"
    "0\n"
    // A repeated type id, then a repeated key name.
    "dupA,,,3,10,first,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,0\n"
    "dupB,,,3,10,second,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,0\n"
    "same,,,3,11,eleven,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,0\n"
    "same,,,3,12,twelve,,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1,0\n";

// One row: the base columns hold 1 to 18, and "AttackSpeed" (90), which is
// both a plain column and the last base value.
std::string equipRow(int typeId, const std::string& name, const std::string& suitAttr, int suitId) {
  // suitAttr goes into the row as it is, so the caller must already have quoted it for CSV. A text
  // with commas or quotes needs outer quotes and each inner quote doubled, while "ab" or an empty
  // text can stand bare.
  std::string row = name;
  row.append(",").append(std::to_string(typeId));
  row.append(",All,30,40,finger,9,1,77,5,6,7,1,2,3,8,-2,4,90,male,female,").append(suitAttr);
  // These 18 numbers follow SuitAttr in header order, ZAtcMin to hphuifu, so the position of a
  // value in the base list can be told from the value itself.
  for (int i = 1; i <= 18; ++i) row.append(",").append(std::to_string(i));
  return row.append(",").append(std::to_string(suitId)).append(",3,10\n");
}

// Type ids 100 to 107 each carry one form of SuitAttr. Id 108 appears twice, and only its second
// row names suit 7, which shows whether a dropped repeat still reaches the suit. Ids 112 and 113
// are the real pieces of that suit.
std::string equipData() {
  std::string csv =
      "Name,typeId:INTEGER,Profession,Level:INTEGER,Durability:INTEGER,Pos,PosIndex:INTEGER,"
      "Sex:INTEGER,levelUpId:INTEGER,stuff1Id:INTEGER,stuff2Id:INTEGER,stuff3Id:INTEGER,"
      "stuff1Num:INTEGER,stuff2Num:INTEGER,stuff3Num:INTEGER,iWeight:INTEGER,Luck:INTEGER,"
      "AttackSpeedType:INTEGER,AttackSpeed:INTEGER,MaleEquipView,FemaleEquipView,SuitAttr,"
      "ZAtcMin:INTEGER,ZActMax:INTEGER,FAtcMin:INTEGER,FAtcMax:INTEGER,DAtcMin:INTEGER,"
      "DAtcMiax:INTEGER,WFangMax:INTEGER,WFangMin:INTEGER,MFangMax:INTEGER,MFangMin:INTEGER,"
      "Life:INTEGER,Mafa:INTEGER,Hit:INTEGER,Miss:INTEGER,Baoji:INTEGER,renxing:INTEGER,"
      "baoshang:INTEGER,hphuifu:INTEGER,SuitID:INTEGER,RankIndex:INTEGER,"
      "NewnessUseTimes:INTEGER\n";
  csv += equipRow(100, "base", "", 0);
  // Besides its one-element list, this row carries suit id -1, which must make no suit, just like
  // 0.
  csv += equipRow(101, "one", "\"{\"\"attr\"\":[{\"\"n\"\":3,\"\"v\"\":120}]}\"", -1);
  csv += equipRow(102, "array", "\"[1,2,3]\"", 0);
  csv += equipRow(103, "noattr", "\"{\"\"x\"\":1}\"", 0);
  csv += equipRow(104, "attrnum", "\"{\"\"attr\"\":5}\"", 0);
  csv += equipRow(105, "short", "ab", 0);
  csv += equipRow(106, "broken", "\"{\"\"attr\"\":[\"", 0);
  // The elements run from a bare number and texts in place of numbers, through fractions and
  // values beyond 64 bits, to one object without "n" and one whose "n" is 4294967295, too large
  // for a signed 32-bit number.
  csv += equipRow(107, "elements",
                  "\"{\"\"attr\"\":[7,{\"\"n\"\":\"\"x\"\",\"\"v\"\":\"\"y\"\"},"
                  "{\"\"n\"\":4,\"\"v\"\":2.9},{\"\"n\"\":5,\"\"v\"\":-2.9},"
                  "{\"\"n\"\":6,\"\"v\"\":1e30},{\"\"n\"\":7,\"\"v\"\":-1e30},"
                  "{\"\"n\"\":8,\"\"v\"\":18446744073709551615},"
                  "{\"\"v\"\":-9223372036854775808},{\"\"n\"\":4294967295,\"\"v\"\":1}]}\"",
                  0);
  csv += equipRow(108, "first", "", 0);
  csv += equipRow(108, "second", "", 7);
  csv += equipRow(112, "suitA", "", 7);
  csv += equipRow(113, "suitB", "", 7);
  return csv;
}

// Counts the statements run on a table file from now on.
int countStatements(unsigned, void* counter, void*, void*) {
  // The counter is the context pointer given to sqlite3_trace_v2, so it must stay at the same
  // address for as long as the hook is set.
  ++*static_cast<int*>(counter);
  return 0;
}

// PackageManager is a singleton, so its state would pass from one test to the next. SetUp and
// TearDown therefore both empty the catalogue and the kept error texts, while the table files stay
// in one folder shared by the tests.
class ItemCatalogueTest : public ::testing::Test {
 protected:
  static TempFolder& data() {
    // A function-local static is made on first use and lives until the program ends, so every test
    // of this fixture gets the same folder.
    static TempFolder folder("item-tables");
    return folder;
  }
  void SetUp() override {
    const std::string db = data().file("DB/");
    std::filesystem::create_directories(db);
    testdb::buildTableOnce(db + "PackageData.db", "PackageData", kPackageData);
    testdb::buildTableOnce(db + "EquipData.db", "EquipData", equipData());
    testdb::buildTableOnce(db + "EquipLevelUp.db", "EquipLevelUp",
                           "level:INTEGER,baoshiid:INTEGER,fangbaoid:INTEGER,"
                           "xiaoshaojinbi:INTEGER,chenggonglv:INTEGER,qianghuashijiage:INTEGER,"
                           "zengfu:INTEGER\n1,2,3,4,5,6,100\n2,12,13,14,15,16,250\n");
    testdb::buildTableOnce(db + "SculptureData.db", "SculptureData",
                           "id:INTEGER,HoleGemID:INTEGER,OpenCost:INTEGER,inlayCost:INTEGER,"
                           "OpenYuanBaoCost:INTEGER,OpenSuccess:INTEGER,InlaySuccess:INTEGER\n"
                           "0,1,2,3,4,5,6\n");
    testdb::buildTableOnce(db + "RoleError.db", "RoleError", "id:INTEGER,msg\n5,Name taken\n");
    // The tables lie in "DB/" below this folder, and the search path is what lets the catalogue
    // find them there by relative name.
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    testitems::clearCatalogue();
    // A text kept from an earlier test would be answered without a query and spoil the statement
    // counts.
    items->_mapMSG.clear();
  }
  void TearDown() override {
    // The hooks come off first. They point into m_counts, which goes away with the fixture, so a
    // later statement on a connection that is still open would write to freed memory.
    for (sqlite3* db : m_traced) sqlite3_trace_v2(db, 0, nullptr, nullptr);
    testitems::clearCatalogue();
    items->_mapMSG.clear();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }
  // Opens the table's file, finds its connection in the manager and sets a counting hook on it.
  // The returned counter starts at 0 and rises as the test goes on, so call this before the code
  // to be measured and read the pointer afterwards.
  int* countOn(const std::string& table) {
    // This statement makes sure the manager has an open connection to look up. The hook is set
    // further down, so the statement is not part of the count.
    DB_CMD open(table, "SELECT 1", true);
    stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath(table, true), false);
    EXPECT_TRUE(db && db->m_db);
    // EXPECT_TRUE only records the failure and goes on, so the function still has to return a
    // pointer that the test can read.
    if (!db || !db->m_db) return &m_unused;
    m_counts.push_back(0);
    sqlite3_trace_v2(db->m_db, SQLITE_TRACE_STMT, countStatements, &m_counts.back());
    m_traced.push_back(db->m_db);
    return &m_counts.back();
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it covers both the
  // building of the tables and all reads in the test.
  testdb::DataKeyScope m_key;
  PackageManager* items = PackageManager::getInstance();

 private:
  // A deque, because push_back leaves the earlier elements where they are. In a vector, a second
  // countOn could move the counters away from the hooks that point at them.
  std::deque<int> m_counts;
  std::vector<sqlite3*> m_traced;
  int m_unused = 0;
};

TEST_F(ItemCatalogueTest, EveryItemColumnFillsItsField) {
  ASSERT_TRUE(items->initDB());
  const ItemTypeData* full = items->getPackateForTypeid(1);
  // Stops the test here on a miss, since every check below goes through the pointer.
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->KeyName, "full");
  EXPECT_EQ(full->type, PIT_YaoPin);
  // The five texts differ, so joining them shows a swapped or missing column in one comparison:
  // Potion + d + i + di + ti.
  EXPECT_EQ(full->name + full->desc + full->icon + full->DropIcon + full->TipIcon, "Potiondiditi");
  EXPECT_EQ(full->iWeight, 2);
  EXPECT_EQ(full->cdTime, 1500);
  // The column holds 3 and the field keeps 3, so the value is not reduced to 0 or 1. The same goes
  // for canSell with 2.
  EXPECT_EQ(full->bAutoSell, 3);
  EXPECT_EQ(full->useTime, 4);
  EXPECT_EQ(full->level, 5) << "uselv";
  EXPECT_EQ(full->spcialType, 6) << "Species";
  EXPECT_EQ(full->stackNumber, 20);
  EXPECT_EQ(full->canSell, 2);
  EXPECT_EQ(full->period, 60);
  // The table holds -1, which becomes the largest unsigned 32-bit value.
  EXPECT_EQ(full->special_value_1, 0xFFFFFFFFu);
  EXPECT_EQ(full->iCDGroup, 9);
  EXPECT_EQ(full->desc2, "sd") << "sdesc";
  EXPECT_EQ(full->iPrice, 11);
  EXPECT_EQ(full->special_value_2, 7u);
  EXPECT_EQ(full->iItemQuality, 12) << "level";
  EXPECT_EQ(full->iClass, 13) << "vocation";
  EXPECT_EQ(full->bIsInterruptFinding, 14);
  EXPECT_EQ(full->bIsInterruptAttack, 15);
  EXPECT_EQ(full->iQuickPut, 1) << "QuikPut";
  EXPECT_EQ(full->iQuickUse, 1) << "RightclickUse";
  EXPECT_EQ(full->lightbeam, "beam");
  EXPECT_EQ(full->pickUpSound, 21) << "GetSound";
  EXPECT_EQ(full->pickSound, 22) << "PickupSound";
  EXPECT_EQ(full->placeSound, 23);
  EXPECT_EQ(full->useSound, 24);
  EXPECT_EQ(full->attackSound, 25);
  EXPECT_EQ(full->hitSound, 26);
  EXPECT_EQ(full->dropSound, 27);
  EXPECT_EQ(full->iAutoScale, 0);
  EXPECT_TRUE(full->IsShowIn);
  // Both lookups must give the same address, so the key index and the id index share one record
  // and not two equal copies.
  EXPECT_EQ(items->getPackateForKey("full"), full);
  // The placeholder record has a black stroke, unlike a row with an empty colour text, which gets
  // white.
  EXPECT_EQ(PackageManager::INVALID_TYPE_DATA.crClrStroke, engine::Color3B(0, 0, 0));
}

TEST_F(ItemCatalogueTest, ColoursAndTheShowFlag) {
  ASSERT_TRUE(items->initDB());
  using C = engine::Color3B;
  // A colour text is read as up to three numbers after "{", and a part that was not read stays
  // 255. "{1,2}" thus gives (1, 2, 255). Each number keeps only its low byte: 300 becomes 44, -1
  // becomes 255 and 256 becomes 0.
  const struct {
    unsigned typeId;
    C colour, stroke;
    // Only the value 1 shows an item: row 2 holds 2 and the rows after it hold 0, and all of them
    // are expected to be false.
    bool shown;
    const char* what;
  } cases[] = {
      {1, C(255, 0, 0), C(1, 2, 3), true, "matching texts"},
      {2, C(255, 255, 255), C(255, 255, 255), false, "empty texts are white; IsShowIn 2"},
      {3, C(255, 255, 255), C(255, 255, 255), false, "4 bytes or fewer are white"},
      {4, C(1, 2, 255), C(255, 255, 255), false, "5 bytes, 2 read; no match at all"},
      {5, C(44, 255, 0), C(7, 8, 9), false, "low bytes; blanks before numbers"},
      {6, C(7, 255, 255), C(5, 1, 0), false, "a blank before a comma stops; 2^32 + 5; signs"},
      {7, C(255, 255, 255), C(255, 255, 255), false, "no brace; a sign without digits"},
  };
  for (const auto& c : cases) {
    const ItemTypeData& item = items->getItemTypeData(c.typeId);
    EXPECT_EQ(item.crClr, c.colour) << c.what;
    EXPECT_EQ(item.crClrStroke, c.stroke) << c.what;
    EXPECT_EQ(item.IsShowIn, c.shown) << c.what;
  }
}

// The indexes point at records the catalogue keeps, whichever row took an
// id's or a key's place (AddressSanitizer reads every one).
TEST_F(ItemCatalogueTest, RepeatedTypeIdsAndKeyNamesLeaveNoIndexOnAFreedRecord) {
  ASSERT_TRUE(items->initDB());
  // The later row takes over id 10, but the key "dupA" must still reach the first record, so a
  // replaced record may not be freed while another index points at it.
  EXPECT_EQ(items->getItemTypeData(10).name, "second");
  EXPECT_EQ(items->getPackateForKey("dupA")->name, "first");
  EXPECT_EQ(items->getPackateForKey("dupB")->name, "second");
  // The reverse case: the later row takes the key "same", while the first record stays reachable
  // by its id 11.
  EXPECT_EQ(items->getPackateForKey("same")->name, "twelve");
  EXPECT_EQ(items->getItemTypeData(11).name, "eleven");
  std::vector<std::string> kind;
  // The list by type keeps all four records in row order, including those that lost their id or
  // key to a later row.
  for (const ItemTypeData* item : items->_itemDataType.at(3)) kind.push_back(item->name);
  EXPECT_EQ(kind, (std::vector<std::string>{"first", "second", "eleven", "twelve"}));
  // Reading a member of each record touches its memory, which is what exposes a pointer to a freed
  // one.
  for (const auto& [key, item] : items->_ItemDataEx) EXPECT_FALSE(item->KeyName.empty());
}

TEST_F(ItemCatalogueTest, EveryEquipmentColumnFillsItsField) {
  ASSERT_TRUE(items->initDB());
  const EquipTypeData& e = items->getEquipTypeData(100);
  EXPECT_EQ(e.name, "base");
  EXPECT_EQ(e._typeid, 100);
  EXPECT_EQ(e.profession, "All");
  EXPECT_EQ(e.level, 30);
  EXPECT_EQ(e.durability, 40);
  EXPECT_EQ(e.pos, "finger");
  // PosIndex 9 in the row is the number of this slot, and the Pos text "finger" is kept
  // separately.
  EXPECT_EQ(e.posIndex, EEP_Finger1);
  EXPECT_EQ(e.bySex, 1);
  EXPECT_EQ(e.levelUpId, 77u);
  // The numbered columns stuff1Id to stuff3Id land at indexes 0 to 2, and the amounts below in the
  // same way.
  EXPECT_EQ(e.stuffId, (std::array<unsigned, 3>{5, 6, 7}));
  EXPECT_EQ(e.stuffNum, (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(e.iWeight, 8);
  EXPECT_EQ(e.luck, -2);
  EXPECT_EQ(e.AttackSpeedType, 4);
  EXPECT_EQ(e.AttackSpeed, 90);
  EXPECT_EQ(e.MaleView + "/" + e.FemaleView, "male/female");
  EXPECT_EQ(e.rankIndex, 3);
  EXPECT_EQ(e.iNewnessUseTimes, 10);
}

TEST_F(ItemCatalogueTest, SuitAttrTextsAndBaseValues) {
  ASSERT_TRUE(items->initDB());
  // The two possible base lists. With an empty SuitAttr the list is 1 to 18 with AttackSpeed (90)
  // at index 18. With any other text, even a broken one, all 19 values stay -1 although the row's
  // columns are filled.
  std::array<int32_t, 19> counted{}, unset{};
  for (int i = 0; i < 18; ++i) counted[i] = i + 1;
  counted[18] = 90;
  unset.fill(-1);
  using A = std::vector<std::pair<int32_t, int64_t>>;
  // In row 107 an unusable number becomes 0 while its element stays in the list, so nine elements
  // give nine entries. Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. An "n" of
  // 4294967295 gives 0, not -1.
  const struct {
    unsigned typeId;
    std::array<int32_t, 19> data;
    A list;
    const char* what;
  } cases[] = {
      {100, counted, {}, "empty text: the 19 columns"},
      {101, unset, {{3, 120}}, "one element, after a row with base values"},
      {102, unset, {}, "root array"},
      {103, unset, {}, "object without attr"},
      {104, unset, {}, "attr not an array"},
      {105, unset, {}, "2 bytes"},
      {106, unset, {}, "not valid JSON"},
      {107,
       unset,
       {{0, 0}, {0, 0}, {4, 2}, {5, -2}, {6, kMax}, {7, kMin}, {8, kMax}, {0, kMin}, {0, 1}},
       "elements of every kind; values held at the 64-bit limits"},
  };
  for (const auto& c : cases) {
    const EquipBaseAttr& attr = items->getEquipTypeData(c.typeId).equipAttr;
    EXPECT_EQ(attr.data, c.data) << c.what;
    A list;
    // Copied into plain pairs so that the lists can be compared, and printed on failure, as a
    // whole.
    for (const tagRoleAttEffect64& entry : attr.arrData)
      list.emplace_back(int32_t(entry.eRoleAtt), int64_t(entry.nValue));
    EXPECT_EQ(list, c.list) << c.what;
  }
}

TEST_F(ItemCatalogueTest, TheFirstOfTwoEquipmentRowsStaysAndSuitsKeepRowOrder) {
  ASSERT_TRUE(items->initDB());
  // Equipment goes the opposite way to items: here the first row keeps a repeated id, while for
  // items the last row takes it.
  EXPECT_EQ(items->getEquipTypeData(108).name, "first");
  EXPECT_EQ(items->getEquipTypeData(108).iSuitID, 0);
  EXPECT_EQ(items->m_mapEquipSuitData.size(), 1u) << "suits 0 and -1 make none";
  const sSuitData& suit = *items->m_mapEquipSuitData.at(7);
  EXPECT_EQ(suit.iSuitID, 7);
  std::vector<std::string> pieces;
  for (const EquipTypeData* piece : suit.vEquips) pieces.push_back(piece->name);
  EXPECT_EQ(pieces, (std::vector<std::string>{"suitA", "suitB"}))
      << "the repeated row joins no suit";
  // The suit must hold the address of the catalogue's own record, not of a copy.
  EXPECT_EQ(suit.vEquips[0], &items->getEquipTypeData(112));
  // Read again, the suits point at the new records only.
  items->initEquiData();
  // Two and not four pieces shows that the suits were emptied before the second read. The map is
  // asked again because the reference "suit" dates from before that read.
  ASSERT_EQ(items->m_mapEquipSuitData.at(7)->vEquips.size(), 2u);
  for (const EquipTypeData* piece : items->m_mapEquipSuitData.at(7)->vEquips)
    EXPECT_EQ(piece, &items->getEquipTypeData(static_cast<unsigned>(piece->_typeid)));
}

TEST_F(ItemCatalogueTest, EnhancementAndSocketRows) {
  ASSERT_TRUE(items->initDB());
  ASSERT_EQ(items->m_vecEquipLevelUpData.size(), 2u);
  const EquipLevelUpData& first = items->m_vecEquipLevelUpData[0];
  EXPECT_EQ(std::vector<int>({first.iLevel, first.iBaoShiID, first.iFangBaoID, first.iGoldCost,
                              first.iSuccess, first.iYuanBaoCost, first.iZengFu}),
            std::vector<int>({1, 2, 3, 4, 5, 6, 100}));
  EXPECT_EQ(items->GetLevelDataCount(), 2);
  // The argument is an index from 0, not the level: 1 picks the second row, level 2, with 250. An
  // index past the end or below 0 gives 0.
  EXPECT_EQ(items->GetLevelDataIncrease(1), 250);
  EXPECT_EQ(items->GetLevelDataIncrease(2), 0);
  EXPECT_EQ(items->GetLevelDataIncrease(-1), 0);
  ASSERT_EQ(items->m_vecEquipSculptureData.size(), 1u);
  const SculptureData& s = items->m_vecEquipSculptureData[0];
  EXPECT_EQ(std::vector<int>({s.iIndex, s.iGemID, s.iOpenCost, s.iInlayCost, s.iYuanBaoCost,
                              s.iOpenSuccess, s.iInlaySuccess}),
            std::vector<int>({0, 1, 2, 3, 4, 5, 6}));
  items->initEquipLevelUpData();
  EXPECT_EQ(items->m_vecEquipLevelUpData.size(), 2u) << "emptied, then filled";
  EXPECT_EQ(items->m_vecEquipSculptureData.size(), 1u);
}

TEST_F(ItemCatalogueTest, TheCatalogueLoadsOnce) {
  // The hook has to be in place before the first initDB, or the one read that is expected would be
  // missed.
  int* reads = countOn("PackageData");
  EXPECT_TRUE(items->initDB());
  EXPECT_TRUE(items->initDB());
  EXPECT_EQ(*reads, 1);
  EXPECT_TRUE(items->m_bInitDB);
  // All 11 rows are kept, with the two that repeat an id or a key included.
  EXPECT_EQ(items->m_itemRows.size(), 11u);
}

TEST_F(ItemCatalogueTest, RoleErrorTextsAreKeptAndMissesAskedAgain) {
  int* queries = countOn("RoleError");
  EXPECT_EQ(items->getMSG(5), "Name taken");
  EXPECT_EQ(items->getMSG(5), "Name taken");
  // The second call for id 5 is answered from the kept text, so only the first one reaches the
  // table.
  EXPECT_EQ(*queries, 1);
  EXPECT_EQ(items->getMSG(6), "");
  EXPECT_EQ(items->getMSG(6), "");
  // Each of the two misses for id 6 runs its own statement: 1 + 2 = 3.
  EXPECT_EQ(*queries, 3);
  // An empty answer must not be stored, or the next call would find it and stop asking the table.
  EXPECT_EQ(items->_mapMSG.count(6), 0u);
}

}  // namespace

// The sample catalogue of data/sample/tables, which the run and the other
// inventory tests name by id.
class SampleCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static TempFolder folder("sample-items");
    const std::string db = folder.file("DB/");
    std::filesystem::create_directories(db);
    for (const char* table : {"PackageData", "EquipData", "EquipLevelUp", "SculptureData"}) {
      std::string csv;
      // The path starts at the source folder fixed at build time, so the test does not depend on
      // the directory it is run from.
      const std::string source =
          std::string(build_settings::kSourceDir) + "/data/sample/tables/" + table + ".csv";
      // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing CSV is reported
      // by its path and not as a string of failed lookups.
      ASSERT_TRUE(databuilder::readTextFile(source, csv)) << source;
      testdb::buildTableOnce(db + table + ".db", table, csv);
    }
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    testitems::clearCatalogue();
  }
  void TearDown() override {
    testitems::clearCatalogue();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  testdb::DataKeyScope m_key;
  PackageManager* items = PackageManager::getInstance();
};

TEST_F(SampleCatalogueTest, TheIdsOthersRelyOn) {
  ASSERT_TRUE(items->initDB());
  // Changing one of these ids, names, stack sizes or cooldown groups in the sample CSV means
  // changing this list and the tests that use the id.
  const struct {
    unsigned typeId;
    const char* name;
    ePackageItemType kind;
    int stack;
    int group;
  } rows[] = {
      {1001001, "Small HP Potion", PIT_YaoPin, 20, 1},
      {1001002, "Small MP Potion", PIT_YaoPin, 20, 1},
      {1001003, "Sun Water", PIT_YaoPin, 10, 1},
      {2001001, "Bronze Sword", PIT_Equip, 1, 0},
      {2002001, "Cloth Armour", PIT_Equip, 1, 0},
      {2009001, "Copper Ring", PIT_Equip, 1, 0},
      {2009002, "Jade Ring", PIT_Equip, 1, 0},
      {2013001, "Brown Horse", PIT_Equip, 1, 0},
      {2005001, "Wolf Bracer", PIT_Equip, 1, 0},
      {2008001, "Wolf Necklace", PIT_Equip, 1, 0},
      {3001001, "Wolf Fang", PIT_TASK, 20, 0},
      {4001001, "Return Scroll", PIT_SuiJiShi, 10, 0},
  };
  for (const auto& r : rows) {
    const ItemTypeData& item = items->getItemTypeData(r.typeId);
    EXPECT_EQ(item.name, r.name) << r.typeId;
    EXPECT_EQ(item.type, r.kind) << r.typeId;
    EXPECT_EQ(item.stackNumber, r.stack) << r.typeId;
    EXPECT_EQ(item.iCDGroup, r.group) << r.typeId;
  }
  // Both rings name the same slot, EEP_Finger1, and their levels, 10 and 20, are checked below.
  const std::pair<unsigned, EEquipPos> slots[] = {{2001001, EEP_RightHand}, {2002001, EEP_Body},
                                                  {2009001, EEP_Finger1},   {2009002, EEP_Finger1},
                                                  {2013001, EEP_Ride},      {2005001, EEP_Wrist1},
                                                  {2008001, EEP_Neck}};
  for (const auto& [typeId, at] : slots) EXPECT_EQ(items->getEquipTypeData(typeId).posIndex, at);
  EXPECT_EQ(items->getEquipTypeData(2009001).level, 10);
  EXPECT_EQ(items->getEquipTypeData(2009002).level, 20);
  // Stops the test when suit 7 is absent, because at(7) on the next line would throw.
  ASSERT_EQ(items->m_mapEquipSuitData.count(7), 1u);
  EXPECT_EQ(items->m_mapEquipSuitData.at(7)->vEquips.size(), 2u);
  // A filled list means that this row's SuitAttr text was read as JSON with at least one "attr"
  // element.
  EXPECT_FALSE(items->getEquipTypeData(2005001).equipAttr.arrData.empty());
  EXPECT_GT(items->GetLevelDataCount(), 0);
}
