// The item rules over a real text table, prototypes in the item manager's
// catalogue and a registered local player.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameLogic/ItemRules.h"
#include "GameLogic/PackageManager.h"
#include "platform/engine/FileUtils.h"
#include "support/FakeManagerRoles.h"
#include "support/ItemCatalogue.h"
#include "support/TableFiles.h"

namespace {

// Rows 11070 to 11076 line up with qualities -1 to 5 in QualityNames: -1 expects 'none', 0 'white'
// and 5 'red'. The names in 10075 to 10077 are the ones the equipment rows must spell out, so
// 'Pirate' matches none of them.
const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (10075, 'Warrior'), (10076, 'Mage'), (10077, 'Taoist'), (10078, 'All'),
  (11070, 'none'), (11071, 'white'), (11072, 'green'), (11073, 'blue'), (11074, 'purple'),
  (11075, 'orange'), (11076, 'red');
)sql";

// The ids start at 1, which leaves 0 free as an id without a prototype; EnableClassItem uses 0 and
// 999 that way.
enum : unsigned {
  kPotion = 1,
  kMageBook,
  kAnyBook,
  kSword,
  kAllRobe,
  kMaleHelm,
  kFemaleRing,
  kNamelessEquip,
  kOddProfession
};

// The prototypes, entered in the item manager's catalogue.
void enterPrototypes() {
  struct Item {
    unsigned id;
    int type;
    const char* name;
    int iClass;
  };
  // The books carry their class here: 2 admits class 2 only, and -1 admits the class 3 role that
  // tries it. Equipment leaves iClass at 0, because its limit is the profession text in the second
  // table.
  const Item items[] = {
      {kPotion, PIT_YaoPin, "Potion", 0},    {kMageBook, 3, "Fire book", 2},
      {kAnyBook, 3, "Letter", -1},           {kSword, PIT_Equip, "Sword", 0},
      {kAllRobe, PIT_Equip, "Robe", 0},      {kMaleHelm, PIT_Equip, "Helm", 0},
      {kFemaleRing, PIT_Equip, "Ring", 0},   {kNamelessEquip, PIT_Equip, "x", 0},
      {kOddProfession, PIT_Equip, "Odd", 0},
  };
  for (const Item& i : items) {
    ItemTypeData item;
    item._typeid = static_cast<int>(i.id);
    item.type = static_cast<ePackageItemType>(i.type);
    item.name = i.name;
    item.KeyName = i.name;
    item.iClass = i.iClass;
    testitems::addItemType(item);
  }
  // For bySex the cases expect 2 to fit either sex, 1 to fit the even role types and 0 the odd
  // ones. The helm (1) is therefore allowed for type 0 and refused for type 1, while the ring (0)
  // is allowed for type 3 and refused for type 2.
  struct Equip {
    unsigned id;
    const char* name;
    const char* profession;
    int bySex;
  };
  const Equip equips[] = {
      {kSword, "Sword", "Warrior", 2}, {kAllRobe, "Robe", "All", 2},
      {kMaleHelm, "Helm", "All", 1},   {kFemaleRing, "Ring", "All", 0},
      {kNamelessEquip, "", "All", 2},  {kOddProfession, "Odd", "Pirate", 2},
  };
  // Each equipment id is entered twice, above as an item with its type and here with its
  // profession and sex, so a new piece of equipment needs a row in both tables.
  for (const Equip& e : equips) {
    EquipTypeData equip;
    equip._typeid = static_cast<int>(e.id);
    equip.name = e.name;
    equip.profession = e.profession;
    equip.bySex = e.bySex;
    testitems::addEquipType(e.id, equip);
  }
  // Level n takes the nth row, in thousandths: 999 at level 2 gives 999 * 250 / 1000 = 249.75, cut
  // to 249. The order of the pushes is therefore the order of the levels.
  for (int increase : {100, 250, 500, 1000}) {
    EquipLevelUpData row;
    row.iZengFu = increase;
    PackageManager::getInstance()->m_vecEquipLevelUpData.push_back(row);
  }
}

class Player : public FakeManagerRoles {};

class ItemRulesTest : public ::testing::Test {
 protected:
  // The database has to exist before the search path leads to it. The role source is registered by
  // pointer to a member, so TearDown has to take it back before the fixture is destroyed.
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kTexts);
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    enterPrototypes();
    setManagerRoles(&m_player);
  }
  void TearDown() override {
    testitems::clearCatalogue();
    setManagerRoles(nullptr);
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  Player m_player;
};

TEST_F(ItemRulesTest, EnableClassItem) {
  struct Case {
    int roleClass;
    int roleType;
    unsigned item;
    bool allowed;
  };
  const Case cases[] = {
      {1, 0, kPotion, true},
      {1, 0, kMageBook, false},
      {2, 3, kMageBook, true},
      {3, 4, kAnyBook, true},
      {1, 0, 999, false},
      {1, 0, kSword, true},
      {2, 2, kSword, false},
      {3, 5, kAllRobe, true},
      {1, 0, kMaleHelm, true},
      {1, 1, kMaleHelm, false},
      {2, 3, kFemaleRing, true},
      {2, 2, kFemaleRing, false},
      {1, 0, kNamelessEquip, false},
      {1, 0, kOddProfession, false},
      {7, 0, kSword, false},
      {7, 0, kAllRobe, true},
      {1, 0, 0, false},
  };
  for (const auto& c : cases) {
    // A fresh set of facts replaces the last case's, so no field carries over from one role to the
    // next.
    m_player.facts.emplace();
    m_player.facts->roleClass = c.roleClass;
    m_player.facts->roleType = c.roleType;
    EXPECT_EQ(EnableClassItem(c.item), c.allowed)
        << "class " << c.roleClass << " type " << c.roleType << " item " << c.item;
  }
}

TEST_F(ItemRulesTest, NothingIsAllowedWithoutALocalPlayer) {
  // The role source stays registered here but has no player to report; the next test removes the
  // source itself.
  m_player.facts.reset();
  EXPECT_FALSE(EnableClassItem(kPotion));
}

TEST_F(ItemRulesTest, NothingIsKnownWithoutACatalogue) {
  // TearDown clears the catalogue and the role source again after this test, so both calls have to
  // bear being repeated.
  testitems::clearCatalogue();
  setManagerRoles(nullptr);
  EXPECT_FALSE(isBeEquipItem(kSword));
  EXPECT_FALSE(EnableClassItem(kPotion));
  EXPECT_EQ(getConsolidateAtt(1000, 1), 0);
}

TEST_F(ItemRulesTest, EquipmentKind) {
  EXPECT_TRUE(isBeEquipItem(kSword));
  EXPECT_FALSE(isBeEquipItem(kPotion));
  EXPECT_FALSE(isBeEquipItem(999));
}

TEST_F(ItemRulesTest, QualityNames) {
  const std::pair<int, const char*> cases[] = {
      {-1, "none"}, {0, "white"}, {5, "red"}, {-2, ""}, {6, ""}};
  for (const auto& [quality, name] : cases) EXPECT_EQ(converQualityToString(quality), name);
}

TEST_F(ItemRulesTest, EnhancementBonus) {
  const std::tuple<int, int, int> cases[] = {{1000, 0, 0}, {1000, 1, 100}, {1000, 3, 500},
                                             {1000, 4, 0}, {999, 2, 249},  {1000, -1, 0}};
  for (const auto& [value, level, bonus] : cases) {
    EXPECT_EQ(getConsolidateAtt(value, level), bonus) << value << " level " << level;
  }
}

}  // namespace
