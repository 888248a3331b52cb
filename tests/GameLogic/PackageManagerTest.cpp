// The item manager's lookups the slots use: prototypes with their shared
// stand-ins for unknown types, icons, the appearance rows of a real
// encrypted table, the counted scratch records, and records filled from a
// prototype alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameLogic/PackageManager.h"
#include "platform/engine/FileUtils.h"
#include "support/ItemCatalogue.h"
#include "support/TableFiles.h"

namespace {

// Stocks the catalogue and an encrypted table with a few rows and checks what the item manager
// hands out for known and unknown ids. Type 7 is equipment with an icon, 8 has neither icon nor
// equipment data, and 99 is never added. The manager is one instance shared by the tests, so the
// catalogue is cleared after each test and scratch records are given back by the test that took
// them.
class PackageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    // The folder has to exist before the table is built in it, and the search path set below leads
    // the manager to this file.
    testdb::buildFromSql(m_root.file("DB/HumanOrgan.db"), build_settings::kDataKey, R"sql(
      CREATE TABLE HumanOrgan(id INTEGER, View TEXT, NView TEXT, RideView TEXT, Sex INTEGER);
      INSERT INTO HumanOrgan VALUES (1, 'v1', '10050001', 'r1', 1), (2, 'v2', '10060001', 'r2', 0);
    )sql");
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    ItemTypeData sword;
    sword._typeid = 7;
    sword.type = PIT_Equip;
    sword.icon = "200100010005001.png";
    testitems::addItemType(sword);
    // Left without an icon, so that the fallback icon is tested for a type that does exist.
    ItemTypeData herb;
    herb._typeid = 8;
    testitems::addItemType(herb);
    EquipTypeData blade;
    blade.durability = 40;
    testitems::addEquipType(7, blade);
  }
  // The file utilities outlive the fixture, so a search path left behind would still point at this
  // test's temporary folder.
  void TearDown() override {
    testitems::clearCatalogue();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  PackageManager* m_items = PackageManager::getInstance();
};

TEST_F(PackageManagerTest, UnknownTypesGetTheSharedStandIns) {
  EXPECT_EQ(m_items->getItemTypeData(7).icon, "200100010005001.png");
  EXPECT_EQ(&m_items->getItemTypeData(99), &PackageManager::INVALID_TYPE_DATA);
  EXPECT_EQ(m_items->getItemTypeData(99).type, PIT_INVALID);
  EXPECT_EQ(m_items->getPackateForTypeid(99), nullptr);
  EXPECT_EQ(m_items->getEquipTypeData(7).durability, 40);
  EXPECT_EQ(m_items->getEquipTypeData(99).posIndex, EEP_Null);
  EXPECT_EQ(&m_items->getEquipTypeData(98), &m_items->getEquipTypeData(99));
  EXPECT_EQ(m_items->getIconFrameName(7), "200100010005001.png");
  EXPECT_EQ(m_items->getIconFrameName(8), "UICONST041") << "no icon";
  EXPECT_EQ(m_items->getIconFrameName(99), "UICONST041") << "no prototype";
}

TEST_F(PackageManagerTest, AppearanceRowsAreReadOnceAndKept) {
  const stuHumanOrgan& hair = m_items->getHumanOrgan(2);
  EXPECT_EQ(hair.Nview, "10060001");
  EXPECT_EQ(hair.view, "v2");
  EXPECT_EQ(hair.RideView, "r2");
  EXPECT_EQ(hair.sex, 0);
  EXPECT_EQ(m_items->getHumanOrgan(1).sex, 1);
  // The reference taken first must stay valid across the lookup of row 1, and asking again must
  // give the same object.
  EXPECT_EQ(&m_items->getHumanOrgan(2), &hair) << "kept";
  // A missing row comes back with the id that was asked for and empty fields, so a matching id
  // does not prove that the row exists.
  const stuHumanOrgan& missing = m_items->getHumanOrgan(404);
  EXPECT_EQ(missing.id, 404);
  EXPECT_EQ(missing.Nview, "");
  EXPECT_EQ(missing.sex, 0);
}

TEST_F(PackageManagerTest, ScratchRecordsAreSharedAndCounted) {
  // Each get takes a reference and each free returns one: two gets give 2, and the record goes
  // with the second free.
  tagStallGoodsInfo* first = m_items->getTempItem(int64_t{5});
  first->typeID = 8;
  EXPECT_EQ(m_items->getTempItem(int64_t{5}), first) << "one record per key";
  EXPECT_EQ(m_items->tempItemRefs(5), 2);
  m_items->freeTempItem(5);
  EXPECT_EQ(m_items->tempItemRefs(5), 1) << "kept while one reference is held";
  m_items->freeTempItem(5);
  EXPECT_EQ(m_items->tempItemRefs(5), 0);
  m_items->freeTempItem(5);
  EXPECT_EQ(m_items->tempItemRefs(5), 0) << "an unknown key is ignored";
  // The old record held type 8, so an empty one shows that nothing survived. This get counts too,
  // hence the free after it.
  EXPECT_TRUE(m_items->getTempItem(int64_t{5})->isEmpty()) << "made again, empty";
  m_items->freeTempItem(5);
  // The key is the number before the first bar: "123|7|x" gives 123. No bar, no digits, a minus
  // sign or a number beyond 64 bits gives 0, while INT64_MAX still fits.
  const struct {
    const char* code;
    int64_t key;
  } codes[] = {{"123|7|x", 123},
               {"123", 0},
               {"|9", 0},
               {"-5|1", 0},
               {"ab|1", 0},
               {"99999999999999999999|1", 0},
               {"9223372036854775807|1", INT64_MAX}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(PackageManager::tempItemKey(c.code), c.key);
    m_items->getTempItem(std::string(c.code));
    // Five of the codes share key 0, so a count of 1 also depends on the free at the end of the
    // pass before.
    EXPECT_EQ(m_items->tempItemRefs(c.key), 1);
    m_items->freeTempItem(c.key);
  }
}

TEST_F(PackageManagerTest, ARecordFromAPrototypeAlone) {
  // Type 7 becomes equipment through its prototype; type 99, with no prototype, is treated as a
  // plain item.
  const struct {
    int typeId;
    eGoodsInfoType kind;
  } cases[] = {{7, GoodsType_Equip}, {8, GoodsType_Item}, {99, GoodsType_Item}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId);
    // The fields start with values that differ from the expected ones, so anything left uncleared
    // shows.
    tagStallGoodsInfo record;
    record.n64_Serial = 42;
    record.typeID = 1;
    record.eGoodsType = GoodsType_Buff;
    record.byIndex = 9;
    record.goodsNum = 5;
    record.m_bTrade = true;
    m_items->TranslationGoodsDataWithTypeID(c.typeId, &record, 3);
    EXPECT_EQ(record.n64_Serial, 0);
    EXPECT_EQ(record.typeID, static_cast<uint32_t>(c.typeId));
    EXPECT_EQ(record.eGoodsType, c.kind);
    EXPECT_EQ(record.byIndex, 3);
    EXPECT_EQ(record.goodsNum, 1);
    EXPECT_FALSE(record.m_bTrade) << "cleared first";
  }
  // Type id 0 just clears the record: the index 3 passed along is not stored.
  tagStallGoodsInfo cleared{.n64_Serial = 42, .typeID = 7};
  m_items->TranslationGoodsDataWithTypeID(0, &cleared, 3);
  EXPECT_TRUE(cleared.isEmpty());
  EXPECT_EQ(cleared.byIndex, 0);
  EXPECT_EQ(cleared.unOwnerID, 0xFFFFFFFFu);
}

}  // namespace
