// The translations of wire records into the client's item record: records
// written byte by byte at their offsets (the test server's writer for items
// and equipment, the view record here), copied into the packed struct and
// translated; one table of cases per translation.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "support/ItemCatalogue.h"
#include "testserver/ItemRecords.h"

namespace {

using testserver::Bytes;
using testserver::ItemRecord;

// Every field of a record, as text, so two records compare whole.
std::string dump(const tagStallGoodsInfo& r) {
  // The texts are quoted so that an empty one still shows. A field added to the record must be
  // added here too, or the comparison of whole records will not notice it.
  std::ostringstream out;
  out << r.n64_Serial << ' ' << r.nPrice << ' ' << int(r.iMoneyType) << ' ' << r.typeID << ' '
      << r.eGoodsType << ' ' << r.byIndex << ' ' << r.goodsNum << ' ' << r.m_bBind << r.m_bLock
      << r.m_bTrade << ' ' << r.m_iUseTimes << ' ' << r.byConsolidateLevel << ' ' << r.byQuality
      << ' ' << r.Power << ' ' << r.byLuck << ' ' << r.dwGainTime << ' ' << r.tLeftTime << ' '
      << r.unOwnerID << ' ' << r.iContainerType << ' ' << r.dwFromID << ' ' << r.dwCreateTime2
      << ' ' << r.dwMapID << ' ' << r.dwRoleID << ' ' << r.iCreateMode << ' ' << r.m_iAllData;
  for (int64_t v : r.m_iExterndData) out << ' ' << v;
  for (const std::string& t : r.m_strExterndData) out << " '" << t << "'";
  for (const tagRoleAttEffect64& a : r.equipAtt) out << ' ' << a.eRoleAtt << ':' << a.nValue;
  for (uint32_t g : r.dwHoleGemID) out << ' ' << g;
  return out.str();
}

// A record dirtied in every field a translation must clear.
tagStallGoodsInfo dirty() {
  // The arrays are dirtied in their last elements, 99, 24 and 4. A translation that cleared only
  // the entries it fills would leave these behind and fail.
  tagStallGoodsInfo r;
  r.n64_Serial = 9;
  r.nPrice = 10;
  r.m_bTrade = true;
  r.tLeftTime = 11;
  r.unOwnerID = 12;
  r.m_strExterndData[99] = "left over";
  r.equipAtt[24] = {1, 2};
  r.dwHoleGemID[4] = 3;
  return r;
}

// The wire bytes in the packed struct, as a received message's copy is.
template <class Wire>
Wire wire(const Bytes& bytes) {
  // The size check ties the packed struct to the server's byte layout, and std::min keeps the copy
  // inside both buffers when the two differ, so a mismatch is reported as a failed expectation.
  Wire out;
  EXPECT_EQ(bytes.size(), sizeof out);
  std::memcpy(&out, bytes.data(), std::min(bytes.size(), sizeof out));
  return out;
}

// 26 small and 6 capital letters fill the 32 units of a text field completely, leaving no room for
// a terminating zero. The reader has to stop at the field's length.
const std::u16string k32Units = u"abcdefghijklmnopqrstuvwxyzABCDEF";

ItemRecord sampleItem(uint8_t bind) {
  // The values differ from field to field, so a translation that reads a neighbouring offset shows
  // up. The lock bits are set although the translated record must come out unlocked.
  ItemRecord item;
  item.serial = 0x1122334455667788;
  item.typeId = 1001001;
  item.count = 7;
  item.lockBits = 3;  // the server's lock and use bits
  item.bind = bind;
  item.useTimes = 42;
  item.container = 4;
  item.slot = 13;
  item.createMode = 21;
  item.gainTime = 0x01020304;
  item.fromId = 5;
  item.createTime2 = 6;
  item.mapId = 7;
  item.roleId = 8;
  // A 32-unit text: its entry's value follows at once and reads as "AA"
  // if the text ran on.
  item.extensions = {{u"Hello", 0xFFFFFFFF}, {k32Units, 0x00410041}, {u"\u00e9\u4e2d", 3}};
  return item;
}

class ItemRecordsTest : public ::testing::Test {
 protected:
  // The catalogue is shared by all tests of the program, so types registered here would otherwise
  // still be known to the next one.
  void TearDown() override { testitems::clearCatalogue(); }

  template <class Wire>
  void checkItemPart(bool layout64, bool equip) {
    // The item part reads bind as bound from 2 on, so 0 and 1 give false, 2 and 3 give true.
    // Another player's piece, checked further down, follows a different rule: there 1 is already
    // bound.
    for (uint8_t bind : {0, 1, 2, 3}) {
      ItemRecord item = sampleItem(bind);
      item.equip = equip;
      const Wire src = wire<Wire>(testserver::itemRecord(item, layout64));
      tagStallGoodsInfo out = dirty();
      // Equipment records go through this same translation for the part they share with items. The
      // result is then still of the item kind and keeps the count of 7; the equipment translation
      // is what changes both.
      items->TranslationItemData(&src, &out);
      const std::string what = std::string(layout64 ? "64" : "32") + (equip ? " equip" : " item") +
                               " bind " + std::to_string(bind);
      EXPECT_EQ(out.n64_Serial, 0x1122334455667788) << what;
      EXPECT_EQ(out.typeID, 1001001u) << what;
      EXPECT_EQ(out.eGoodsType, GoodsType_Item) << what;
      EXPECT_EQ(out.byIndex, 13) << what;
      EXPECT_EQ(out.goodsNum, 7) << what;
      EXPECT_EQ(out.m_bBind, bind >= 2) << what;
      EXPECT_FALSE(out.m_bLock) << what;
      EXPECT_EQ(out.m_iUseTimes, 42) << what;
      EXPECT_EQ(out.dwGainTime, 0x01020304u) << what;
      EXPECT_EQ(out.iContainerType, 4) << what;
      EXPECT_EQ(out.iCreateMode, 21) << what;
      EXPECT_EQ(std::vector<uint32_t>({out.dwFromID, out.dwCreateTime2, out.dwMapID, out.dwRoleID}),
                std::vector<uint32_t>({5, 6, 7, 8}))
          << what;
      // A 32-bit extension value is widened without a sign, so 0xFFFFFFFF becomes 4294967295 and
      // not -1. Attribute values of the same width are sign-extended instead.
      EXPECT_EQ(out.m_iExterndData[0], 4294967295) << what;
      EXPECT_EQ(out.m_iExterndData[1], 0x00410041) << what;
      EXPECT_EQ(out.m_strExterndData[0], "Hello") << what;
      EXPECT_EQ(out.m_strExterndData[1], "abcdefghijklmnopqrstuvwxyzABCDEF") << what;
      // The two units U+00E9 and U+4E2D become two and three bytes of UTF-8.
      EXPECT_EQ(out.m_strExterndData[2], "\xc3\xa9\xe4\xb8\xad") << what;
      EXPECT_EQ(out.m_strExterndData[99], "") << what;
      EXPECT_EQ(out.m_iAllData, 1) << what;
      // What the item part leaves cleared.
      tagStallGoodsInfo cleared;
      EXPECT_EQ(out.nPrice + out.tLeftTime + out.Power + out.byLuck + out.byQuality, 0) << what;
      EXPECT_FALSE(out.m_bTrade) << what;
      EXPECT_EQ(out.unOwnerID, 0xFFFFFFFFu) << what;
      // An unused attribute entry is marked with -1 and not with 0. The item part never fills the
      // attributes, so the last entry must show this mark in place of the 1 that dirty() put
      // there.
      EXPECT_EQ(int32_t(out.equipAtt[24].eRoleAtt), -1) << what;
      EXPECT_EQ(out.dwHoleGemID, cleared.dwHoleGemID) << what;
    }
  }

  template <class Wire>
  void checkEquip(bool layout64) {
    // Bind 2 is the lowest value that counts as bound. The count of 5 is there to be ignored,
    // since a piece of equipment is stored as a single one, and the gem list mixes ids with
    // 0xFFFFFFFF and 0 to show that those two pass through unchanged.
    ItemRecord item = sampleItem(2);
    item.equip = true;
    item.count = 5;
    item.luck = -3;
    item.quality = 4;
    item.rating = 1234;
    item.consolidate = 6;
    item.holes = 3;
    item.gems = {11, 12, 0xFFFFFFFF, 0, 15};
    item.attributes = {{33, -5}, {34, 20}};
    // 1 << 40 does not fit into 32 bits, so only the wide layout can carry it. It would arrive as
    // 0 if the translation cut the value to its low half.
    if (layout64) item.attributes.emplace_back(35, int64_t{1} << 40);
    const Wire src = wire<Wire>(testserver::itemRecord(item, layout64));
    tagStallGoodsInfo out = dirty();
    items->TranslationEquipData(&src, &out);
    const std::string what = layout64 ? "64" : "32";
    EXPECT_EQ(out.eGoodsType, GoodsType_Equip) << what;
    EXPECT_EQ(out.goodsNum, 1) << what << ": count 5 on the wire";
    EXPECT_EQ(out.n64_Serial, 0x1122334455667788) << what;
    EXPECT_TRUE(out.m_bBind) << what;
    EXPECT_EQ(out.byLuck, -3) << what;
    EXPECT_EQ(out.byQuality, 4) << what;
    EXPECT_EQ(out.Power, 1234) << what;
    EXPECT_EQ(out.byConsolidateLevel, 6) << what;
    EXPECT_EQ(out.tLeftTime, 0) << what;
    EXPECT_EQ(int32_t(out.equipAtt[0].eRoleAtt), 33) << what;
    EXPECT_EQ(int64_t(out.equipAtt[0].nValue), -5) << what << ": sign-extended";
    EXPECT_EQ(int64_t(out.equipAtt[1].nValue), 20) << what;
    if (layout64) {
      EXPECT_EQ(int64_t(out.equipAtt[2].nValue), int64_t{1} << 40);
    }
    // All 25 entries come from the wire, including the unused ones the writer leaves at zero.
    // After this translation an unused entry therefore reads 0, where the item part alone leaves
    // -1.
    EXPECT_EQ(int32_t(out.equipAtt[24].eRoleAtt), 0) << what << ": every wire entry is copied";
    EXPECT_EQ(out.dwHoleGemID, (std::array<uint32_t, 5>{11, 12, 0xFFFFFFFF, 0, 15})) << what;
    EXPECT_EQ(out.m_strExterndData[1], "abcdefghijklmnopqrstuvwxyzABCDEF") << what;
    EXPECT_EQ(out.m_iAllData, 1) << what;
  }

  PackageManager* items = PackageManager::getInstance();
};

TEST_F(ItemRecordsTest, TheItemPartOfEveryLayout) {
  checkItemPart<tagItem>(false, false);
  checkItemPart<tagItem64>(true, false);
  checkItemPart<tagEquip>(false, true);
  checkItemPart<tagEquip64>(true, true);
}

TEST_F(ItemRecordsTest, EquipmentInBothLayouts) {
  checkEquip<tagEquip>(false);
  checkEquip<tagEquip64>(true);
}

// The counterpart to the 32-bit case: a 64-bit value is taken as signed, so -1 stays -1.
TEST_F(ItemRecordsTest, AnExtensionValueOfTheWideLayoutKeepsItsSign) {
  ItemRecord item = sampleItem(0);
  item.extensions = {{u"", -1}};
  const tagItem64 src = wire<tagItem64>(testserver::itemRecord(item, true));
  tagStallGoodsInfo out;
  items->TranslationItemData(&src, &out);
  EXPECT_EQ(out.m_iExterndData[0], -1);
}

// Another player's piece, written at the view record's offsets.
template <class View>
View viewRecord(bool layout64, uint8_t bind, uint32_t typeId) {
  Bytes b(sizeof(View), 0);
  // The width written is that of the argument's type, so the explicit types and casts in the calls
  // below are part of the layout.
  auto put = [&](size_t at, auto value) { std::memcpy(b.data() + at, &value, sizeof value); };
  // The attributes start at byte 16 with 25 entries. An entry is a 4-byte id plus a value of 8 or
  // 4 bytes, so they end at 16 + 25 * 12 = 316 in the wide layout and at 16 + 25 * 8 = 216 in the
  // narrow one. The fields after them keep the same distance from the gems in both.
  const size_t gems = layout64 ? 316 : 216;
  put(0, typeId);
  put(4, int32_t{55});  // the level
  put(8, uint8_t{7});   // enhancement
  put(9, uint8_t{3});   // the position byte
  put(10, bind);
  put(12, int32_t{900});
  put(16, int32_t{33});
  if (layout64)
    put(20, int64_t{-5});
  else
    put(20, int32_t{-5});
  for (int i = 0; i < 5; ++i) put(gems + 4 * i, uint32_t(20 + i));
  put(gems + 20, int16_t{-7});  // the minimum damage field
  put(gems + 26, uint32_t{0x0A0B0C0D});
  const size_t ext = gems + 30;
  put(ext, uint16_t{'O'});
  put(ext + 2, uint16_t{'k'});
  // The text takes 32 units of 2 bytes, so its value follows 64 bytes on. The narrow layout gets
  // 0xFFFFFFFF, which must come out as 4294967295, and the wide one a negative number that must
  // keep its sign.
  if (layout64)
    put(ext + 64, int64_t{-2});
  else
    put(ext + 64, uint32_t{0xFFFFFFFF});
  return wire<View>(b);
}

template <class View>
void checkView(PackageManager* items, bool layout64) {
  // The slot is looked up in the catalogue by type id and does not come from the record, whose
  // position byte lands in byQuality. The ring's EEP_Finger2 gives slot 10; type 777 is not
  // registered and gives -1.
  EquipTypeData ring;
  ring.posIndex = EEP_Finger2;
  testitems::addEquipType(2009001, ring);
  const struct {
    uint8_t bind;
    uint32_t typeId;
    bool bound;
    int16_t slot;
  } cases[] = {{0, 2009001, false, 10}, {1, 2009001, true, 10}, {2, 777, true, -1}};
  for (const auto& c : cases) {
    const View src = viewRecord<View>(layout64, c.bind, c.typeId);
    tagStallGoodsInfo out = dirty();
    // The owner is not part of the view record: the caller passes it in, and the result must hold
    // exactly this 4242.
    items->TranslationThereEquipData(&src, &out, 4242);
    const std::string what =
        std::string(layout64 ? "64" : "32") + " bind " + std::to_string(c.bind);
    EXPECT_EQ(out.n64_Serial, 0) << what;
    EXPECT_EQ(out.nPrice, 0) << what;
    EXPECT_EQ(out.typeID, c.typeId) << what;
    EXPECT_EQ(out.eGoodsType, GoodsType_Equip) << what;
    EXPECT_EQ(out.goodsNum, 1) << what;
    EXPECT_EQ(out.byIndex, c.slot) << what << ": the prototype's slot";
    EXPECT_EQ(out.m_bBind, c.bound) << what;
    EXPECT_EQ(out.m_iUseTimes, 900) << what;
    EXPECT_EQ(out.byConsolidateLevel, 7) << what;
    EXPECT_EQ(out.byQuality, 3) << what << ": the position byte";
    EXPECT_EQ(out.Power, 55) << what << ": the level";
    EXPECT_EQ(out.byLuck, -7) << what << ": the minimum damage";
    EXPECT_EQ(out.dwGainTime, 0x0A0B0C0Du) << what;
    EXPECT_EQ(out.unOwnerID, 4242u) << what;
    EXPECT_EQ(out.iContainerType + out.iCreateMode + out.tLeftTime, 0) << what;
    EXPECT_EQ(int32_t(out.equipAtt[0].eRoleAtt), 33) << what;
    EXPECT_EQ(int64_t(out.equipAtt[0].nValue), -5) << what;
    EXPECT_EQ(out.dwHoleGemID, (std::array<uint32_t, 5>{20, 21, 22, 23, 24})) << what;
    EXPECT_EQ(out.m_strExterndData[0], "Ok") << what;
    EXPECT_EQ(out.m_iExterndData[0], layout64 ? -2 : 4294967295) << what;
    EXPECT_EQ(out.m_iAllData, 1) << what;
  }
}

TEST_F(ItemRecordsTest, AnotherPlayersPieceInBothLayouts) {
  checkView<tagEquipViewInfo>(items, false);
  checkView<tagEquipViewInfoEx>(items, true);
}

// With no wire record at all, the catalogue decides the kind, the luck and the attributes. A type
// it does not know still gives a usable record, an item without attributes.
TEST_F(ItemRecordsTest, FromATypeIdAlone) {
  ItemTypeData potion;
  potion._typeid = 1001001;
  potion.type = PIT_YaoPin;
  testitems::addItemType(potion);
  for (unsigned id : {2001001u, 2009001u}) {
    ItemTypeData equip;
    equip._typeid = static_cast<int>(id);
    equip.type = PIT_Equip;
    testitems::addItemType(equip);
  }
  // A base value becomes an attribute whose id depends on its index: 0 gives 33, 1 gives 34 and 10
  // gives 8. Negative values are skipped, but a 0 counts, which is why index 10 is set to 0
  // explicitly.
  EquipTypeData sword;  // base values {10, 20, -1, ...} and life 0
  sword.luck = 4;
  sword.equipAttr.data[0] = 10;
  sword.equipAttr.data[1] = 20;
  sword.equipAttr.data[10] = 0;
  testitems::addEquipType(2001001, sword);
  EquipTypeData ring;  // a list of 30 pairs
  // The list has five pairs more than the 25 entries a record can hold. The translation must stop
  // at the array's end and drop the rest.
  for (int i = 0; i < 30; ++i) ring.equipAttr.arrData.push_back({100 + i, int64_t{1000} + i});
  testitems::addEquipType(2009001, ring);

  using A = std::vector<std::pair<int32_t, int64_t>>;
  A thirty;
  for (int i = 0; i < 25; ++i) thirty.emplace_back(100 + i, 1000 + i);
  const struct {
    int typeId;
    eGoodsInfoType kind;
    int luck;
    A attributes;
    const char* what;
  } cases[] = {
      {1001001, GoodsType_Item, 0, {}, "an item"},
      {555, GoodsType_Item, 0, {}, "an unknown type is an item"},
      {2001001, GoodsType_Equip, 4, {{33, 10}, {34, 20}, {8, 0}}, "base values of 0 and above"},
      {2009001, GoodsType_Equip, -1, thirty, "the first 25 of the list"},
  };
  for (const auto& c : cases) {
    tagStallGoodsInfo out = dirty();
    items->TranslationGoodsDataWithTypeID(c.typeId, &out, 6);
    EXPECT_EQ(out.n64_Serial, 0) << c.what;
    EXPECT_EQ(out.typeID, static_cast<uint32_t>(c.typeId)) << c.what;
    EXPECT_EQ(out.byIndex, 6) << c.what;
    EXPECT_EQ(out.goodsNum, 1) << c.what;
    EXPECT_EQ(out.m_iAllData, 1) << c.what;
    EXPECT_EQ(out.eGoodsType, c.kind) << c.what;
    EXPECT_EQ(out.byLuck, c.luck) << c.what;
    A got;
    // Only an entry with both parts at -1 is unused, so a real attribute with value 0, such as {8,
    // 0}, is still collected.
    for (const tagRoleAttEffect64& a : out.equipAtt)
      if (a.eRoleAtt != -1 || a.nValue != -1)
        got.emplace_back(int32_t(a.eRoleAtt), int64_t(a.nValue));
    EXPECT_EQ(got, c.attributes) << c.what;
    EXPECT_EQ(out.m_strExterndData[99], "") << c.what;
  }
}

TEST_F(ItemRecordsTest, ANullSourceOrTypeZeroLeavesTheClearedRecord) {
  tagStallGoodsInfo cleared;
  cleared.Clear();
  const std::string empty = dump(cleared);
  // Each call gets its own dirtied record, so one that returned early without clearing its target
  // would be caught by the comparison below.
  std::vector<tagStallGoodsInfo> out(8, dirty());
  // The casts choose the overload, as a bare nullptr would fit several of them.
  items->TranslationItemData(static_cast<const tagItem*>(nullptr), &out[0]);
  items->TranslationItemData(static_cast<const tagItem64*>(nullptr), &out[1]);
  items->TranslationItemData(static_cast<const tagEquip64*>(nullptr), &out[2]);
  items->TranslationEquipData(static_cast<const tagEquip*>(nullptr), &out[3]);
  items->TranslationEquipData(static_cast<const tagEquip64*>(nullptr), &out[4]);
  items->TranslationThereEquipData(static_cast<const tagEquipViewInfo*>(nullptr), &out[5], 1);
  items->TranslationThereEquipData(static_cast<const tagEquipViewInfoEx*>(nullptr), &out[6], 1);
  // Type 0 stops before anything is stored, so even the slot 3 passed in must not appear in the
  // result. The same holds for the owner id 1 in the two calls above.
  items->TranslationGoodsDataWithTypeID(0, &out[7], 3);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(dump(out[i]), empty) << "translation " << i;
}

}  // namespace
