// The item records: a new equipment extra-properties record is zero in
// every byte, whatever the memory held before; a new prototype holds the
// tables' defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "Base/ItemDefine.h"

namespace {

TEST(ItemRecords, ANewEquipSpecIsZeroInEveryByteTheAttributeIdsToo) {
  alignas(tagEquipSpec) unsigned char memory[sizeof(tagEquipSpec)];
  // Any byte that construction leaves alone, padding included, keeps 0xAB and fails the
  // comparison.
  std::memset(memory, 0xAB, sizeof memory);
  // Without parentheses after the type, the language does not zero the object first, so the zeros
  // must come from the type's own initialization. Writing tagEquipSpec() could hide a member that
  // is never set.
  auto* spec = new (memory) tagEquipSpec;
  const unsigned char zeros[sizeof(tagEquipSpec)] = {};
  EXPECT_EQ(std::memcmp(memory, zeros, sizeof memory), 0);
  // An object placed in a local array has no delete, so its destructor is called by hand.
  spec->~tagEquipSpec();
}

TEST(ItemRecords, ANewPrototypeHoldsTheTablesDefaults) {
  const ItemTypeData item;
  EXPECT_EQ(item.type, PIT_INVALID);
  EXPECT_EQ(item.crClr, engine::Color3B(255, 255, 255));
  EXPECT_EQ(item.crClrStroke, engine::Color3B(0, 0, 0));
  EXPECT_EQ(item.cdTime, 3000);
  EXPECT_EQ(item.spcialType, -1);
  EXPECT_EQ(item.stackNumber, 1);
  EXPECT_EQ(item.period, -1);
  EXPECT_EQ(item.special_value_1, 0xFFFFFFFFu);
  EXPECT_EQ(item.special_value_2, 0xFFFFFFFFu);
  EXPECT_EQ(item.iAutoScale, 1);
  EXPECT_FALSE(item.IsShowIn);
  EXPECT_EQ(item.attackSound, 0);

  const EquipTypeData equip;
  EXPECT_EQ(equip.posIndex, EEP_Null);
  EXPECT_EQ(equip.levelUpId, 0xFFFFFFFFu);
  // Empty material slots hold the all-ones id with a count of 0, while unset attribute values are
  // -1, so zero does not mean unset everywhere.
  for (unsigned id : equip.stuffId) EXPECT_EQ(id, 0xFFFFFFFFu);
  for (int n : equip.stuffNum) EXPECT_EQ(n, 0);
  EXPECT_EQ(equip.luck, -1);
  for (int32_t value : equip.equipAttr.data) EXPECT_EQ(value, -1);
  EXPECT_TRUE(equip.equipAttr.arrData.empty());
  EXPECT_EQ(equip.iSuitID, -1);
  EXPECT_EQ(equip.iNewnessUseTimes, 1);
}

}  // namespace
