// The skill table from real encrypted table files that the data builder
// made from CSV: every column in its field, the group-attack cells with a
// repeated id, the cost and area lists with empty, unknown and damaged
// fields, rows without values, the warrior kinds and the shake texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/SkillManager.h"
#include "GameLogic/SkillTableTexts.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

// The table's columns in their file order, typed as the game's files are.
const std::vector<std::pair<const char*, bool>> kColumns = {
    {"ID", true},
    {"SkillType", true},
    {"passive", true},
    {"EffectFile", false},
    {"RideEffectFile", false},
    {"ICON", false},
    {"CD", true},
    {"MP", true},
    {"AttackRange", true},
    {"Priority", true},
    {"EffectType", true},
    {"DirType", true},
    {"Desc", false},
    {"skillName", false},
    {"SkillTarget", true},
    {"replace", true},
    {"proficiency", true},
    {"MusicEffect", false},
    {"lv", true},
    {"modeltype", true},
    {"ReadyTime", true},
    {"shake", false},
    {"EffectTime", true},
    {"StartSound", true},
    {"ProcessSound", true},
    {"HitSound", true},
    {"ShowIndex", true},
    {"StiffTime", true},
    {"shakex", true},
    {"shakey", true},
    {"skillkind", true},
    {"WarriorType", true},
    {"Index", true},
    {"groupAttack", true},
    {"groupArea", false},
    {"CostItemId", false},
};

// One CSV line: the given fields, every other one left NULL.
std::string csvRow(const std::map<std::string, std::string>& fields) {
  // The comma is left out only while the line is empty, so ID, the first column, has to be given;
  // without it the later fields would slide to the left. A name that is not in kColumns is dropped
  // silently, and a value with a comma in it must bring its own quotes. A row of nothing but an id
  // is that id followed by 35 commas.
  std::string line;
  for (const auto& [name, integer] : kColumns) {
    if (!line.empty()) line += ",";
    const auto field = fields.find(name);
    if (field != fields.end()) line += field->second;
  }
  return line + "\n";
}

std::string skillData() {
  std::string csv;
  for (const auto& [name, integer] : kColumns)
    csv += (csv.empty() ? "" : ",") + std::string(name) + (integer ? ":INTEGER" : ":TEXT");
  csv += "\n";
  // Every column a value of its own.
  csv += csvRow({{"ID", "1020301"},
                 {"SkillType", "2"},
                 {"passive", "3"},
                 {"EffectFile", "fx_fire"},
                 {"RideEffectFile", "fx_ride"},
                 {"ICON", "icon_fire"},
                 {"CD", "1500"},
                 {"MP", "12"},
                 {"AttackRange", "4"},
                 {"Priority", "5"},
                 {"EffectType", "3"},
                 {"DirType", "6"},
                 {"Desc", "\"burns, twice\""},
                 {"skillName", "Fireball"},
                 {"SkillTarget", "7"},
                 {"replace", "8"},
                 {"proficiency", "900"},
                 {"MusicEffect", "snd_fire"},
                 {"lv", "11"},
                 {"modeltype", "13"},
                 {"ReadyTime", "14"},
                 {"shake", "\"{30,500}\""},
                 {"EffectTime", "15"},
                 {"StartSound", "16"},
                 {"ProcessSound", "17"},
                 {"HitSound", "18"},
                 {"ShowIndex", "19"},
                 {"StiffTime", "20"},
                 {"shakex", "21"},
                 {"shakey", "22"},
                 {"skillkind", "23"},
                 {"WarriorType", "24"},
                 {"Index", "25"},
                 {"groupAttack", "26"},
                 {"groupArea", "\"3,999,5\""},
                 {"CostItemId", "\"5,,7\""}});
  // The next level of the row above: the id is one higher, and getNextLevel(1020301) reads its lv
  // of 2.
  csv += csvRow({{"ID", "1020302"}, {"lv", "2"}, {"skillName", "Fireball"}});
  // The basic attack, a hidden id, a toggle pair with type 10205.
  csv += csvRow({{"ID", "101"}, {"skillName", "Basic Attack"}, {"replace", "-1"}});
  csv += csvRow({{"ID", "90000"}, {"skillName", "Hidden"}, {"replace", "-1"}});
  // The replace column names the partner's type, not its id: 1020501 has type 10205 and points to
  // 10206, the type of 1020601, which points back.
  csv += csvRow({{"ID", "1020501"}, {"skillName", "Stance"}, {"replace", "10206"}});
  csv += csvRow({{"ID", "1020601"}, {"skillName", "Guard"}, {"replace", "10205"}});
  // A warrior skill of each kind.
  for (int kind = 1; kind <= 6; ++kind)
    csv += csvRow({{"ID", std::to_string(300001 + kind * 100)},
                   {"WarriorType", std::to_string(kind)},
                   {"replace", "-1"}});
  // The lists, each with its own shake text.
  csv += csvRow(
      {{"ID", "200101"}, {"groupArea", "\"0,728\""}, {"CostItemId", "-1"}, {"shake", "\"{7}\""}});
  // Quoted empty texts give empty strings, unlike the columns left out of a row, which are NULL.
  csv += csvRow({{"ID", "200201"}, {"groupArea", "\"\""}, {"CostItemId", "\"\""}, {"shake", "ab"}});
  csv += csvRow({{"ID", "200301"},
                 {"groupArea", "\"728,  0,abc,5x\""},
                 {"CostItemId", "\"4, x,0,9 ,12abc\""},
                 {"shake", "\"{ -3,x}\""}});
  csv += csvRow({{"ID", "200401"}, {"CostItemId", "x"}, {"groupArea", "\"0,727\""}});
  // Nothing but the id.
  csv += csvRow({{"ID", "200501"}});
  return csv;
}

// The cells, id 3 twice: the last row holds.
const char* kCells = "id:INTEGER,x:INTEGER,y:INTEGER\n3,9,9\n5,1,0\n0,0,1\n728,2,-2\n3,-1,2\n";

using Cells = std::vector<std::pair<int, int>>;

// A vector keeps the order and the repeats of the area list, so a test can see a cell that was
// added twice.
Cells cellsOf(const SkillTypeData& row) {
  Cells out;
  for (const stuGroupItem& c : row._vecGroupArea) out.emplace_back(c.x, c.y);
  return out;
}

std::set<std::pair<int, int>> costsOf(const SkillTypeData& row) {
  return {row._mapCostItemId.begin(), row._mapCostItemId.end()};
}

// Builds the two encrypted tables in a temporary folder, points the file search at it and loads
// them into the shared SkillManager. The tests then compare rows, cells and derived values with
// the CSV above.
class SkillTableTest : public ::testing::Test {
 protected:
  static TempFolder& data() {
    // A function static, so the tests share one folder that lasts until the program ends, and
    // buildTableOnce() is given the same paths each time.
    static TempFolder folder("skill-tables");
    return folder;
  }
  void SetUp() override {
    const std::string db = data().file("DB/");
    std::filesystem::create_directories(db);
    testdb::buildTableOnce(db + "SkillRangeIndex.db", "SkillRangeIndex", kCells);
    testdb::buildTableOnce(db + "SkillData.db", "SkillData", skillData());
    // The search path has to be set before initDB(), which reads the tables from under this
    // folder. The book is forgotten in between, so that rows of an earlier test cannot pass for
    // loaded ones.
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    testskills::forgetBook();
    skills->initDB();
  }
  void TearDown() override {
    testskills::forgetBook();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }
  const SkillTypeData& row(int id) {
    const SkillTypeData* r = skills->GetSkillTypeData(id);
    EXPECT_NE(r, nullptr) << id;
    // A missing row is reported as a failure, and the caller goes on with an empty row instead of
    // a null pointer. It is static because a reference to it is returned, which a plain local
    // would not outlive.
    static const SkillTypeData none;
    return r ? *r : none;
  }

  // A member, so it is constructed before SetUp() builds and reads the encrypted tables and lasts
  // until after TearDown().
  testdb::DataKeyScope m_key;
  SkillManager* skills = SkillManager::getInstance();
};

TEST_F(SkillTableTest, EverySkillColumnFillsItsField) {
  const SkillTypeData& r = row(1020301);
  EXPECT_EQ(r.iID, 1020301);
  EXPECT_EQ(r.iType, 2);
  EXPECT_EQ(r.iPassive, 3);
  EXPECT_EQ(r.strEffectName, "fx_fire");
  EXPECT_EQ(r.strRideEffectFile, "fx_ride");
  EXPECT_EQ(r.strIcon, "icon_fire");
  EXPECT_EQ(r.iCD, 1500);
  EXPECT_EQ(r.iMP, 12);
  EXPECT_EQ(r.AttackRange, 4);
  EXPECT_EQ(r.iPriority, 5);
  EXPECT_EQ(r.iEffectType, 3);
  EXPECT_EQ(r.iDirType, 6);
  EXPECT_EQ(r.strDesc, "burns, twice");
  EXPECT_EQ(r.strSkillName, "Fireball");
  EXPECT_EQ(r.iSkillTarget, 7);
  EXPECT_EQ(r.iReplace, 8);
  EXPECT_EQ(r.iProficiency, 900);
  EXPECT_EQ(r.strMusicEffect, "snd_fire");
  EXPECT_EQ(r.iLevel, 11);
  EXPECT_EQ(r.iModelType, 13);
  EXPECT_EQ(r.iReadyTime, 14);
  EXPECT_EQ(r.strShake, "{30,500}");
  EXPECT_EQ(r.nEffectTime, 15);
  EXPECT_EQ(r.nSoundStart, 16) << "StartSound";
  EXPECT_EQ(r.nSoundBullet, 17) << "ProcessSound";
  EXPECT_EQ(r.nSoundHit, 18);
  EXPECT_EQ(r.iIndex, 19) << "ShowIndex";
  EXPECT_EQ(r.stiffTime, 20);
  EXPECT_EQ(r._shakeX, 21);
  EXPECT_EQ(r._shakeY, 22);
  EXPECT_EQ(r._skillkind, 23);
  EXPECT_EQ(r._warriorType, 24);
  EXPECT_EQ(r.nIdx, 25) << "Index";
  EXPECT_EQ(r._nGroupAttack, 26);
  // The list 3,999,5 is followed in its own order: 3 gives (-1, 2) from the later of its two rows,
  // 999 has no cell and adds nothing, and 5 gives (1, 0).
  EXPECT_EQ(cellsOf(r), (Cells{{-1, 2}, {1, 0}})) << "3 and 5; no cell 999";
  EXPECT_EQ(costsOf(r), (std::set<std::pair<int, int>>{{5, 5}, {7, 7}}));
  // The next level is looked up under the id plus one. There is no row 1020303, so 1020302 gives
  // 0.
  EXPECT_EQ(skills->getNextLevel(1020301), 2) << "the lv of the next row";
  EXPECT_EQ(skills->getNextLevel(1020302), 0);
  EXPECT_EQ(skills->getSkillNameByID(1020301), "Fireball");
  EXPECT_EQ(skills->getSkillNameByID(1020399), "");
  EXPECT_EQ(skills->GetSkillTypeData(1020399), nullptr);
}

TEST_F(SkillTableTest, ARowWithOnlyItsIdReadsZerosAndEmptyTexts) {
  const SkillTypeData& r = row(200501);
  // Sums and joined texts check several fields at once; a failure shows that some field is filled,
  // not which.
  EXPECT_EQ(r.iType + r.iCD + r.iReplace + r.iLevel + r._warriorType + r.iIndex, 0);
  EXPECT_EQ(r.strSkillName + r.strEffectName + r.strShake + r.strIcon, "");
  EXPECT_TRUE(r._vecGroupArea.empty());
  EXPECT_TRUE(r._mapCostItemId.empty());
}

TEST_F(SkillTableTest, TheCellsKeepTheLastRowOfAnId) {
  std::map<int, std::pair<int, int>> cells;
  for (const auto& [id, c] : skills->_mapGroupItem) cells[id] = {c.x, c.y};
  EXPECT_EQ(cells, (std::map<int, std::pair<int, int>>{
                       {0, {0, 1}}, {3, {-1, 2}}, {5, {1, 0}}, {728, {2, -2}}}));
}

TEST_F(SkillTableTest, AreaAndCostListsWithWholeEmptyUnknownAndDamagedFields) {
  // The area is compared as a list, with order and repeats. In 200301 the 728 comes first and is
  // cell 728 alone, (2, -2); then 0, abc and 5x give cell 0 three times. In 200101 the text 0,728
  // gives the whole table instead, in the order of the ids 0, 3, 5, 728. The costs of 200301 keep
  // 4 and 9, since a 0 is no cost.
  const struct {
    int id;
    Cells area;
    std::set<std::pair<int, int>> costs;
  } cases[] = {
      {200101, {{0, 1}, {-1, 2}, {1, 0}, {2, -2}}, {}},  // "0,728": every cell; "-1": no cost
      {200201, {}, {}},                                  // both empty
      // Blanks around a number are allowed; "abc", "5x", "x" and "12abc"
      // are no numbers and count as 0: cell 0 of the area, and no cost.
      {200301, {{2, -2}, {0, 1}, {0, 1}, {0, 1}}, {{4, 4}, {9, 9}}},
      {200401, {{0, 1}}, {}},  // "0,727" is a list, not the whole area
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(cellsOf(row(c.id)), c.area);
    EXPECT_EQ(costsOf(row(c.id)), c.costs);
  }
}

TEST_F(SkillTableTest, WarriorKindsByIdAndTheShakeTexts) {
  // The ids follow the formula in skillData(): kind 1 is 300101 and kind 6 is 300601.
  for (int kind = ESWT_Normal; kind <= ESWT_Charge; ++kind)
    EXPECT_EQ(skills->getWarriorType(300001 + kind * 100), kind);
  EXPECT_EQ(skills->getWarriorType(101), ESWT_Null);
  EXPECT_EQ(skills->getWarriorType(4242), ESWT_Null) << "no row";

  const struct {
    int id;
    int wait, time;
  } shakes[] = {{1020301, 30, 500}, {200101, 7, 0}, {200201, 0, 0}, {200301, -3, 0}};
  for (const auto& s : shakes) {
    // Starting at -1 shows that both values are written even when the text holds no number: ab
    // gives 0 and 0, and { -3,x} gives -3 and 0.
    int wait = -1, time = -1;
    skillShakeText(row(s.id).strShake, wait, time);
    EXPECT_EQ(std::make_pair(wait, time), std::make_pair(s.wait, s.time)) << row(s.id).strShake;
  }
}

// A field reads as atoi and scanf's "%d" read a number: any of C's white
// space before it, one sign.
TEST(SkillTableTexts, NumbersReadAsTheCLibraryReadsThem) {
  // The two readers differ on what may follow a number. skillTableNumber() wants the whole field
  // to be one, blanks aside, so 5x gives 0; skillShakeText() keeps the digits before the x and
  // gives 5. A number outside int gives 0 in both: 2147483648 is one too many, while -2147483648
  // still fits. The expected value is written as a difference because 2147483648 does not fit int
  // before the minus is applied.
  const struct {
    const char* text;
    int number;      // the whole field
    int wait, time;  // as "{" + text + "}"
  } cases[] = {
      {"\v\f5", 5, 5, 0},
      {"+5", 5, 5, 0},
      {"+-5", 0, 0, 0},
      {"-+5", 0, 0, 0},
      {" -3 ", -3, -3, 0},
      {"5x", 0, 5, 0},
      {"+", 0, 0, 0},
      {"2147483648", 0, 0, 0},
      {"-2147483648", -2147483647 - 1, -2147483647 - 1, 0},
      {"7,\t8", 0, 7, 8},
      {"7, +-8", 0, 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(skillTableNumber(c.text), c.number);
    int wait = -1, time = -1;
    skillShakeText("{" + std::string(c.text) + "}", wait, time);
    EXPECT_EQ(std::make_pair(wait, time), std::make_pair(c.wait, c.time));
  }
}

TEST_F(SkillTableTest, TheFilesTogglePairAndHiddenIdDriveTheBook) {
  testfaces::RecordedFaces faces;
  faces.registerAll();
  skills->initData();
  // Guard is learned before Stance, its partner, and the order decides which of the two ends up
  // on: the one learned later switches the other off.
  skills->addSkill(90000, true);
  skills->addSkill(1020601, true);
  skills->addSkill(1020501, true);
  ASSERT_NE(skills->getSkillDataByID(1020501), nullptr);
  EXPECT_TRUE(skills->getSkillDataByID(1020501)->activity);
  EXPECT_FALSE(skills->getSkillDataByID(1020601)->activity) << "switched off by its partner";
  // Switching Stance off turns Guard on again, but the four chat messages counted below do not
  // include that return.
  skills->deactiveSkill(1020501);
  EXPECT_TRUE(skills->getSkillDataByID(1020601)->activity) << "type 10205 gives its partner back";
  EXPECT_TRUE(skills->IsForbiddenShow(90000));
  std::vector<SkillData*> shown;
  skills->getVecSkills(shown);
  ASSERT_EQ(shown.size(), 2u) << "101 and 90000 hidden";
  EXPECT_EQ(faces.chat.size(), 4u) << "Guard on, Stance on, Guard off, Stance off";
  skills->destroy();
  testfaces::RecordedFaces::unregisterAll();
}

}  // namespace
