// The resource index over a main index and a custom index made by the
// builders: packages and elements made once, the custom index first, missing
// names remembered (the statements the main index runs are counted with
// SQLite's trace hook); and the animation tables of the animation cache.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

using testzpk::At;

namespace {

// Looks names up through the animation cache against a main index and, in some tests, a custom one
// placed over it. A lookup makes the element and its package or remembers the name as missing, and
// later lookups answer from that memory. To show it, a test opens the site, calls countStatements,
// and compares the count after each lookup.
class PackageIndex : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
  }
  void TearDown() override {
    // The hook holds the address of m_statements and belongs to the site's connection, so it is
    // removed while both still exist.
    if (m_traced) sqlite3_trace_v2(m_traced, 0, nullptr, nullptr);
    site.reset();
    EngineTest::TearDown();
  }

  // With create false the lookup gives back an element made earlier and makes none.
  CZPKDataElement* lookup(const std::string& name, bool create = true) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(name, create);
  }
  // Counts the statements the main index runs from now on.
  void countStatements() {
    // The connection belongs to the open index, so the site must be opened before counting starts.
    m_traced = site->mainIndex().connection();
    ASSERT_NE(m_traced, nullptr);
    // SQLite takes a plain function pointer, so the lambda captures nothing and gets the counter
    // through the context argument. SQLITE_TRACE_STMT reports a statement as it starts to run.
    sqlite3_trace_v2(
        m_traced, SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) {
          ++*static_cast<int*>(count);
          return 0;
        },
        &m_statements);
  }
  // Reading also sets the count back to zero, so each call tells what ran since the last one.
  int statements() { return std::exchange(m_statements, 0); }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;

 private:
  sqlite3* m_traced = nullptr;
  int m_statements = 0;
};

TEST_F(PackageIndex, APictureMakesOneElementAndItsPackageOnce) {
  site->add(testzpk::package(10, 101,
                             {testzpk::pageWith(0, 16, 8, {1010001, 1010002}),
                              testzpk::pageWith(1, 8, 8, {1010003})}),
            At::Local);
  site->add(testzpk::package(10, 102, {testzpk::pageWith(0, 8, 8, {1020001})}), At::Local);
  site->open();
  CZPKDataElement* first = lookup("1010001");
  ASSERT_NE(first, nullptr);
  // Comparing pointers is the point: a second element for the same name would split the state of
  // one picture.
  EXPECT_EQ(lookup("1010001"), first);
  EXPECT_EQ(lookup("1010001", false), first);
  EXPECT_EQ(first->getName(), "1010001");
  EXPECT_EQ(first->getFolderINT64(), 101);
  EXPECT_EQ(lookup("1010003")->getZPKData(), first->getZPKData()) << "one package, two pages";
  EXPECT_NE(lookup("1020001")->getZPKData(), first->getZPKData());
  EXPECT_EQ(lookup("1020001")->getZPKData()->getFolderINT64(), 102);
  // "1010001junk" is read as 1010001 and must find the same element, not make a second one.
  EXPECT_EQ(lookup("1010001junk"), first) << "a name is read by its leading digits";
  EXPECT_EQ(lookup("", true), nullptr);
  // The index does list 1010002, but no element was made for it yet, and create false does not
  // make one.
  EXPECT_EQ(lookup("1010002", false), nullptr) << "not looked up before";
}

TEST_F(PackageIndex, AMissingNameIsRememberedAndNotAskedAgain) {
  site->add(testzpk::package(10, 101, {testzpk::pageWith(0, 8, 8, {1010001})}), At::Local);
  site->open();
  countStatements();
  EXPECT_EQ(lookup("9999999"), nullptr);
  // At least one, not an exact number: how many statements a lookup takes is left open. Reading
  // the count here also clears it for the check after the second lookup.
  EXPECT_GE(statements(), 1);
  EXPECT_EQ(lookup("9999999"), nullptr);
  EXPECT_EQ(statements(), 0);
  EXPECT_EQ(ZrAnimationCache::getInstance()->createSpriteFrameZPK("9999999"), nullptr);
  EXPECT_EQ(ZrAnimationCache::getInstance()->createSpriteFrameZPK(""), nullptr);
}

TEST_F(PackageIndex, TheCustomIndexWinsAndSkipsRowsOfUnlistedPackages) {
  auto shared = testzpk::package(10, 101, {testzpk::pageWith(0, 8, 8, {1010001, 1010002})});
  site->add(shared, At::Local);
  site->open();
  // This lookup has a second purpose: it leaves 5010001 remembered as missing, a memory that the
  // custom index must clear when it is published.
  EXPECT_EQ(lookup("5010001"), nullptr) << "missing before the custom index comes";

  auto custom = testzpk::package(50, 501, {testzpk::pageWith(0, 8, 8, {1010001, 5010001})});
  auto unlisted = testzpk::package(50, 502, {testzpk::pageWith(0, 8, 8, {5020001})});
  packbuilder::Bytes file;
  packbuilder::Report customReport, unlistedReport;
  std::string error;
  // The bytes are not used, so both builds share one buffer; the reports are what the index rows
  // are made from.
  ASSERT_TRUE(packbuilder::buildPackage(custom, file, customReport, error)) << error;
  ASSERT_TRUE(packbuilder::buildPackage(unlisted, file, unlistedReport, error)) << error;
  // Rows of package 502's page and picture, but no folders row for it.
  site->writeCustomIndex("7", {custom}, {customReport});
  {
    // Writes resourcep.db with the page and picture rows of both packages, but with a folders row
    // for 501 alone, so 502 has rows that lead to no package.
    packbuilder::IndexCsv both;
    both.add(custom, customReport);
    both.add(unlisted, unlistedReport);
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("folders", "key:INTEGER,name:INTEGER\n50,501\n") &&
                builder.addCsv("texture", both.texture()) &&
                builder.addCsv("resource", both.resource()) &&
                builder.write(CMgrResource::getInstance()->getCustomDBPath() + "resourcep.db",
                              build_settings::kDataKey))
        << builder.error();
  }
  ASSERT_TRUE(ZrAnimationCache::getInstance()->loadDBResourceCustomDB());
  EXPECT_EQ(lookup("5010001"), nullptr) << "published on the main thread, in a later frame";
  tick(0);

  CZPKDataElement* mine = lookup("5010001");
  ASSERT_NE(mine, nullptr) << "a name missing before is looked up again";
  EXPECT_EQ(mine->getZPKData()->getFolderINT64(), 501);
  EXPECT_TRUE(mine->getZPKData()->getRecord()->_bCustom);
  EXPECT_TRUE(mine->getZPKData()->getRecord()->pMD5->tick);
  EXPECT_EQ(mine->getZPKData()->getRecord()->pMD5->llMD5, 0);
  // 1010001 is in both indexes and comes from custom package 501; 1010002 is in the main one alone
  // and still comes from 101.
  EXPECT_EQ(lookup("1010001")->getZPKData()->getFolderINT64(), 501) << "the custom one wins";
  EXPECT_EQ(lookup("1010002")->getZPKData()->getFolderINT64(), 101);
  EXPECT_EQ(lookup("5020001"), nullptr) << "its package has no folders row";
}

TEST_F(PackageIndex, WithoutACustomDatabaseTheCustomIndexStaysEmpty) {
  site->open();
  // Two reasons for a refusal are kept apart: first no server is chosen, so there is no folder to
  // read from; then server "8" is chosen but its folder has no database.
  EXPECT_FALSE(ZrAnimationCache::getInstance()->loadDBResourceCustomDB()) << "no server chosen";
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("8"));
  setCustomFolderSource(CMgrResource::getInstance());
  EXPECT_FALSE(ZrAnimationCache::getInstance()->loadDBResourceCustomDB()) << "no resourcep.db";
}

// The game table is found through the search paths ("DB/Animation.db" of
// the packaged resources), the public one is the writable folder's
// "DB\Animation.db", read as DB/Animation.db.
TEST_F(PackageIndex, AnAnimationInBothTablesComesFromTheGameTable) {
  TempFolder packaged{"zpk-res"};
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The search paths are shared by the whole process, so they are kept here and put back at the
  // end.
  const std::vector<std::string> oldPaths = files->getSearchPaths();
  files->addSearchPath(packaged.path(), true);
  std::filesystem::create_directories(packaged.file("DB"));
  std::filesystem::create_directories(site->writable.file("DB"));
  const char* schema = "CREATE TABLE Animation(name TEXT, time INTEGER, kindadd INTEGER);";
  // '3000200' and '3000200x' are both read as number 3000200, so the later row with time 95 and
  // kind 2 is the one that must remain.
  ASSERT_TRUE(testdb::buildFromSql(packaged.file("DB/Animation.db"), build_settings::kDataKey,
                                   std::string(schema) +
                                       "INSERT INTO Animation VALUES('3000100', 80, 1);"
                                       "INSERT INTO Animation VALUES('3000200', 90, 0);"
                                       "INSERT INTO Animation VALUES('3000200x', 95, 2);"));
  ASSERT_TRUE(testdb::buildFromSql(site->writable.file("DB/Animation.db"), build_settings::kDataKey,
                                   std::string(schema) +
                                       "INSERT INTO Animation VALUES('3000100', 40, 3);"
                                       "INSERT INTO Animation VALUES('3000300', 50, 4);"));
  ZrAnimationCache* cache = ZrAnimationCache::getInstance();
  // The game table is read first, and the public one after it must not replace its entries:
  // 3000100 keeps time 80 and does not become 40.
  cache->readDB();
  cache->readDBPublic();
  struct Case {
    const char* name;
    bool found;
    int time;
    int kind;
  } cases[] = {
      {"3000100", true, 80, 1},     // in both: the game table's
      {"3000200", true, 95, 2},     // a later row of the same number replaces
      {"3000300", true, 50, 4},     // the public table's only
      {"3000300abc", true, 50, 4},  // leading digits
      {"3000400", false, 0, 0},
  };
  for (const Case& c : cases) {
    const stuCustomAnimation* animation = cache->GetAnimationTime(c.name);
    ASSERT_EQ(animation != nullptr, c.found) << c.name;
    // The assertion above has already compared found with expected; a name that is rightly missing
    // has no fields to check.
    if (!animation) continue;
    EXPECT_EQ(animation->time, c.time) << c.name;
    EXPECT_EQ(animation->nKind, c.kind) << c.name;
  }
  // The lookup by number must reach the same entry as the lookup by name, and the entry keeps the
  // name from its row.
  EXPECT_EQ(cache->GetAnimationTime(3000300)->name, "3000300");
  files->setSearchPaths(oldPaths);
}

}  // namespace
