// The item rules over a real text table and registered item and player
// sources (the managers that will provide them come with later features).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "GameLogic/ItemRuleSources.h"
#include "GameLogic/ItemRules.h"
#include "platform/engine/FileUtils.h"
#include "support/FakeManagerRoles.h"
#include "support/TableFiles.h"

namespace {

const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (10075, 'Warrior'), (10076, 'Mage'), (10077, 'Taoist'), (10078, 'All'),
  (11070, 'none'), (11071, 'white'), (11072, 'green'), (11073, 'blue'), (11074, 'purple'),
  (11075, 'orange'), (11076, 'red');
)sql";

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

class Prototypes : public ItemPrototypeSource {
 public:
  ItemTypeFacts getItemTypeData(unsigned id) const override {
    static const std::map<unsigned, ItemTypeFacts> items = {
        {kPotion, {1, "Potion", 0}},     {kMageBook, {3, "Fire book", 2}},
        {kAnyBook, {3, "Letter", -1}},   {kSword, {5, "Sword", 0}},
        {kAllRobe, {5, "Robe", 0}},      {kMaleHelm, {5, "Helm", 0}},
        {kFemaleRing, {5, "Ring", 0}},   {kNamelessEquip, {5, "x", 0}},
        {kOddProfession, {5, "Odd", 0}},
    };
    auto found = items.find(id);
    return found == items.end() ? ItemTypeFacts{} : found->second;
  }
  EquipTypeFacts getEquipTypeData(unsigned id) const override {
    static const std::map<unsigned, EquipTypeFacts> equips = {
        {kSword, {"Sword", "Warrior", 2}}, {kAllRobe, {"Robe", "All", 2}},
        {kMaleHelm, {"Helm", "All", 1}},   {kFemaleRing, {"Ring", "All", 0}},
        {kNamelessEquip, {"", "All", 2}},  {kOddProfession, {"Odd", "Pirate", 2}},
    };
    auto found = equips.find(id);
    return found == equips.end() ? EquipTypeFacts{} : found->second;
  }
  int GetLevelDataCount() const override { return 4; }
  int GetLevelDataIncrease(int row) const override {
    const int increase[] = {100, 250, 500, 1000};
    return row >= 0 && row < 4 ? increase[row] : 0;
  }
};

class Player : public FakeManagerRoles {};

class ItemRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kTexts);
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    setItemPrototypeSource(&m_items);
    setManagerRoles(&m_player);
  }
  void TearDown() override {
    setItemPrototypeSource(nullptr);
    setManagerRoles(nullptr);
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  Prototypes m_items;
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
    m_player.facts.emplace();
    m_player.facts->roleClass = c.roleClass;
    m_player.facts->roleType = c.roleType;
    EXPECT_EQ(EnableClassItem(c.item), c.allowed)
        << "class " << c.roleClass << " type " << c.roleType << " item " << c.item;
  }
}

TEST_F(ItemRulesTest, NothingIsAllowedWithoutALocalPlayer) {
  m_player.facts.reset();
  EXPECT_FALSE(EnableClassItem(kPotion));
}

TEST_F(ItemRulesTest, NothingIsKnownWithoutSources) {
  setItemPrototypeSource(nullptr);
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
