// The title table from a real encrypted table file that the data builder
// made from CSV: every column in its field, the three forms of "attr"
// (JSON, empty with the numbered columns, one or two characters) with a
// damaged JSON, a repeated id; the attribute names from the text table;
// and the notices of the error codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/StringMgr.h"
#include "GameLogic/TitleMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

using Bonuses = std::vector<std::pair<int, int>>;

// The columns in the game's order; the numbered pairs of each row are
// filled as (i + 1, 10 * (i + 1)) unless the row leaves them NULL.
std::string titleData() {
  std::string csv = "id:INTEGER,name:TEXT,att:TEXT,desc:TEXT,AnimaterId:TEXT,Job:INTEGER,attr:TEXT";
  for (int i = 0; i < 15; ++i)
    csv +=
        ",AttriType_" + std::to_string(i) + ":INTEGER,AttriValue_" + std::to_string(i) + ":INTEGER";
  csv += "\n";
  const auto row = [&](const std::string& head, bool numbered) {
    csv += head;
    for (int i = 0; i < 15; ++i)
      csv += numbered ? "," + std::to_string(i + 1) + "," + std::to_string(10 * (i + 1)) : ",,";
    csv += "\n";
  };
  // JSON: an element without "t", one with -1, one without "v", a
  // non-object and other members.
  row(R"(101,Hero,"HP +120","Slays, and saves",600100001001,2,)"
      R"("{""x"":1,""attr"":[{""t"":8,""v"":120},{""v"":5},{""t"":-1,""v"":3},{""t"":9},7,)"
      R"({""t"":10,""v"":-4,""w"":0}]}")",
      true);
  row(R"(102,Sage,,,600100002001,0,"")", true);                 // empty: the numbered columns
  row(R"(103,Wolf,,,,4,{})", true);                             // two characters: none
  row(R"(104,Fox,,,,8,"{""attr"":[{""t"":8,""v"":1}")", true);  // not JSON
  row(R"(105,Lone,,,,16,"{""attr"":{""t"":8}}")", true);        // no array
  row(R"(101,Second,,,,0,)", true);                             // a repeated id
  row(R"(106,Bare,,,,,)", false);  // NULL "attr" and pairs: fifteen zeros
  return csv;
}

const char* const kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (10001, 'Physique'), (10004, 'Agility'), (10005, 'Attack points'),
  (10007, 'unused 10007'), (10074, 'Culture'), (11100, 'Max HP'), (11101, 'Max MP'),
  (13553, 'title error 1'), (13566, 'title error 14'), (13612, 'title error 15'),
  (13615, 'title error 18'), (13567, 'title error 20');
)sql";

class TitleTableTest : public ::testing::Test {
 protected:
  static TempFolder& data() {
    static TempFolder folder("title-table");
    return folder;
  }
  void SetUp() override {
    std::filesystem::create_directories(data().file("DB"));
    testdb::buildTableOnce(data().file("DB/TitleData.db"), "TitleData", titleData());
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    titles()->initDB();
    faces.registerAll();
  }
  void TearDown() override {
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }
  static TitleMgr* titles() { return TitleMgr::getInstance(); }
  static Bonuses bonusesOf(uint32_t id) {
    Bonuses out;
    if (const tagTitleProto* t = titles()->getTitleProto(id))
      for (const tagTitleAttr& a : t->vecAttr) out.emplace_back(a.type, a.value);
    return out;
  }

  testdb::DataKeyScope key;
  testfaces::RecordedFaces faces;
};

TEST_F(TitleTableTest, EveryColumnFillsItsFieldAndTheFlagsStartUnowned) {
  const tagTitleProto* t = titles()->getTitleProto(101);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->dwID, 101u);
  EXPECT_EQ(t->stName, "Hero") << "the first row of a repeated id stays";
  EXPECT_EQ(t->stAtt, "HP +120");
  EXPECT_EQ(t->stDesc, "Slays, and saves");
  EXPECT_EQ(t->ActionPic, "600100001001");
  EXPECT_EQ(t->iJob, 2);
  EXPECT_FALSE(t->bHad);
  EXPECT_FALSE(t->bEquipUp);
  EXPECT_TRUE(t->bShow);
  EXPECT_EQ(titles()->getAllTitle().size(), 6u) << "101 to 106, once each";
  EXPECT_EQ(titles()->getTitleProto(107), nullptr);
}

TEST_F(TitleTableTest, TheBonusesOfEachFormOfTheAttrText) {
  Bonuses numbered;
  for (int i = 1; i <= 15; ++i) numbered.emplace_back(i, 10 * i);
  const struct {
    uint32_t id;
    Bonuses bonuses;
  } cases[] = {
      {101, {{8, 120}, {9, -1}, {10, -4}}},  // no "t", -1 and a non-object skipped
      {102, numbered},                       // all fifteen pairs
      {103, {}},                             // two characters
      {104, {}},                             // not JSON
      {105, {}},                             // "attr" is no array
      {106, Bonuses(15, {0, 0})},            // zero pairs are kept too
  };
  for (const auto& c : cases) EXPECT_EQ(bonusesOf(c.id), c.bonuses) << c.id;
}

TEST_F(TitleTableTest, ReadingTheTableAgainReplacesItAndItsFlags) {
  titles()->initDB();
  EXPECT_EQ(titles()->getAllTitle().size(), 6u);
  EXPECT_EQ(titles()->getTitleProto(101)->stName, "Hero");
}

TEST_F(TitleTableTest, AttributeNamesComeFromTheirTextsOncePerProcess) {
  titles()->Init();
  const std::pair<int, const char*> cases[] = {
      {0, "Physique"}, {3, "Agility"}, {4, ""},         {5, ""},  {6, "Attack points"},
      {8, "Max HP"},   {10, "Max MP"}, {75, "Culture"}, {76, ""}, {-1, ""},
  };
  for (const auto& [attribute, name] : cases)
    EXPECT_EQ(titles()->getAttrName(attribute), name) << attribute;
  titles()->Destroy();
}

TEST_F(TitleTableTest, EachErrorCodeShowsItsTextForTwoSeconds) {
  const std::pair<int, std::string> cases[] = {
      {1, "title error 1"},   {14, "title error 14"}, {15, "title error 15"},
      {18, "title error 18"}, {20, "title error 20"}, {19, "TitleError: 19"},
      {21, "TitleError: 21"}, {-3, "TitleError: -3"}, {2147483647, "TitleError: 2147483647"},
  };
  for (const auto& [code, text] : cases) {
    faces.clear();
    titles()->DoError(code);
    ASSERT_EQ(faces.notices.size(), 1u) << code;
    EXPECT_EQ(faces.notices[0], (std::pair<std::string, int>(text, 2))) << code;
  }
  faces.clear();
  titles()->DoError(0);
  EXPECT_TRUE(faces.notices.empty());
}

// The texts of other JSON kinds, deep nesting among them, read without
// harm.
TEST(TitleAttrText, ReadsWithinItsTextAndWithoutRecursion) {
  const std::string deep = "{\"attr\":[" + std::string(100000, '[') + "]}";
  EXPECT_TRUE(titleAttrList(deep).empty());
  const std::string text = R"({"attr":[{"t":3,"v":4}]})";
  EXPECT_EQ(titleAttrList(std::string_view(text).substr(0, text.size() - 1)).size(), 0u)
      << "cut one byte short";
  ASSERT_EQ(titleAttrList(text).size(), 1u);
  EXPECT_EQ(titleAttrList(R"({"attr":[{"t":3.5,"v":4},{"t":4294967296},{"t":1,"v":"x"}]})").size(),
            1u)
      << "only an integer t counts; a v that is no integer reads -1";
}

}  // namespace
