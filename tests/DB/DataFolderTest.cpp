// Tables of the data folder by name: the shared "DB" folder through the
// search paths, and the chosen server's custom folder in front of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "DB/CustomFolderSource.h"
#include "DB/DB_CMD.h"
#include "GameLogic/CMgrResource.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/TableFiles.h"

namespace {

using testdb::DataKeyScope;

// One row with ID 1. The files under test differ only in its text, so the text tells which file
// was read.
std::string textTable(const std::string& text) {
  return "CREATE TABLE String(ID INTEGER, str TEXT); INSERT INTO String VALUES(1, " +
         testdb::sqlQuoted(text) + ");";
}

std::string textOf(int id) {
  DB_CMD cmd("String", "SELECT * FROM String WHERE ID = ?1", id, true);
  std::string text = "<none>";
  while (cmd.retrieve_row()) text = cmd.get_text("str");
  return text;
}

// Starts each test with a shared String table holding "shared", reachable through the search
// paths, and with the resource manager registered as the source of custom folders.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey,
                         textTable("shared"));
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    setCustomFolderSource(CMgrResource::getInstance());
  }
  void TearDown() override {
    // The registered source and the search paths are global, so both are cleared before the next
    // test.
    setCustomFolderSource(nullptr);
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  // Creates the server's folder but no table; the caller builds the file at the returned path.
  std::string customDB(const std::string& server) {
    std::string folder =
        engine::FileUtils::getInstance()->getWritablePath() + "Custom/" + server + "/DB";
    std::filesystem::create_directories(folder);
    return folder + "/String.db";
  }

  DataKeyScope m_key;
  TempFolder m_root;
};

TEST_F(DataFolder, SharedTableThroughTheSearchPaths) { EXPECT_EQ(textOf(1), "shared"); }

TEST_F(DataFolder, ServerTableReplacesTheSharedOne) {
  testdb::buildFromSql(customDB("13"), build_settings::kDataKey, textTable("custom"));
  // The table is already in place when the server is chosen. Both files have ID 1, so "custom" can
  // only come from the server's folder.
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("13"));
  EXPECT_EQ(textOf(1), "custom");
}

// The tables see a chosen server only through the registered source.
TEST_F(DataFolder, NoCustomFolderWithoutARegisteredSource) {
  testdb::buildFromSql(customDB("14"), build_settings::kDataKey, textTable("custom"));
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("14"));
  // Removed after the choice was made: server 14 stays chosen and has a table, yet the lookup must
  // go to the shared one.
  setCustomFolderSource(nullptr);
  EXPECT_EQ(textOf(1), "shared");
}

// A server without its own text table still has the shared texts.
TEST_F(DataFolder, SharedTableWhenTheServerHasNone) {
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("12"));
  EXPECT_EQ(textOf(1), "shared");
}

TEST_F(DataFolder, MissingTableGivesNoRows) {
  android::LogCapture log;
  DB_CMD cmd("Nope", "SELECT * FROM Nope", true);
  // A missing table acts like an empty one for the caller; only the log tells the difference.
  EXPECT_FALSE(cmd.retrieve_row());
  EXPECT_TRUE(log.contains("no data table file DB/Nope.db"));
}

TEST_F(DataFolder, TableNamesArePlainNames) {
  std::filesystem::create_directories(m_root.file("other"));
  // The file exists and has the right key, so the first name would yield a row if only the path
  // were followed. The refusal has to come from the name itself.
  testdb::buildFromSql(m_root.file("other/Secret.db"), build_settings::kDataKey,
                       textTable("outside"));
  android::LogCapture log;
  // A parent folder with either kind of slash, an absolute path, and no name at all: four names,
  // four refusals in the log.
  for (const char* name : {"../other/Secret", "..\\other\\Secret", "/etc/passwd", ""}) {
    DB_CMD cmd(name, "SELECT * FROM String", true);
    EXPECT_FALSE(cmd.retrieve_row()) << name;
  }
  EXPECT_EQ(log.count("refused data table name"), 4u);
}

// As the script bindings use it: the database first, then the command.
TEST_F(DataFolder, CommandGivenAfterTheDatabase) {
  DB_CMD cmd("String", true);
  cmd.begin_operation("SELECT * FROM String WHERE ID = ?1");
  // The parameter is bound after the command text is given and before doBegin, which comes ahead
  // of reading rows.
  cmd.set_integer32(1, 1);
  cmd.doBegin();
  ASSERT_TRUE(cmd.retrieve_row());
  EXPECT_EQ(cmd.get_text("str"), "shared");
}

}  // namespace
