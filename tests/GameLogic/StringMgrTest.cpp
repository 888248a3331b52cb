// Texts by id from a real encrypted text table in the data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "DB/DB_CMD.h"
#include "GameLogic/StringMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/TableFiles.h"

namespace {

// Builds an encrypted text table in a temporary folder, puts that folder on the engine's search
// path and checks how StringMgr finds a text by id, remembers it and fills its places with values.
// The manager is a singleton, so every test uses the same table and a remembered text does no harm
// to the next.
const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (1, 'Welcome'),
  (2, 'Level %s reached'),
  (3, '100%% sure'),
  (4, 'Got %d gold %n%x from %s at %s'),
  (5, '%s gave %s to %s'),
  (6, 'first'), (6, 'second'),
  (7, 'ends in %'),
  (8, NULL),
  (9, '%s: %d%%'),
  (10, '%d before %s, then %d and %d');
)sql";

class StringMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kTexts);
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
  }
  // The path must go before the temporary folder does, or later lookups would search a folder that
  // is gone.
  void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths({}); }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  StringMgr* m_texts = StringMgr::getInstance();
};

TEST_F(StringMgrTest, LooksUpTexts) {
  EXPECT_EQ(m_texts->getString(1), "Welcome");
  EXPECT_EQ(m_texts->getString(6), "second") << "the last matching row wins";
  EXPECT_EQ(m_texts->getString(8), "");
  EXPECT_EQ(m_texts->getString(1), "Welcome");
}

TEST_F(StringMgrTest, MissingIdIsQueriedOnce) {
  EXPECT_EQ(m_texts->getString(99), "");
  // Put the id into the memory copy; the cached empty text still answers.
  DB_CMD insert("String", "INSERT INTO String VALUES(99, 'late')", true);
  EXPECT_FALSE(insert.retrieve_row());
  DB_CMD check("String", "SELECT * FROM String WHERE ID = 99", true);
  // Proves that the row can be found by now, so the empty text below can only come from the cache.
  ASSERT_TRUE(check.retrieve_row());
  EXPECT_EQ(m_texts->getString(99), "");
}

TEST_F(StringMgrTest, FillsPlacesSafely) {
  struct Case {
    int id;
    std::vector<std::string> values;
    const char* expected;
  };
  const Case cases[] = {
      {2, {"10"}, "Level 10 reached"},
      {1, {"10"}, "Welcome"},
      {3, {"x"}, "100% sure"},
      {4, {"Ann"}, "Got %d gold %n%x from Ann at %s"},  // stray directives stay as written
      {5, {"Ann", "Bo"}, "Ann gave Bo to %s"},
      {7, {"x"}, "ends in %"},
      {99, {"x"}, ""},
      {2, {"%s%n"}, "Level %s%n reached"},  // values are never read as formats
  };
  for (const auto& c : cases) {
    // One value and two values go through different overloads.
    std::string text = c.values.size() == 1 ? m_texts->toString(c.id, c.values[0])
                                            : m_texts->toString(c.id, c.values[0], c.values[1]);
    EXPECT_EQ(text, c.expected) << c.id;
  }
  // The doubled sign becomes a single one only when a text is filled; a plain lookup returns it as
  // stored, and filling has not changed the stored text.
  EXPECT_EQ(m_texts->getString(3), "100%% sure");
}

TEST_F(StringMgrTest, FillsOneNumberAfterTheValue) {
  EXPECT_EQ(m_texts->toString(9, "Map", 40), "Map: 40%");
  // The search for the number's place starts behind the value, so the leading %d is passed over,
  // the next takes 7 and the last stays.
  EXPECT_EQ(m_texts->toString(10, "Ann", 7), "%d before Ann, then 7 and %d");
  EXPECT_EQ(m_texts->toString(4, "%d", 3), "Got %d gold %n%x from %d at %s")
      << "the number's place comes after the value's; the value is not read";
  // The value brings a %d of its own, yet -5 goes to the place in the text.
  EXPECT_EQ(m_texts->toString(9, "%d%n", -5), "%d%n: -5%");
}

}  // namespace
