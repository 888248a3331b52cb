// The data builder's CSV and SQL sources, checked by reading its files back
// with the sqlcipher tool.
#include <gtest/gtest.h>

#include <filesystem>

#include "databuilder/CsvTable.h"
#include "databuilder/DataBuilder.h"
#include "platform/android/Log.h"
#include "support/FailedWrites.h"
#include "support/TableFiles.h"

namespace {

std::string toolQuery(const std::string& path, const std::string& key, const std::string& sql) {
  return testdb::runSqlcipher(path, key, ".mode list\n.nullvalue NULL\n" + sql).output;
}

struct CsvCase {
  const char* label;
  const char* csv;
  const char* query;
  const char* expected;  // the tool's list output
};

TEST(DataBuilder, CsvTablesReadBackByTheTool) {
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
    EXPECT_NE(builder.error().find(error), std::string::npos) << builder.error();
  }
}

TEST(DataBuilder, NamesAreQuotedNotSpliced) {
  TempFolder dir;
  std::string path = dir.file("names.db");
  databuilder::DataBuilder builder;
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
  EXPECT_NE(toolQuery(dir.file("enc.db"), "", "SELECT v FROM t;"), "42\n");
}

TEST(DataBuilder, FailedBuildLeavesNoFile) {
  TempFolder dir;
  databuilder::DataBuilder builder;
  EXPECT_FALSE(builder.addSql("CREATE TABLE broken("));
  EXPECT_FALSE(builder.write(dir.file("sub/missing/x.db"), ""));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DataBuilder, AFailedWriteLeavesTheOldFileWhole) {
  for (const WriteObstacle& o : writeObstacles()) {
    TempFolder dir;
    const std::string path = dir.file("String.db");
    ASSERT_TRUE(testdb::buildFromSql(path, build_settings::kDataKey,
                                     "CREATE TABLE t(v); INSERT INTO t VALUES('old');"));
    databuilder::DataBuilder builder;
    ASSERT_TRUE(
        builder.addSql("CREATE TABLE t(v); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT "
                       "printf('new %0100d', i) FROM n;"));
    android::LogCapture log;
    EXPECT_FALSE(writeAgainst(o, path, [&] {
      return builder.write(path, build_settings::kDataKey);
    })) << o.name;
    EXPECT_FALSE(builder.error().empty()) << o.name;
    EXPECT_EQ(log.count(o.reason), 1u) << o.name;
    EXPECT_EQ(log.lines().size(), 1u) << o.name;
    EXPECT_EQ(toolQuery(path, build_settings::kDataKey, "SELECT v FROM t;"), "old\n") << o.name;
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      entries += !e.is_directory();
    EXPECT_EQ(entries, 1u) << o.name << ": no temporary or journal is left";
  }
}

TEST(DataBuilder, CommandLineTool) {
  TempFolder dir;
  std::string csv = dir.file("String.csv");
  std::ofstream(csv) << "ID:INTEGER,str:TEXT\n7,seven\n";
  std::string sql = dir.file("extra.sql");
  std::ofstream(sql) << "CREATE TABLE extra(v); INSERT INTO extra VALUES(1);";
  std::string tool = std::string(build_settings::kBinaryDir) + "/tools/databuilder/databuilder";
  std::string out = dir.file("String.db");
  std::string command = "GAME_DATA_KEY=" + shellQuoted(build_settings::kDataKey) + " " + tool +
                        " -o " + out + " " + csv + " " + sql;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(
      toolQuery(out, build_settings::kDataKey, "SELECT str FROM String; SELECT v FROM extra;"),
      "seven\n1\n");
  EXPECT_NE(std::system(("env -u GAME_DATA_KEY " + tool + " -o " + dir.file("x.db") + " " + csv +
                         " 2>/dev/null")
                            .c_str()),
            0)
      << "no key and no --plain";
}

}  // namespace
