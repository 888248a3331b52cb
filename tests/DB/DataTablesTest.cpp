// Data tables opened as the game opens them: files made by the data builder
// and by the sqlcipher tool, plain and encrypted, copied into memory and
// queried by column name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "DB/DB_CMD.h"
#include "DB/DB_Read_Asyn.h"
#include "DB/SqliteTools.h"
#include "platform/android/Log.h"
#include "support/TableFiles.h"

namespace {

using testdb::DataKeyScope;

// AUTOINCREMENT makes "sqlite_sequence" and ANALYZE makes "sqlite_stat1":
// neither can be created again by its schema statement.
const char* kGameTables = R"sql(
CREATE TABLE Item(ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, price REAL, icon BLOB);
INSERT INTO Item(name, price, icon) VALUES('sword', 1.5, x'010203'), ('shield', 2.25, NULL),
  ('cloth', 0, x'');
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES(1, 'hello'), (2, 'it''s'), (5, NULL);
CREATE INDEX String_ID ON String(ID);
CREATE TABLE "odd name's"(v INTEGER);
INSERT INTO "odd name's" VALUES(7);
CREATE TABLE Numbers(a INTEGER, b INTEGER, c INTEGER, t TEXT);
INSERT INTO Numbers VALUES(1, 2, 3, 'x'), (1, 2, 4, 'y'), (1, 5, 3, 'x'), (6, 2, 3, 'z');
ANALYZE;
)sql";

// Both writers are given the same SQL script, so one set of expectations must hold for what the
// project's builder writes and for what an independent tool writes.
enum class Maker { BuilderPlain, BuilderEncrypted, ToolPlain, ToolEncrypted };

// The flag `encrypted` repeats what makeFile decides through its key argument, so the two must be
// kept in step: an empty key for the plain makers, the data key for the others.
struct FileKind {
  Maker maker;
  bool encrypted;
  const char* label;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FileKind; without it a failure would print the parameter as raw bytes.
void PrintTo(const FileKind& kind, std::ostream* os) { *os << kind.label; }

// The file name is fixed, so a folder holds one such file. A second call on the same folder with a
// tool maker would fail, because the script's plain CREATE TABLE statements meet tables that
// exist.
std::string makeFile(const TempFolder& dir, Maker maker) {
  std::string path = dir.file("Game.db");
  const std::string key = build_settings::kDataKey;
  switch (maker) {
    case Maker::BuilderPlain:
      testdb::buildFromSql(path, "", kGameTables);
      break;
    case Maker::BuilderEncrypted:
      testdb::buildFromSql(path, key, kGameTables);
      break;
    case Maker::ToolPlain:
      // runSqlcipher just returns the tool's status, so it is checked here; buildFromSql already
      // does its own EXPECT.
      EXPECT_EQ(testdb::runSqlcipher(path, "", kGameTables).status, 0);
      break;
    case Maker::ToolEncrypted:
      EXPECT_EQ(testdb::runSqlcipher(path, key, kGameTables).status, 0);
      break;
  }
  return path;
}

// A count(*) query gives one row even for an empty table, so 0 means "no rows" and -1 means the
// query itself failed. The table text is spliced in as it stands: callers quote odd names
// themselves and choose the schema, as in "main.Item".
int64_t countOf(const std::string& path, const std::string& table) {
  DB_CMD cmd(path, "SELECT count(*) AS n FROM " + table, false);
  return cmd.retrieve_row() ? cmd.get_integer64("n") : -1;
}

// Members are built before the test body runs, so the data key is set before a file is opened.
// They go in reverse order: the folder first, then the old key comes back.
class DataTableFiles : public ::testing::TestWithParam<FileKind> {
 protected:
  DataKeyScope m_key;
  TempFolder m_dir;
};

TEST_P(DataTableFiles, IsProbedAsPlainOrEncrypted) {
  std::string path = makeFile(m_dir, GetParam().maker);
  EXPECT_EQ(isSqliteEncrypt(path), GetParam().encrypted);
  // Starts as the wrong answer, so the comparison below passes only if openSqliteFile has set it.
  bool encrypted = !GetParam().encrypted;
  sqlite3* db = openSqliteFile(path, getSqliteKey(), encrypted);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(encrypted, GetParam().encrypted);
  EXPECT_FALSE(isSqliteEncrypt(db));  // readable either way once opened right
  // The checks since the open are EXPECTs, which carry on after a failure, so the handle is still
  // closed.
  closeSqliteFile(db);
}

TEST_P(DataTableFiles, CopiesEveryTableIntoMemory) {
  std::string path = makeFile(m_dir, GetParam().maker);
  // The "main." prefix pins a query to the memory database, so these counts cannot be answered by
  // the attached file.
  EXPECT_EQ(countOf(path, "main.Item"), 3);
  EXPECT_EQ(countOf(path, "main.String"), 3);
  // The name holds a space and an apostrophe, so a copy that did not quote identifiers would fail
  // on this table.
  EXPECT_EQ(countOf(path, "main.\"odd name's\""), 1);
  EXPECT_EQ(countOf(path, "main.Numbers"), 4);
  // The inserts into Item, the AUTOINCREMENT table, leave its counter here.
  EXPECT_GE(countOf(path, "main.sqlite_sequence"), 1);
  // No statement can make sqlite_stat1; it is answered from the attached file.
  EXPECT_EQ(countOf(path, "main.sqlite_stat1"), -1);
  // Without a schema name SQLite searches main first and then the attached databases, which is how
  // the file's own table is reached.
  EXPECT_GT(countOf(path, "sqlite_stat1"), 0);
}

TEST_P(DataTableFiles, AnswersByColumnName) {
  std::string path = makeFile(m_dir, GetParam().maker);
  DB_CMD cmd(path, "SELECT * FROM Item ORDER BY ID", false);
  // This is the number of columns (ID, name, price, icon), not of the three rows, and it is known
  // before the first retrieve_row.
  ASSERT_EQ(cmd.get_count(), 4);
  EXPECT_EQ(cmd.get_name(1), "name");
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_integer32("ID"), 1);
  EXPECT_EQ(cmd.get_text("name"), "sword");
  EXPECT_DOUBLE_EQ(cmd.get_double("price"), 1.5);
  EXPECT_EQ(cmd.get_text(1), "sword");
  EXPECT_EQ(cmd.get_type(1), 3);  // SQLITE_TEXT
  EXPECT_EQ(cmd.get_integer32("Name"), 0) << "names are case-sensitive";
  EXPECT_EQ(cmd.get_text("missing"), "");
  EXPECT_EQ(cmd.get_integer64("missing"), 0);
  EXPECT_EQ(cmd.get_double("missing"), 0.0);
  EXPECT_EQ(cmd.get_blobData("missing"), nullptr);
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_text("name"), "shield");
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_FALSE(cmd.retrieve_row());
  // sqlite3_step starts a finished statement over when it is called again, so the second false
  // shows that the end is remembered.
  EXPECT_FALSE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_text("name"), "") << "no current row after the end";
}

// The label becomes the last part of the test's name, so labels must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Makers, DataTableFiles,
                         ::testing::Values(FileKind{Maker::BuilderPlain, false, "BuilderPlain"},
                                           FileKind{Maker::BuilderEncrypted, true,
                                                    "BuilderEncrypted"},
                                           FileKind{Maker::ToolPlain, false, "ToolPlain"},
                                           FileKind{Maker::ToolEncrypted, true, "ToolEncrypted"}),
                         [](const auto& info) { return std::string(info.param.label); });

// For behaviour that does not depend on who made the file: one encrypted file from the builder
// serves these tests.
class DataTables : public ::testing::Test {
 protected:
  void SetUp() override { m_path = makeFile(m_dir, Maker::BuilderEncrypted); }
  DataKeyScope m_key;
  TempFolder m_dir;
  std::string m_path;
};

// Indexes and triggers are made after the data: a trigger copied first would
// fire during the copy and add its rows a second time.
TEST_F(DataTables, TriggersDoNotFireDuringTheCopy) {
  std::string path = m_dir.file("Triggers.db");
  auto made = testdb::runSqlcipher(path, build_settings::kDataKey, R"sql(
    CREATE TABLE a(x INTEGER);
    CREATE TABLE log(x INTEGER);
    CREATE TRIGGER a_log AFTER INSERT ON a BEGIN INSERT INTO log VALUES(new.x); END;
    CREATE UNIQUE INDEX a_x ON a(x);
    INSERT INTO a VALUES(1), (2);
  )sql");
  ASSERT_EQ(made.status, 0) << made.output;
  // The two inserts fired the trigger in the file itself, leaving 2 rows; a trigger firing again
  // during the copy would make it 4.
  EXPECT_EQ(countOf(path, "main.log"), 2);
  // An INSERT yields no row, so false is the normal result here; the call is needed to run the
  // statement. The next count comes from another DB_CMD and sees the new row, so commands on one
  // path share the memory copy.
  DB_CMD insert(path, "INSERT INTO main.a VALUES(3)", false);
  EXPECT_FALSE(insert.retrieve_row());
  EXPECT_EQ(countOf(path, "main.log"), 3) << "the trigger is in the memory copy";
  // The refused insert returns the same false as a good one, so the row count has to tell them
  // apart.
  DB_CMD duplicate(path, "INSERT INTO main.a VALUES(3)", false);
  EXPECT_FALSE(duplicate.retrieve_row());
  EXPECT_EQ(countOf(path, "main.a"), 3) << "the unique index is in the memory copy";
}

TEST_F(DataTables, ConstructorsBindTheirParameters) {
  struct Case {
    const char* label;
    std::function<std::unique_ptr<DB_CMD>(const std::string&)> make;
    int rows;
  };
  const std::string select = "SELECT * FROM Numbers WHERE ";
  // The expected counts come from the four Numbers rows: a = 1 matches three, t = 'x' two, a = 1
  // with b = 2 two, and adding c = 4 leaves one.
  const Case cases[] = {
      {"none", [&](auto& p) { return std::make_unique<DB_CMD>(p, "SELECT * FROM Numbers", false); },
       4},
      {"int", [&](auto& p) { return std::make_unique<DB_CMD>(p, select + "a = ?1", 1, false); }, 3},
      {"text",
       [&](auto& p) {
         return std::make_unique<DB_CMD>(p, select + "t = ?1", std::string("x"), false);
       },
       2},
      {"two ints",
       [&](auto& p) {
         return std::make_unique<DB_CMD>(p, select + "a = ?1 AND b = ?2", 1, 2, false);
       },
       2},
      {"three ints",
       [&](auto& p) {
         return std::make_unique<DB_CMD>(p, select + "a = ?1 AND b = ?2 AND c = ?3;", 1, 2, 4,
                                         false);
       },
       1},
  };
  for (const auto& c : cases) {
    auto cmd = c.make(m_path);
    int rows = 0;
    while (cmd->retrieve_row()) ++rows;
    EXPECT_EQ(rows, c.rows) << c.label;
  }
}

TEST_F(DataTables, TrailingSemicolonIsOptional) {
  EXPECT_EQ(countOf(m_path, "String"), countOf(m_path, "String;"));
}

TEST_F(DataTables, UnknownIdGivesNoRowAndEmptyText) {
  // The String table holds the IDs 1, 2 and 5. Reading a column without a current row gives the
  // empty value.
  DB_CMD cmd(m_path, "SELECT * FROM String WHERE ID = ?1", 99, false);
  EXPECT_FALSE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_text("str"), "");
}

TEST_F(DataTables, NullTextIsEmpty) {
  // The row exists and its text is NULL. The empty string looks the same as for an unknown ID, so
  // retrieve_row is what separates the two.
  DB_CMD cmd(m_path, "SELECT * FROM String WHERE ID = ?1", 5, false);
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_text("str"), "");
}

TEST_F(DataTables, BindsByHandBeforeBegin) {
  // Named parameters are set between the constructor and doBegin, with the colon as part of the
  // name. Of the three rows with a = 1, the one with t = 'y' has c = 4.
  DB_CMD cmd(m_path, "SELECT * FROM Numbers WHERE a = :a AND t = :t", false);
  cmd.set_integer32(":a", 1);
  cmd.set_text(":t", "y");
  cmd.doBegin();
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_integer32("c"), 4);
  EXPECT_FALSE(cmd.retrieve_row());
}

TEST_F(DataTables, QueryNestedInAnothersRowLoop) {
  int outer = 0;
  int inner = 0;
  {
    DB_CMD items(m_path, "SELECT * FROM Item ORDER BY ID", false);
    while (items.retrieve_row()) {
      ++outer;
      // A new command is built on the same path for each outer row; the outer loop must still
      // reach its third item afterwards.
      DB_CMD texts(m_path, "SELECT * FROM String WHERE ID = ?1", items.get_integer32("ID"), false);
      while (texts.retrieve_row()) ++inner;
    }
  }
  EXPECT_EQ(outer, 3);
  EXPECT_EQ(inner, 2);  // texts 1 and 2 match items 1 and 2
}

TEST_F(DataTables, BlobsComeWithTrailingZero) {
  DB_CMD cmd(m_path, "SELECT * FROM Item ORDER BY ID", false);
  ASSERT_TRUE(cmd.retrieve_row());
  auto blob = cmd.get_blobData("icon");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->_nSize, 3u);
  // The size counts the 3 data bytes, while the comparison covers 4 to include the zero that
  // follows them.
  EXPECT_EQ(std::memcmp(blob->_pszData.get(), "\x01\x02\x03\x00", 4), 0);
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_blobData("icon"), nullptr) << "NULL";
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_blobData("icon"), nullptr) << "empty blob";
}

TEST_F(DataTables, WrongKeyGivesNoRows) {
  // The file was already made with the right key in SetUp. This scope ends before the fixture's,
  // so the keys are restored in the right order.
  DataKeyScope wrong("not.the.right.key");
  android::LogCapture log;
  EXPECT_EQ(countOf(m_path, "Item"), -1);
  EXPECT_TRUE(log.contains("cannot attach"));
  EXPECT_FALSE(log.contains("not.the.right.key"));
}

TEST_F(DataTables, MissingFileGivesNoRowsAndStaysMissing) {
  android::LogCapture log;
  std::string missing = m_dir.file("Missing.db");
  DB_CMD cmd(missing, "SELECT * FROM String", false);
  EXPECT_FALSE(cmd.retrieve_row());
  // -1 stands for "no statement", unlike the column count of a query that was prepared.
  EXPECT_EQ(cmd.get_count(), -1);
  EXPECT_EQ(cmd.get_text("str"), "");
  // SQLite by default creates a missing file when it opens or attaches one, so this has to be
  // checked.
  EXPECT_FALSE(std::filesystem::exists(missing));
  DB_Read_Asyn asyn(missing, "SELECT * FROM String");
  EXPECT_FALSE(asyn.retrieve_row());
}

TEST_F(DataTables, BadSqlGivesNoRows) {
  android::LogCapture log;
  DB_CMD cmd(m_path, "SELECT nope FROM Item", false);
  EXPECT_FALSE(cmd.retrieve_row());
  EXPECT_TRUE(log.contains("cannot prepare"));
}

TEST_F(DataTables, PathIsBoundNotSpliced) {
  // The apostrophe in the folder's name would end a quoted SQL string early if the path were
  // pasted into the statement.
  TempFolder odd("it's data");
  std::string path = makeFile(odd, Maker::ToolEncrypted);
  EXPECT_EQ(countOf(path, "main.Item"), 3);
}

TEST_F(DataTables, LoaderThreadQueriesOnItsOwnConnection) {
  std::vector<std::string> names;
  // The vector is shared without a lock: the loader fills it, and this thread reads it only after
  // join. The command is built and destroyed on the loader's thread.
  std::thread loader([&] {
    DB_Read_Asyn cmd(m_path, "SELECT name FROM Item WHERE ID >= ?1 ORDER BY ID", 2);
    while (cmd.retrieve_row()) names.push_back(cmd.get_text("name"));
  });
  loader.join();
  EXPECT_EQ(names, (std::vector<std::string>{"shield", "cloth"}));
}

TEST_F(DataTables, WritesGoToTheFileItself) {
  DB_CMD cmd(m_path, false);
  EXPECT_FALSE(cmd.execDB("INSERT INTO String VALUES(9, 'nine')")) << "no write connection yet";
  // execDB fails until doWriteBegin has opened the connection for writing; doWriteEnd closes the
  // sequence before the tool reads the file.
  ASSERT_TRUE(cmd.doWriteBegin());
  EXPECT_TRUE(cmd.execDB("INSERT INTO String VALUES(9, 'nine')"));
  {
    android::LogCapture log;
    EXPECT_FALSE(cmd.execDB("INSERT INTO Nowhere VALUES(1)"));
    EXPECT_TRUE(log.contains("SQL Error[no such table: Nowhere]"));
  }
  cmd.doWriteEnd();
  EXPECT_TRUE(isSqliteEncrypt(m_path));
  // Reading with the tool shows that the row reached the file and that the file still opens with
  // the same key.
  auto cli = testdb::runSqlcipher(m_path, build_settings::kDataKey,
                                  "SELECT str FROM String WHERE ID = 9;");
  EXPECT_EQ(cli.output, "nine\n");
  EXPECT_EQ(countOf(m_path, "String"), 3) << "the memory copy was made before the write";
}

}  // namespace
