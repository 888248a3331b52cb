// The data table globals through the real host, over a real encrypted
// database made by the data builder ("DB/Query.db": a text, an integer and
// a real column): the rows of Script/RegistLuaDBData.lua, then the
// refusals of a script's query, each with no row, one log line, and the
// tables and the file as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Base/TextEncoding.h"
#include "FightRows.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TitleMgr.h"
#include "Script/Bindings/Registrations.h"
#include "platform/android/Log.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/UiTest.h"

namespace {

// Runs SQL through DB_CMD_GET from Lua and checks both what comes back and what stays on disk.
// SetUp builds three databases under one key, loads the titles, adds a skill row and only then
// registers the globals, because each later step reads what an earlier one made. The rows test
// walks a script's table through runRows; the other two call DB_CMD_GET directly. The refusal test
// runs its cases against one unreset database, so a write that slipped through any of them would
// still show in the closing checks.
constexpr const char* kQuery = R"sql(
CREATE TABLE Item(id INTEGER, name TEXT, weight REAL);
INSERT INTO Item VALUES (7, 'Sword', 2.75), (8, 'Shield', -3.5), (9, '剑', 1e12);
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (10087, '无帮派');
)sql";

// Titles of every kind of class binding; 101 has three bonuses.
constexpr const char* kTitles = R"sql(
CREATE TABLE TitleData(id INTEGER, name TEXT, att TEXT, desc TEXT, AnimaterId TEXT, Job INTEGER,
                       attr TEXT);
INSERT INTO TitleData VALUES
  (101, 'Any', 'a', 'd', '600100001001', 0, '{"attr":[{"t":9,"v":50},{"t":8,"v":5},{"t":7,"v":1}]}'),
  (102, 'One', 'a', 'd', '600100002001', 1, '{}'),
  (103, 'Warrior', 'a', 'd', '600100003001', 2, '{}'),
  (104, 'Three', 'a', 'd', '600100004001', 3, '{}'),
  (105, 'Mage', 'a', 'd', '600100005001', 4, '{}'),
  (106, 'Taoist', 'a', 'd', '600100006001', 8, '{}');
)sql";

class DataTableBindings : public UiTest {
 protected:
  // The order matters: the title table must be on disk before initDB reads it, and the helper
  // script runs last, since runRows later calls RunRow. An ASSERT that fails here ends SetUp at
  // once, so no later step works on a database that was not built.
  void SetUp() override {
    UiTest::SetUp();
    fightrows::addFixtures();
    std::filesystem::create_directories(folder.file("DB"));
    ASSERT_TRUE(testdb::buildFromSql(folder.file("DB/Query.db"), build_settings::kDataKey, kQuery));
    // This String table is separate from the one inside Query.db: id 13001 is found only here and
    // 10087 only there, so a lookup in the wrong database finds no row.
    ASSERT_TRUE(testdb::buildFromSql(folder.file("DB/String.db"), build_settings::kDataKey,
                                     "CREATE TABLE String(ID INTEGER, str TEXT);"
                                     "INSERT INTO String VALUES (13001, 'Hello');"));
    ASSERT_TRUE(
        testdb::buildFromSql(folder.file("DB/TitleData.db"), build_settings::kDataKey, kTitles));
    TitleMgr::getInstance()->initDB();
    SkillTypeData row = testskills::row(1500101);
    row.strIcon = "100200300";
    row.iIndex = 4;
    testskills::addSkillType(row);
    RegistLuaDBData();
    ASSERT_EQ(lua->ToExeFile("Script/FightRows.lua"), 1);
  }
  // The reload has to follow the base TearDown. Before it, DB/TitleData.db could still be found,
  // and the TitleMgr singleton would carry the six test titles into the next test.
  void TearDown() override {
    testskills::forgetBook();
    UiTest::TearDown();
    TitleMgr::getInstance()->initDB();  // no table on the paths now: none kept
  }

  // Loads a script that leaves a global Rows table, then calls RunRow once per entry, from 1 as
  // Lua counts. A row that does not give "ok" is reported with its number and the rest still run.
  void runRows(const std::string& script) {
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    lua_getglobal(L, "Rows");
    const int rows = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    // lua_objlen gives 0 for nil as well as for an empty table, so a script that defines no rows
    // fails here instead of passing with nothing tested.
    EXPECT_GT(rows, 0);
    for (int i = 1; i <= rows; ++i) {
      run("RowResult = RunRow(" + std::to_string(i) + ")");
      EXPECT_EQ(eval("RowResult"), "ok") << "row " << i;
    }
  }

  // As a member, the scope begins before SetUp and ends after TearDown, so it spans the builds,
  // each query and the last initDB.
  testdb::DataKeyScope key;
};

TEST_F(DataTableBindings, EveryRowOfTheDataTableTable) { runRows("Script/RegistLuaDBData.lua"); }

// Only a name outside ASCII can show the conversion: 'Sword' has the same bytes in UTF-8 and GBK,
// while this one takes three bytes in UTF-8 and two in GBK.
TEST_F(DataTableBindings, ATextColumnComesBackInGBK) {
  run("row = DB_CMD_GET('Query', 'SELECT name FROM Item WHERE id = ?1', 9)");
  EXPECT_EQ(eval("row.name"), UTF8ToGBK("剑"));
}

TEST_F(DataTableBindings, AQueryThatWouldChangeOrLeaveTheTablesIsRefused) {
  const std::string file = readFile(folder.file("DB/Query.db"));
  const struct {
    const char* what;
    const char* database;
    const char* sql;
    // Lua source pasted into the call without quotes, so "7" arrives as the number 7.
    const char* parameter;
  } cases[] = {
      {"an update", "Query", "UPDATE Item SET name = 'x'", "0"},
      {"a replace", "Query", "REPLACE INTO Item VALUES (7, 'x', 0)", "0"},
      {"a delete", "Query", "DELETE FROM Item WHERE id = ?1", "7"},
      {"an insert", "Query", "INSERT INTO Item VALUES (1, 'x', 0)", "0"},
      {"a dropped table", "Query", "DROP TABLE Item", "0"},
      {"a new table", "Query", "CREATE TABLE T(a)", "0"},
      {"two statements", "Query", "SELECT 1; DELETE FROM Item", "0"},
      {"a read after a read", "Query", "SELECT 1; SELECT 2", "0"},
      {"text after a NUL", "Query", "SELECT 1\\0DELETE FROM Item", "0"},
      {"an attach", "Query", "ATTACH DATABASE ':memory:' AS other", "0"},
      {"a detach", "Query", "DETACH DATABASE main", "0"},
      {"a transaction", "Query", "BEGIN", "0"},
      {"a writing pragma", "Query", "PRAGMA user_version = 5", "0"},
      {"a pragma that sets a mode", "Query", "PRAGMA journal_mode = OFF", "0"},
      {"a pragma that acts", "Query", "PRAGMA shrink_memory", "0"},
      {"a database in a folder", "../Query", "SELECT * FROM Item", "0"},
      {"a database path", "DB/Query", "SELECT * FROM Item", "0"},
      {"a missing database", "Nothing", "SELECT 1", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count of one line belongs to that case alone.
    android::LogCapture log;
    // The SQL stands in double quotes because several statements hold single-quoted text. The NUL
    // case carries a backslash and a zero as far as Lua, whose own parser turns them into the
    // byte; the chunk text itself has no NUL.
    run(std::string("refused = DB_CMD_GET('") + c.database + "', \"" + c.sql + "\", " +
        c.parameter + ")");
    EXPECT_EQ(eval("refused"), "nil");
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // A parameter holding SQL is a value, never part of the statement.
  run("injected = DB_CMD_GET('Query', 'SELECT id FROM Item WHERE name = ?1', "
      "\"x'; DELETE FROM Item; --\")");
  EXPECT_EQ(eval("injected"), "nil");
  // Three rows rule out the insert and both deletes; the name read next rules out the update and
  // the replace.
  EXPECT_EQ(eval("DB_CMD_GET('Query', 'SELECT count(*) AS n FROM Item', 0).n"), "3");
  EXPECT_EQ(eval("DB_CMD_GET('Query', 'SELECT name FROM Item WHERE id = ?1', 7).name"), "Sword");
  EXPECT_EQ(eval("DB_CMD_GET('Query', 'PRAGMA user_version', 0).user_version"), "0");
  // The two tables are Item and String. A dropped Item would give 1, and a created T would give 3.
  EXPECT_EQ(eval("DB_CMD_GET('Query', 'SELECT count(*) AS n FROM sqlite_master', 0).n"), "2");
  EXPECT_EQ(readFile(folder.file("DB/Query.db")), file);
}

}  // namespace
