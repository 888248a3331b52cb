// The table readers over the sample's own tables as the data builder
// writes them ("SkillData", "Buffer", "PackageData", "EquipData",
// "EquipSuitData" from data/sample/tables), loaded by the managers as the
// game loads them: each global gives the row's values, GBK on the Lua side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Base/TextEncoding.h"
#include "BuildSettings.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "Map/MapManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaEventManage.h"
#include "databuilder/DataBuilder.h"
#include "support/ItemCatalogue.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/UiTest.h"

namespace {

// Converts five sample CSV tables into database files in the test's own folder, lets the skill and
// package managers load them and compares what the Lua globals return with the rows. The order in
// SetUp matters: the files are written first, then rows cached by earlier tests are dropped, then
// the managers load, and the readers are registered last. The key member lives as long as the
// fixture, so it covers loading as well as reading.
class RealTables : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::filesystem::create_directories(folder.file("DB"));
    for (const char* table : {"SkillData", "Buffer", "PackageData", "EquipData", "EquipSuitData"}) {
      std::string csv;
      ASSERT_TRUE(databuilder::readTextFile(
          std::string(build_settings::kSourceDir) + "/data/sample/tables/" + table + ".csv", csv))
          << table;
      databuilder::DataBuilder file;
      // A failed addCsv skips the write, and file.error() gives the reason for either step.
      ASSERT_TRUE(
          file.addCsv(table, csv) &&
          file.write(folder.file(std::string("DB/") + table + ".db"), build_settings::kDataKey))
          << table << ": " << file.error();
    }
    // Rows left by an earlier test would otherwise mix with the sample's or hide a table that
    // failed to load.
    testskills::forgetBook();
    SkillManager::getInstance()->initDB();
    testitems::clearCatalogue();
    ASSERT_TRUE(PackageManager::getInstance()->initDB());
    MapManager::getInstance();
    RegistLuaDBData();
  }
  void TearDown() override {
    // Removes the listeners a test registered and the sample rows, so the next test starts with
    // neither.
    LuaEventManage::destroyInstance();
    testskills::forgetBook();
    testitems::clearCatalogue();
    UiTest::TearDown();
  }

  testdb::DataKeyScope key;
};

TEST_F(RealTables, EachReaderGivesTheRowOfTheBuiltTable) {
  // Values are compared as text, so numbers are written as strings. The readers answer an unknown
  // id in different ways, and scripts can depend on each: the skill reader gives 0, the buffer
  // reader a table whose name is empty, and the suit reader no value at all.
  const struct {
    const char* expression;
    std::string value;
  } cases[] = {
      {"DB_GeSkillDataWithID(101).skillName", "Basic Attack"},
      {"DB_GeSkillDataWithID(101).CD", "800"},
      {"DB_GeSkillDataWithID(101).Priority", "99"},
      {"DB_GeSkillDataWithID(101).replace", "-1"},
      {"DB_GeSkillDataWithID(1010101).skillName", "Slaying"},
      {"DB_GeSkillDataWithID(424242)", "0"},
      {"DB_GeBufferDataWithID(1001).name", UTF8ToGBK("疾风")},
      {"DB_GeBufferDataWithID(1001).detail", UTF8ToGBK("移动速度提升")},
      {"DB_GeBufferDataWithID(1001).Show", "1"},
      {"DB_GeBufferDataWithID(1002).Show", "0"},
      {"DB_GeBufferDataWithID(424242).name", ""},
      {"DB_GePackageDataWithID(1001001).Name", "Small HP Potion"},
      {"DB_GePackageDataWithID(1001001).KeyName", "hp_small"},
      {"DB_GePackageDataWithID(1001001).CD", "3000"},
      {"DB_GePackageDataWithID(1001001).StackNumber", "20"},
      {"DB_GePackageDataWithID(1001001).color", "{255,255,255}"},
      {"DB_GePackageDataWithKey('mp_small').TypeId", "1001002"},
      {"DB_GetEquipDataWithID(2001001).Name", "Bronze Sword"},
      {"DB_GetEquipDataWithID(2001001).ZAtcMin", "5"},
      {"DB_GetEquipDataWithID(2001001).Pos", "weapon"},
      {"DB_GetEquipDataPosIndex(2002001)", "2"},
      {"DB_GetSuitAttriByID(7).Name", "Wolf Suit"},
      {"DB_GetSuitAttriByID(7).Info[1].Count", "2"},
      {"DB_GetSuitAttriByID(7).Info[1].Data[1].ArrType .. ' ' .. "
       "DB_GetSuitAttriByID(7).Info[1].Data[1].Value",
       "8 200"},
      {"DB_GetSuitAttriByID(7).Info[1].Data[2].ArrType .. ' ' .. "
       "DB_GetSuitAttriByID(7).Info[1].Data[2].Value",
       "33 20"},
      {"select('#', DB_GetSuitAttriByID(424242))", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.value) << c.expression;
}

// A buff the table shows gives back the last argument, one it hides
// nothing; the skill bar's cooldown call reaches the bar's listener.
TEST_F(RealTables, AShownBuffAndTheSkillBarsCooldown) {
  // SetUp registers the table readers only; the skill bar and buff globals come from this call.
  RegistLuaSkillData();
  // The extra 'a' shows that the last argument comes back, not the one after the id. Buff 1002 has
  // Show 0 and 424242 has no row; for both select('#') counts 0 values, where a returned nil would
  // count as 1.
  EXPECT_EQ(eval("UI_BuffIsVisible(1001, 'a', 'shown')"), "shown");
  EXPECT_EQ(eval("select('#', UI_BuffIsVisible(1002, 'shown'))"), "0");
  EXPECT_EQ(eval("select('#', UI_BuffIsVisible(424242, 'shown'))"), "0");
  run("told = {} function OnSkillCd(id) told[#told + 1] = id end");
  // The listener is registered by the name of a Lua function and gets the skill id as its
  // argument. The joined list proves one call for each update, in the order they were made.
  LuaEventManage::getInstance()->Register("SkillBar", "UPDATE_SKILL_CD", "OnSkillCd");
  run("UI_SkillLayerUpdateCD(1010101) UI_SkillLayerUpdateCD(101)");
  EXPECT_EQ(eval("table.concat(told, ',')"), "1010101,101");
}

}  // namespace
