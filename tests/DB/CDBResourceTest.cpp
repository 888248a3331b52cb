// The resource index on resourcep.db files made from the package builder's
// index rows, by the data builder (plain and encrypted) and by the
// sqlcipher tool: pictures to package, page and size, group by group, and
// every later lookup answered without SQL, counted with SQLite's trace hook.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "DB/CDBResource.h"
#include "packbuilder/PackBuilder.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/CaseNames.h"
#include "support/Packages.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

using packbuilder::Container;

// The three ways one set of index rows becomes resourcep.db. PrintTo uses the value as an array
// position, so the order here must match its names.
enum class Maker { BuilderPlain, BuilderEncrypted, ToolEncrypted };

// GoogleTest picks this overload up by argument-dependent lookup, which is why it stands in the
// enum's own namespace. An enumerator added without a name at the same position would read past
// the array.
void PrintTo(Maker maker, std::ostream* os) {
  const char* names[] = {"builder, plain", "builder, encrypted", "sqlcipher tool, encrypted"};
  *os << names[int(maker)];
}

// The rows that go into the database, kept beside the builder's reports so that tests can compare
// what the index returns with the real block offsets, sizes and MD5 values.
struct Index {
  packbuilder::IndexCsv csv;
  std::map<int64_t, packbuilder::Report> reports;  // by package number
};

// Builds the package in memory and keeps only its rows and its report; the bytes in file are
// dropped. The ASSERT leaves just this helper, so a caller carries on after a failure. A second
// package with the same folder number would replace the first one's report.
void addPackage(Index& index, int64_t key, int64_t folder, std::vector<packbuilder::Page> pages) {
  packbuilder::Package package;
  package.key = key;
  package.folder = folder;
  package.pages = std::move(pages);
  packbuilder::Bytes file;
  packbuilder::Report report;
  std::string error;
  ASSERT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
  index.csv.add(package, report);
  index.reports[folder] = report;
}

// Gives every named picture the same 4 by 3 frame at 0,0. Tests therefore tell pictures apart by
// name and page, and pages by their w and h.
packbuilder::Page pageWith(uint8_t idx, uint32_t w, uint32_t h, const std::vector<int64_t>& names,
                           Container container = Container::CCZ) {
  packbuilder::Page page = testpkg::page(idx, w, h, container);
  for (int64_t name : names) page.frames.push_back(testpkg::frame(name, 0, 0, 4, 3));
  return page;
}

// Group 10: packages 101 (two pages) and 102; group 20: package 201,
// enciphered. Rows the builder never writes are added by hand: a page of a
// package with no folders row, a picture on a page that does not exist,
// and a picture listed twice.
Index sampleIndex() {
  Index index;
  addPackage(index, 10, 101, {pageWith(0, 16, 8, {1010001}), pageWith(1, 8, 8, {1010002})});
  addPackage(index, 10, 102, {pageWith(0, 32, 16, {1020001})});
  addPackage(index, 20, 201, {pageWith(0, 8, 4, {2010001}, Container::CCZp)});
  return index;
}

const char* kExtraTexture = "10,103,0,0,0,4,4\n";
// Name, group, package and page lead each row. 1030001 lies in package 103, which only the texture
// table knows; 1010009 asks for page 7 of package 101, which has pages 0 and 1; 1010003 comes on
// page 0 and then on page 1, so the page found shows which row won.
const char* kExtraResource =
    "1030001,10,103,0,6,7\n"
    "1010009,10,101,7,6,7\n"
    "1010003,10,101,0,6,7\n"
    "1010003,10,101,1,6,7\n";

// The CSV header's names (types dropped) and its rows as SQL.
std::string csvToSql(const std::string& table, const std::string& csv) {
  std::istringstream in(csv);
  std::string header;
  std::getline(in, header);
  std::string columns;
  std::istringstream names(header);
  for (std::string name; std::getline(names, name, ',');) {
    // Cuts the type off at the colon: a header "a:INTEGER,b" becomes "a INTEGER, b INTEGER". A
    // name without a colon is kept whole, since substr then gets npos.
    columns += (columns.empty() ? "" : ", ") + name.substr(0, name.find(':')) + " INTEGER";
  }
  std::string sql = "CREATE TABLE " + table + "(" + columns + ");\n";
  for (std::string row; std::getline(in, row);) {
    // The row is pasted unquoted into VALUES, which works because the index rows are plain
    // integers: "10,103,0,0,0,4,4" turns into VALUES(10,103,0,0,0,4,4). A text field would need
    // quoting first.
    if (!row.empty())
      sql.append("INSERT INTO ").append(table).append(" VALUES(").append(row).append(");\n");
  }
  return sql;
}

// Each test calls makeDatabase before it opens a CDBResource, and countStatements only after open,
// because it needs the live connection.
class ResourceIndex : public ::testing::TestWithParam<Maker> {
 protected:
  void SetUp() override {
    // The file utilities are one instance for the whole process, so the old path is kept here and
    // put back in TearDown for the tests that follow.
    m_oldWritable = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    m_index = sampleIndex();
  }
  void TearDown() override {
    if (m_index_db) sqlite3_trace_v2(m_index_db, 0, nullptr, nullptr);
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
  }

  // Writes the same three tables whichever maker is chosen. Rows in moreResource go last, after
  // the builder's and the extra ones, which matters where the later row of a name wins.
  void makeDatabase(Maker maker, const std::string& moreResource = "") {
    std::filesystem::create_directories(m_dir.file("DB"));
    std::string path = m_dir.file("DB/resourcep.db");
    // The extra rows are simply appended to CSV text that already has its header, so that text has
    // to end with a line break.
    std::string texture = m_index.csv.texture() + kExtraTexture;
    std::string resource = m_index.csv.resource() + kExtraResource + moreResource;
    if (maker == Maker::ToolEncrypted) {
      std::string sql = csvToSql("folders", m_index.csv.folders()) + csvToSql("texture", texture) +
                        csvToSql("resource", resource);
      ASSERT_EQ(testdb::runSqlcipher(path, build_settings::kDataKey, sql).status, 0);
      return;
    }
    databuilder::DataBuilder builder;
    // The chain stops at the first step that fails, so builder.error() tells of that step. An
    // empty key makes the plain file.
    ASSERT_TRUE(builder.addCsv("folders", m_index.csv.folders()) &&
                builder.addCsv("texture", texture) && builder.addCsv("resource", resource) &&
                builder.write(path, maker == Maker::BuilderPlain ? "" : build_settings::kDataKey))
        << builder.error();
  }

  // Counts the statements the index runs from now on.
  void countStatements(CDBResource& index) {
    m_index_db = index.connection();
    ASSERT_NE(m_index_db, nullptr);
    // SQLite calls back when a statement starts to run, not for each row it returns. The lambda
    // captures nothing, as a C function pointer requires, and reaches the counter through the
    // context argument.
    sqlite3_trace_v2(
        m_index_db, SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) {
          ++*static_cast<int*>(count);
          return 0;
        },
        &m_statements);
  }
  // Reading also resets, so each call gives the statements run since the previous call.
  int statements() {
    int n = m_statements;
    m_statements = 0;
    return n;
  }

  testdb::DataKeyScope m_key;
  TempFolder m_dir{"resindex"};
  std::string m_oldWritable;
  Index m_index;
  sqlite3* m_index_db = nullptr;
  int m_statements = 0;
};

TEST_P(ResourceIndex, FindsEachPicturesPackagePageAndSizeGroupByGroup) {
  makeDatabase(GetParam());
  CDBResource index;
  ASSERT_TRUE(index.open());
  countStatements(index);

  // The first lookup knows only the name: its row gives the group, and the whole group is then
  // loaded.
  stuZPKFramesData* entry = index.searchFramesData(1010002);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(statements(), 4) << "the row by name, then folders, texture and resource of group 10";
  EXPECT_EQ(entry->saveFramedata->llName, 1010002);
  EXPECT_EQ(entry->saveFramedata->spriteSourceSizeW, 6);
  EXPECT_EQ(entry->saveFramedata->spriteSourceSizeH, 7);
  const stuMetaData& page = *entry->metadata->framedata;
  EXPECT_EQ(page.idx, 1);
  // Page 0 of this package is 16 wide and page 1 is 8, so a picture tied to the wrong page would
  // show here.
  EXPECT_EQ(page.sizeW, 8);
  EXPECT_EQ(page.sizeH, 8);
  EXPECT_EQ(uint32_t(page.off), m_index.reports[101].pages[1].blockOffset);
  EXPECT_EQ(uint32_t(page.size), m_index.reports[101].pages[1].blockSize);
  const stuZPKDBSaveResMD5& package = *entry->metadata->DBResMD5;
  EXPECT_EQ(package.pMD5->llFolder, 101);
  EXPECT_EQ(package.pMD5->llMD5, m_index.reports[101].md5);
  EXPECT_EQ(package.pMD5->count, 2u);
  EXPECT_FALSE(package.pMD5->tick);
  EXPECT_FALSE(package._bCustom);
  EXPECT_EQ(package.key->dbkey->key, 10);
  // Packages 101 and 102. Package 103 also has rows in group 10 but no folders row, so it is not
  // counted.
  EXPECT_EQ(package.key->dbkey->count, 2u);
  EXPECT_EQ(package.mapZPKMetaData.size(), 2u);

  stuZPKFramesData* sibling = index.searchFramesData(1020001);
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(statements(), 0) << "a loaded group answers from memory";
  EXPECT_EQ(sibling->metadata->framedata->sizeW, 32);
  // The same pointer again, not an equal copy: a lookup hands out the entry that the index holds.
  EXPECT_EQ(index.searchFramesData(1010002), entry);
  EXPECT_EQ(statements(), 0);

  stuZPKFramesData* other = index.searchFramesData(2010001);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(statements(), 4);
  EXPECT_TRUE(other->metadata->DBResMD5->pMD5->tick) << "its page is enciphered";
}

// With no row for the name there is no group to load, so the first miss costs one statement
// instead of four. The miss is remembered, and the second costs none.
TEST_P(ResourceIndex, AMissingNameGivesNoneAndIsNotAskedAgain) {
  makeDatabase(GetParam());
  CDBResource index;
  ASSERT_TRUE(index.open());
  countStatements(index);
  EXPECT_EQ(index.searchFramesData(9999999), nullptr);
  EXPECT_EQ(statements(), 1);
  EXPECT_EQ(index.searchFramesData(9999999), nullptr);
  EXPECT_EQ(statements(), 0);
}

TEST_P(ResourceIndex, APictureMissingFromItsLoadedGroupLoadsNothingAgain) {
  makeDatabase(GetParam());
  CDBResource index;
  ASSERT_TRUE(index.open());
  ASSERT_NE(index.searchFramesData(1010001), nullptr);
  // Counting starts after group 10 is loaded, so the load's own statements stay out of the numbers
  // below.
  countStatements(index);
  EXPECT_EQ(index.searchFramesData(1010009), nullptr) << "its page does not exist";
  EXPECT_EQ(statements(), 1) << "only its own row";
  EXPECT_EQ(index.searchFramesData(1010009), nullptr);
  EXPECT_EQ(statements(), 0);
}

TEST_P(ResourceIndex, SkipsPagesOfUnlistedPackagesAndKeepsTheLaterRowOfAName) {
  makeDatabase(GetParam());
  CDBResource index;
  ASSERT_TRUE(index.open());
  EXPECT_EQ(index.searchFramesData(1030001), nullptr) << "package 103 has no folders row";
  stuZPKFramesData* twice = index.searchFramesData(1010003);
  ASSERT_NE(twice, nullptr);
  // Both rows of 1010003 name package 101, page 0 first and page 1 second; page 1 shows that the
  // second replaced the first.
  EXPECT_EQ(twice->metadata->framedata->idx, 1);
}

TEST_P(ResourceIndex, ReadsNamesFromTheirLeadingDigits) {
  makeDatabase(GetParam());
  CDBResource index;
  ASSERT_TRUE(index.open());
  // Zero, no digits at all, a minus sign in front, and twenty digits, which are more than an
  // int64_t can hold.
  for (const char* text : {"0", "", "abc", "-1010001", "99999999999999999999"}) {
    EXPECT_EQ(index.searchFramesData(std::string(text)), nullptr) << text;
  }
  // Two null results would also compare equal, so the next line makes sure that the name is really
  // found.
  EXPECT_EQ(index.searchFramesData(std::string("1010001.png")), index.searchFramesData(1010001));
  EXPECT_NE(index.searchFramesData(std::string("1010001")), nullptr);
}

TEST_P(ResourceIndex, APictureOfTwoGroupsKeepsTheEntryOfTheFirstLoaded) {
  // Group 20 lists a picture of group 10 as well.
  makeDatabase(GetParam(), "1010001,20,201,0,6,7\n");
  CDBResource index;
  ASSERT_TRUE(index.open());
  stuZPKFramesData* first = index.searchFramesData(1010001);
  ASSERT_NE(first, nullptr);
  // Copied before the second group is loaded, so that a later change to the entry can be noticed.
  const int64_t folder = first->metadata->DBResMD5->pMD5->llFolder;
  android::LogCapture log;
  // A picture of the other group loads that group.
  ASSERT_NE(index.searchFramesData(folder == 101 ? 2010001 : 1010002), nullptr);
  EXPECT_EQ(log.count("picture 1010001 of group"), 1u);
  // Callers may still hold the first pointer, so loading the second group must neither replace nor
  // free that entry.
  EXPECT_EQ(index.searchFramesData(1010001), first);
  EXPECT_EQ(first->saveFramedata->llName, 1010001) << "the first entry is still alive";
  EXPECT_EQ(first->metadata->DBResMD5->pMD5->llFolder, folder);
}

INSTANTIATE_TEST_SUITE_P(Files, ResourceIndex,
                         ::testing::Values(Maker::BuilderPlain, Maker::BuilderEncrypted,
                                           Maker::ToolEncrypted),
                         PrintedCaseName());

TEST(ResourceIndexFile, WithoutTheDatabaseEveryNameIsMissing) {
  TempFolder dir("resindex");
  std::string old = engine::FileUtils::getInstance()->getWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(dir.path());
  CDBResource index;
  EXPECT_FALSE(index.open());
  // SQLite creates a missing file when it opens one with its default flags, so a failed open must
  // not leave an empty database behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("DB/resourcep.db"))) << "nothing is created";
  EXPECT_EQ(index.searchFramesData(1010001), nullptr);
  EXPECT_EQ(index.searchWithResourceByName(1010001), nullptr);
  EXPECT_FALSE(index.searchWithTexture(10)) << "a group whose folders were not loaded";
  engine::FileUtils::getInstance()->setWritablePath(old);
}

}  // namespace
