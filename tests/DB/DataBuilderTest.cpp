// The data builder's CSV, SQL and table file sources, checked by reading its
// files back with the sqlcipher tool and with the game's data tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "DB/DB_CMD.h"
#include "DB/SqliteTools.h"
#include "databuilder/CsvTable.h"
#include "databuilder/DataBuilder.h"
#include "platform/android/Log.h"
#include "support/FailedWrites.h"
#include "support/TableFiles.h"

namespace {

// List mode puts a bar between columns and prints NULL as a word, which sets it apart from empty
// text. The tool's status is dropped: a query that fails shows up as output that differs from the
// expected text.
std::string toolQuery(const std::string& path, const std::string& key, const std::string& sql) {
  return testdb::runSqlcipher(path, key, ".mode list\n.nullvalue NULL\n" + sql).output;
}

// The label also names the case's database file, so labels must be unique and free of slashes.
struct CsvCase {
  const char* label;
  const char* csv;
  const char* query;
  const char* expected;  // the tool's list output
};

TEST(DataBuilder, CsvTablesReadBackByTheTool) {
  // An unquoted empty field is stored as NULL while a quoted one is text of length 0. Columns
  // without a type hold text, so 12 comes back as text. The blank line adds no row: the sum is 1 +
  // 2 = 3.
  const CsvCase cases[] = {
      {"typed columns", "ID:INTEGER,str:TEXT\n1,one\n2,two\n",
       "SELECT typeof(ID), ID, str FROM T ORDER BY ID;", "integer|1|one\ninteger|2|two\n"},
      {"untyped column keeps text", "v\n12\n", "SELECT typeof(v), v FROM T;", "text|12\n"},
      {"quotes, commas and line breaks", "a:TEXT\n\"x, \"\"y\"\"\nz\"\n", "SELECT a FROM T;",
       "x, \"y\"\nz\n"},
      {"null and empty text", "a:TEXT,b:TEXT\n,\"\"\n", "SELECT a, typeof(b), length(b) FROM T;",
       "NULL|text|0\n"},
      {"crlf and a blank line", "a:INTEGER\r\n1\r\n\r\n2\r\n", "SELECT sum(a) FROM T;", "3\n"},
      {"blob from hex", "b:BLOB\n00ff10\n", "SELECT hex(b), length(b) FROM T;", "00FF10|3\n"},
      {"real column", "r:REAL\n2.5\n", "SELECT r * 2 FROM T;", "5.0\n"},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    std::string path = dir.file(std::string(c.label) + ".db");
    // A new builder for each case, since every case uses the table name T.
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("T", c.csv)) << c.label << ": " << builder.error();
    ASSERT_TRUE(builder.write(path, build_settings::kDataKey)) << builder.error();
    EXPECT_EQ(toolQuery(path, build_settings::kDataKey, c.query), c.expected) << c.label;
  }
}

TEST(DataBuilder, RefusesMalformedCsv) {
  const std::pair<const char*, const char*> cases[] = {
      {"a,b\n1\n", "line 2: 1 fields, header has 2"},
      {"a\n\"open\n", "unterminated quote from line 2"},
      {"a:WORD\n1\n", "line 1: bad column a:WORD"},
      {",b\n1,2\n", "line 1: empty column name"},
      {"b:BLOB\nxyz1\n", "bad hex in b"},
      {"", "no header"},
  };
  for (const auto& [csv, error] : cases) {
    databuilder::DataBuilder builder;
    EXPECT_FALSE(builder.addCsv("T", csv)) << csv;
    // Only part of the message is compared, so the builder may add words around it.
    EXPECT_NE(builder.error().find(error), std::string::npos) << builder.error();
  }
}

TEST(DataBuilder, NamesAreQuotedNotSpliced) {
  TempFolder dir;
  std::string path = dir.file("names.db");
  databuilder::DataBuilder builder;
  // Both names contain a double quote. Pasted in as they are, the table name would end early and
  // the rest would run as SQL; the query below finds the table only if each quote was doubled.
  ASSERT_TRUE(builder.addCsv("x\"; DROP TABLE y; --", "col\"umn\n1\n")) << builder.error();
  ASSERT_TRUE(builder.write(path, "")) << builder.error();
  EXPECT_EQ(toolQuery(path, "", "SELECT \"col\"\"umn\" FROM \"x\"\"; DROP TABLE y; --\";"), "1\n");
}

TEST(DataBuilder, PlainAndEncryptedOutput) {
  TempFolder dir;
  const std::string sql = "CREATE TABLE t(v); INSERT INTO t VALUES(42);";
  ASSERT_TRUE(testdb::buildFromSql(dir.file("plain.db"), "", sql));
  ASSERT_TRUE(testdb::buildFromSql(dir.file("enc.db"), build_settings::kDataKey, sql));
  EXPECT_EQ(toolQuery(dir.file("plain.db"), "", "SELECT v FROM t;"), "42\n");
  EXPECT_EQ(toolQuery(dir.file("enc.db"), build_settings::kDataKey, "SELECT v FROM t;"), "42\n");
  // Without the key the tool cannot read the encrypted file, so its output is something other than
  // the row.
  EXPECT_NE(toolQuery(dir.file("enc.db"), "", "SELECT v FROM t;"), "42\n");
}

TEST(DataBuilder, FailedBuildLeavesNoFile) {
  TempFolder dir;
  databuilder::DataBuilder builder;
  EXPECT_FALSE(builder.addSql("CREATE TABLE broken("));
  // The target folder does not exist either. The empty check below therefore also shows that write
  // did not create "sub" on the way.
  EXPECT_FALSE(builder.write(dir.file("sub/missing/x.db"), ""));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// For each obstacle, an encrypted file with one old row is put in place and a build of other
// content is written over it. The old row must still be readable with the key afterwards, so the
// target may not be touched until the new file is complete.
TEST(DataBuilder, AFailedWriteLeavesTheOldFileWhole) {
  for (const WriteObstacle& o : writeObstacles()) {
    TempFolder dir;
    const std::string path = dir.file("String.db");
    ASSERT_TRUE(testdb::buildFromSql(path, build_settings::kDataKey,
                                     "CREATE TABLE t(v); INSERT INTO t VALUES('old');"));
    databuilder::DataBuilder builder;
    // Each row is "new " and a number padded to 100 digits, so 2000 rows hold 208,000 bytes of
    // text. That makes the new file far larger than the one-row file it would replace.
    ASSERT_TRUE(
        builder.addSql("CREATE TABLE t(v); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT "
                       "printf('new %0100d', i) FROM n;"));
    // Capturing starts after the old file is built, so the one line expected below belongs to the
    // failed write.
    android::LogCapture log;
    EXPECT_FALSE(writeAgainst(o, path, [&] {
      return builder.write(path, build_settings::kDataKey);
    })) << o.name;
    EXPECT_FALSE(builder.error().empty()) << o.name;
    EXPECT_EQ(log.count(o.reason), 1u) << o.name;
    EXPECT_EQ(log.lines().size(), 1u) << o.name;
    EXPECT_EQ(toolQuery(path, build_settings::kDataKey, "SELECT v FROM t;"), "old\n") << o.name;
    size_t entries = 0;
    // Directories are left out of the count. The single entry expected is String.db itself.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      entries += !e.is_directory();
    EXPECT_EQ(entries, 1u) << o.name << ": no temporary or journal is left";
  }
}

TEST(DataBuilder, CommandLineTool) {
  TempFolder dir;
  std::string csv = dir.file("String.csv");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the tool
  // runs.
  std::ofstream(csv) << "ID:INTEGER,str:TEXT\n7,seven\n";
  std::string sql = dir.file("extra.sql");
  std::ofstream(sql) << "CREATE TABLE extra(v); INSERT INTO extra VALUES(1);";
  std::string tool = std::string(build_settings::kBinaryDir) + "/tools/databuilder/databuilder";
  std::string out = dir.file("String.db");
  // The key travels in the environment and not among the arguments, quoted so that the shell
  // passes it on unchanged. Table String takes its name from String.csv, while the .sql file names
  // its own table.
  std::string command = "GAME_DATA_KEY=" + shellQuoted(build_settings::kDataKey) + " " + tool +
                        " -o " + out + " " + csv + " " + sql;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(
      toolQuery(out, build_settings::kDataKey, "SELECT str FROM String; SELECT v FROM extra;"),
      "seven\n1\n");
  // env -u removes the variable even if the test run itself inherited one. Without that, the tool
  // could find a key and succeed.
  EXPECT_NE(std::system(("env -u GAME_DATA_KEY " + tool + " -o " + dir.file("x.db") + " " + csv +
                         " 2>/dev/null")
                            .c_str()),
            0)
      << "no key and no --plain";
}

// A table file as the game's data files hold them: SQLite's own tables (a
// sequence ahead of the largest ID, statistics), an index, a trigger that
// must not fire during a copy, and a view.
const char* kTableFile = R"sql(
CREATE TABLE Item(ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, icon BLOB);
INSERT INTO Item(name, icon) VALUES('sword', x'0102'), ('shield', NULL), ('gone', x'');
DELETE FROM Item WHERE name = 'gone';
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES(1, 'hello'), (2, 'it''s');
CREATE INDEX String_ID ON String(ID);
CREATE TABLE log(name TEXT);
CREATE TRIGGER item_log AFTER INSERT ON Item BEGIN INSERT INTO log VALUES(new.name); END;
CREATE VIEW names AS SELECT name FROM Item;
ANALYZE;
)sql";

// The space and the single quote make any place that passes the key on without quoting it fail.
const char* kOtherKey = "an0ther 'key";

// Uses EXPECT because GoogleTest's ASSERT macros work only in functions returning void. The path
// is returned even if the tool failed.
std::string makeToolFile(const TempFolder& dir, const std::string& name, const std::string& key) {
  std::string path = dir.file(name);
  auto made = testdb::runSqlcipher(path, key, kTableFile);
  EXPECT_EQ(made.status, 0) << made.output;
  return path;
}

// First column of the first row, read through the game's own table class and not the tool. "no
// row" keeps an empty result apart from an empty text.
std::string firstText(const std::string& path, const std::string& sql) {
  DB_CMD cmd(path, sql, false);
  return cmd.retrieve_row() ? cmd.get_text(0) : "no row";
}

// Copies a plain and an encrypted table file into new files under the current key setting, then
// checks each copy twice: its dump against the source's dump, and single values through DB_CMD.
TEST(DataBuilder, TableFilesWrittenWithTheKeySetting) {
  const std::pair<const char*, const char*> cases[] = {{"plain", ""}, {"another key", kOtherKey}};
  // Must be in place before getSqliteKey is called below, and must last until the copies have been
  // read back.
  testdb::DataKeyScope setting;
  TempFolder dir;
  for (const auto& [label, key] : cases) {
    std::string source = makeToolFile(dir, std::string(label) + ".db", key);
    std::string out = dir.file(std::string(label) + ".out.db");
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addDatabase(source, key)) << label << ": " << builder.error();
    ASSERT_TRUE(builder.write(out, getSqliteKey())) << builder.error();

    std::string dumped = toolQuery(source, key, ".dump");
    // Three items were inserted and the third deleted, so the largest ID is 2 while the sequence
    // stays at 3. A copy that only inserted the remaining rows again would end at 2 and hand out
    // ID 3 a second time.
    EXPECT_NE(dumped.find("INSERT INTO \"sqlite_sequence\" VALUES('Item',3);"), std::string::npos)
        << dumped;
    EXPECT_EQ(toolQuery(out, getSqliteKey(), ".dump"), dumped) << label;

    EXPECT_TRUE(isSqliteEncrypt(out)) << label;
    EXPECT_EQ(firstText(out, "SELECT group_concat(name) FROM (SELECT name FROM Item ORDER BY ID)"),
              "sword,shield")
        << label;
    EXPECT_EQ(firstText(out, "SELECT hex(icon) FROM Item WHERE ID = 1"), "0102") << label;
    EXPECT_EQ(firstText(out, "SELECT str FROM String WHERE ID = 2"), "it's") << label;
    EXPECT_EQ(firstText(out, "SELECT count(*) FROM names"), "2") << label;
    // The source's log is empty because its trigger was made after the items were inserted. A
    // trigger active during the copy would leave two rows here.
    EXPECT_EQ(firstText(out, "SELECT count(*) FROM log"), "0") << "the trigger fired: " << label;
  }
}

TEST(DataBuilder, RefusesTableFilesItCannotRead) {
  TempFolder dir;
  std::string encrypted = makeToolFile(dir, "enc.db", kOtherKey);
  std::string text = dir.file("text.db");
  std::ofstream(text) << "not a database, though long enough to look like a header of one\n";
  struct Case {
    std::string path;
    std::string key;
    const char* error;
  } cases[] = {
      {dir.file("missing.db"), "", "no such file"},
      {encrypted, "", "not a plain SQLite file"},
      {encrypted, "wrong key", "neither plain SQLite nor encrypted"},
      {text, "", "not a plain SQLite file"},
  };
  for (const auto& c : cases) {
    databuilder::DataBuilder builder;
    EXPECT_FALSE(builder.addDatabase(c.path, c.key)) << c.path;
    EXPECT_NE(builder.error().find(c.error), std::string::npos) << builder.error();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db"))) << "probing made the file";
}

// The source holds String, which the builder already has, and also Item, log, an index, a trigger
// and a view. Listing only "String" afterwards shows that nothing copied before the clash stayed
// behind, and 9 that the builder's own row survived.
TEST(DataBuilder, TableFileThatClashesAddsNothing) {
  TempFolder dir;
  std::string source = makeToolFile(dir, "clash.db", "");
  databuilder::DataBuilder builder;
  ASSERT_TRUE(builder.addSql("CREATE TABLE String(v); INSERT INTO String VALUES(9);"));
  EXPECT_FALSE(builder.addDatabase(source, ""));
  EXPECT_NE(builder.error().find("String already exists"), std::string::npos) << builder.error();
  std::string out = dir.file("out.db");
  ASSERT_TRUE(builder.write(out, "")) << builder.error();
  EXPECT_EQ(
      toolQuery(out, "", "SELECT group_concat(name) FROM sqlite_master; SELECT v FROM String;"),
      "String\n9\n");
}

// The output is also the first input, so the tool has to read the whole source before it replaces
// the file. Item must still have 2 rows, now under the data key, beside the table made from
// Extra.csv.
TEST(DataBuilder, CommandLineReKeysATableFileInPlace) {
  TempFolder dir;
  std::string file = makeToolFile(dir, "Item.db", kOtherKey);
  std::string csv = dir.file("Extra.csv");
  std::ofstream(csv) << "v:INTEGER\n5\n";
  std::string tool = std::string(build_settings::kBinaryDir) + "/tools/databuilder/databuilder";
  // Both keys are set for all three commands. What differs is whether --source-key-env names a
  // variable, and whether that variable exists.
  std::string keys = "OLD_KEY=" + shellQuoted(kOtherKey) +
                     " GAME_DATA_KEY=" + shellQuoted(build_settings::kDataKey) + " ";
  std::string args = " -o " + file + " " + file + " " + csv;
  ASSERT_EQ(std::system((keys + tool + " --source-key-env OLD_KEY" + args).c_str()), 0);
  EXPECT_EQ(
      toolQuery(file, build_settings::kDataKey, "SELECT count(*) FROM Item; SELECT v FROM Extra;"),
      "2\n5\n");
  EXPECT_NE(
      std::system((keys + tool + " --source-key-env UNSET_KEY" + args + " 2>/dev/null").c_str()), 0)
      << "the named variable is not set";
  // OLD_KEY is still set here, but without the option that names it the tool has no key for the
  // source and must refuse.
  EXPECT_NE(std::system((keys + tool + args + " 2>/dev/null").c_str()), 0)
      << "an encrypted file without its key";
}

}  // namespace
