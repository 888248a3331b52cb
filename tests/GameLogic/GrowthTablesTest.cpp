// The growth manager's tables as the data builder writes them: the
// per-slot sums of QiHun and strengthening levels, each lookup's last-row
// rule and its cache (the reads counted on the table's own connection),
// the treasure rows, the prestige thresholds, the numerals and the
// script texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameLogic/ExternMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/GrowthTables.h"
#include "support/ManagerFaces.h"
#include "support/TableFiles.h"
#include "support/TableReads.h"
#include "testserver/WorldGrowth.h"

namespace {

constexpr uint32_t kRole = 77;
// The classes are the values of attribute 10006, and the tables' rows are chosen by them.
constexpr int kWarrior = 1;
constexpr int kMage = 2;
// This class has no rows for the slots' levels, but it does have a rank row, so it serves as the
// empty class in the sums and as an ordinary one in the lookups.
constexpr int kTaoist = 3;

TempFolder& tables() {
  static TempFolder folder("growth-tables");
  return folder;
}

// No link is used here: report() hands the message's bytes straight to the manager's handler, so
// the tests cover the tables and sums without the network.
class GrowthTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testgrowth::buildTables(tables().path(), error)) << error;
    engine::FileUtils::getInstance()->setSearchPaths({tables().path()});
    faces.localId = kRole;
    faces.attributes[10006] = kWarrior;
    faces.registerAll();
    growth()->Init();
  }
  void TearDown() override {
    growth()->Destroy();
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  static ExternMgr* growth() { return ExternMgr::getInstance(); }

  // The slots' levels as the world's growth report carries them.
  void report(const std::vector<std::string>& words) {
    testserver::Sent sent;
    std::vector<std::string> lines;
    // The handler expects the whole line split into words, so the leading "report" is added here
    // and the cases give only their slots.
    std::vector<std::string> line = {"report"};
    line.insert(line.end(), words.begin(), words.end());
    testserver::actOnGrowth(line, kRole, sent, lines);
    // A failed ASSERT ends only this helper; the calling test goes on with the sums it had before.
    ASSERT_EQ(sent.size(), 1u);
    // The handler reads from the buffer that sent owns, which lives until this helper returns.
    growth()->onSetRole_extern_value(reinterpret_cast<s_net_cmd*>(sent[0].second.data()));
  }

  testdb::DataKeyScope key;
  testfaces::RecordedFaces faces;
};

TEST_F(GrowthTablesTest, TheSlotsLevelsSumTheirRowsAttributes) {
  using Totals = std::map<int, int>;
  struct Case {
    const char* what;
    int cls;
    std::vector<std::string> slots;  // "slot POS SOUL STRENGTHEN" words
    Totals qiHun;
    Totals strengthen;
  };
  // Slot 0 at soul level 1 gives 100 of attribute 8 and slot 4 at level 2 gives 200 more, hence
  // 300. The same slot 0 at level 1 gives a mage 111, so a lookup that ignored the class would
  // show up in the last case.
  const Case cases[] = {
      {"levels 0 add nothing", kWarrior, {"slot", "0", "0", "0"}, {}, {}},
      {"types 0 and -1 are skipped", kWarrior, {"slot", "0", "1", "0"}, {{8, 100}}, {}},
      {"two slots of one attribute add up",
       kWarrior,
       {"slot", "0", "1", "0", "slot", "4", "2", "0"},
       {{8, 300}, {9, 30}},
       {}},
      {"the last row of a level wins", kWarrior, {"slot", "2", "3", "0"}, {{8, 333}, {12, 4}}, {}},
      {"a class without rows adds nothing", kTaoist, {"slot", "0", "1", "1"}, {}, {}},
      {"a level without a row adds nothing", kWarrior, {"slot", "0", "9", "0"}, {}, {}},
      {"strengthening rows are the slot's",
       kWarrior,
       {"slot", "0", "0", "1", "slot", "3", "0", "2", "slot", "5", "0", "1"},
       {},
       {{10, 12}, {11, 2}}},
      {"the class picks the rows", kMage, {"slot", "0", "1", "1"}, {{8, 111}}, {{10, 9}}},
  };
  for (const Case& c : cases) {
    // A slot reported with levels of 0 keeps what it had, so the slots are reset between cases.
    // Without that, slot 4's level 2 could add its 200 to the cases after it.
    growth()->initData();
    growth()->InitEquipData();
    // The class has to be set before the report, because the rows are read and summed while the
    // report is handled.
    faces.attributes[10006] = c.cls;
    report(c.slots);
    EXPECT_EQ(growth()->qiHunTotals(), c.qiHun) << c.what;
    EXPECT_EQ(growth()->strengthenTotals(), c.strengthen) << c.what;
    // The lookup by type has to agree with the map for each attribute; a type that was never
    // summed gives 0, as checked after the loop.
    for (const auto& [type, value] : c.qiHun)
      EXPECT_EQ(growth()->GetTotalValueWithType(type), value) << c.what;
    for (const auto& [type, value] : c.strengthen)
      EXPECT_EQ(growth()->GetBWQHTotalValueWithType(type), value) << c.what;
  }
  EXPECT_EQ(growth()->GetTotalValueWithType(77), 0);
  EXPECT_EQ(growth()->GetBWQHTotalValueWithType(77), 0);
}

TEST_F(GrowthTablesTest, LookupsTakeTheLastRowAndKeepThePresetWithoutOne) {
  tagHeartMethodProto method;
  growth()->GetHeartMethodData(1, kWarrior, method);
  EXPECT_EQ(method.stName, "心法一改");
  EXPECT_EQ(method.strIcon, "xf1b.png");
  EXPECT_EQ(method.iLevel, 12);
  EXPECT_EQ(method.iCostMethod, 120);
  EXPECT_EQ(method.iAttriType[14], 9);
  // Index 14 is the fifteenth pair, which shows that types and values stay matched that far along
  // the row.
  EXPECT_EQ(method.iAttriValue[14], 21);
  tagHeartMethodProto none;
  // A preset of -7 tells a struct left alone from one that was cleared to 0. Callers therefore
  // have to fill in their own defaults before a lookup.
  none.iMethodLevel = -7;
  growth()->GetHeartMethodData(1, kMage, none);
  EXPECT_EQ(none.iMethodLevel, -7) << "no row: the preset stays";

  tagShenWeiProto rank;
  growth()->GetShenWeiData(2, kTaoist, rank);
  EXPECT_EQ(rank.strRank, "sw2.png");
  EXPECT_EQ(rank.strBody, "body2.png");
  EXPECT_EQ(rank.iNeedValue, 500);
  EXPECT_EQ(rank.iAttriType[7], 15);
  EXPECT_EQ(rank.iAttriValue[7], 6);

  tagBuWeiQHProto slot;
  // The arguments are slot, level and class, in that order: the row comes back with iPos 3, the
  // first of them.
  growth()->GetBuWeiLevelData(3, 2, kWarrior, slot);
  EXPECT_EQ(slot.iPos, 3);
  EXPECT_EQ(slot.iSuccess, 65) << "the last row";
  EXPECT_EQ(slot.iGoldCost, 900);
  EXPECT_EQ(slot.iYuanBaoCost, 20);

  tagWeiWangProto prestige;
  growth()->GetWeiWangDataWithLevel(1, kMage, prestige);
  EXPECT_EQ(prestige.strWeiWangName, "Known Mage");
  EXPECT_EQ(prestige.iLevelUpValue, 150);
  EXPECT_EQ(prestige.iDownLevelValue, 6);
  EXPECT_EQ(prestige.iAttriType[6], 13);
}

TEST_F(GrowthTablesTest, WingAndLingBaoRowsAreReadOncePerKey) {
  testdb::TableReads wingReads("WingAdvanced");
  testdb::TableReads lingBaoReads("LingBao");
  // Checked first, because a counter that is not attached could not show whether the table was
  // read.
  ASSERT_TRUE(wingReads.attached() && lingBaoReads.attached());
  tagWingProto wing;
  growth()->GetWingWithID(101, wing);
  EXPECT_EQ(wing.iNextWindID, 102u);
  EXPECT_EQ(wing.strWingName, "Feather");
  EXPECT_EQ(wing.iItemID[0], 4001);
  EXPECT_EQ(wing.iItemCount[4], 9);
  EXPECT_EQ(wing.iMaxNeedLuckValue, 50);
  // A fresh struct, so the name can only come from the second answer and not be left over from the
  // first.
  tagWingProto again;
  growth()->GetWingWithID(101, again);
  EXPECT_EQ(again.strWingName, "Feather");
  EXPECT_EQ(wingReads.take(), 1) << "the second answer is the cache's";

  tagWingProto before;
  // Searches the other way round: the row found is wing 102, the one whose next id is 103. The
  // earlier lookup by wing id does not spare this one its read.
  growth()->GetWingWithNextID(103, before);
  growth()->GetWingWithNextID(103, before);
  EXPECT_EQ(before.iWingID, 102u);
  EXPECT_EQ(before.iGoldCost, 2000);
  EXPECT_EQ(wingReads.take(), 1) << "its own cache, by the next id";

  tagWingProto unknown;
  unknown.iLevel = -1;
  growth()->GetWingWithID(999, unknown);
  growth()->GetWingWithID(999, unknown);
  EXPECT_EQ(unknown.iLevel, -1);
  // Two calls for the unknown id cost two reads, as only rows that were found are kept. The script
  // texts below differ: there an empty answer is kept as well.
  EXPECT_EQ(wingReads.take(), 2) << "a miss is asked again";

  tagLingBaoProto treasure;
  growth()->GetLingBaoDataWithID(501, treasure);
  growth()->GetLingBaoDataWithID(501, treasure);
  EXPECT_EQ(treasure.iNextEquipID, 502);
  EXPECT_EQ(treasure.strBody, "lbody1.png");
  EXPECT_EQ(treasure.iNeedXinFaLevel, 2);
  EXPECT_EQ(lingBaoReads.take(), 1);
}

TEST_F(GrowthTablesTest, EachReportAsksTheTablesAgain) {
  testdb::TableReads soulReads("QiHun");
  testdb::TableReads slotReads("EquipWeiStrengthen");
  // Slot 3 has soul level 0 and so asks nothing of QiHun, while both slots have a strengthening
  // level; that makes one read and two.
  report({"slot", "0", "1", "1", "slot", "3", "0", "2"});
  EXPECT_EQ(soulReads.take(), 1) << "one slot with a soul level";
  EXPECT_EQ(slotReads.take(), 2);
  report({"slot", "0", "1", "1", "slot", "3", "0", "2"});
  EXPECT_EQ(soulReads.take(), 1) << "no cache: the sums start afresh";
  EXPECT_EQ(slotReads.take(), 2);
  // Slot 0 gives 5 and slot 3 gives 7. After two equal reports the sum is still 12, not 24.
  EXPECT_EQ(growth()->GetBWQHTotalValueWithType(10), 12);
}

TEST_F(GrowthTablesTest, TreasureRowsReadTheirPictureIdAsACheckedNumber) {
  growth()->initDB();
  struct Case {
    int type;
    // 64 bits are needed: 500800001001 does not fit in 32.
    int64_t name;
  };
  const Case cases[] = {{71, 500800001001}, {72, 0}, {73, -12}, {74, 0}, {75, 42}};
  for (const Case& c : cases) {
    // A name of 0 does not mean a missing row: types 72 and 74 are found and give 0, while the
    // unknown type 76 gives null.
    const FaBaoData* row = growth()->GetFaBaoDataWithID(c.type);
    ASSERT_NE(row, nullptr) << c.type;
    EXPECT_EQ(row->name, c.name) << c.type;
  }
  const FaBaoData* row = growth()->GetFaBaoDataWithID(71);
  EXPECT_FLOAT_EQ(row->scale, 1.5f);
  EXPECT_EQ(row->offsetY, 40);
  EXPECT_EQ(row->limitMin, 10);
  EXPECT_EQ(row->limitMax, 60);
  EXPECT_TRUE(row->shadow);
  EXPECT_EQ(growth()->GetFaBaoDataWithID(73)->offsetY, -5);
  EXPECT_TRUE(growth()->GetFaBaoDataWithID(73)->shadow) << "any non-zero";
  EXPECT_EQ(growth()->GetFaBaoDataWithID(76), nullptr);
}

TEST_F(GrowthTablesTest, PrestigeLevelsFollowTheFirstRowOfEachLevel) {
  growth()->LoadWeiWangMaxValue();
  EXPECT_EQ(growth()->GetMaxWeiWangLevel(), 2);
  struct Case {
    int64_t value;
    int level;
  };
  // 10 reaches no threshold: the last level stays.
  const Case cases[] = {{120, 1}, {10, 1}, {50, 0}, {99, 0}, {100, 1}, {149, 1}, {300, 2}};
  // The order of the cases matters, since the manager remembers the last level. 120 gives level 1,
  // and 10 then keeps it; placed after 50, the same 10 would give 0. The pair 99 and 100 marks
  // where level 1 begins.
  for (const Case& c : cases) {
    faces.attributes[71] = c.value;
    EXPECT_EQ(growth()->GetCurWeiWangValue(), c.value);
    EXPECT_EQ(growth()->GetCurWeiWangLevel(), c.level) << c.value;
  }
  growth()->initData();
  // The last case left level 2 behind. 10 reaches no threshold, so the 0 below can only come from
  // the reset.
  faces.attributes[71] = 10;
  EXPECT_EQ(growth()->GetCurWeiWangLevel(), 0) << "0 after a reset";
  // Attribute 71 still holds 10, so the 0 comes from the missing player id and not from the value.
  faces.localId.reset();
  EXPECT_EQ(growth()->GetCurWeiWangValue(), 0) << "no local player";
}

TEST_F(GrowthTablesTest, ThePrestigeRolesAreThreeEmptyRecords) {
  for (int i = 0; i < 3; ++i) {
    const WeiWangRoleProto* role = growth()->GetWeiWangRole(i);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->iRoleID, 0u);
    EXPECT_TRUE(role->strName.empty());
  }
  // Both ends of the range are checked: 0 to 2 are valid, and an index outside gives null.
  EXPECT_EQ(growth()->GetWeiWangRole(3), nullptr);
  EXPECT_EQ(growth()->GetWeiWangRole(-1), nullptr);
}

TEST_F(GrowthTablesTest, NumbersBecomeNumeralSymbolsAndWords) {
  struct Case {
    uint32_t n;
    const char* symbols;
    const char* words;
  };
  // The letters a to j stand for the digits 0 to 9, k for ten, l for hundred, m for thousand, n
  // for ten thousand and o for hundred million. So 105 is b l a f: one, hundred, zero, five. A gap
  // of several zeros is written once, as in 1001, b m a b. The last case is the largest 32-bit
  // number.
  const Case cases[] = {
      {0, "a", "零"},
      {10, "bk", "一十"},
      {105, "blaf", "一百零五"},
      {1001, "bmab", "一千零一"},
      {10000, "bn", "一万"},
      {10001, "bnab", "一万零一"},
      {120000000, "bocmn", "一亿二千万"},
      {4294967295u, "ekcojmeljkgnhmcljkf", "四十二亿九千四百九十六万七千二百九十五"},
  };
  for (const Case& c : cases) {
    // The old text must be replaced, not added to. The second call gets the string still holding
    // the symbols and so checks the same.
    std::string out = "stale";
    growth()->NumberToChinese(c.n, out);
    EXPECT_EQ(out, c.symbols) << c.n;
    growth()->ChangeNumberToWord(c.n, out);
    EXPECT_EQ(out, c.words) << c.n;
  }
  std::string section;
  // A section of 0 writes nothing, while the whole number 0 gives "a", so a lone zero needs
  // handling apart from the sections.
  growth()->SectionToChinese(0, section);
  EXPECT_EQ(section, "");
}

TEST_F(GrowthTablesTest, ScriptTextsAreReadOnceEachAndHandedOverAsText) {
  testdb::TableReads reads("GoToData");
  ASSERT_TRUE(reads.attached());
  // Here the first row of an id counts, unlike the lookups above, where the last one wins.
  EXPECT_EQ(growth()->GetGoToLua(1), "MainMenu.GoTo(3)") << "the first row";
  EXPECT_EQ(growth()->GetGoToLua(1), "MainMenu.GoTo(3)");
  EXPECT_EQ(growth()->GetGoToLua(2), "");
  EXPECT_EQ(growth()->GetGoToLua(2), "");
  EXPECT_EQ(reads.take(), 2) << "an empty text is kept too";
}

}  // namespace
